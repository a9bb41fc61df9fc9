// CKivUIInput::CInputEditBox: the edit box's messages that end an edit or
// report a change of its text.
#include "controls/input/KivUIInput.h"
#include "diagnostics/KivMethod.h"
#include "platform/Win.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIInput");

namespace Kiv::UX::UI::Panel {

LRESULT CKivUIInput::CInputEditBox::ThunkCall(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const auto pKeepBox = weak_from_this().lock();
  // Released first: the end of the owner still unsubclasses the box.
  const auto pKeepOwner = m_pOwner->weak_from_this().lock();
  return CWindowImpl::ThunkCall(hWnd, uMsg, wParam, lParam);
}

LRESULT CKivUIInput::CInputEditBox::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  m_pOwner->OnEditBoxKillFocus();
  return 0;
}

LRESULT CKivUIInput::CInputEditBox::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  bool bWantReturn = false;
  (void)m_pOwner->IsWantReturn(&bWantReturn);
  switch (wParam) {
    case VK_TAB:
      if (::GetKeyState(VK_SHIFT) < 0)
        m_pOwner->OnEditBoxPrevFocus();
      else
        m_pOwner->OnEditBoxNextFocus();
      return 0;
    case VK_ESCAPE: m_pOwner->OnEditCancel(); return 0;
    case VK_RETURN:
      if (bWantReturn) break;
      m_pOwner->OnEditReturn();
      return 0;
    default: break;
  }
  bHandled = FALSE;
  return 0;
}

// A dialog host then leaves Tab, Return and Escape to the edit box.
LRESULT CKivUIInput::CInputEditBox::OnGetDlgCode(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

LRESULT CKivUIInput::CInputEditBox::OnReflectedCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  bHandled = TRUE;
  m_pOwner->OnEditReflectionCommand(HIWORD(wParam));
  return 0;
}

}  // namespace Kiv::UX::UI::Panel
