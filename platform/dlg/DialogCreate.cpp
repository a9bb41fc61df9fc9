// Dialogs made from templates: the font and its base units, the window in
// pixels, the controls, WM_SETFONT and WM_INITDIALOG.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/controls/ControlDraw.h"
#include "platform/dlg/DialogApi.h"
#include "platform/dlg/DialogState.h"
#include "platform/gdi/Objects.h"
#include "platform/menu/MenuApi.h"
#include "platform/text/Fonts.h"
#include "platform/text/LogFont.h"

namespace kiv::platform::dlg {
namespace {

HFONT TemplateFont(const DialogTemplate& t) {
  if (!t.pszFace || !t.nPointSize) return nullptr;
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(t.nPointSize, static_cast<int>(GetDpiForWindow(nullptr)), 72);
  lf.lfWeight = 400;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  std::u16string_view face(t.pszFace);
  std::copy_n(face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

// The average width of the Latin letters and the line height of the font.
SIZE BaseUnits(HFONT hFont) {
  static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE sz = controls::MeasureLine(hFont, kLetters);
  LONG cx = (sz.cx / 26 + 1) / 2;
  return SIZE{std::max<LONG>(cx, 1), std::max<LONG>(sz.cy, 1)};
}

RECT ToPixels(const SIZE& base, int x, int y, int cx, int cy) {
  return RECT{MulDiv(x, base.cx, 4), MulDiv(y, base.cy, 8), MulDiv(x + cx, base.cx, 4), MulDiv(y + cy, base.cy, 8)};
}

// Where the window's top-left corner goes when the template does not
// centre it: the template's x and y from the owner's client origin, or
// from the screen's with DS_ABSALIGN or without an owner.
POINT TemplateCorner(const DialogTemplate& t, const SIZE& base, HWND hOwner) {
  RECT at = ToPixels(base, t.x, t.y, 0, 0);
  POINT origin{0, 0};
  if (hOwner && !(t.dwStyle & DS_ABSALIGN)) ClientToScreen(hOwner, &origin);
  return POINT{origin.x + at.left, origin.y + at.top};
}

// What DS_CENTER and DS_CENTERMOUSE centre the window on: the pointer, the
// owner's window, or the work area.
RECT CentreArea(const DialogTemplate& t, HWND hOwner) {
  POINT pt{0, 0};
  if ((t.dwStyle & DS_CENTERMOUSE) && GetCursorPos(&pt)) return RECT{pt.x, pt.y, pt.x, pt.y};
  RECT area;
  if (!hOwner || !GetWindowRect(hOwner, &area)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// Moves the window onto the work area of the monitor nearest to it; its
// top-left corner stays visible when it is larger than the area.
void KeepOnMonitor(RECT* pRc) {
  HMONITOR mon = MonitorFromRect(pRc, MONITOR_DEFAULTTONEAREST);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!GetMonitorInfoW(mon, &mi)) return;
  const RECT& work = mi.rcWork;
  LONG dx = std::max<LONG>(work.left - pRc->left, std::min<LONG>(0, work.right - pRc->right));
  LONG dy = std::max<LONG>(work.top - pRc->top, std::min<LONG>(0, work.bottom - pRc->bottom));
  OffsetRect(pRc, dx, dy);
}

// The window rectangle: the template's client size inside the frame of its
// style, placed by the template's position or centred (DS_CENTER,
// DS_CENTERMOUSE); a top-level dialog is kept on its monitor.
RECT WindowRect(const DialogTemplate& t, const SIZE& base, HWND hOwner, bool bMenu) {
  RECT rc = ToPixels(base, 0, 0, t.cx, t.cy);
  AdjustWindowRectEx(&rc, t.dwStyle, bMenu, t.dwExStyle);
  OffsetRect(&rc, -rc.left, -rc.top);
  if (t.dwStyle & WS_CHILD) {
    RECT at = ToPixels(base, t.x, t.y, 0, 0);
    OffsetRect(&rc, at.left, at.top);
    return rc;
  }
  if (t.dwStyle & (DS_CENTER | DS_CENTERMOUSE)) {
    RECT area = CentreArea(t, hOwner);
    OffsetRect(&rc, area.left + (area.right - area.left - rc.right) / 2,
               area.top + (area.bottom - area.top - rc.bottom) / 2);
  } else {
    POINT corner = TemplateCorner(t, base, hOwner);
    OffsetRect(&rc, corner.x, corner.y);
  }
  KeepOnMonitor(&rc);
  return rc;
}

bool CreateItems(HWND hDlg, HINSTANCE hInstance, const DialogTemplate& t, const DialogState& st) {
  for (size_t i = 0; i < t.nItems; ++i) {
    const DialogItemTemplate& item = t.pItems[i];
    RECT rc = ToPixels(st.base, item.x, item.y, item.cx, item.cy);
    HWND h = CreateWindowExW(item.dwExStyle, item.pszClass, item.pszText ? item.pszText : u"",
                             item.dwStyle | WS_CHILD | (item.bHidden ? 0 : WS_VISIBLE), rc.left, rc.top,
                             rc.right - rc.left, rc.bottom - rc.top, hDlg,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.nId)), hInstance, nullptr);
    if (!h) return false;
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(controls::ControlFont(st.hFont)), FALSE);
  }
  return true;
}

}  // namespace

HWND CreateFromTemplate(HINSTANCE hInstance, const DialogTemplate* t, HWND hParent, DLGPROC proc, LPARAM lParam,
                        bool bModal) {
  if (!t || t->dwSignature != DialogTemplate::kSignature || (t->nItems && !t->pItems) || !EnsureDialogClass()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HFONT font = TemplateFont(*t);
  SIZE base = BaseUnits(font);
  HMENU menu = t->nMenuId ? LoadMenuW(hInstance, MAKEINTRESOURCEW(t->nMenuId)) : nullptr;
  HWND owner = hParent && !(t->dwStyle & WS_CHILD) ? GetAncestor(hParent, GA_ROOT) : hParent;
  RECT rc = WindowRect(*t, base, owner, menu != nullptr);
  DWORD exStyle = t->dwExStyle | ((t->dwStyle & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  HWND hDlg = CreateWindowExW(exStyle, kDialogClass, t->pszCaption ? t->pszCaption : u"", t->dwStyle & ~WS_VISIBLE,
                              rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, owner, menu, hInstance, nullptr);
  if (!hDlg) {
    if (font) DeleteObject(font);
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  DialogState& st = MakeDialog(hDlg);
  st.bModal = bModal;
  if (bModal) win::MarkModalLoop(hDlg, true);  // before anything can show it
  st.hFont = font;
  st.base = base;
  SetWindowLongPtrW(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (font) SendMessageW(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!CreateItems(hDlg, hInstance, *t, st)) {
    DestroyWindow(hDlg);
    return nullptr;
  }
  HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
  if (SendMessageW(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), lParam) && IsWindow(hDlg)) {
    DialogState* live = FindDialog(hDlg);
    if (live) live->hwndFocus = first;
    if (first)
      FocusControl(first);
    else
      SetFocus(hDlg);  // no tab stop: the dialog itself takes the keys
  }
  if (!IsWindow(hDlg)) return nullptr;
  DialogState* live = FindDialog(hDlg);
  if ((t->dwStyle & WS_VISIBLE) && live && !live->bEnded) ShowWindow(hDlg, SW_SHOWNORMAL);
  return hDlg;
}

}  // namespace kiv::platform::dlg

namespace dlg = kiv::platform::dlg;

HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                                LPARAM dwInitParam) {
  return dlg::CreateFromTemplate(hInstance, lpTemplate, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
  const dlg::DialogTemplate* t = dlg::FindDialogTemplate(hInstance, lpTemplateName);
  return t ? CreateDialogIndirectParamW(hInstance, t, hWndParent, lpDialogFunc, dwInitParam) : nullptr;
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  dlg::DialogState* st = dlg::FindDialog(hDlg);
  if (!st || !lpRect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  lpRect->left = MulDiv(lpRect->left, st->base.cx, 4);
  lpRect->right = MulDiv(lpRect->right, st->base.cx, 4);
  lpRect->top = MulDiv(lpRect->top, st->base.cy, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, st->base.cy, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  SIZE base = dlg::BaseUnits(nullptr);
  return MAKELONG(base.cx, base.cy);
}
