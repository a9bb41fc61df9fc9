#pragma once
// CWindowImpl: a window whose messages go through an object's message map,
// by creating the window (Create) or by subclassing an existing one
// (SubclassWindow). Destruction is safe from inside the object's own
// handlers: OnFinalMessage runs once the outermost message of the window has
// returned.

#include "platform/atl/AtlModule.h"
#include "platform/atl/MessageMap.h"
#include "platform/atl/Thunk.h"
#include "platform/atl/Window.h"
#include "platform/atl/WndClassInfo.h"
#include "platform/base/Errors.h"

namespace ATL {

#define WINSTATE_DESTROYED 0x00000001

template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public CMessageMap {
 public:
  const MSG* m_pCurrentMsg = nullptr;
  DWORD m_dwState = 0;

  const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }
  virtual ~CWindowImplRoot() = default;
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase>, public IThunkTarget {
 public:
  WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;

  CWindowImplBaseT() = default;
  CWindowImplBaseT(const CWindowImplBaseT&) = delete;
  CWindowImplBaseT& operator=(const CWindowImplBaseT&) = delete;
  ~CWindowImplBaseT() override { LeaveThunk(); }

  static DWORD GetWndStyle(DWORD dwStyle) { return TWinTraits::GetWndStyle(dwStyle); }
  static DWORD GetWndExStyle(DWORD dwExStyle) { return TWinTraits::GetWndExStyle(dwExStyle); }

  virtual void OnFinalMessage(HWND /*hWnd*/) {}

  // The class procedure of windows that CWindowImpl creates: binds the window
  // to the object being created and hands it the first message.
  static LRESULT CALLBACK StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto* pThis = static_cast<CWindowImplBaseT*>(_AtlWinModule.ExtractCreateWndData());
    if (!pThis) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    pThis->m_hWnd = hWnd;
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pThis->m_pfnThunk));
    return pThis->m_pfnThunk(hWnd, uMsg, wParam, lParam);
  }

  HWND Create(HWND hWndParent, _U_RECT rect, LPCWSTR szWindowName, DWORD dwStyle, DWORD dwExStyle, _U_MENUorID MenuOrID,
              ATOM atom, LPVOID lpCreateParam) {
    if (atom == 0 || this->m_hWnd || !EnsureThunk()) return nullptr;
    RECT* rc = rect.m_lpRect ? rect.m_lpRect : &TBase::rcDefault;
    _AtlWinModule.AddCreateWndData(this);
    HWND hWnd = ::CreateWindowExW(dwExStyle, MAKEINTATOM(atom), szWindowName, dwStyle, rc->left, rc->top,
                                  CreateExtent(rc->left, rc->right), CreateExtent(rc->top, rc->bottom), hWndParent,
                                  MenuOrID.m_hMenu, _AtlBaseModule.GetModuleInstance(), lpCreateParam);
    if (!this->m_hWnd) _AtlWinModule.ExtractCreateWndData();  // no message reached the object
    return hWnd;
  }

  BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }

  BOOL SubclassWindow(HWND hWnd) {
    if (this->m_hWnd || !::IsWindow(hWnd) || !EnsureThunk()) return FALSE;
    auto pfnOld =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnThunk)));
    if (!pfnOld) return FALSE;
    m_pfnSuperWindowProc = pfnOld;
    this->m_hWnd = hWnd;
    return TRUE;
  }

  // Gives the window back. Without bForce only when the object's procedure is
  // the window's current one. With bForce also from the middle of a chain of
  // subclassers: the object leaves it and the later procedures stay, their
  // messages now going straight to the object's predecessor.
  HWND UnsubclassWindow(BOOL bForce = FALSE) {
    if (!this->m_hWnd) return nullptr;
    auto pfnActive = thunk::Resolve(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(this->m_hWnd, GWLP_WNDPROC)));
    HWND hWnd = this->m_hWnd;
    if (pfnActive == m_pfnThunk) {
      WNDPROC pfnBack = thunk::Resolve(m_pfnSuperWindowProc);
      if (!::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnBack))) return nullptr;
    } else if (bForce) {
      thunk::Forward(m_pfnThunk, m_pfnSuperWindowProc, hWnd);
      m_pfnThunk = nullptr;
    } else {
      return nullptr;
    }
    m_pfnSuperWindowProc = ::DefWindowProcW;
    this->m_hWnd = nullptr;
    return hWnd;
  }

  LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_pfnSuperWindowProc, this->m_hWnd, uMsg, wParam, lParam);
  }
  LRESULT DefWindowProc() {
    const MSG* p = this->m_pCurrentMsg;
    return p ? DefWindowProc(p->message, p->wParam, p->lParam) : 0;
  }

  LRESULT ThunkCall(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    MSG msg = {hWnd, uMsg, wParam, lParam, 0, {0, 0}};
    const MSG* pOldMsg = this->m_pCurrentMsg;
    this->m_pCurrentMsg = &msg;
    LRESULT lRes = 0;
    BOOL bRet = this->ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lRes, 0);
    this->m_pCurrentMsg = pOldMsg;
    if (!bRet) {
      if (uMsg != WM_NCDESTROY) {
        lRes = DefWindowProc(uMsg, wParam, lParam);
      } else {
        auto pfnWndProc = ::GetWindowLongPtrW(this->m_hWnd, GWLP_WNDPROC);
        lRes = DefWindowProc(uMsg, wParam, lParam);
        if (m_pfnSuperWindowProc != ::DefWindowProcW && ::GetWindowLongPtrW(this->m_hWnd, GWLP_WNDPROC) == pfnWndProc)
          ::SetWindowLongPtrW(this->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        this->m_dwState |= WINSTATE_DESTROYED;
      }
    }
    if ((this->m_dwState & WINSTATE_DESTROYED) && !pOldMsg) {
      HWND hWndThis = this->m_hWnd;
      this->m_hWnd = nullptr;
      this->m_dwState &= ~static_cast<DWORD>(WINSTATE_DESTROYED);
      m_pfnSuperWindowProc = ::DefWindowProcW;
      OnFinalMessage(hWndThis);  // may delete the object: nothing of it is touched afterwards
    }
    return lRes;
  }

 protected:
  WNDPROC m_pfnThunk = nullptr;

  bool EnsureThunk() {
    if (!m_pfnThunk) m_pfnThunk = thunk::Allocate(this);
    if (!m_pfnThunk) ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return m_pfnThunk != nullptr;
  }

  void LeaveThunk() {
    if (!m_pfnThunk) return;
    if (this->m_hWnd && ::IsWindow(this->m_hWnd))
      thunk::Forward(m_pfnThunk, m_pfnSuperWindowProc, this->m_hWnd);  // still in the window's chain
    else
      thunk::Free(m_pfnThunk);
    m_pfnThunk = nullptr;
  }
};

using CWindowImplBase = CWindowImplBaseT<CWindow>;

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
 public:
  using Base = CWindowImplBaseT<TBase, TWinTraits>;
  using Base::StartWindowProc;
  DECLARE_WND_CLASS(nullptr)

  static LPCWSTR GetWndCaption() { return nullptr; }

  HWND Create(HWND hWndParent, _U_RECT rect = nullptr, LPCWSTR szWindowName = nullptr, DWORD dwStyle = 0,
              DWORD dwExStyle = 0, _U_MENUorID MenuOrID = 0U, LPVOID lpCreateParam = nullptr) {
    CWndClassInfo& info = T::GetWndClassInfo();
    ATOM atom = info.Register(&this->m_pfnSuperWindowProc);
    if (!szWindowName) szWindowName = T::GetWndCaption();
    dwStyle = T::GetWndStyle(dwStyle);
    dwExStyle = T::GetWndExStyle(dwExStyle);
    return Base::Create(hWndParent, rect, szWindowName, dwStyle, dwExStyle, MenuOrID, atom, lpCreateParam);
  }
};

}  // namespace ATL
