#pragma once
// The window class of a CWindowImpl, registered on its first Create; a null
// class name is replaced by an automatic "ATL:" name.

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinApi.h"

namespace ATL {

struct CWndClassInfo {
  WNDCLASSEXW m_wc;
  LPCWSTR m_lpszOrigName;
  WNDPROC pWndProc;
  LPCWSTR m_lpszCursorID;
  BOOL m_bSystemCursor;
  ATOM m_atom;
  WCHAR m_szAutoName[32];

  ATOM Register(WNDPROC* pProc);
};

}  // namespace ATL

#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)                                                  \
  static ATL::CWndClassInfo& GetWndClassInfo() {                                                          \
    static ATL::CWndClassInfo wc = {                                                                      \
        {sizeof(WNDCLASSEXW), static_cast<UINT>(style), StartWindowProc, 0, 0, nullptr, nullptr, nullptr, \
         reinterpret_cast<HBRUSH>(static_cast<INT_PTR>((bkgnd) + 1)), nullptr, WndClassName, nullptr},    \
        nullptr,                                                                                          \
        nullptr,                                                                                          \
        IDC_ARROW,                                                                                        \
        TRUE,                                                                                             \
        0,                                                                                                \
        {}};                                                                                              \
    return wc;                                                                                            \
  }

#define DECLARE_WND_CLASS(WndClassName) \
  DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)
