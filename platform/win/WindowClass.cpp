#include "platform/win/WindowClass.h"

#include <algorithm>
#include <map>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/base/Utf.h"

namespace kiv::platform::win {
namespace {

struct ClassTable {
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
};

ClassTable& Classes() {
  static kiv::platform::NeverDestroyed<ClassTable> table;
  return *table;
}

std::shared_ptr<WindowClass> Lookup(LPCWSTR pszClass) {
  if (!pszClass) return nullptr;
  auto& t = Classes();
  if (IS_INTRESOURCE(pszClass)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(pszClass));
    for (auto& c : t.classes)
      if (c->atom == atom) return c;
    return nullptr;
  }
  for (auto& c : t.classes)
    if (EqualNoCase(c->sName, View(pszClass))) return c;
  return nullptr;
}

}  // namespace

std::u16string_view View(LPCWSTR psz) {
  return psz ? std::u16string_view(psz, WideLength(psz)) : std::u16string_view();
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::shared_ptr<WindowClass> FindClass(LPCWSTR pszClass) {
  auto c = Lookup(pszClass);
  if (!c && pszClass && !IS_INTRESOURCE(pszClass) && RegisterSystemClass(View(pszClass))) c = Lookup(pszClass);
  if (!c) SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
  return c;
}

void ClearClasses() {
  auto& t = Classes();
  t.classes.clear();
}

}  // namespace kiv::platform::win

using kiv::platform::win::AllWindows;
using kiv::platform::win::Classes;
using kiv::platform::win::EqualNoCase;
using kiv::platform::win::FindClass;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::View;
using kiv::platform::win::WindowClass;

ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx) {
  if (!lpwcx || !lpwcx->lpszClassName || !lpwcx->lpfnWndProc || lpwcx->cbWndExtra < 0 || lpwcx->cbClsExtra < 0 ||
      (!IS_INTRESOURCE(lpwcx->lpszClassName) && View(lpwcx->lpszClassName).empty())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (IS_INTRESOURCE(lpwcx->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& t = Classes();
  for (auto& c : t.classes)
    if (EqualNoCase(c->sName, View(lpwcx->lpszClassName))) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  if (t.nextAtom == 0xFFFF) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto c = std::make_shared<WindowClass>();
  c->sName = View(lpwcx->lpszClassName);
  c->atom = t.nextAtom++;
  c->style = lpwcx->style;
  c->pfnProc = lpwcx->lpfnWndProc;
  c->cbClsExtra = lpwcx->cbClsExtra;
  c->cbWndExtra = lpwcx->cbWndExtra;
  c->hInstance = lpwcx->hInstance;
  c->hIcon = lpwcx->hIcon;
  c->hIconSm = lpwcx->hIconSm;
  c->hCursor = lpwcx->hCursor;
  c->hbrBackground = lpwcx->hbrBackground;
  if (lpwcx->lpszMenuName) {
    if (IS_INTRESOURCE(lpwcx->lpszMenuName))
      c->pszMenuId = lpwcx->lpszMenuName;
    else
      c->sMenuName = View(lpwcx->lpszMenuName);
  }
  t.classes.push_back(c);
  return c->atom;
}

ATOM RegisterClassW(const WNDCLASSW* lpWndClass) {
  if (!lpWndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = lpWndClass->style;
  wc.lpfnWndProc = lpWndClass->lpfnWndProc;
  wc.cbClsExtra = lpWndClass->cbClsExtra;
  wc.cbWndExtra = lpWndClass->cbWndExtra;
  wc.hInstance = lpWndClass->hInstance;
  wc.hIcon = lpWndClass->hIcon;
  wc.hCursor = lpWndClass->hCursor;
  wc.hbrBackground = lpWndClass->hbrBackground;
  wc.lpszMenuName = lpWndClass->lpszMenuName;
  wc.lpszClassName = lpWndClass->lpszClassName;
  return RegisterClassExW(&wc);
}

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE) {
  auto c = FindClass(lpClassName);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  for (auto& w : AllWindows())
    if (w->pClass == c) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  auto& v = Classes().classes;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx) {
  if (!lpwcx) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto c = FindClass(lpszClass);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  lpwcx->style = c->style;
  lpwcx->lpfnWndProc = c->pfnProc;
  lpwcx->cbClsExtra = c->cbClsExtra;
  lpwcx->cbWndExtra = c->cbWndExtra;
  lpwcx->hInstance = c->hInstance;
  lpwcx->hIcon = c->hIcon;
  lpwcx->hIconSm = c->hIconSm;
  lpwcx->hCursor = c->hCursor;
  lpwcx->hbrBackground = c->hbrBackground;
  lpwcx->lpszMenuName = c->pszMenuId ? c->pszMenuId : (c->sMenuName.empty() ? nullptr : c->sMenuName.c_str());
  lpwcx->lpszClassName = c->sName.c_str();
  return static_cast<BOOL>(c->atom);
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  if (!lpClassName || nMaxCount <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  size_t n = std::min<size_t>(w->pClass->sName.size(), static_cast<size_t>(nMaxCount - 1));
  std::copy_n(w->pClass->sName.data(), n, lpClassName);
  lpClassName[n] = 0;
  return static_cast<int>(n);
}

ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex) {
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  auto& c = *w->pClass;
  switch (nIndex) {
    case GCL_STYLE: return c.style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.pfnProc);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.hIcon);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.hbrBackground);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}
