#pragma once
// CPanelManagerDlg: the modeless inspector that lists the panel tree of the shown definition and the properties of a
// panel.

#include <memory>

#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Dlg.h"

class CPanelManagerDlg : public CDialogEx {
 public:
  enum { IDD = 139 };

  CPanelManagerDlg();

  // Rebuilds the dialog's contents for the frame; the frame must not be empty.
  void Refresh(const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& pWindowFramePanel);
};
