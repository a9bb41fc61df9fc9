/*
 * Slides a panel between two top-left corners. Setup binds the panel and records its current
 * corner, SetTargetPosition supplies the other end, and each Update interpolates x and y
 * separately and writes a new rectangle. Because the size is read from the panel at every step, a
 * resize animation can run on the same panel at the same time: this one changes the corner, the
 * other the extent.
 */
#include "panel/animation/KivUIPanelMoveAnimation.h"

#include <cstdint>

#include "diagnostics/KivMethod.h"
#include "panel/animation/KivUIPanelAnimationMath.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelMoveAnimation::Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelMoveAnimation, Setup);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_HR(CKivUIPanelAnimationT::Setup(pTargetPanel), u"__super::Setup() failed.[0x%08X]");
    RECT rc;
    KIV_ASSERT_HR(pTargetPanel->GetRect(&rc), u"pTargetPanel->GetRect() failed.[0x%08X]");
    // Read once, as the fixed start of the interpolation; taking the panel's position in Update
    // instead would start each step from the previous result.
    m_ptStartPosition = {rc.left, rc.top};
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelMoveAnimation::Update(double dPercent) {
  KIV_METHOD(CKivUIPanelMoveAnimation, Update);
  try {
    KIV_ASSERT(IsValidAnimationPercent(dPercent), E_INVALIDARG, u"percent is invalid.(%f)", dPercent);
    KIV_ASSERT_MEMBER(m_pTargetPanel);
    const LONG x = InterpolateAnimationValue(m_ptStartPosition.x, m_ptTargetPosition.x, dPercent);
    const LONG y = InterpolateAnimationValue(m_ptStartPosition.y, m_ptTargetPosition.y, dPercent);
    RECT rc;
    KIV_ASSERT_HR(m_pTargetPanel->GetRect(&rc), u"m_pTargetPanel->GetRect() failed.[0x%08X]");
    // A far edge past 32 bits is refused rather than wrapped.
    const int64_t nRight = int64_t{x} + (int64_t{rc.right} - rc.left);
    // Widened before subtracting and adding, so neither the height nor the edge can overflow on
    // the way. With x at 2147483600 and a width of 100 the right edge would be 2147483700, above
    // the LONG limit of 2147483647; the cast back then differs and the step is refused before the
    // panel is touched.
    const int64_t nBottom = int64_t{y} + (int64_t{rc.bottom} - rc.top);
    KIV_ASSERT(nRight == static_cast<LONG>(nRight) && nBottom == static_cast<LONG>(nBottom), E_INVALIDARG,
               u"the moved rectangle overflows.(%d, %d)", static_cast<int>(x), static_cast<int>(y));
    const RECT rcNew = {x, y, static_cast<LONG>(nRight), static_cast<LONG>(nBottom)};
    KIV_ASSERT_HR(m_pTargetPanel->SetRect(&rcNew), u"m_pTargetPanel->SetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The copy carries the target position and the start recorded so far; its own Setup replaces the
// start.
HRESULT CKivUIPanelMoveAnimation::Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  KIV_METHOD(CKivUIPanelMoveAnimation, Clone);
  try {
    KIV_ASSERT_POINTER(ppAnimation);
    *ppAnimation = std::make_shared<CKivUIPanelMoveAnimation>(*this);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelMoveAnimation::SetTargetPosition(const POINT* pptPosition) {
  KIV_METHOD(CKivUIPanelMoveAnimation, SetTargetPosition);
  try {
    KIV_ASSERT_POINTER(pptPosition);
    // Copied by value, so the caller's POINT need not outlive the call. A change during a run
    // bends the path from the next step on, as the start stays the same.
    m_ptTargetPosition = *pptPosition;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
