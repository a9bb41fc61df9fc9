/*
 * Switches a panel's visibility as a single step at the end of an animation's run. Setup only
 * binds the panel, and Update checks its arguments at every call but acts on the panel at the last
 * one, according to the mode set by then.
 */
#include "panel/animation/KivUIPanelShowHideAnimation.h"

#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelShowHideAnimation::Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelShowHideAnimation, Setup);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_HR(CKivUIPanelAnimationT::Setup(std::move(pTargetPanel)), u"__super::Setup() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelShowHideAnimation::Update(double dPercent) {
  KIV_METHOD(CKivUIPanelShowHideAnimation, Update);
  try {
    KIV_ASSERT(IsValidAnimationPercent(dPercent), E_INVALIDARG, u"percent is invalid.(%f)", dPercent);
    KIV_ASSERT_MEMBER(m_pTargetPanel);
    // An exact comparison: 99.99 returns S_OK and changes nothing, so the switch depends on a
    // final call with precisely 100. Repeating that call just sets the same visibility again.
    if (dPercent == 100.0) {
      // Mode 0 shows; any other value hides, without being rejected.
      if (m_eMode == 0) {
        KIV_ASSERT_HR(m_pTargetPanel->SetVisible(true), u"m_pTargetPanel->SetVisible( true ) failed.[0x%08X]");
      } else {
        KIV_ASSERT_HR(m_pTargetPanel->SetVisible(false), u"m_pTargetPanel->SetVisible( false ) failed.[0x%08X]");
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The copy has the mode of this moment; SetMode on the original no longer affects it.
HRESULT CKivUIPanelShowHideAnimation::Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  KIV_METHOD(CKivUIPanelShowHideAnimation, Clone);
  try {
    KIV_ASSERT_POINTER(ppAnimation);
    *ppAnimation = std::make_shared<CKivUIPanelShowHideAnimation>(*this);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelShowHideAnimation::SetMode(int eMode) {
  KIV_METHOD(CKivUIPanelShowHideAnimation, SetMode);
  m_eMode = eMode;
  hr = S_OK;
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
