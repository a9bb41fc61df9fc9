/*
 * Ties CDialog objects to their windows. DoModal and Create leave the object in the thread's
 * t_pCreating; the first message for an unbound window picks it up there, enters the pair in
 * Bound() and sets m_hWnd. From then on DialogProc passes messages to Handle, which tries
 * OnInitDialog, the message map, and then OK and Cancel. WM_NCDESTROY removes the binding.
 */
#include "platform/dlg/AfxDialog.h"

#include <map>

#include "platform/base/NeverDestroyed.h"
#include "platform/dlg/AfxApp.h"

namespace {

thread_local CDialog* t_pCreating = nullptr;

std::map<HWND, CDialog*>& Bound() {
  static kiv::platform::NeverDestroyed<std::map<HWND, CDialog*>> m;
  return *m;
}

// Messages whose dialog-procedure result is the message's result.
bool ResultIsReturned(UINT msg) {
  return msg == WM_QUERYDRAGICON || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

// The window a dialog belongs to: the one given, else the application's
// main window, once it has one (the main dialog itself has none).
HWND OwnerOf(const CDialog* pDialog, CWnd* pParentWnd) {
  if (pParentWnd) return pParentWnd->m_hWnd;
  CWnd* pMain = AfxGetMainWnd();
  return pMain && pMain != pDialog && ::IsWindow(pMain->m_hWnd) ? pMain->m_hWnd : nullptr;
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // Destroying the window now lets WM_NCDESTROY remove the Bound() entry while the object still
  // exists.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

INT_PTR CDialog::DoModal() {
  t_pCreating = this;
  INT_PTR r = ::DialogBoxParamW(nullptr, MAKEINTRESOURCEW(m_nIDTemplate), OwnerOf(this, m_pParentWnd), DialogProc, 0);
  // Cleared in case no message picked it up, so that a later window is not bound to this object.
  t_pCreating = nullptr;
  return r;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_hWnd) return FALSE;
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = pParentWnd;
  t_pCreating = this;
  HWND h = ::CreateDialogParamW(nullptr, MAKEINTRESOURCEW(nIDTemplate), OwnerOf(this, pParentWnd), DialogProc, 0);
  t_pCreating = nullptr;
  return h != nullptr;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

LRESULT CDialog::DefaultMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return kiv::platform::dlg::DefaultDialogMessage(m_hWnd, msg, wParam, lParam);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Bound().find(hWnd);
  CDialog* p = it == Bound().end() ? nullptr : it->second;
  if (!p && t_pCreating) {  // the first message of the dialog being made binds it
    p = t_pCreating;
    t_pCreating = nullptr;
    p->m_hWnd = hWnd;
    Bound()[hWnd] = p;
  }
  if (!p) return FALSE;
  if (msg == WM_NCDESTROY) {
    Bound().erase(hWnd);
    p->m_hWnd = nullptr;
    return FALSE;
  }
  MSG current{hWnd, msg, wParam, lParam, 0, {0, 0}};
  const MSG* pOld = p->m_pCurrentMsg;
  p->m_pCurrentMsg = &current;
  INT_PTR r = p->Handle(msg, wParam, lParam);
  // The handler may have destroyed the window and even the object, so p is touched only while the
  // window is still bound.
  if (Bound().count(hWnd)) p->m_pCurrentMsg = pOld;
  return r;
}

INT_PTR CDialog::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog();
  LRESULT lResult = 0;
  // The map comes first, so a mapped handler for IDOK or IDCANCEL replaces the OnOK or OnCancel
  // call below.
  if (ProcessMessageMap(msg, wParam, lParam, lResult)) {
    if (ResultIsReturned(msg)) return static_cast<INT_PTR>(lResult);
    if (m_hWnd) ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, lResult);
    return TRUE;
  }
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDOK) return OnOK(), TRUE;
    if (LOWORD(wParam) == IDCANCEL) return OnCancel(), TRUE;
  }
  return FALSE;
}
