// CKivUIPanel: the animation slots of a property set. The last digit of the
// key names the slot, so "animation3" and "animation13" share slot 3.
#include <cstring>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/core/KivUIPanelPropertyKeys.h"

// Applies one animation key of a property set to the window frame. IsAnimationKey decides whether
// a key qualifies, and Animation relies on that check when it takes the slot from the last
// character. Each slot in m_nAnimationIds keeps the id of its animation, with 0 for none, so a new
// value first stops the old animation and then starts the scenario it names.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr char kAnimationPrefix[] = "animation";
constexpr int kAnimationPrefixLength = sizeof(kAnimationPrefix) - 1;

}  // namespace

bool CKivUIPanel::PropertyKeys::IsAnimationKey(const CStringA& sKey) {
  const int nLength = sKey.GetLength();
  // A bare "animation" has length 9 and stops here, so the last character read below always lies
  // past the prefix.
  if (nLength <= kAnimationPrefixLength || std::strncmp(sKey, kAnimationPrefix, kAnimationPrefixLength) != 0)
    return false;
  const char chLast = sKey[nLength - 1];
  return chLast >= '0' && chLast <= '9';
}

void CKivUIPanel::PropertyKeys::Animation(const Context& context, const CStringA& sKey, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  CKivUIPanel& self = context.self;
  // A reference, so the reset and StartAnimation write the member itself. For "animation13", '3' -
  // '0' gives index 3.
  UINT& nAnimationId = self.m_nAnimationIds[sKey[sKey.GetLength() - 1] - '0'];

  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  KIV_ASSERT_HR(self.Outer()->GetWindowFrame(&pWindowFrame),
                self.m_pOuter ? u"m_pOuter->GetWindowFrame() failed.[0x%08X]" : u"GetWindowFrame() failed.[0x%08X]");
  KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
  if (nAnimationId != 0) {
    const HRESULT hrStop = pWindowFrame->StopAnimation(nAnimationId);
    // A failed stop is only logged, and the new animation still starts.
    if (FAILED(hrStop)) KIV_WARNING(u"pWindowFrame->StopAnimation( %u ) failed.[0x%08X]", nAnimationId, hrStop);
    // Cleared before the lookups below, which can throw, so that a failed lookup does not leave
    // the slot naming an animation already told to stop.
    nAnimationId = 0;
  }

  KIV_ASSERT_MEMBER(self.m_pSystemObject);
  std::shared_ptr<IKivUIPanelAnimationManager> pAnimationManager;
  KIV_ASSERT_HR(self.m_pSystemObject->GetAnimationManager(&pAnimationManager),
                u"m_pSystemObject->GetAnimationManager() failed.[0x%08X]");
  KIV_ASSERT_MEMBER(pAnimationManager);
  std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
  KIV_ASSERT_HR(pAnimationManager->Get(CStringA(sValue), &pScenario), u"pAnimationManager->Get() failed.[0x%08X]");
  KIV_ASSERT_HR(pWindowFrame->StartAnimation(pScenario, &self, &nAnimationId),
                u"pWindowFrame->StartAnimation() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
