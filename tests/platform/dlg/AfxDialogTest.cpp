#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = platform::headless;
using platform::dlg::DialogItemTemplate;
using platform::dlg::DialogTemplate;

constexpr WORD kEdit = 1009, kStart = 1005;

const DialogItemTemplate kItems[] = {
    {u"Edit", u"", kEdit, 6, 6, 100, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},
    {u"Button", u"Start", kStart, 6, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {u"Button", u"OK", IDOK, 60, 24, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kSizable = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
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
const bool kRegistered = platform::dlg::RegisterDialogTemplate(u"main", 710, &kSizable);

UINT g_umsgLater = RegisterWindowMessageW(u"AfxDialogTest.later");

class CInspector : public CDialogEx {
 public:
  CInspector() : CDialogEx(710) {}
  BOOL OnInitDialog() override {
    CDialogEx::OnInitDialog();
    GetDlgItem(kEdit)->SetWindowText(u"name");
    ++inits;
    return TRUE;
  }
  void OnStart() { ++starts; }
  LRESULT OnLater(WPARAM w, LPARAM) {
    later += static_cast<int>(w);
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
  EXPECT_FALSE(dlg.IsWindowVisible());
  dlg.ShowWindow(SW_SHOWNA);
  SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(kStart, BN_CLICKED),
               reinterpret_cast<LPARAM>(dlg.GetDlgItem(kStart)->m_hWnd));
  EXPECT_EQ(dlg.starts, 1);
  EXPECT_EQ(SendMessageW(dlg.m_hWnd, g_umsgLater, 3, 0), 5);
  EXPECT_EQ(dlg.later, 3);
  SendMessageW(dlg.m_hWnd, WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(dlg.keys, std::vector<UINT>{VK_F5});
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
    if (step++ > 0) return false;
    hl::KeyDown(VK_RETURN);
    hl::KeyUp(VK_RETURN);
    return true;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.inits, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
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
    hl::SetIdleHandler([]() {
      hl::KeyDown(VK_ESCAPE);
      hl::SetIdleHandler(nullptr);
      return true;
    });
    result = dlg.DoModal();
    m_pMainWnd = nullptr;
    delete shell;
    return FALSE;
  }
  INT_PTR result = 0;
};

TEST_F(AfxDialog, TheApplicationRunsItsDialogFromInitInstance) {
  CApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxWinMain(), 0);
  EXPECT_EQ(app.result, IDCANCEL);
  EXPECT_NE(app.LoadIcon(128), nullptr);
  EXPECT_EQ(app.LoadIcon(128), LoadIconW(nullptr, MAKEINTRESOURCEW(128)));
}

}  // namespace
}  // namespace kiv::test
