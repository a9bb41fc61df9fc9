/*
 * Changes a panel's width and height between two sizes. Setup binds the panel and records its
 * current size, SetTargetSize supplies the final one, and each Update interpolates both extents
 * and rebuilds the rectangle from the panel's present top-left corner. Reading that corner at
 * every step lets a move animation work on the same panel without either undoing the other.
 */
#include "panel/animation/KivUIPanelResizeAnimation.h"

#include <cstdint>

#include "diagnostics/KivMethod.h"
#include "panel/animation/KivUIPanelAnimationMath.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelResizeAnimation::Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) {
  KIV_METHOD(CKivUIPanelResizeAnimation, Setup);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_HR(CKivUIPanelAnimationT::Setup(pTargetPanel), u"__super::Setup() failed.[0x%08X]");
    RECT rc;
    KIV_ASSERT_HR(pTargetPanel->GetRect(&rc), u"pTargetPanel->GetRect() failed.[0x%08X]");
    // Stored as extents rather than edges, so a panel that moves during the animation does not
    // disturb the interpolation.
    m_szStartSize = {rc.right - rc.left, rc.bottom - rc.top};
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelResizeAnimation::Update(double dPercent) {
  KIV_METHOD(CKivUIPanelResizeAnimation, Update);
  try {
    KIV_ASSERT(IsValidAnimationPercent(dPercent), E_INVALIDARG, u"percent is invalid.(%f)", dPercent);
    KIV_ASSERT_MEMBER(m_pTargetPanel);
    const LONG cx = InterpolateAnimationValue(m_szStartSize.cx, m_szTargetSize.cx, dPercent);
    const LONG cy = InterpolateAnimationValue(m_szStartSize.cy, m_szTargetSize.cy, dPercent);
    RECT rc;
    KIV_ASSERT_HR(m_pTargetPanel->GetRect(&rc), u"m_pTargetPanel->GetRect() failed.[0x%08X]");
    // A far edge past 32 bits is refused rather than wrapped.
    const int64_t nRight = int64_t{rc.left} + cx;
    // Left at 100 and an interpolated width of 250 give a right edge of 350. Left at 2147483000
    // and a width of 1000 give 2147484000, which does not survive the cast to LONG, so the check
    // below fails and the panel keeps its old rectangle.
    const int64_t nBottom = int64_t{rc.top} + cy;
    KIV_ASSERT(nRight == static_cast<LONG>(nRight) && nBottom == static_cast<LONG>(nBottom), E_INVALIDARG,
               u"the resized rectangle overflows.(%d, %d)", static_cast<int>(cx), static_cast<int>(cy));
    const RECT rcNew = {rc.left, rc.top, static_cast<LONG>(nRight), static_cast<LONG>(nBottom)};
    KIV_ASSERT_HR(m_pTargetPanel->SetRect(&rcNew), u"m_pTargetPanel->SetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The target size goes along with the copy, so a configured animation can serve as a template;
// each copy records its own start size when it is set up.
HRESULT CKivUIPanelResizeAnimation::Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  KIV_METHOD(CKivUIPanelResizeAnimation, Clone);
  try {
    KIV_ASSERT_POINTER(ppAnimation);
    *ppAnimation = std::make_shared<CKivUIPanelResizeAnimation>(*this);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelResizeAnimation::SetTargetSize(const SIZE* pszSize) {
  KIV_METHOD(CKivUIPanelResizeAnimation, SetTargetSize);
  try {
    KIV_ASSERT_POINTER(pszSize);
    // The value is not checked here; a size that leads past the coordinate range is only refused
    // by Update, at the step where it does.
    m_szTargetSize = *pszSize;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
