#include "tests/testapp/support/TestAppSupport.h"

#include <filesystem>

#include "platform/Dlg.h"
#include "platform/backend/Headless.h"
#include "platform/base/Utf.h"
#include "platform/com/DragDrop.h"
#include "testapp/resources/Resource.h"

namespace kiv::test {

namespace hl = kiv::platform::headless;

std::string ShowcaseFolder() {
  // This file lies in tests/testapp/support of the source tree. A compiler
  // cache may have made the name relative to the build folder, where CTest
  // runs the tests; the file dialog hands back absolute paths, so make it one.
  std::string sFolder = __FILE__;
  for (int i = 0; i < 4; ++i) sFolder = sFolder.substr(0, sFolder.find_last_of('/'));
  return std::filesystem::weakly_canonical(std::filesystem::absolute(sFolder + "/samples/showcase")).string();
}

CString ShowcasePath(const char* psName) {
  return CString(platform::Utf8ToUtf16(ShowcaseFolder() + "/" + psName).c_str());
}

void CTestAppTest::SetUp() { hl::Reset(); }

void CTestAppTest::TearDown() {
  hl::SetIdleHandler(nullptr);
  platform::dlg::SetFileDialogHook(nullptr);
  hl::Reset();
}

int CTestAppTest::Pump() { return hl::PumpMessages(); }

void CTestAppTest::Command(HWND hWnd, UINT nId) { SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(nId, 0), 0); }

void CTestAppTest::ChooseInFileDialog(const CString& sPath) {
  platform::dlg::SetFileDialogHook([sPath](HWND h) {
    if (sPath.IsEmpty()) {
      PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    }
    SetDlgItemTextW(h, platform::dlg::kFileDialogName, sPath.GetString());
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
}

void CMainDialogTest::SetUp() {
  CTestAppTest::SetUp();
  // As the application does before its dialog: the frame registers a drop target.
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  m_pDlg = std::make_unique<CTestKivUIDlg>();
  ASSERT_TRUE(m_pDlg->Create(CTestKivUIDlg::IDD));
  Pump();
}

void CMainDialogTest::TearDown() {
  m_pDlg.reset();
  OleUninitialize();
  CTestAppTest::TearDown();
}

void CMainDialogTest::Open(const CString& sPath) {
  ChooseInFileDialog(sPath);
  Command(Window(), ID_FILE_OPEN_CONFIG);
  platform::dlg::SetFileDialogHook(nullptr);
}

void CMainDialogTest::SendF5() { SendMessageW(Window(), WM_KEYDOWN, VK_F5, 1); }

void CMainDialogTest::PressF5() {
  SetForegroundWindow(Window());
  SetFocus(Window());
  hl::KeyDown(VK_F5);
  hl::KeyUp(VK_F5);
  Pump();
}

}  // namespace kiv::test
