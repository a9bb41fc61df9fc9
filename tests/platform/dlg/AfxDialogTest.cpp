/*
 * Drives MFC-style dialog classes on the headless platform: modeless, modal, modal within modal,
 * and from an application's start-up. Templates are registered under a number during static
 * initialisation, and the dialog classes pass that number to their base constructor. Messages
 * travel through the message maps to handlers that leave counts or results in public fields, which
 * the tests then read. DoModal blocks, so a modal test must install its input as an idle handler
 * before the call.
 */
#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
namespace dlg = kiv::platform::dlg;

constexpr WORD kEdit = 1009, kStart = 1005;

// The edit is the first tab stop and OK, not Start, carries BS_DEFPUSHBUTTON, so Enter pressed
// while the edit has the focus answers IDOK.
const dlg::DialogItemTemplate kItems[] = {
    {u"Edit", u"", kEdit, 6, 6, 100, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},
    {u"Button", u"Start", kStart, 6, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {u"Button", u"OK", IDOK, 60, 24, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const dlg::DialogTemplate kSizable = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                      0,
                                      0,
                                      0,
                                      120,
                                      44,
                                      u"Inspector",
                                      u"DejaVu Sans",
                                      8,
                                      0,
                                      kItems,
                                      std::size(kItems)};
// The registration's result is kept so that the fixture can check it; without the template the
// dialogs numbered 710 could not be created.
const bool kRegistered = platform::dlg::RegisterDialogTemplate(u"main", 710, &kSizable);

// The system picks this number at run time, so the map needs ON_REGISTERED_MESSAGE, which reads
// the variable, rather than a constant entry.
UINT g_umsgLater = RegisterWindowMessageW(u"AfxDialogTest.later");

class CInspector : public CDialogEx {
 public:
  CInspector() : CDialogEx(710) {}
  BOOL OnInitDialog() override {
    CDialogEx::OnInitDialog();
    GetDlgItem(kEdit)->SetWindowText(u"name");
    ++inits;
    // TRUE leaves the initial focus to the dialog manager, since this method sets none itself.
    return TRUE;
  }
  void OnStart() { ++starts; }
  LRESULT OnLater(WPARAM w, LPARAM) {
    later += static_cast<int>(w);
    // A nonzero result lets the caller tell a handled message from the default answer of 0.
    return 5;
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    keys.push_back(nChar);
    CDialogEx::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  int inits = 0, starts = 0, later = 0;
  std::vector<UINT> keys;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInspector, CDialogEx)
ON_BN_CLICKED(kStart, OnStart)
ON_REGISTERED_MESSAGE(g_umsgLater, OnLater)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class AfxDialog : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    ASSERT_TRUE(kRegistered);
  }
  void TearDown() override {
    // The tests' handlers capture locals by reference, and those are gone once the test body
    // returns, so the handler must not survive into the base tear-down.
    hl::SetIdleHandler(nullptr);
    WinTest::TearDown();
  }
};

TEST_F(AfxDialog, AModelessDialogRunsItsMessageMapAndHidesOnCancel) {
  CInspector dlg;
  ASSERT_TRUE(dlg.Create(710));
  EXPECT_EQ(dlg.inits, 1);
  CString text;
  dlg.GetDlgItem(kEdit)->GetWindowText(text);
  EXPECT_EQ(std::u16string(text.GetString()), u"name");
  // The template lacks WS_VISIBLE, so creation alone leaves the dialog hidden.
  EXPECT_FALSE(dlg.IsWindowVisible());
  dlg.ShowWindow(SW_SHOWNA);
  SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(kStart, BN_CLICKED),
               reinterpret_cast<LPARAM>(dlg.GetDlgItem(kStart)->m_hWnd));
  EXPECT_EQ(dlg.starts, 1);
  EXPECT_EQ(SendMessageW(dlg.m_hWnd, g_umsgLater, 3, 0), 5);
  EXPECT_EQ(dlg.later, 3);
  // Sent straight to the dialog's window, so the key reaches its own map whatever control has the
  // focus.
  SendMessageW(dlg.m_hWnd, WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(dlg.keys, std::vector<UINT>{VK_F5});
  // Closing arrives as IDCANCEL, whose base handling ends the dialog by hiding it. A modeless
  // dialog keeps its window until it is destroyed, hence the checks that the handle is still valid
  // and can be shown again.
  SendMessageW(dlg.m_hWnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(IsWindow(dlg.m_hWnd));
  dlg.ShowWindow(SW_SHOWNA);
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
}

TEST_F(AfxDialog, DoModalEndsWithTheDefaultButtonAndTheObjectForgetsItsWindow) {
  CInspector dlg;
  int step = 0;
  hl::SetIdleHandler([&]() {
    // The first call sees step 0 and presses Enter; later calls see 1 or more and add no input.
    if (step++ > 0) return false;
    hl::KeyDown(VK_RETURN);
    hl::KeyUp(VK_RETURN);
    return true;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.inits, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// The about-box pattern: a dialog without handlers of its own, built on the
// stack and run modally from a command of a dialog that runs modally itself.
const dlg::DialogItemTemplate kAboutItems[] = {
    {u"Static", u"", 0xFFFF, 14, 14, 21, 20, SS_ICON},
    {u"Static", u"TestKivUI, Version 1.0", 0xFFFF, 42, 14, 114, 8, SS_NOPREFIX},
    {u"Button", u"OK", IDOK, 113, 41, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
};
const dlg::DialogTemplate kAbout = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    0,
                                    0,
                                    0,
                                    170,
                                    62,
                                    u"About",
                                    u"DejaVu Sans",
                                    9,
                                    0,
                                    kAboutItems,
                                    std::size(kAboutItems)};
const bool kAboutRegistered = platform::dlg::RegisterDialogTemplate(u"main", 711, &kAbout);

class CAboutDlg : public CDialogEx {
 public:
  CAboutDlg() : CDialogEx(711) {}
};

// Its map chains to CInspector's, so command 32778 is found here while the inherited handlers stay
// reachable.
class CMainDlg : public CInspector {
 public:
  void OnAbout() {
    CAboutDlg about;
    // The push happens only after the nested loop has ended, so the vector holds one entry for
    // each about box that was closed.
    aboutResults.push_back(about.DoModal());
  }
  std::vector<INT_PTR> aboutResults;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainDlg, CInspector)
ON_COMMAND(32778, OnAbout)
END_MESSAGE_MAP()

TEST_F(AfxDialog, TheAboutBoxRunsNestedInTheMainDialogsLoop) {
  ASSERT_TRUE(kAboutRegistered);
  CMainDlg main;
  int step = 0;
  // One handler serves both loops, so the step number decides which dialog gets the key. Step 0
  // posts the command that opens the about box, step 1 is meant for the idle spell inside that
  // box, and step 2 for the main loop once it has resumed. Posting rather than sending keeps the
  // handler from blocking inside the nested DoModal.
  hl::SetIdleHandler([&]() {
    switch (step++) {
      case 0: main.PostMessage(WM_COMMAND, 32778, 0); return true;
      case 1: hl::KeyDown(VK_RETURN); return true;  // the about box's OK
      case 2: hl::KeyDown(VK_ESCAPE); return true;  // the main dialog's cancel
      default: return false;
    }
  });
  EXPECT_EQ(main.DoModal(), IDCANCEL);
  EXPECT_EQ(main.aboutResults, std::vector<INT_PTR>{IDOK});
  // Start was never clicked: the about box's Enter did not leak into its owner.
  EXPECT_EQ(main.starts, 0);
}

class CApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    CWinApp::InitInstance();
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    AfxEnableControlContainer();
    CShellManager* shell = new CShellManager;
    CInspector dlg;
    m_pMainWnd = &dlg;
    // Clears itself after a single Escape, so it captures nothing and needs no step counter.
    hl::SetIdleHandler([]() {
      hl::KeyDown(VK_ESCAPE);
      hl::SetIdleHandler(nullptr);
      return true;
    });
    result = dlg.DoModal();
    // The dialog is a local of this method, so the pointer is reset before it would dangle.
    m_pMainWnd = nullptr;
    delete shell;
    // FALSE tells AfxWinMain to finish without entering the application's own message loop; the
    // modal dialog was the whole run.
    return FALSE;
  }
  INT_PTR result = 0;
};

TEST_F(AfxDialog, TheApplicationRunsItsDialogFromInitInstance) {
  CApp app;
  // Constructing the CWinApp object is what makes it the current application, so no other set-up
  // comes before AfxWinMain.
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxWinMain(), 0);
  EXPECT_EQ(app.result, IDCANCEL);
  EXPECT_NE(app.LoadIcon(128), nullptr);
  EXPECT_EQ(app.LoadIcon(128), LoadIconW(nullptr, MAKEINTRESOURCEW(128)));
}

}  // namespace
}  // namespace kiv::test
