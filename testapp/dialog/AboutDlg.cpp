#include "testapp/dialog/AboutDlg.h"

#include "testapp/resources/TestKivUIResources.h"

CAboutDlg::CAboutDlg() : CDialogEx(IDD) { kiv::testapp::RegisterTestKivUIResources(); }
