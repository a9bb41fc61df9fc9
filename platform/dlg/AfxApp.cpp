/*
 * Remembers the CWinApp constructed last and runs the program through it, so that object must
 * exist before AfxWinMain is called, which otherwise returns -1.
 */
#include "platform/dlg/AfxApp.h"

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

CWinApp::CWinApp() { g_pApp = this; }

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::Run() {
  MSG msg;
  BOOL r;
  while ((r = ::GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (r == -1) return -1;
    if (kiv::platform::dlg::PreTranslateDialogMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  int code = app->InitInstance() ? app->Run() : 0;
  int exit = app->ExitInstance();
  // A nonzero code from Run wins over ExitInstance's result.
  return code ? code : exit;
}
