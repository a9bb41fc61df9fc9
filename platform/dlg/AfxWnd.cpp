/*
 * Implements the window and menu wrappers as thin calls on a stored handle. Attach takes a valid
 * handle only while the wrapper is empty, and Detach gives it up without destroying it. Child
 * controls and submenus get a wrapper on first request, kept in a map by handle, so a later
 * request for the same handle returns the same pointer.
 */
#include "platform/dlg/AfxWnd.h"

#include "platform/res/Resource.h"

BOOL CWnd::Attach(HWND hWnd) {
  if (m_hWnd || !::IsWindow(hWnd)) return FALSE;
  m_hWnd = hWnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  m_hWnd = nullptr;
  return h;
}

CWnd* CWnd::GetDlgItem(int nID) {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  if (!h) return nullptr;
  auto& slot = m_items[h];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = h;
  }
  return slot.get();
}

void CWnd::GetWindowText(CString& s) const {
  // The length excludes the terminator, which is why the copy below is given n + 1.
  int n = ::GetWindowTextLengthW(m_hWnd);
  WCHAR* p = s.GetBufferSetLength(n);
  ::GetWindowTextW(m_hWnd, p, n + 1);
  s.ReleaseBuffer(n);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? 1 : 0, reinterpret_cast<LPARAM>(hIcon)));
}

CWnd* CWnd::SetFocus() {
  ::SetFocus(m_hWnd);
  return this;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL /*bRevert*/) { return nullptr; }

BOOL CWnd::ProcessMessageMap(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*lResult*/) {
  return FALSE;
}

LRESULT CWnd::Default() {
  const MSG* p = m_pCurrentMsg;
  // With no current message there is nothing to replay, and the result is 0.
  return p ? DefaultMessage(p->message, p->wParam, p->lParam) : 0;
}

LRESULT CWnd::DefaultMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

CMenu::~CMenu() {
  for (auto& sub : m_subMenus) sub.second->Detach();
  // A temporary CMenu only borrows its handle, which belongs to the parent menu.
  if (!m_bTemporary) DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT nID) {
  if (m_hMenu) return FALSE;
  m_hMenu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(nID));
  return m_hMenu != nullptr;
}

BOOL CMenu::Attach(HMENU h) {
  if (m_hMenu || !::IsMenu(h)) return FALSE;
  m_hMenu = h;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::DestroyMenu() {
  for (auto& sub : m_subMenus) sub.second->Detach();  // submenus go with their menu
  m_subMenus.clear();
  // Detaching first leaves the wrapper empty, ready for LoadMenu or Attach, whatever the destroy
  // call returns.
  HMENU h = Detach();
  return h ? ::DestroyMenu(h) : FALSE;
}

CMenu* CMenu::GetSubMenu(int nPos) {
  HMENU h = ::GetSubMenu(m_hMenu, nPos);
  if (!h) return nullptr;
  auto& slot = m_subMenus[h];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = h;
    slot->m_bTemporary = true;
  }
  return slot.get();
}
