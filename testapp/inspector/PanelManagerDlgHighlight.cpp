// The panel inspector's context menu and the highlight that flashes the
// selected panel's rectangle in the shown window.

#include "diagnostics/KivMethod.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Gdi.h"
#include "testapp/inspector/PanelManagerDlg.h"

KIV_LOG_FILE(TestKivUI, "PanelManagerDlg");

using Kiv::UX::UI::Panel::CKivUIPanelHelper;

namespace {

constexpr int kHighlightFlashes = 6;
constexpr DWORD kHighlightStepMs = 250;

}  // namespace

void CPanelManagerDlg::OnTreeRClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  *pResult = 0;
  ShowContextMenu();
}

// The menu acts on the selected item, not on the one under the pointer.
void CPanelManagerDlg::ShowContextMenu() {
  if (!m_treePanel.GetSelectedItem()) return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_MENU_PANEL_EDIT)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  if (auto pPanel = SelectedPanelItem())
    pPopup->EnableMenuItem(ID_PANELEDIT_HIGHLIGHT, MF_BYCOMMAND | (pPanel->IsVisible() ? MF_ENABLED : MF_GRAYED));
  POINT pt{0, 0};
  ::GetCursorPos(&pt);
  pPopup->TrackPopupMenu(TPM_LEFTBUTTON, pt.x, pt.y, this);
}

// Without a window (the frame kept after a failed load is detached) there
// is nothing to flash, and a null window's device context is the screen's.
void CPanelManagerDlg::OnHighlight() {
  KIV_TRACE(CPanelManagerDlg, OnHighlight);
  auto pPanel = SelectedPanelItem();
  if (!pPanel || !m_pWindowFramePanel) return;
  HWND hWnd = m_pWindowFramePanel->GetWindow();
  if (!hWnd || !::IsWindow(hWnd)) return;
  RECT rcPanel{0, 0, 0, 0};
  pPanel->GetRect(&rcPanel);
  const RECT rcClient{0, 0, rcPanel.right - rcPanel.left, rcPanel.bottom - rcPanel.top};
  RECT rc{0, 0, 0, 0};
  CKivUIPanelHelper::ClientToScreen(&rcClient, &rc, pPanel);
  HDC hdc = ::GetDC(hWnd);
  if (!hdc) return;
  for (int i = 0; i < kHighlightFlashes; ++i) {
    ::BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hdc, rc.left, rc.top, NOTSRCCOPY);
    ::Sleep(kHighlightStepMs);
  }
  ::ReleaseDC(hWnd, hdc);
}
