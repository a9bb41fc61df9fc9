#pragma once
// CAboutDlg: the about box, built on the stack and run modally.

#include "platform/Dlg.h"

class CAboutDlg : public CDialogEx {
 public:
  enum { IDD = 100 };

  CAboutDlg();
};
