#pragma once
// What the test application's tests share: the showcase definition's path,
// a fixture on a freshly reset headless backend, and the main dialog run
// modeless the way its modal loop would run it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Str.h"
#include "testapp/dialog/TestKivUIDlg.h"

namespace kiv::test {

// A file of samples/showcase, as a wide path.
CString ShowcasePath(const char* psName = "showcase.xml");
std::string ShowcaseFolder();

class CTestAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  int Pump();
  // Sends a menu command to the window as the menu does.
  static void Command(HWND hWnd, UINT nId);
  // Lets the file-open dialog choose the path (empty: cancel).
  static void ChooseInFileDialog(const CString& sPath);
};

// The main dialog, created modeless with its window, destroyed at the end.
class CMainDialogTest : public CTestAppTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Window() const { return m_pDlg->m_hWnd; }
  CTestKivUIDlg& Dlg() { return *m_pDlg; }
  // Opens the file through the open command.
  void Open(const CString& sPath);
  // F5 as the window receives it, without running the loop.
  void SendF5();
  // F5 through the keyboard and the loop.
  void PressF5();

  std::unique_ptr<CTestKivUIDlg> m_pDlg;
};

}  // namespace kiv::test
