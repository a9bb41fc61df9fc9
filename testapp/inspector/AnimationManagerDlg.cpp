#include "testapp/inspector/AnimationManagerDlg.h"

CAnimationManagerDlg::CAnimationManagerDlg() : CDialogEx(IDD) {}

void CAnimationManagerDlg::Refresh(
    const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& /*pWindowFramePanel*/) {}
