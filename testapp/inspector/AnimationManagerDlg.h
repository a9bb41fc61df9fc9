#pragma once
// CAnimationManagerDlg: the modeless inspector that lists the animation scenarios of the shown definition, and starts
// one.

#include <memory>

#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Dlg.h"

class CAnimationManagerDlg : public CDialogEx {
 public:
  enum { IDD = 136 };

  CAnimationManagerDlg();

  // Rebuilds the dialog's contents for the frame; the frame must not be empty.
  void Refresh(const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& pWindowFramePanel);
};
