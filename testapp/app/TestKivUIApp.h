#pragma once
// CTestKivUIApp: the application object. InitInstance switches logging to
// the application's holder, initialises the common controls and OLE, and
// runs the main dialog modally: its loop is the program's message loop.

#include "platform/Dlg.h"
#include "testapp/app/StartupOptions.h"

class CTestKivUIApp : public CWinApp {
 public:
  CTestKivUIApp();

  // What the command line asked for; handed to the main dialog.
  void SetStartupOptions(const kiv::testapp::SStartupOptions& options) { m_startup = options; }

  BOOL InitInstance() override;

 private:
  kiv::testapp::SStartupOptions m_startup;
};
