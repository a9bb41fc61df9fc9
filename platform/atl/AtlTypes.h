#pragma once
// ATL's argument helpers and window traits.

#include "platform/win/WinApi.h"

namespace ATL {

class _U_RECT {
 public:
  _U_RECT(LPRECT lpRect) : m_lpRect(lpRect) {}
  _U_RECT(RECT& rc) : m_lpRect(&rc) {}
  _U_RECT(std::nullptr_t) : m_lpRect(nullptr) {}
  LPRECT m_lpRect;
};

class _U_MENUorID {
 public:
  _U_MENUorID(HMENU hMenu) : m_hMenu(hMenu) {}
  _U_MENUorID(UINT nID) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))) {}
  HMENU m_hMenu;
};

// A rectangle's width or height as ATL passes it to CreateWindowExW: with
// wrap-around, so rcDefault's (CW_USEDEFAULT, 0) gives CW_USEDEFAULT.
inline int CreateExtent(LONG from, LONG to) {
  return static_cast<int>(static_cast<DWORD>(to) - static_cast<DWORD>(from));
}

template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
 public:
  static DWORD GetWndStyle(DWORD dwStyle) { return dwStyle == 0 ? t_dwStyle : dwStyle; }
  static DWORD GetWndExStyle(DWORD dwExStyle) { return dwExStyle == 0 ? t_dwExStyle : dwExStyle; }
};

using CControlWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>;
using CFrameWinTraits =
    CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>;
using CNullTraits = CWinTraits<0, 0>;

}  // namespace ATL
