/*
 * Gives the controls their shared drawing, measuring, parent notification and scroll bar
 * arithmetic. The bar is worked out once, as a vertical one: VerticalBar lays out the strip,
 * VerticalThumb places the thumb in it, and a horizontal bar runs through the same code with x and
 * y exchanged. No geometry is stored, so drawing, hit testing and dragging recompute it from nTop,
 * nPage and nCount and agree as long as they are given the same area. The scroll methods do not
 * repaint; their bool result tells the caller whether a repaint is needed.
 */
#include "platform/controls/CommonControl.h"

#include <algorithm>

#include "platform/base/Macros.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Objects.h"
#include "platform/text/DrawFrameControl.h"
#include "platform/text/DrawText.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// FillRect accepts a system colour index plus one in place of a brush handle. The added one keeps
// index 0 from looking like a null brush, and there is no object to delete.
HBRUSH SysBrush(int nSysColor) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(nSysColor + 1)); }

// DT_CALCRECT makes DrawTextW size rc without drawing, so a memory DC is enough. Without a DC the
// size is 0 by 0.
SIZE Measure(HFONT hFont, const std::u16string& sText) {
  RECT rc{0, 0, 0, 0};
  HDC hdc = CreateCompatibleDC(nullptr);
  if (!hdc) return SIZE{0, 0};
  HGDIOBJ old = SelectObject(hdc, CommonControlFont(hFont));
  DrawTextW(hdc, sText.c_str(), static_cast<int>(sText.size()), &rc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  // The old font goes back before DeleteDC, so that the caller's font is not left selected in a
  // DC.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Must match the frames that CommonControlBorder draws: one pixel for WS_BORDER and two for the
// client edge, so 3 with both styles.
int BorderWidth(HWND hwnd) {
  int n = 0;
  if (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_BORDER)) n += 1;
  if (GetWindowLongW(hwnd, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CLIENTEDGE)) n += 2;
  return n;
}

}  // namespace

// The header may be the first member of a larger notification structure. SendMessageW returns
// after the parent has handled it, so it can live on the caller's stack; the parent may have
// destroyed hwnd by then. Without a parent the answer is 0.
LRESULT CommonControlNotify(HWND hwnd, NMHDR* pHeader, UINT nCode) {
  pHeader->hwndFrom = hwnd;
  pHeader->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  pHeader->code = nCode;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessageW(parent, WM_NOTIFY, pHeader->idFrom, reinterpret_cast<LPARAM>(pHeader)) : 0;
}

void CommonControlCommand(HWND hwnd, WORD nCode) {
  HWND parent = GetParent(hwnd);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), nCode),
                 reinterpret_cast<LPARAM>(hwnd));
}

HFONT CommonControlFont(HFONT hFont) { return hFont ? hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The lower bound of 1 covers the zero size from a failed Measure, so the height can serve as a
// divisor.
int CommonControlLineHeight(HFONT hFont) { return std::max<int>(Measure(hFont, u"Ag").cy, 1); }

int CommonControlTextWidth(HFONT hFont, const std::u16string& sText) {
  return sText.empty() ? 0 : Measure(hFont, sText).cx;
}

// A border wider than the area gives an empty rectangle, not an inverted one: with a 3-pixel
// border a width of 4 becomes left 3, right 1, and right is then raised to 3.
RECT CommonControlInside(HWND hwnd, const RECT& rcClient) {
  RECT rc = rcClient;
  int n = BorderWidth(hwnd);
  InflateRect(&rc, -n, -n);
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

RECT CommonControlBorder(HWND hwnd, HDC hdc, const RECT& rcClient) {
  RECT rc = rcClient;
  // Draws one ring and shrinks rc by a pixel, so the next call lands just inside it. The bottom
  // and right strips come last and own the corners they share with the others.
  auto frame = [&](int nTopLeft, int nBottomRight) {
    CommonControlFill(hdc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, nTopLeft);
    CommonControlFill(hdc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, nTopLeft);
    CommonControlFill(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, nBottomRight);
    CommonControlFill(hdc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, nBottomRight);
    InflateRect(&rc, -1, -1);
  };
  if (GetWindowLongW(hwnd, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CLIENTEDGE)) {
    frame(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    frame(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  }
  if (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_BORDER)) frame(COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
  return CommonControlInside(hwnd, rcClient);
}

void CommonControlFill(HDC hdc, const RECT& rc, int nSysColor) { FillRect(hdc, &rc, SysBrush(nSysColor)); }

// DrawTextW takes a writable rectangle, hence rc by value. The font is restored, but the DC keeps
// the new text colour and the transparent background mode.
void CommonControlText(HDC hdc, HFONT hFont, const std::u16string& sText, RECT rc, UINT uFormat, int nSysColor) {
  if (sText.empty() || rc.right <= rc.left) return;
  HGDIOBJ old = SelectObject(hdc, CommonControlFont(hFont));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(nSysColor));
  DrawTextW(hdc, sText.c_str(), static_cast<int>(sText.size()), &rc, uFormat | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(hdc, old);
}

void CommonControlFocusRect(HDC hdc, const RECT& rc) {
  // Every other pixel of the outline, as a dotted focus frame.
  for (int x = rc.left; x < rc.right; x += 2) {
    SetPixel(hdc, x, rc.top, GetSysColor(COLOR_WINDOWTEXT));
    SetPixel(hdc, x, rc.bottom - 1, GetSysColor(COLOR_WINDOWTEXT));
  }
  for (int y = rc.top; y < rc.bottom; y += 2) {
    SetPixel(hdc, rc.left, y, GetSysColor(COLOR_WINDOWTEXT));
    SetPixel(hdc, rc.right - 1, y, GetSysColor(COLOR_WINDOWTEXT));
  }
}

// Callers may pass a line out of range, since the clamp to 0..MaxTop() happens here. False means
// the view is unchanged and needs no repaint.
bool CommonControlScroll::ScrollTo(int nLine) {
  int top = std::clamp(nLine, 0, MaxTop());
  if (top == nTop) return false;
  nTop = top;
  return true;
}

bool CommonControlScroll::Reveal(int nLine) {
  if (nLine < 0) return false;
  if (nLine < nTop) return ScrollTo(nLine);
  if (nLine >= nTop + nPage) return ScrollTo(nLine - nPage + 1);
  return false;
}

namespace {

// A horizontal bar is a vertical one with x and y exchanged.
RECT Swap(const RECT& rc) { return RECT{rc.top, rc.left, rc.bottom, rc.right}; }
// Exchanging twice gives the original back, so the same function converts into vertical
// coordinates and out of them.
POINT Swap(POINT pt) { return POINT{pt.y, pt.x}; }

}  // namespace

RECT CommonControlScroll::VerticalBar(const RECT& rcInside) const {
  // An unneeded bar is an empty rectangle at the right edge, so hit tests on it fail.
  if (!Needed()) return RECT{rcInside.right, rcInside.top, rcInside.right, rcInside.top};
  int cx = GetSystemMetrics(SM_CXVSCROLL);
  // In an area narrower than the bar, the bar is cut to the area instead of reaching past its left
  // edge.
  return RECT{std::max(rcInside.left, rcInside.right - cx), rcInside.top, rcInside.right, rcInside.bottom};
}

// The arrows are squares as wide as the bar, and the thumb moves in the track between them. A bar
// 16 wide and 132 high has a track of 100; with nPage 10 and nCount 40 the thumb is 25 long, and
// nTop 15 of 30 puts it 75 * 15 / 30 = 37 pixels below the arrow.
RECT CommonControlScroll::VerticalThumb(const RECT& rcBar) const {
  int arrow = rcBar.right - rcBar.left;
  int track = std::max<int>(rcBar.bottom - rcBar.top - 2 * arrow, 0);
  // The thumb keeps at least 8 pixels so that it can be grabbed, or fills the track if that is
  // shorter.
  int len = nCount > 0 ? std::max(track * nPage / nCount, std::min(8, track)) : track;
  int range = MaxTop();
  int pos = range > 0 ? (track - len) * nTop / range : 0;
  int top = rcBar.top + arrow + pos;
  return RECT{rcBar.left, top, rcBar.right, top + len};
}

RECT CommonControlScroll::Bar(const RECT& rcInside) const {
  return bHorizontal ? Swap(VerticalBar(Swap(rcInside))) : VerticalBar(rcInside);
}

RECT CommonControlScroll::ThumbRect(const RECT& rcBar) const {
  return bHorizontal ? Swap(VerticalThumb(Swap(rcBar))) : VerticalThumb(rcBar);
}

CommonControlScroll::Part CommonControlScroll::HitTest(const RECT& rcInside, POINT pt) const {
  RECT bar = bHorizontal ? VerticalBar(Swap(rcInside)) : VerticalBar(rcInside);
  // In exchanged coordinates y runs along the bar for both directions, so the tests below serve
  // both.
  if (bHorizontal) pt = Swap(pt);
  if (!PtInRect(&bar, pt)) return Part::None;
  int arrow = bar.right - bar.left;
  // The arrows are tested before the track, and where a very short bar makes them overlap, the up
  // arrow wins.
  if (pt.y < bar.top + arrow) return Part::LineUp;
  if (pt.y >= bar.bottom - arrow) return Part::LineDown;
  RECT thumb = VerticalThumb(bar);
  if (pt.y < thumb.top) return Part::PageUp;
  if (pt.y >= thumb.bottom) return Part::PageDown;
  return Part::Thumb;
}

bool CommonControlScroll::Click(Part part) {
  switch (part) {
    case Part::LineUp: return ScrollTo(nTop - nLineStep);
    case Part::LineDown: return ScrollTo(nTop + nLineStep);
    // A page of less than one line still scrolls by one.
    case Part::PageUp: return ScrollTo(nTop - std::max(nPage, 1));
    case Part::PageDown: return ScrollTo(nTop + std::max(nPage, 1));
    default: return false;
  }
}

// The inverse of VerticalThumb. nThumbTop is measured along the bar, so it is an x for a
// horizontal one. In the example there, a thumb 37 pixels below the arrow with 75 free gives (37 *
// 30 + 37) / 75 = 15, the nTop it was drawn for.
int CommonControlScroll::TopForThumb(const RECT& rcBar, int nThumbTop) const {
  RECT bar = bHorizontal ? Swap(rcBar) : rcBar;
  int arrow = bar.right - bar.left;
  RECT thumb = VerticalThumb(bar);
  // At least 1, because a thumb that fills its track would otherwise cause a division by zero.
  int free = std::max<int>(bar.bottom - bar.top - 2 * arrow - (thumb.bottom - thumb.top), 1);
  int offset = nThumbTop - (bar.top + arrow);
  // Adding half of free rounds to the nearest line instead of always down.
  return std::clamp((offset * MaxTop() + free / 2) / free, 0, MaxTop());
}

void CommonControlScroll::Draw(HDC hdc, const RECT& rcInside) const {
  if (!Needed()) return;
  RECT bar = bHorizontal ? VerticalBar(Swap(rcInside)) : VerticalBar(rcInside);
  int arrow = bar.right - bar.left;
  RECT up{bar.left, bar.top, bar.right, bar.top + arrow};
  RECT down{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
  RECT thumb = VerticalThumb(bar);
  // The parts were laid out in vertical coordinates and must go back to real ones before drawing.
  if (bHorizontal) {
    bar = Swap(bar);
    up = Swap(up);
    down = Swap(down);
    thumb = Swap(thumb);
  }
  // The strip is filled first, as the arrows and the thumb are drawn over it.
  CommonControlFill(hdc, bar, COLOR_SCROLLBAR);
  UINT back = bHorizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP, on = bHorizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN;
  DrawFrameControl(hdc, &up, DFC_SCROLL, back | (nTop == 0 ? DFCS_INACTIVE : 0));
  DrawFrameControl(hdc, &down, DFC_SCROLL, on | (nTop >= MaxTop() ? DFCS_INACTIVE : 0));
  DrawFrameControl(hdc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

}  // namespace kiv::platform::controls
