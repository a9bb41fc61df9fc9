#include "testapp/inspector/StateManagerDlg.h"

CStateManagerDlg::CStateManagerDlg() : CDialogEx(IDD) {}

void CStateManagerDlg::Refresh(
    const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& /*pWindowFramePanel*/) {}
