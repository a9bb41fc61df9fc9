// CKivUIImageFade: starting and stopping the background cross-fade.
#include "controls/button/KivUIImageFade.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelImageAnimation.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"

// Runs and ends a timed change of a panel's background image. Start builds an image animation,
// puts it into a scenario and hands that to the panel's window frame; Stop gives the frame the id
// it returned. The id lives with the caller, and 0 stands for no fade. Start does not look at the
// old id, so a caller with a fade running calls Stop first, as CKivUIInput::UpdateImage does.
KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kFadeDuration = 100;  // ms

}  // namespace

HRESULT CKivUIImageFade::Start(IKivUIPanel* pPanel, std::shared_ptr<Bitmap::IKivImageStream> pImage,
                               UINT* pnAnimationId) {
  KIV_METHOD(CKivUIImageFade, Start);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(pnAnimationId);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pPanel->GetSystemObject(&pSystemObject), u"pPanel->GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(pPanel->GetWindowFrame(&pWindowFrame), u"pPanel->GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
    std::shared_ptr<IKivUIPanelAnimation> pAnimation;
    KIV_ASSERT_HR(pSystemObject->CreateAnimation("ImageAnimation", &pAnimation),
                  u"pSystemObject->CreateAnimation() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
    KIV_ASSERT_HR(pSystemObject->CreateAnimationScenario(&pScenario),
                  u"pSystemObject->CreateAnimationScenario() failed.[0x%08X]");
    // CreateAnimation hands back the general interface, while SetTargetImage needs the image one.
    // The cast gives null for a null pointer as well as for another kind of animation, so the one
    // check below covers both.
    auto* pImageAnimation = dynamic_cast<IKivUIPanelImageAnimation*>(pAnimation.get());
    KIV_ASSERT(pImageAnimation, E_UNEXPECTED, u"pAnimation is null.");
    KIV_ASSERT_HR(pImageAnimation->SetTargetImage(std::move(pImage)), u"pAnimation->SetTargetImage() failed.[0x%08X]");
    KIV_ASSERT_HR(pScenario->Register(pAnimation, 0, 0, kFadeDuration, ANIMATION_TRANSITION_LINER),
                  u"pScenario->Register() failed.[0x%08X]");
    KIV_ASSERT_HR(pScenario->SetPriority(ANIMATION_PRIORITY_HIGHEST), u"pScenario->SetPriority() failed.[0x%08X]");
    // Received in a local, so that the caller's id changes only after the frame has accepted the
    // scenario.
    UINT nAnimationId = 0;
    KIV_ASSERT_HR(pWindowFrame->StartAnimation(pScenario, pPanel, &nAnimationId),
                  u"pWindowFrame->StartAnimation() failed.[0x%08X]");
    *pnAnimationId = nAnimationId;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIImageFade::Stop(IKivUIPanel* pPanel, UINT* pnAnimationId) {
  KIV_METHOD(CKivUIImageFade, Stop);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT_POINTER(pnAnimationId);
    // Nothing to stop counts as success, which lets callers stop unconditionally before each new
    // image.
    if (*pnAnimationId == 0) return hr = S_OK;
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(pPanel->GetWindowFrame(&pWindowFrame), u"pPanel->GetWindowFrame() failed.[0x%08X]");
    KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
    // Cleared only once the frame is at hand: if GetWindowFrame fails, the id is kept and a later
    // Stop can still use it.
    const UINT nAnimationId = std::exchange(*pnAnimationId, 0);
    KIV_ASSERT_HR(pWindowFrame->StopAnimation(nAnimationId), u"pWindowFrame->StopAnimation() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
