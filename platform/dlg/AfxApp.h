#pragma once
// CWinApp: the one application object, whose InitInstance runs the program
// (AfxWinMain), and the pieces of application set-up that succeed without
// doing anything on this desktop (see dlg/Stubs.h).

#include "platform/dlg/AfxDialog.h"
#include "platform/dlg/Stubs.h"

#define AFX_RESTART_MANAGER_SUPPORT_RESTART 0x01u
#define ID_HELP 0xE146

class CWinApp {
 public:
  CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // The message loop of a program whose InitInstance returned TRUE.
  virtual int Run();
  void SetRegistryKey(LPCWSTR pszKey) { m_sRegistryKey = pszKey ? pszKey : u""; }
  HICON LoadIcon(UINT nID) const { return ::LoadIconW(nullptr, MAKEINTRESOURCEW(nID)); }

  CWnd* m_pMainWnd = nullptr;
  DWORD m_dwRestartManagerSupportFlags = 0;
  CString m_sRegistryKey;
};

CWinApp* AfxGetApp();
// The application's main window (m_pMainWnd); null without an application.
CWnd* AfxGetMainWnd();
// Runs the application object: InitInstance, then Run when it returned
// TRUE, then ExitInstance; the process's exit code.
int AfxWinMain();
inline void AfxEnableControlContainer() {}

class CShellManager {};
