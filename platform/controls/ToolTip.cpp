#include "platform/controls/ToolTip.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlState.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Objects.h"
#include "platform/text/DrawText.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowClass.h"

namespace kiv::platform::controls {
namespace {

struct Tool {
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  std::u16string sText;
  LPARAM lParam;
};

struct ToolTipState {
  std::vector<Tool> tools;
  bool bActive = true;  // TTM_ACTIVATE
  int nTracking = -1;   // the tool whose tip is tracked, -1 for none
  POINT ptTrack{0, 0};
  // Where the tracked tip's point stands since the tip was last taken down.
  enum class TrackPoint : uint8_t {
    None,     // no TTM_TRACKPOSITION came, and none is awaited
    Awaited,  // activated while hidden before a point came: it shows once the messages in hand are handled
    Given,    // TTM_TRACKPOSITION came
  };
  TrackPoint point = TrackPoint::None;
  int nMaxWidth = -1;
  HFONT hFont = nullptr;
};

int FindTool(const ToolTipState& st, const TOOLINFOW* ti) {
  if (!ti) return -1;
  for (size_t i = 0; i < st.tools.size(); ++i)
    if (st.tools[i].hwnd == ti->hwnd && st.tools[i].uId == ti->uId) return static_cast<int>(i);
  return -1;
}

std::u16string TextOf(const TOOLINFOW* ti) {
  if (!ti->lpszText || ti->lpszText == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(ti->lpszText)) return {};
  return std::u16string(win::View(ti->lpszText));
}

constexpr int kBorder = 1, kTipMargin = 3;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;

HFONT TipFont(const ToolTipState& st) {
  return st.hFont ? st.hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// One line of text inside a one-pixel frame and a three-pixel margin.
SIZE TipSize(const ToolTipState& st, const std::u16string& text) {
  RECT rc{0, 0, 0, 0};
  HDC hdc = CreateCompatibleDC(nullptr);
  if (hdc) {
    HGDIOBJ old = SelectObject(hdc, TipFont(st));
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, kTextFormat | DT_CALCRECT);
    SelectObject(hdc, old);
    DeleteDC(hdc);
  }
  int pad = 2 * (kBorder + kTipMargin);
  return SIZE{rc.right - rc.left + pad, rc.bottom - rc.top + pad};
}

// The message a tip posts itself to show once the messages in hand are handled.
UINT ShowPendingMessage() {
  static const UINT msg = RegisterWindowMessageW(u"KivToolTipShowPending");
  return msg;
}

void Place(HWND hwnd, ToolTipState& st) {
  if (st.nTracking < 0 || !st.bActive) return;
  if (st.point == ToolTipState::TrackPoint::Awaited && !IsWindowVisible(hwnd)) return;  // the point may be on its way
  const Tool& tool = st.tools[static_cast<size_t>(st.nTracking)];
  if (tool.sText.empty()) {  // a tool without text shows nothing, and shows again once it has some
    if (IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
    return;
  }
  SIZE sz = TipSize(st, tool.sText);
  POINT pt = st.ptTrack;
  if (!(tool.uFlags & TTF_ABSOLUTE)) {  // kept on the screen unless placed absolutely
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    pt.x = std::clamp<LONG>(pt.x, work.left, std::max(work.left, work.right - sz.cx));
    pt.y = std::clamp<LONG>(pt.y, work.top, std::max(work.top, work.bottom - sz.cy));
  }
  SetWindowPos(hwnd, HWND_TOPMOST, pt.x, pt.y, sz.cx, sz.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Hide(HWND hwnd, ToolTipState& st) {
  st.nTracking = -1;
  st.point = ToolTipState::TrackPoint::None;
  if (IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
}

void FillInfo(const Tool& tool, TOOLINFOW* ti) {
  ti->uFlags = tool.uFlags;
  ti->hwnd = tool.hwnd;
  ti->uId = tool.uId;
  ti->rect = tool.rect;
  ti->lParam = tool.lParam;
}

// A hidden tip activated before it is positioned would map at the last
// showing's point, under the pointer: it waits for the point the caller is
// about to give, and shows where it was once the caller's messages are
// handled without one.
void AwaitTrackPoint(HWND hwnd, ToolTipState& st) {
  if (IsWindowVisible(hwnd) || st.point != ToolTipState::TrackPoint::None) return;
  st.point = ToolTipState::TrackPoint::Awaited;
  PostMessageW(hwnd, ShowPendingMessage(), 0, 0);
}

void TrackActivate(HWND hwnd, ToolTipState& st, int i, bool bActivate) {
  if (!bActivate) {
    if (i >= 0 && i == st.nTracking) Hide(hwnd, st);
    return;
  }
  if (i < 0 || !(st.tools[static_cast<size_t>(i)].uFlags & TTF_TRACK)) return;
  st.nTracking = i;
  AwaitTrackPoint(hwnd, st);
  Place(hwnd, st);
}

LRESULT ToolMessage(HWND hwnd, ToolTipState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* ti = reinterpret_cast<TOOLINFOW*>(lParam);
  switch (msg) {
    case TTM_ADDTOOLW: {
      if (!ti || ti->cbSize == 0) return FALSE;
      if (int i = FindTool(st, ti); i >= 0) st.tools.erase(st.tools.begin() + i);
      st.tools.push_back(Tool{ti->uFlags, ti->hwnd, ti->uId, ti->rect, TextOf(ti), ti->lParam});
      return TRUE;
    }
    case TTM_DELTOOLW: {
      int i = FindTool(st, ti);
      if (i < 0) return 0;
      if (i == st.nTracking) Hide(hwnd, st);
      st.tools.erase(st.tools.begin() + i);
      if (st.nTracking > i) --st.nTracking;
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      int i = FindTool(st, ti);
      if (i < 0) return 0;
      st.tools[static_cast<size_t>(i)].sText = TextOf(ti);
      if (i == st.nTracking) Place(hwnd, st);
      return 0;
    }
    case TTM_TRACKACTIVATE: TrackActivate(hwnd, st, FindTool(st, ti), wParam != 0); return 0;
    case TTM_TRACKPOSITION:
      st.ptTrack = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      st.point = ToolTipState::TrackPoint::Given;
      Place(hwnd, st);
      return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(st.tools.size());
    case TTM_GETTEXTW: {
      int i = FindTool(st, ti);
      if (i < 0 || !ti->lpszText) return 0;
      const auto& text = st.tools[static_cast<size_t>(i)].sText;
      size_t cap = wParam ? static_cast<size_t>(wParam) : 80;  // the platform's old buffer size when none is given
      size_t n = std::min(text.size(), cap - 1);
      std::copy_n(text.data(), n, ti->lpszText);
      ti->lpszText[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case TTM_GETTOOLINFOW: {
      int i = FindTool(st, ti);
      if (i < 0) return FALSE;
      FillInfo(st.tools[static_cast<size_t>(i)], ti);
      return TRUE;
    }
    case TTM_GETCURRENTTOOLW:
      if (st.nTracking < 0) return FALSE;
      if (ti) FillInfo(st.tools[static_cast<size_t>(st.nTracking)], ti);
      return TRUE;
    case TTM_ACTIVATE:
      st.bActive = wParam != 0;
      if (!st.bActive && IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
      return 0;
    case TTM_POP: Hide(hwnd, st); return 0;
    case TTM_SETMAXTIPWIDTH: {
      int old = st.nMaxWidth;
      st.nMaxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return st.nMaxWidth;
    default: return 0;
  }
}

// The tip's face: the text on the info background inside a one-pixel frame.
void PaintTip(HWND hwnd, const ToolTipState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOTEXT + 1)));
  InflateRect(&rc, -kBorder, -kBorder);
  FillRect(hdc, &rc, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1)));
  if (st.nTracking >= 0) {
    const std::u16string& text = st.tools[static_cast<size_t>(st.nTracking)].sText;
    InflateRect(&rc, -kTipMargin, -kTipMargin);
    HGDIOBJ old = SelectObject(hdc, TipFont(st));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, kTextFormat);
    SelectObject(hdc, old);
  }
  EndPaint(hwnd, &ps);
}

LRESULT Handle(HWND hwnd, ToolTipState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= TTM_ACTIVATE && msg <= TTM_GETCURRENTTOOLW) return ToolMessage(hwnd, st, msg, wParam, lParam);
  if (msg == ShowPendingMessage()) {
    if (st.point == ToolTipState::TrackPoint::Awaited) {
      st.point = ToolTipState::TrackPoint::None;
      Place(hwnd, st);
    }
    return 0;
  }
  switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: PaintTip(hwnd, st); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETFONT:
      st.hFont = reinterpret_cast<HFONT>(wParam);
      Place(hwnd, st);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.hFont);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// A tip floats above every window and never takes the activation.
void Create(HWND hwnd, ToolTipState&, const CREATESTRUCTW*) {
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                    GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
}

LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<ToolTipState>(hwnd, msg, wParam, lParam, Handle, Create);
}

}  // namespace

bool RegisterToolTipClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = ToolTipProc;
  wc.lpszClassName = TOOLTIPS_CLASSW;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (picce->dwICC & (ICC_BAR_CLASSES | ICC_WIN95_CLASSES)) kiv::platform::controls::RegisterToolTipClass();
  return TRUE;
}
