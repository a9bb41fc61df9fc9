/*
 * Drives a panel's constant alpha from the progress alone, in the direction the mode gives. Setup
 * binds the target and records no start value, because each Update computes the alpha afresh from
 * the percentage. Update fails until a target is bound, while SetMode may come at any time and
 * takes effect at the next step.
 */
#include "panel/animation/KivUIPanelFadeInOutAnimation.h"

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

namespace {
// The mode that fades in; every other mode fades out.
constexpr int kFadeInMode = 0;
}  // namespace

HRESULT CKivUIPanelFadeInOutAnimation::Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelFadeInOutAnimation, Setup);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_HR(CKivUIPanelAnimationT::Setup(std::move(pTargetPanel)), u"__super::Setup() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelFadeInOutAnimation::Update(double dPercent) {
  KIV_METHOD(CKivUIPanelFadeInOutAnimation, Update);
  try {
    KIV_ASSERT(IsValidAnimationPercent(dPercent), E_INVALIDARG, u"percent is invalid.(%f)", dPercent);
    KIV_ASSERT_MEMBER(m_pTargetPanel);
    // At 25 percent a fade in gives 63.75 and a fade out 191.25, which the cast below cuts to 63
    // and 191. The percentage check keeps the result within 0 to 255, so it fits a BYTE without
    // wrapping.
    const double dAlpha = m_eMode == kFadeInMode ? dPercent * 255.0 / 100.0 : 255.0 - dPercent * 255.0 / 100.0;
    Bitmap::BlendInfo blendInfo;
    // Read, change and write back: starting from the panel's current blend information is what
    // preserves its other fields.
    KIV_ASSERT_HR(m_pTargetPanel->GetBlendInfo(&blendInfo), u"m_pTargetPanel->GetBlendInfo() failed.[0x%08X]");
    blendInfo.m_nAlpha = static_cast<BYTE>(static_cast<int>(dAlpha));
    KIV_ASSERT_HR(m_pTargetPanel->SetBlendInfo(&blendInfo), u"m_pTargetPanel->SetBlendInfo() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The copy takes the mode along with the target; a later SetMode on either object does not reach
// the other.
HRESULT CKivUIPanelFadeInOutAnimation::Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  KIV_METHOD(CKivUIPanelFadeInOutAnimation, Clone);
  try {
    KIV_ASSERT_POINTER(ppAnimation);
    *ppAnimation = std::make_shared<CKivUIPanelFadeInOutAnimation>(*this);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelFadeInOutAnimation::SetMode(int eMode) {
  KIV_METHOD(CKivUIPanelFadeInOutAnimation, SetMode);
  m_eMode = eMode;
  hr = S_OK;
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
