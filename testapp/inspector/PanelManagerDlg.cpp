#include "testapp/inspector/PanelManagerDlg.h"

CPanelManagerDlg::CPanelManagerDlg() : CDialogEx(IDD) {}

void CPanelManagerDlg::Refresh(
    const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& /*pWindowFramePanel*/) {}
