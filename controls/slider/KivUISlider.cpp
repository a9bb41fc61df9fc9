// CKivUISlider: construction, the position, and the placing and replacement
// of the drag bar.
#include "controls/slider/KivUISlider.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/KivUIPanelDefines.h"

// Turns an integer position into the place of a drag bar along one axis, and tells which part of
// the slider a point hits. Initialize() has to follow construction, because it creates the bar
// that UpdateUI() and ScrollBarHitTest() work on. SetPosition() checks a new position, moves the
// bar through UpdateUI() and then announces the change through NotifyEvent(). Range, page and
// position live in the base class, which also calls UpdateUI() when the size, the range or the
// page changes.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUISlider");

namespace Kiv::UX::UI::Panel {

CKivUISlider::CKivUISlider(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, UINT eSliderType)
    : CKivUITrackT(std::move(pSystemObject), nPanelId, eSliderType) {}

CKivUISlider::~CKivUISlider() = default;

HRESULT CKivUISlider::Initialize() {
  KIV_METHOD(CKivUISlider, Initialize);
  try {
    KIV_ASSERT_HR(SetInputable(false), u"SetInputable() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    KIV_ASSERT_HR(CreatePart(pSystemObject.get(), "slider.dragbar", &m_pDragBar, u"m_pDragBar is null."),
                  u"CreatePart() failed.[0x%08X]");
    // Comes last because UpdateUI() needs the drag bar that CreatePart() has just stored.
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// A slider not longer than its bar keeps the bar at the start.
HRESULT CKivUISlider::UpdateUI() {
  KIV_METHOD(CKivUISlider, UpdateUI);
  try {
    KIV_ASSERT_MEMBER(m_pDragBar);
    const long long nLength = AxisLength();
    const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
    long long nOffset = 0;
    // An empty range would divide by zero. Otherwise the bar's travel is shared out over the
    // range: with length 110, bar 10, range 0 to 100 and position 25, the offset is 25 * 100 / 100
    // = 25. The subtraction is done in 64 bits, since the distance between two ints can overflow
    // an int.
    if (nRange != 0 && nLength > m_nDragBarLength)
      nOffset = static_cast<long long>(static_cast<double>(static_cast<long long>(m_nPosition) - m_nMin) *
                                       static_cast<double>(nLength - m_nDragBarLength) / static_cast<double>(nRange));
    const RECT rcBar = AxisRect(static_cast<int>(nOffset), m_nDragBarLength);
    m_pDragBar->SetRect(&rcBar);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The distance the bar can travel. It is zero or negative when the slider is no longer than the
// bar: a length of 6 with a bar of 10 gives -4.
long long CKivUISlider::TrackLength() { return static_cast<long long>(AxisLength()) - m_nDragBarLength; }

int CKivUISlider::ScrollBarHitTest(const POINT& pt) {
  KIV_FUNCTION(CKivUISlider, ScrollBarHitTest);
  if (!m_pDragBar) return SCROLLBAR_PART_NONE;
  RECT rc;
  const HRESULT hrRect = m_pDragBar->GetRect(&rc);
  if (FAILED(hrRect)) {
    KIV_WARNING(u"m_pDragBar->GetRect() failed.[0x%08X]", hrRect);
    return SCROLLBAR_PART_NONE;
  }
  // The bar's HitTest() gets the point relative to the bar's own top left corner.
  const POINT ptLocal = {pt.x - rc.left, pt.y - rc.top};
  int nSurface = 0;
  std::shared_ptr<IKivUIPanel> pHit;
  const HRESULT hrHit = m_pDragBar->HitTest(&ptLocal, &nSurface, &pHit);
  if (FAILED(hrHit)) {
    KIV_WARNING(u"m_pDragBar->HitTest() failed.[0x%08X]", hrHit);
    return SCROLLBAR_PART_NONE;
  }
  if (pHit && nSurface != SURFACETYPE_NONE) return SCROLLBAR_PART_DRAGBAR;
  const POINT ptStart = {rc.left, rc.top}, ptEnd = {rc.right, rc.bottom};
  // The bar covers its start but not its end: for a bar from 25 to 35, 24 lies before it and 35
  // after it. A point within 25 to 34 that misses the bar's surface is no part.
  if (Along(pt) < Along(ptStart)) return SCROLLBAR_PART_TRACK_BEFORE;
  if (Along(pt) >= Along(ptEnd)) return SCROLLBAR_PART_TRACK_AFTER;
  return SCROLLBAR_PART_NONE;
}

HRESULT CKivUISlider::GetSliderType(UINT* pnType) { return GetValue(pnType, m_eType); }

// One range for every caller: [min, max - page].
HRESULT CKivUISlider::SetPosition(int nPosition) {
  KIV_METHOD(CKivUISlider, SetPosition);
  try {
    // With min 0, max 100 and page 10, 90 is accepted and 91 refused; nothing is clamped here.
    KIV_ASSERT(nPosition >= m_nMin && nPosition <= MaxPosition(), E_INVALIDARG, u"nPos is out of range.");
    if (nPosition == m_nPosition) return hr = S_OK;
    // Stored before UpdateUI(), which computes the bar's place from this field.
    m_nPosition = nPosition;
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    // Sent only after the bar has moved, so a handler that asks for the position or the bar's
    // rectangle sees the new state.
    CPanelEvent_SliderPositionChanged event(this, m_nPosition);
    NotifyEvent(&event);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUISlider::SetDragBar(std::shared_ptr<IKivUIButton> pButton) {
  return ReplacePart(&m_pDragBar, std::move(pButton), u"Remove( m_pDragBar ) failed.[0x%08X]",
                     u"Add( m_pDragBar ) failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
