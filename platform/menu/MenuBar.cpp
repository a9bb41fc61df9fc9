// The native menu bar: one line of items in the strip that the window's
// frame keeps above the client area (SM_CYMENU high), drawn in the menu's
// system colours and font with the mnemonics underlined.

#include "platform/menu/MenuBar.h"

#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/menu/MenuApi.h"
#include "platform/text/DrawTextFlags.h"
#include "platform/text/SysDraw.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::menu {
namespace {

constexpr int kBarPadX = 7;  // on either side of an item's text

// Null both for a window without a menu and for a handle that no longer names one, so callers
// treat either as having no bar.
std::shared_ptr<MenuObject> BarOf(HWND hwnd) {
  HMENU hMenu = GetMenu(hwnd);
  return hMenu ? HandleCast<MenuObject>(hMenu, HandleKind::Menu) : nullptr;
}

// Folds A to Z only; other letters must match exactly.
char16_t Lower(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch; }

}  // namespace

// In window coordinates; an empty rectangle when the window has no bar.
RECT MenuBarStrip(HWND hwnd) {
  RECT rcWindow;
  if (!BarOf(hwnd) || !GetWindowRect(hwnd, &rcWindow)) return RECT{0, 0, 0, 0};
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  RECT frame{0, 0, 0, 0};  // the insets of the frame without the menu
  // Growing an empty rectangle makes left and top negative, hence the signs below. A frame of {-8,
  // -31, 8, 8}, a window 400 wide and a menu height of 20 give the strip {8, 31, 392, 51}.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int cx = rcWindow.right - rcWindow.left;
  RECT rc{-frame.left, -frame.top, cx - frame.right, -frame.top + GetSystemMetrics(SM_CYMENU)};
  // A window narrower than its frame gets an empty strip, not an inverted one.
  if (rc.right < rc.left) rc.right = rc.left;
  return rc;
}

// The rectangles aren't cut at the strip's right end, so in a narrow window the last ones may run
// past it; hit testing and painting clip them.
std::vector<RECT> MenuBarItemRects(HWND hwnd) {
  std::vector<RECT> out;
  auto bar = BarOf(hwnd);
  if (!bar) return out;
  RECT strip = MenuBarStrip(hwnd);
  int x = strip.left;
  for (const MenuItem& it : bar->items) {
    // Measured as shown, without '&' marks or accelerator: a text 30 wide takes 30 + 2 * 7 = 44.
    int cx = text::MeasureLine(nullptr, WithoutPrefix(ItemLabel(it))).cx + 2 * kBarPadX;
    out.push_back(RECT{x, strip.top, x + cx, strip.bottom});
    x += cx;
  }
  return out;
}

int MenuBarItemAt(HWND hwnd, POINT ptScreen) {
  RECT rcWindow;
  if (!GetWindowRect(hwnd, &rcWindow)) return -1;
  POINT pt{ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top};
  std::vector<RECT> rects = MenuBarItemRects(hwnd);
  RECT strip = MenuBarStrip(hwnd);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT rc = rects[i];
    // The part of an item beyond the strip isn't visible and must not be hit.
    IntersectRect(&rc, &rc, &strip);
    if (PtInRect(&rc, pt)) return static_cast<int>(i);
  }
  return -1;
}

void PaintMenuBar(HWND hwnd, int nHot) {
  auto bar = BarOf(hwnd);
  RECT strip = MenuBarStrip(hwnd);
  if (!bar || IsRectEmpty(&strip)) return;
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  // Keeps items that run past the strip from painting over the frame, since the window DC covers
  // the whole window.
  IntersectClipRect(hdc, strip.left, strip.top, strip.right, strip.bottom);
  text::FillSys(hdc, strip, COLOR_MENU);
  std::vector<RECT> rects = MenuBarItemRects(hwnd);
  for (size_t i = 0; i < rects.size(); ++i) {
    const MenuItem& it = bar->items[i];
    const bool bHot = static_cast<int>(i) == nHot;
    if (bHot) text::FillSys(hdc, rects[i], COLOR_HIGHLIGHT);
    // Gray wins over the highlight, so a disabled item keeps its gray text even when hot.
    int color = (it.fState & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    text::DrawLine(hdc, nullptr, ItemLabel(it), rects[i], GetSysColor(color), DT_CENTER | DT_VCENTER);
  }
  ReleaseDC(hwnd, hdc);
}

std::u16string ItemLabel(const MenuItem& item) {
  size_t tab = item.sText.find(u'\t');
  return tab == std::u16string::npos ? item.sText : item.sText.substr(0, tab);
}

std::u16string ItemAccelerator(const MenuItem& item) {
  size_t tab = item.sText.find(u'\t');
  return tab == std::u16string::npos ? std::u16string() : item.sText.substr(tab + 1);
}

std::u16string WithoutPrefix(const std::u16string& sLabel) {
  std::u16string out;
  for (size_t i = 0; i < sLabel.size(); ++i) {
    // The character after '&' is copied whatever it is, which turns "&&" into '&'; a trailing '&'
    // is dropped. "Save && E&xit&" becomes "Save & Exit".
    if (sLabel[i] == u'&' && i + 1 < sLabel.size())
      ++i;
    else if (sLabel[i] == u'&')
      continue;
    out.push_back(sLabel[i]);
  }
  return out;
}

char16_t ItemMnemonic(const MenuItem& item) {
  const std::u16string label = ItemLabel(item);
  // Stops one short of the end, as a trailing '&' marks nothing. In "A&&B&c" the pair is stepped
  // over and the result is 'c'.
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != u'&') continue;
    if (label[i + 1] != u'&') return Lower(label[i + 1]);
    ++i;  // "&&" is a plain '&'
  }
  return 0;
}

int FindMnemonic(const std::vector<MenuItem>& items, char16_t ch) {
  // ItemMnemonic gives 0 for an item without a mnemonic, so a 0 here would match the first such
  // item.
  if (!ch) return -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (!(items[i].fType & MFT_SEPARATOR) && ItemMnemonic(items[i]) == Lower(ch)) return static_cast<int>(i);
  return -1;
}

}  // namespace kiv::platform::menu
