#pragma once
// CStateManagerDlg: the modeless inspector that lists the global states of the shown definition, and changes one.

#include <memory>

#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Dlg.h"

class CStateManagerDlg : public CDialogEx {
 public:
  enum { IDD = 137 };

  CStateManagerDlg();

  // Rebuilds the dialog's contents for the frame; the frame must not be empty.
  void Refresh(const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& pWindowFramePanel);
};
