#include "platform/controls/ButtonPaint.h"

#include <string>

#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlDraw.h"
#include "platform/controls/ControlState.h"
#include "platform/gdi/Objects.h"
#include "platform/text/DrawFrameControl.h"
#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::controls {
namespace {

constexpr int kMarkSize = 13, kMarkGap = 4;

std::u16string TextOf(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  GetWindowTextW(hwnd, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

COLORREF TextColor(HWND hwnd) { return GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT); }

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& st, RECT rc, bool bDefault) {
  if (bDefault) {
    FrameSys(hdc, rc, COLOR_WINDOWFRAME);
    InflateRect(&rc, -1, -1);
  }
  UINT state = DFCS_BUTTONPUSH | (st.bPushed ? DFCS_PUSHED : 0) | (IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE);
  DrawFrameControl(hdc, &rc, DFC_BUTTON, state);
  RECT text = rc;
  if (st.bPushed) OffsetRect(&text, 1, 1);
  DrawLine(hdc, st.hFont, TextOf(hwnd), text, TextColor(hwnd), DT_CENTER | DT_VCENTER);
  if (GetFocus() == hwnd) {
    InflateRect(&rc, -3, -3);
    FocusFrame(hdc, rc);
  }
}

void PaintMark(HWND hwnd, HDC hdc, const ButtonState& st, RECT rc, bool bRadio) {
  FillSys(hdc, rc, COLOR_BTNFACE);
  int top = rc.top + (rc.bottom - rc.top - kMarkSize) / 2;
  RECT mark{rc.left, top, rc.left + kMarkSize, top + kMarkSize};
  UINT state = (bRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (st.nCheck == BST_CHECKED ? DFCS_CHECKED : 0) |
               (st.nCheck == BST_INDETERMINATE ? DFCS_CHECKED | DFCS_INACTIVE : 0) | (st.bPushed ? DFCS_PUSHED : 0);
  DrawFrameControl(hdc, &mark, DFC_BUTTON, state);
  RECT text{mark.right + kMarkGap, rc.top, rc.right, rc.bottom};
  std::u16string label = TextOf(hwnd);
  DrawLine(hdc, st.hFont, label, text, TextColor(hwnd), DT_LEFT | DT_VCENTER);
  if (GetFocus() == hwnd && !label.empty()) {
    SIZE sz = MeasureLine(st.hFont, label);
    int y = rc.top + (rc.bottom - rc.top - sz.cy) / 2;
    FocusFrame(hdc, RECT{text.left - 1, y - 1, text.left + sz.cx + 1, y + sz.cy + 1});
  }
}

void PaintGroup(HWND hwnd, HDC hdc, const ButtonState& st, RECT rc) {
  FillSys(hdc, rc, COLOR_BTNFACE);
  std::u16string label = TextOf(hwnd);
  SIZE sz = MeasureLine(st.hFont, label);
  RECT frame{rc.left, rc.top + sz.cy / 2, rc.right, rc.bottom};
  FrameSys(hdc, frame, COLOR_BTNSHADOW);
  if (label.empty()) return;
  RECT text{rc.left + 8, rc.top, rc.left + 12 + sz.cx, rc.top + sz.cy};
  FillSys(hdc, text, COLOR_BTNFACE);
  text.left += 2;
  DrawLine(hdc, st.hFont, label, text, TextColor(hwnd), DT_LEFT | DT_TOP);
}

}  // namespace

void PaintButton(HWND hwnd, const ButtonState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc = ClientBounds(hwnd);
  switch (StyleOf(hwnd) & BS_TYPEMASK) {
    case BS_PUSHBUTTON: PaintPush(hwnd, hdc, st, rc, false); break;
    case BS_DEFPUSHBUTTON: PaintPush(hwnd, hdc, st, rc, true); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: PaintMark(hwnd, hdc, st, rc, true); break;
    case BS_GROUPBOX: PaintGroup(hwnd, hdc, st, rc); break;
    default: PaintMark(hwnd, hdc, st, rc, false); break;
  }
  EndPaint(hwnd, &ps);
}

}  // namespace kiv::platform::controls
