// CKivUIScrollBar: construction, the range, page, step and position, the
// placing of the three parts and their replacement.
#include "controls/scrollbar/KivUIScrollBar.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/KivUIPanelDefines.h"

// Keeps a scroll bar's position within its range and turns range, page and position into the
// rectangles of two arrow buttons and a drag bar. The constructor stores the type only; Initialize
// must follow, since UpdateUI refuses to run until all three parts exist. A changed position
// passes through SetPosition, which clamps it, lays the parts out again and then sends the change
// event. Hit testing works from the rectangles that the last layout left in the parts, so it
// depends on UpdateUI having run.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIScrollBar");

namespace Kiv::UX::UI::Panel {

namespace {

struct SArrowImages {
  const WCHAR* psSet;
  const char* psNormal;
  const char* psHot;
  const char* psDown;
  const char* psDisable;
};

// The argument must be a string literal, because it is joined to its neighbours at compile time;
// the u prefix on the first piece makes the whole joined set name a wide string.
#define KIV_ARROW_IMAGES(dir)                                                                                      \
  {                                                                                                                \
    u"scroll.button." dir ".default", "scroll.button." dir ".normal.default", "scroll.button." dir ".hot.default", \
        "scroll.button." dir ".down.default", "scroll.button." dir ".disable.default"                              \
  }
// Button 1 and button 2 of each orientation.
constexpr SArrowImages kArrowImages[2][2] = {
    {KIV_ARROW_IMAGES("left"), KIV_ARROW_IMAGES("right")},
    {KIV_ARROW_IMAGES("up"), KIV_ARROW_IMAGES("down")},
};
#undef KIV_ARROW_IMAGES

// Both calls use the same set name, so the button selects the very set it has just been given.
void UseArrowImages(IKivUIButton* pButton, const SArrowImages& images) {
  pButton->SetImage(images.psSet, images.psNormal, images.psHot, images.psDown, images.psDisable);
  pButton->SetImageName(images.psSet);
}

}  // namespace

CKivUIScrollBar::CKivUIScrollBar(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId,
                                 UINT eScrollBarType)
    : CKivUITrackT(std::move(pSystemObject), nPanelId, eScrollBarType) {}

CKivUIScrollBar::~CKivUIScrollBar() = default;

// The parts are created before the type is checked, and UpdateUI comes last because it asserts
// that all of them are there.
HRESULT CKivUIScrollBar::Initialize() {
  KIV_METHOD(CKivUIScrollBar, Initialize);
  try {
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    KIV_ASSERT_HR(SetInputable(false), u"SetInputable() failed.[0x%08X]");
    KIV_ASSERT_HR(CreatePart(pSystemObject.get(), "scrollbar.button.1", &m_pButton1, u"m_pButton1 is null."),
                  u"CreatePart() failed.[0x%08X]");
    KIV_ASSERT_HR(CreatePart(pSystemObject.get(), "scrollbar.button.2", &m_pButton2, u"m_pButton2 is null."),
                  u"CreatePart() failed.[0x%08X]");
    KIV_ASSERT_HR(CreatePart(pSystemObject.get(), "scrollbar.dragbar", &m_pDragBar, u"m_pDragBar is null."),
                  u"CreatePart() failed.[0x%08X]");
    // The type indexes the two rows of kArrowImages below, so a larger value has to be thrown out
    // before that.
    if (m_eType > SCROLLBAR_TYPE_VERTICAL)
      KIV_THROW_EXCEPTION(E_UNEXPECTED, u"m_eScrollBarType(%u) is unknown.", m_eType);
    UseArrowImages(m_pButton1.get(), kArrowImages[m_eType][0]);
    UseArrowImages(m_pButton2.get(), kArrowImages[m_eType][1]);
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- geometry --------------------------------------------------------------------

// Lengths and offsets in 64 bits: ranges near the ends of int overflow a
// 32-bit difference.
HRESULT CKivUIScrollBar::UpdateUI() {
  KIV_METHOD(CKivUIScrollBar, UpdateUI);
  try {
    KIV_ASSERT_MEMBER(m_pButton1);
    KIV_ASSERT_MEMBER(m_pButton2);
    KIV_ASSERT_MEMBER(m_pDragBar);
    const long long nLength = AxisLength();
    // The bar is shown only if its minimum length fits with room to spare: with the default sizes,
    // 2 * 20 + 10 = 50 hides it and 51 shows it.
    if (nLength > 2LL * m_nButtonSize + m_nMinDragBarLength) {
      if (!m_pDragBar->IsVisible()) m_pDragBar->SetVisible(true);
      const long long nTrack = nLength - 2LL * m_nButtonSize;
      const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
      // The bar takes the page's share of the track. For a length of 240 the track is 200, and a
      // page of 20 in a range of 100 gives 20 * 200 / 100 = 40. An empty range would divide by
      // zero, so it gets the minimum length.
      long long nBar =
          nRange == 0 ? m_nMinDragBarLength : static_cast<long long>(static_cast<double>(m_nPage) * nTrack / nRange);
      nBar = std::max<long long>(nBar, m_nMinDragBarLength);
      // The free track, not the whole, is spread over the reachable positions. Continuing with
      // minimum 0 and position 40, the offset is (200 - 40) * 40 / (100 - 20) = 80, so the bar
      // covers 100 to 140. When the page fills the range the divisor would be 0, hence the fixed
      // offset.
      const long long nOffset =
          nRange == m_nPage
              ? 0
              : static_cast<long long>(static_cast<double>(nTrack - nBar) *
                                       (static_cast<long long>(m_nPosition) - m_nMin) / (nRange - m_nPage));
      const RECT rcBar = AxisRect(static_cast<int>(m_nButtonSize + nOffset), static_cast<int>(nBar));
      m_pDragBar->SetRect(&rcBar);
    } else if (m_pDragBar->IsVisible()) {
      m_pDragBar->SetVisible(false);
    }
    const RECT rcButton1 = AxisRect(0, m_nButtonSize);
    m_pButton1->SetRect(&rcButton1);
    const RECT rcButton2 = AxisRect(static_cast<int>(nLength - m_nButtonSize), m_nButtonSize);
    m_pButton2->SetRect(&rcButton2);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Asks the parts first and falls back to the track on either side of the drag bar; a failing part
// ends the test with SCROLLBAR_PART_NONE.
int CKivUIScrollBar::ScrollBarHitTest(const POINT& pt) {
  KIV_FUNCTION(CKivUIScrollBar, ScrollBarHitTest);
  struct SPart {
    IKivUIButton* pButton;
    int nPart;
    const WCHAR* psRectFailed;
    const WCHAR* psHitFailed;
  };
  const SPart parts[] = {
      {m_pButton1.get(), SCROLLBAR_PART_BUTTON1, u"m_pButton1->GetRect() failed.[0x%08X]",
       u"m_pButton1->HitTest() failed.[0x%08X]"},
      {m_pDragBar.get(), SCROLLBAR_PART_DRAGBAR, u"m_pDragBar->GetRect() failed.[0x%08X]",
       u"m_pDragBar->HitTest() failed.[0x%08X]"},
      {m_pButton2.get(), SCROLLBAR_PART_BUTTON2, u"m_pButton2->GetRect() failed.[0x%08X]",
       u"m_pButton2->HitTest() failed.[0x%08X]"},
  };
  RECT rcBar = {0, 0, 0, 0};
  try {
    for (const auto& part : parts) {
      if (!part.pButton) continue;
      RECT rc;
      KIV_ASSERT_HR(part.pButton->GetRect(&rc), part.psRectFailed);
      // Kept even when the bar is missed, because the track checks after the loop need its edges.
      if (part.nPart == SCROLLBAR_PART_DRAGBAR) rcBar = rc;
      // Each part is asked in its own coordinates, so its top left corner is subtracted.
      const POINT ptLocal = {pt.x - rc.left, pt.y - rc.top};
      int nSurface = 0;
      std::shared_ptr<IKivUIPanel> pHit;
      KIV_ASSERT_HR(part.pButton->HitTest(&ptLocal, &nSurface, &pHit), part.psHitFailed);
      if (pHit && nSurface != SURFACETYPE_NONE) return part.nPart;
    }
  } catch (const std::exception&) {
    return SCROLLBAR_PART_NONE;
  }
  const POINT ptStart = {rcBar.left, rcBar.top}, ptEnd = {rcBar.right, rcBar.bottom};
  // The end edge is exclusive: with a bar from 100 to 140, 99 lies before it and 140 after it,
  // while 100 to 139 without a hit on the bar gives no part.
  if (Along(pt) < Along(ptStart)) return SCROLLBAR_PART_TRACK_BEFORE;
  if (Along(pt) >= Along(ptEnd)) return SCROLLBAR_PART_TRACK_AFTER;
  return SCROLLBAR_PART_NONE;
}

// The same track length as in UpdateUI; it turns negative when the control is shorter than its two
// buttons.
long long CKivUIScrollBar::TrackLength() { return static_cast<long long>(AxisLength()) - 2LL * m_nButtonSize; }

// ---- values --------------------------------------------------------------------------

HRESULT CKivUIScrollBar::GetScrollBarType(UINT* pnType) { return GetValue(pnType, m_eType); }

HRESULT CKivUIScrollBar::GetMoveScale(UINT* pnMoveScale) {
  return GetValue(pnMoveScale, static_cast<UINT>(m_nMoveScale));
}

HRESULT CKivUIScrollBar::SetMoveScale(UINT nMoveScale) {
  KIV_METHOD(CKivUIScrollBar, SetMoveScale);
  try {
    // Capped because the field is an int: 0xFFFFFFFF becomes 2147483647 instead of a negative
    // step, which also keeps the cast back in GetMoveScale exact.
    m_nMoveScale = static_cast<int>(std::min<UINT>(nMoveScale, INT_MAX));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::SetPosition(int nPosition) {
  KIV_METHOD(CKivUIScrollBar, SetPosition);
  try {
    // The clamp needs m_nMin to be no greater than MaxPosition(). If the largest position is 80, a
    // request for 95 becomes 80, and when the bar is already there no layout or event follows.
    const int nNew = static_cast<int>(std::clamp<long long>(nPosition, m_nMin, MaxPosition()));
    if (nNew == m_nPosition) return hr = S_OK;
    m_nPosition = nNew;
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    // Sent after the layout, so receivers find the bar already moved; it carries the clamped
    // position, not the requested one.
    CPanelEvent_ScrollPositionChanged event(this, m_nPosition);
    NotifyEvent(&event);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- parts ------------------------------------------------------------------------------

HRESULT CKivUIScrollBar::SetButton1(std::shared_ptr<IKivUIButton> pButton) {
  // UseArrowImages runs only in Initialize, so a replacement button should arrive with its own
  // images.
  return ReplacePart(&m_pButton1, std::move(pButton), u"Remove( m_pButton1 ) failed.[0x%08X]",
                     u"Add( m_pButton1 ) failed.[0x%08X]");
}

HRESULT CKivUIScrollBar::SetButton2(std::shared_ptr<IKivUIButton> pButton) {
  return ReplacePart(&m_pButton2, std::move(pButton), u"Remove( m_pButton2 ) failed.[0x%08X]",
                     u"Add( m_pButton2 ) failed.[0x%08X]");
}

HRESULT CKivUIScrollBar::SetDragBar(std::shared_ptr<IKivUIButton> pButton) {
  return ReplacePart(&m_pDragBar, std::move(pButton), u"Remove( m_pDragBar ) failed.[0x%08X]",
                     u"Add( m_pDragBar ) failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
