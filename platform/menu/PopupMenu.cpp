// TrackPopupMenu: a popup window that lists the menu's items, with its own
// modal loop (MSGF_MENU) that holds the mouse capture.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/ControlDraw.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuObject.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::menu {
namespace {

constexpr WCHAR kPopupClass[] = u"#32768";
constexpr int kPadX = 20, kPadY = 3, kSeparator = 7, kBorder = 2;

struct PopupState {
  std::vector<MenuItem> items;
  std::vector<RECT> rects;  // per item, in client coordinates
  int nHot = -1;
  int nChosen = -1;
  bool bDone = false;
};

PopupState* g_pState = nullptr;  // the one menu being tracked

bool Selectable(const MenuItem& it) {
  return !(it.fType & MFT_SEPARATOR) && !(it.fState & (MF_GRAYED | MF_DISABLED)) && !it.hSubMenu;
}

std::u16string Label(const MenuItem& it) {
  std::u16string s = it.sText;
  size_t tab = s.find(u'\t');
  return tab == std::u16string::npos ? s : s.substr(0, tab);
}

SIZE Layout(PopupState& st) {
  int height = controls::MeasureLine(nullptr, u"").cy + 2 * kPadY;
  int width = 60, y = kBorder;
  for (const MenuItem& it : st.items) {
    int h = (it.fType & MFT_SEPARATOR) ? kSeparator : height;
    st.rects.push_back(RECT{kBorder, y, 0, y + h});
    y += h;
    width = std::max<int>(width, controls::MeasureLine(nullptr, Label(it)).cx + 2 * kPadX);
  }
  for (RECT& rc : st.rects) rc.right = kBorder + width;
  return SIZE{width + 2 * kBorder, y + kBorder};
}

int ItemAt(const PopupState& st, POINT pt) {
  for (size_t i = 0; i < st.rects.size(); ++i)
    if (PtInRect(&st.rects[i], pt)) return static_cast<int>(i);
  return -1;
}

void PaintPopup(HWND hwnd, const PopupState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  controls::FillSys(hdc, rc, COLOR_MENU);
  controls::FrameSys(hdc, rc, COLOR_BTNSHADOW);
  for (size_t i = 0; i < st.items.size(); ++i) {
    const MenuItem& it = st.items[i];
    RECT r = st.rects[i];
    if (it.fType & MFT_SEPARATOR) {
      int mid = (r.top + r.bottom) / 2;
      controls::FillSys(hdc, RECT{r.left + 2, mid, r.right - 2, mid + 1}, COLOR_BTNSHADOW);
      continue;
    }
    bool bHot = static_cast<int>(i) == st.nHot;
    if (bHot) controls::FillSys(hdc, r, COLOR_HIGHLIGHT);
    int color = (it.fState & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    RECT text{r.left + kPadX, r.top, r.right - kPadX / 2, r.bottom};
    controls::DrawLine(hdc, nullptr, Label(it), text, GetSysColor(color), DT_LEFT | DT_VCENTER);
  }
  EndPaint(hwnd, &ps);
}

void SetHot(HWND hwnd, PopupState& st, int n) {
  if (st.nHot == n) return;
  st.nHot = n;
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Step(HWND hwnd, PopupState& st, int dir) {
  int n = static_cast<int>(st.items.size());
  if (n == 0) return;
  int i = st.nHot;
  for (int k = 0; k < n; ++k) {
    i = (i + dir + n) % n;
    if (i < 0) i = n - 1;
    if (!(st.items[static_cast<size_t>(i)].fType & MFT_SEPARATOR)) break;
  }
  SetHot(hwnd, st, i);
}

void Choose(PopupState& st, int n) {
  if (n < 0 || !Selectable(st.items[static_cast<size_t>(n)])) return;
  st.nChosen = n;
  st.bDone = true;
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  PopupState* st = g_pState;
  if (!st) return DefWindowProcW(hwnd, msg, wParam, lParam);
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT: PaintPopup(hwnd, *st); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: SetHot(hwnd, *st, ItemAt(*st, pt)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      if (!PtInRect(&rc, pt)) st->bDone = true;  // a press elsewhere dismisses the menu
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: Choose(*st, ItemAt(*st, pt)); return 0;
    case WM_CAPTURECHANGED: st->bDone = true; return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

bool EnsureClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.lpszClassName = kPopupClass;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Keys go to the menu whichever window has the focus.
bool MenuKey(HWND hwnd, PopupState& st, const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return msg.message == WM_CHAR;
  switch (msg.wParam) {
    case VK_ESCAPE: st.bDone = true; break;
    case VK_UP: Step(hwnd, st, -1); break;
    case VK_DOWN: Step(hwnd, st, 1); break;
    case VK_RETURN: Choose(st, st.nHot); break;
    default: break;
  }
  return true;
}

void RunLoop(HWND hwnd, HWND hOwner, PopupState& st) {
  while (!st.bDone) {
    MSG msg;
    BOOL r = win::ModalGetMessage(&msg, hOwner, MSGF_MENU, hwnd);
    if (r == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (r == -1) return;
    if (MenuKey(hwnd, st, msg)) continue;
    DispatchMessageW(&msg);
  }
}

}  // namespace
}  // namespace kiv::platform::menu

using namespace kiv::platform;

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int /*nReserved*/, HWND hWnd, const RECT* /*prcRect*/) {
  auto m = HandleCast<menu::MenuObject>(hMenu, HandleKind::Menu);
  if (!m || !IsWindow(hWnd) || menu::g_pState) {
    SetLastError(m ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!menu::EnsureClass()) return FALSE;
  if (!(uFlags & TPM_NONOTIFY)) SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
  menu::PopupState st;
  st.items = m->items;  // the owner's WM_INITMENUPOPUP may have changed the states
  SIZE sz = menu::Layout(st);
  if (uFlags & TPM_RIGHTALIGN) x -= sz.cx;
  if (uFlags & TPM_CENTERALIGN) x -= sz.cx / 2;
  if (uFlags & TPM_BOTTOMALIGN) y -= sz.cy;
  if (uFlags & TPM_VCENTERALIGN) y -= sz.cy / 2;
  menu::g_pState = &st;
  HWND popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, menu::kPopupClass, u"", WS_POPUP, x,
                               y, sz.cx, sz.cy, hWnd, nullptr, nullptr, nullptr);
  if (!popup) {
    menu::g_pState = nullptr;
    return FALSE;
  }
  ShowWindow(popup, SW_SHOWNA);
  SetCapture(popup);
  menu::RunLoop(popup, hWnd, st);
  st.bDone = true;
  if (GetCapture() == popup) ReleaseCapture();
  DestroyWindow(popup);
  menu::g_pState = nullptr;
  if (st.nChosen < 0) return FALSE;
  UINT id = st.items[static_cast<size_t>(st.nChosen)].wID;
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return TRUE;
}
