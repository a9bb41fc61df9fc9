// CKivUIButton: the state rule, the image of each state, the fades between
// the normal and hot images, and the place of the client panel.
#include <memory>

#include "bitmap/IKivImageStream.h"
#include "controls/button/KivUIButton.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelImageAnimation.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIButton");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kFadeDuration = 100;  // ms

ButtonState StateOf(bool bEnable, bool bHot, bool bPressed) {
  if (!bEnable) return BUTTON_STATE_DISABLE;
  if (bHot && bPressed) return BUTTON_STATE_DOWN;
  if (bHot) return BUTTON_STATE_HOT;
  return BUTTON_STATE_NORMAL;
}

}  // namespace

bool CKivUIButton::FindStateImage(ButtonState eState, CStringA* psImage) const {
  std::shared_ptr<CImageInfo> pFound;
  for (const auto& pInfo : m_listImageInfo)
    if (pInfo->m_sName == m_sImageName) {
      pFound = pInfo;
      break;
    }
  if (!pFound)
    for (const auto& pInfo : m_listImageInfo)
      if (pInfo->m_sName == u"button.default") {
        pFound = pInfo;
        break;
      }
  if (!pFound) return false;
  switch (eState) {
    case BUTTON_STATE_HOT: *psImage = pFound->m_sHotImage; break;
    case BUTTON_STATE_DOWN: *psImage = pFound->m_sDownImage; break;
    case BUTTON_STATE_DISABLE: *psImage = pFound->m_sDisableImage; break;
    default: *psImage = pFound->m_sNormalImage; break;
  }
  return true;
}

void CKivUIButton::UpdateButtonState(bool bForce) {
  KIV_TRACE(CKivUIButton, UpdateButtonState);
  [[maybe_unused]] HRESULT hr = S_OK;
  try {
    const ButtonState eState = StateOf(IsEnable(), m_bHot, m_bPressed);
    if (!bForce && eState == m_eButtonState) return;
    m_eButtonState = eState;
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                  u"pSystemObject->GetUIResourceManager() failed.[0x%08X]");
    CStringA sImage;
    // No set to choose from shows no image, as an empty name does; a fade
    // still running would put one back.
    if (!FindStateImage(eState, &sImage) || sImage.IsEmpty()) {
      StopFade();
      KIV_ASSERT_HR(m_pInner->SetBackgroundImage(nullptr, nullptr, nullptr),
                    u"__super::SetBackgroundImage() failed.[0x%08X]");
    } else {
      std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pImageInfo;
      KIV_ASSERT_HR(pUIResourceManager->GetImageInfo(sImage, &pImageInfo),
                    u"pUIResourceManager->GetImageInfo() failed.[0x%08X]");
      StopFade();
      std::shared_ptr<Bitmap::IKivImageStream> pShown;
      RECT rcImage, rcClient;
      const bool bShown = SUCCEEDED(m_pInner->GetBackgroundImage(&pShown, &rcImage, &rcClient));
      if (eState == BUTTON_STATE_DOWN || eState == BUTTON_STATE_DISABLE || !bShown)
        KIV_ASSERT_HR(
            m_pInner->SetBackgroundImage(pImageInfo->m_pImageStream, &pImageInfo->m_rcImage, &pImageInfo->m_rcClient),
            u"__super::SetBackgroundImage() failed.[0x%08X]");
      else
        StartFade(pSystemObject.get(), pImageInfo);
    }
  }
  KIV_CATCH(hr)
  if (m_pClientPanel) UpdateLabelRect();
}

void CKivUIButton::StopFade() {
  KIV_FUNCTION(CKivUIButton, UpdateButtonState);
  if (m_nAnimationId == 0) return;
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
  const UINT nAnimationId = m_nAnimationId;
  m_nAnimationId = 0;
  KIV_ASSERT_HR(pWindowFrame->StopAnimation(nAnimationId), u"pWindowFrame->StopAnimation() failed.[0x%08X]");
}

void CKivUIButton::StartFade(IKivUIPanelSystemObject* pSystemObject,
                             const std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo>& pImageInfo) {
  KIV_FUNCTION(CKivUIButton, UpdateButtonState);
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
  std::shared_ptr<IKivUIPanelAnimation> pAnimation;
  KIV_ASSERT_HR(pSystemObject->CreateAnimation("ImageAnimation", &pAnimation),
                u"pSystemObject->CreateAnimation() failed.[0x%08X]");
  std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
  KIV_ASSERT_HR(pSystemObject->CreateAnimationScenario(&pScenario),
                u"pSystemObject->CreateAnimationScenario() failed.[0x%08X]");
  auto* pImageAnimation = dynamic_cast<IKivUIPanelImageAnimation*>(pAnimation.get());
  KIV_ASSERT(pImageAnimation, E_UNEXPECTED, u"pAnimation is null.");
  KIV_ASSERT_HR(pImageAnimation->SetTargetImage(pImageInfo->m_pImageStream),
                u"pAnimation->SetTargetImage() failed.[0x%08X]");
  KIV_ASSERT_HR(pScenario->Register(pAnimation, 0, 0, kFadeDuration, ANIMATION_TRANSITION_LINER),
                u"pScenario->Register() failed.[0x%08X]");
  KIV_ASSERT_HR(pScenario->SetPriority(ANIMATION_PRIORITY_HIGHEST), u"pScenario->SetPriority() failed.[0x%08X]");
  UINT nAnimationId = 0;
  KIV_ASSERT_HR(pWindowFrame->StartAnimation(pScenario, this, &nAnimationId),
                u"pWindowFrame->StartAnimation() failed.[0x%08X]");
  m_nAnimationId = nAnimationId;
}

void CKivUIButton::UpdateLabelRect() {
  KIV_TRACE(CKivUIButton, UpdateLabelRect);
  [[maybe_unused]] HRESULT hr = S_OK;
  try {
    KIV_ASSERT_MEMBER(m_pClientPanel);
    RECT rc;
    KIV_ASSERT_HR(GetClientRect(&rc), u"GetClientRect() failed.[0x%08X]");
    rc.left += m_ClientMargin.left;
    rc.top += m_ClientMargin.top;
    rc.right -= m_ClientMargin.right;
    rc.bottom -= m_ClientMargin.bottom;
    if (m_eButtonState == BUTTON_STATE_DOWN) OffsetRect(&rc, m_DownOffset.x, m_DownOffset.y);
    KIV_ASSERT_HR(m_pClientPanel->SetRect(&rc), u"m_pClientPanel->SetRect() failed.[0x%08X]");
  }
  KIV_CATCH(hr)
}

}  // namespace Kiv::UX::UI::Panel
