// The combo box's face (sunken field, text or edit text with its caret, the
// drop button) and its drop-down list's.

#include "platform/controls/ComboBoxState.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/text/DrawFrameControl.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// Draws two rings, each one pixel wide, and shrinks *pRc after each, so the caller gets the inside
// back: 0 to 100 across becomes 2 to 98. The outer ring must therefore come first.
void Sunken(HDC hdc, RECT* pRc) {
  auto frame = [&](int nTopLeft, int nBottomRight) {
    RECT& rc = *pRc;
    CommonControlFill(hdc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, nTopLeft);
    CommonControlFill(hdc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, nTopLeft);
    CommonControlFill(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, nBottomRight);
    CommonControlFill(hdc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, nBottomRight);
    InflateRect(pRc, -1, -1);
  };
  frame(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  frame(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void PaintField(HWND hwnd, HDC hdc, ComboBoxState& st, RECT field) {
  bool focus = GetFocus() == hwnd;
  std::u16string text = ComboBoxFieldText(st, hwnd);
  RECT textRc{field.left + 2, field.top, field.right - 1, field.bottom};
  if (!ComboBoxHasEdit(hwnd)) {
    // While the list is open its own row carries the highlight, so the field shows none.
    bool hot = focus && !st.bDropped;
    RECT sel = field;
    InflateRect(&sel, -1, -1);
    if (hot) CommonControlFill(hdc, sel, COLOR_HIGHLIGHT);
    CommonControlText(hdc, st.hFont, text, textRc, DT_LEFT | DT_VCENTER, hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (hot) CommonControlFocusRect(hdc, sel);
    return;
  }
  int width = CommonControlTextWidth(st.hFont, text);
  // Empty text never counts as selected, so a focused empty field still shows a caret.
  bool selected = focus && st.bEditSelected && !text.empty();
  // Centres one text line: a field from 2 to 19 with a line of 13 has mid 10 and half 6, so
  // highlight and caret run from 4 to 17.
  int mid = (field.top + field.bottom) / 2, half = st.Line() / 2;
  if (selected)
    CommonControlFill(hdc, RECT{textRc.left, mid - half, textRc.left + width, mid - half + st.Line()}, COLOR_HIGHLIGHT);
  CommonControlText(hdc, st.hFont, text, textRc, DT_LEFT | DT_VCENTER,
                    selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  if (focus && !selected) {
    // For text wider than the field the caret stays at the right edge instead of being clipped
    // away.
    int x = std::min<int>(textRc.left + width, textRc.right - 1);
    CommonControlFill(hdc, RECT{x, mid - half, x + 1, mid - half + st.Line()}, COLOR_WINDOWTEXT);
  }
}

}  // namespace

void ComboBoxPaint(HWND hwnd, ComboBoxState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  Sunken(hdc, &rc);
  // WM_ERASEBKGND paints nothing, so the background has to be filled here.
  CommonControlFill(hdc, rc, COLOR_WINDOW);
  RECT button{rc.right - GetSystemMetrics(SM_CXVSCROLL), rc.top, rc.right, rc.bottom};
  // In a box narrower than the button this keeps the button inside the frame and the field's width
  // from going negative.
  if (button.left < rc.left) button.left = rc.left;
  DrawFrameControl(hdc, &button, DFC_SCROLL, DFCS_SCROLLDOWN | (st.bDropped ? DFCS_PUSHED : 0));
  RECT field{rc.left, rc.top, button.left, rc.bottom};
  int saved = SaveDC(hdc);
  // Keeps long text from running over the button, which is already drawn; RestoreDC lifts the clip
  // again.
  IntersectClipRect(hdc, field.left, field.top, field.right, field.bottom);
  PaintField(hwnd, hdc, st, field);
  RestoreDC(hdc, saved);
  EndPaint(hwnd, &ps);
}

void ComboBoxPaintList(HWND hwndList, ComboBoxState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwndList, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwndList, &rc);
  CommonControlFill(hdc, rc, COLOR_WINDOWFRAME);
  // The frame colour was filled over everything, so insetting by one pixel leaves it as a border.
  // The popup's ListInside uses the same inset for hit testing, and the two must agree.
  InflateRect(&rc, -1, -1);
  CommonControlFill(hdc, rc, COLOR_WINDOW);
  RECT items = rc;
  items.right = st.scroll.Bar(rc).left;
  int y = rc.top;
  // Starts at the first scrolled-in item and ends at the last item or the bottom edge; a row that
  // only partly fits is cut at the edge.
  for (size_t i = static_cast<size_t>(st.scroll.nTop); i < st.items.size() && y < rc.bottom; ++i) {
    RECT row{items.left, y, items.right, std::min<int>(y + st.ItemHeight(), rc.bottom)};
    bool hot = static_cast<int>(i) == st.nHot;
    if (hot) CommonControlFill(hdc, row, COLOR_HIGHLIGHT);
    RECT text{row.left + 2, row.top, row.right - 2, row.bottom};
    CommonControlText(hdc, st.hFont, st.items[i].sText, text, DT_LEFT | DT_VCENTER,
                      hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    y += st.ItemHeight();
  }
  st.scroll.Draw(hdc, rc);
  EndPaint(hwndList, &ps);
}

}  // namespace kiv::platform::controls
