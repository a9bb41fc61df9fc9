#include "testapp/app/TestKivUIApp.h"

#include "platform/com/DragDrop.h"
#include "testapp/app/TestKivUILog.h"
#include "testapp/dialog/TestKivUIDlg.h"

CTestKivUIApp::CTestKivUIApp() { m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART; }

BOOL CTestKivUIApp::InitInstance() {
  Kiv::SetCurrentLogManager(&kiv::testapp::GetTestKivUILogManager());

  INITCOMMONCONTROLSEX initCtrls;
  initCtrls.dwSize = sizeof(initCtrls);
  initCtrls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&initCtrls);

  CWinApp::InitInstance();
  AfxEnableControlContainer();
  CShellManager* pShellManager = new CShellManager;
  SetRegistryKey(u"アプリケーション ウィザードで生成されたローカル アプリケーション");

  const HRESULT hrOle = OleInitialize(nullptr);
  {
    CTestKivUIDlg dlg;
    dlg.SetStartupOptions(m_startup);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
  }
  if (SUCCEEDED(hrOle)) OleUninitialize();
  delete pShellManager;
  return FALSE;
}
