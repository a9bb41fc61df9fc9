// The windows of a menu's open popups: their layout, painting and place on
// the screen (kept within the work area), and the levels' highlights.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuBar.h"
#include "platform/menu/MenuTrack.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/text/SysDraw.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::menu {
namespace {

constexpr WCHAR kPopupClass[] = u"#32768";
constexpr int kPadX = 20, kPadY = 3, kSeparator = 7, kBorder = 2, kArrow = 12;

// Appends one rectangle per item, in the popup's client coordinates, and returns the window's
// size. With a text height of 16 a row is 22 high: item, separator, item start at 2, 24 and 31,
// and the window is 55 high.
SIZE Layout(MenuLevel& level) {
  int height = text::MeasureLine(nullptr, u"").cy + 2 * kPadY;
  int width = 60, y = kBorder;
  for (const MenuItem& it : level.items) {
    int h = (it.fType & MFT_SEPARATOR) ? kSeparator : height;
    level.rects.push_back(RECT{kBorder, y, 0, y + h});
    y += h;
    int cx = text::MeasureLine(nullptr, WithoutPrefix(ItemLabel(it))).cx + 2 * kPadX;
    std::u16string accel = ItemAccelerator(it);
    // The extra kPadX separates the label from the accelerator.
    if (!accel.empty()) cx += text::MeasureLine(nullptr, accel).cx + kPadX;
    if (it.hSubMenu) cx += kArrow;
    width = std::max(width, cx);
  }
  // Rows share the widest item's width, which is known only after the loop.
  for (RECT& rc : level.rects) rc.right = kBorder + width;
  return SIZE{width + 2 * kBorder, y + kBorder};
}

// A check mark in the item's left margin: two strokes of a tick.
void DrawCheck(HDC hdc, const RECT& r, int color) {
  // The short stroke falls over three columns and the long one rises over the next five, each
  // column three pixels high. The mark ends 13 pixels into the row, clear of the text at kPadX.
  const int x = r.left + 5, y = (r.top + r.bottom) / 2;
  for (int i = 0; i < 3; ++i) text::FillSys(hdc, RECT{x + i, y - 1 + i, x + i + 1, y + 2 + i}, color);
  for (int i = 0; i < 5; ++i) text::FillSys(hdc, RECT{x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i}, color);
}

// The submenu arrow: a small triangle pointing right.
void DrawArrow(HDC hdc, const RECT& r, int color) {
  const int x = r.right - kArrow, y = (r.top + r.bottom) / 2;
  // Four columns, 7, 5, 3 and 1 pixels high.
  for (int i = 0; i < 4; ++i) text::FillSys(hdc, RECT{x + i, y - 3 + i, x + i + 1, y + 4 - i}, color);
}

void PaintItem(HDC hdc, const MenuItem& it, RECT r, bool bHot) {
  // Returns before the highlight, so a separator looks the same when hot.
  if (it.fType & MFT_SEPARATOR) {
    int mid = (r.top + r.bottom) / 2;
    text::FillSys(hdc, RECT{r.left + 2, mid, r.right - 2, mid + 1}, COLOR_BTNSHADOW);
    return;
  }
  if (bHot) text::FillSys(hdc, r, COLOR_HIGHLIGHT);
  int color = (it.fState & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  if (it.fState & MF_CHECKED) DrawCheck(hdc, r, color);
  if (it.hSubMenu) DrawArrow(hdc, r, color);
  // Label and accelerator share this rectangle, one at each end. For widths of 50 and 30, Layout
  // asks for a row of 140; 42 go to the margins, and 18 remain between the two.
  RECT text{r.left + kPadX, r.top, r.right - kPadX / 2 - kArrow, r.bottom};
  text::DrawLine(hdc, nullptr, ItemLabel(it), text, GetSysColor(color), DT_LEFT | DT_VCENTER);
  std::u16string accel = ItemAccelerator(it);
  if (!accel.empty()) text::DrawLine(hdc, nullptr, accel, text, GetSysColor(color), DT_RIGHT | DT_VCENTER);
}

// Null when no menu is being tracked or the window belongs to no level, as with the capture
// holder. The pointer holds only until the list of levels changes.
MenuLevel* LevelOf(HWND hwnd) {
  MenuTrack* t = CurrentTrack();
  if (!t) return nullptr;
  for (MenuLevel& level : t->levels)
    if (level.hwnd == hwnd) return &level;
  return nullptr;
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MenuTrack* t = CurrentTrack();
  switch (msg) {
    // A click on the popup must not take the activation from the owner window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT:
      if (MenuLevel* level = LevelOf(hwnd)) {
        PaintLevel(hwnd, *level);
        return 0;
      }
      break;
    // PaintLevel fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_ACTIVATEAPP:
      // A zero wParam means that the program is losing the activation.
      if (!wParam) ProgramDeactivated();
      return 0;
    case WM_CAPTURECHANGED:
      // Someone else took the mouse: the menu goes. The keyboard focus
      // leaving the program's windows ends nothing here (a window manager
      // whose focus follows the pointer moves it as the pointer comes onto
      // the popup); the menu loop ends on the owner's deactivation.
      if (t && t->hwndCapture == hwnd) t->bDone = true;
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Called before each window is created; from the second time on registration fails because the
// class exists, which counts as success.
bool EnsureClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.lpszClassName = kPopupClass;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Within the work area: flipped to the other side of the point when there
// is no room, then pushed in.
POINT Place(POINT pt, SIZE sz, UINT uAlign, LONG xFlip) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (uAlign & TPM_RIGHTALIGN) pt.x -= sz.cx;
  if (uAlign & TPM_CENTERALIGN) pt.x -= sz.cx / 2;
  if (uAlign & TPM_BOTTOMALIGN) pt.y -= sz.cy;
  if (uAlign & TPM_VCENTERALIGN) pt.y -= sz.cy / 2;
  // xFlip is where the right edge goes after a flip. With the work area from 0 to 1000, a popup
  // 200 wide at 900 and xFlip 702, it moves to 502. The flip is skipped when the left side has no
  // room either.
  if (pt.x + sz.cx > work.right && xFlip - sz.cx >= work.left) pt.x = xFlip - sz.cx;
  // The lower bound is applied last, so a popup larger than the work area keeps its left and top
  // edges visible.
  pt.x = std::max<LONG>(work.left, std::min<LONG>(pt.x, work.right - sz.cx));
  pt.y = std::max<LONG>(work.top, std::min<LONG>(pt.y, work.bottom - sz.cy));
  return pt;
}

}  // namespace

// Whether choosing the item yields a command; one with a submenu doesn't, even when enabled.
bool Selectable(const MenuItem& it) {
  return !(it.fType & MFT_SEPARATOR) && !(it.fState & (MF_GRAYED | MF_DISABLED)) && !it.hSubMenu;
}

// Relies on items and rects having the same length and order, as Layout leaves them.
void PaintLevel(HWND hwnd, const MenuLevel& level) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  text::FillSys(hdc, rc, COLOR_MENU);
  text::FrameSys(hdc, rc, COLOR_BTNSHADOW);
  for (size_t i = 0; i < level.items.size(); ++i)
    PaintItem(hdc, level.items[i], level.rects[i], static_cast<int>(i) == level.nHot);
  EndPaint(hwnd, &ps);
}

void InvalidateLevel(const MenuLevel& level) { InvalidateRect(level.hwnd, nullptr, FALSE); }

bool OpenLevel(MenuTrack& t, HMENU hMenu, int nIndex, POINT pt, UINT uAlign) {
  auto m = HandleCast<MenuObject>(hMenu, HandleKind::Menu);
  if (!m || !EnsureClass()) return false;
  // Sent before the items are copied and measured, so the owner can still update the menu. A
  // negative index, for a popup without a parent item, is sent as 0.
  Notify(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(nIndex < 0 ? 0 : nIndex, FALSE));
  // The owner's handler may have ended the menu.
  if (t.bDone) return false;
  MenuLevel level;
  level.hMenu = hMenu;
  // The level works on its own copy: later changes to the menu don't disturb its rectangles or
  // highlight index.
  level.items = m->items;  // the owner's WM_INITMENUPOPUP may have changed the states
  SIZE sz = Layout(level);
  LONG xFlip = pt.x;
  if (!t.levels.empty()) {  // a submenu goes to the left of its parent when the right has no room
    RECT parent;
    GetWindowRect(t.levels.back().hwnd, &parent);
    // Flipped, the submenu overlaps its parent's left border by kBorder.
    xFlip = parent.left + kBorder;
  }
  pt = Place(pt, sz, uAlign, xFlip);
  level.hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPopupClass, u"", WS_POPUP, pt.x,
                               pt.y, sz.cx, sz.cy, t.hwndOwner, nullptr, nullptr, nullptr);
  if (!level.hwnd) return false;
  // Added only once the window exists, so a failure leaves no half-open level, and before it is
  // shown, so that WM_PAINT finds its level. Growing the vector may invalidate references to other
  // levels.
  t.levels.push_back(std::move(level));
  ShowWindow(t.levels.back().hwnd, SW_SHOWNA);
  return true;
}

// Closes the deepest level first and keeps the first n; 0 closes them all.
void CloseLevelsFrom(MenuTrack& t, size_t n) {
  while (t.levels.size() > n) {
    HWND hwnd = t.levels.back().hwnd;
    // Removed before its window is destroyed, so messages sent during the destruction no longer
    // find the level.
    t.levels.pop_back();
    DestroyWindow(hwnd);
  }
}

// Searches from the deepest level outwards, because a submenu overlaps its parent. On a popup's
// border the result is true with item -1; outside all popups it is false and the outputs stay
// untouched.
bool LevelAt(const MenuTrack& t, POINT ptScreen, size_t* pLevel, int* pItem) {
  for (size_t n = t.levels.size(); n-- > 0;) {
    const MenuLevel& level = t.levels[n];
    RECT rc;
    if (!GetWindowRect(level.hwnd, &rc) || !PtInRect(&rc, ptScreen)) continue;
    POINT pt{ptScreen.x - rc.left, ptScreen.y - rc.top};
    *pLevel = n;
    *pItem = -1;
    for (size_t i = 0; i < level.rects.size(); ++i)
      if (PtInRect(&level.rects[i], pt)) *pItem = static_cast<int>(i);
    return true;
  }
  return false;
}

// WM_MENUSELECT names a command by its id and a submenu's item by its position.
void SetLevelHot(MenuTrack& t, size_t nLevel, int nItem, bool bMouse) {
  MenuLevel& level = t.levels[nLevel];
  // Without this, each mouse move within an item would repaint the popup and send WM_MENUSELECT
  // again.
  if (level.nHot == nItem) return;
  level.nHot = nItem;
  InvalidateLevel(level);
  if (nItem < 0) return;
  const MenuItem& it = level.items[static_cast<size_t>(nItem)];
  // A submenu item at position 2, highlighted with the mouse and otherwise plain, sends flags 0x80
  // | 0x10 | 0x8000 = 0x8090 with id 2.
  UINT flags = MF_HILITE | (it.fState & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | (it.hSubMenu ? MF_POPUP : 0) |
               (it.fType & MFT_SEPARATOR) | (bMouse ? MF_MOUSESELECT : 0);
  UINT id = it.hSubMenu ? static_cast<UINT>(nItem) : it.wID;
  Notify(t, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(level.hMenu));
}

void OpenSubmenu(MenuTrack& t, size_t nLevel, bool bSelectFirst) {
  // Done even when the hot item opens nothing, so no submenu of an earlier highlight stays up.
  CloseLevelsFrom(t, nLevel + 1);
  MenuLevel& level = t.levels[nLevel];
  if (level.nHot < 0) return;
  // A copy, since OpenLevel runs the owner's handler and grows the list of levels.
  const MenuItem it = level.items[static_cast<size_t>(level.nHot)];
  if (!it.hSubMenu || (it.fState & (MF_GRAYED | MF_DISABLED))) return;
  RECT rc;
  GetWindowRect(level.hwnd, &rc);
  const RECT& item = level.rects[static_cast<size_t>(level.nHot)];
  // Raised by kBorder so that the submenu's first row lines up with the parent's item.
  if (!OpenLevel(t, it.hSubMenu, level.nHot, POINT{rc.left + item.right, rc.top + item.top - kBorder}, 0)) return;
  if (bSelectFirst) {
    // The new level is reached by index, as the earlier references may no longer hold after
    // OpenLevel.
    const size_t n = t.levels.size() - 1;
    for (size_t i = 0; i < t.levels[n].items.size(); ++i)
      if (!(t.levels[n].items[i].fType & MFT_SEPARATOR)) {
        SetLevelHot(t, n, static_cast<int>(i), false);
        break;
      }
  }
}

// Creates an empty, unshown window of the popup class, so PopupProc receives its WM_CAPTURECHANGED
// and can end the menu. It belongs to no level. Null when the class or the window can't be
// created.
HWND CreateCaptureHolder(HWND hwndOwner) {
  if (!EnsureClass()) return nullptr;
  return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPopupClass, u"", WS_POPUP, 0, 0, 0, 0, hwndOwner,
                         nullptr, nullptr, nullptr);
}

}  // namespace kiv::platform::menu
