// Alt+F4 reaching DefWindowProcW closes the top-level window that holds the
// window with the keyboard: the main window from itself or from an edit box
// in it, a modal dialog from an edit box in the dialog. The edit box itself
// is left as it was.

#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
namespace dlg = kiv::platform::dlg;

// One id serves both edit boxes, the dialog's and the main window's; for the latter it goes in the
// menu argument, which holds the id of a child window.
constexpr WORD kCloseKeyEdit = 100;

const dlg::DialogItemTemplate kCloseKeyItems[] = {
    {u"Edit", u"typed", kCloseKeyEdit, 6, 6, 100, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {u"Button", u"Cancel", IDCANCEL, 6, 22, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const dlg::DialogTemplate kCloseKeyTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                               0,
                                               0,
                                               0,
                                               120,
                                               40,
                                               u"Box",
                                               u"DejaVu Sans",
                                               8,
                                               0,
                                               kCloseKeyItems,
                                               std::size(kCloseKeyItems)};

// At namespace scope because a dialog procedure can carry no captures. It points at the fixture's
// closes, so it is valid only between SetUp and TearDown.
std::vector<std::string>* g_sysCloses = nullptr;  // the windows that got SC_CLOSE, by name

// Notes SC_CLOSE but answers FALSE to it, so the dialog's default handling goes on and turns the
// close into WM_COMMAND with IDCANCEL, where EndDialog sets the result the test compares.
// Answering TRUE to WM_SYSCOMMAND would leave the dialog open and its modal loop running.
INT_PTR CALLBACK CloseKeyBoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  // The system uses the low four bits of wParam itself, so they are masked off: 0xF063 still
  // counts as SC_CLOSE, 0xF060.
  if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) g_sysCloses->push_back("Box");
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(hDlg, IDCANCEL);
  return msg == WM_COMMAND ? TRUE : FALSE;
}

void PressAltF4() {
  hl::KeyDown(VK_MENU);
  hl::KeyDown(VK_F4);
  hl::KeyUp(VK_F4);
  hl::KeyUp(VK_MENU);
}

std::u16string EditText(HWND hwnd) {
  char16_t buf[64] = {};
  GetWindowTextW(hwnd, buf, 64);
  return buf;
}

class SysCloseKey : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    g_sysCloses = &closes;
    main = Top("Main", {0, 0, 400, 300});
    edit = CreateWindowExW(0, u"EDIT", u"typed", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24, main,
                           reinterpret_cast<HMENU>(kCloseKeyEdit), nullptr, nullptr);
    // The main window notes SC_CLOSE and stays, so that its edit box can be looked at.
    Log().On(main, [this](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT* pResult) {
      if (msg != WM_SYSCOMMAND || (wParam & 0xFFF0) != SC_CLOSE) return false;
      closes.push_back("Main");
      *pResult = 0;
      // Handled here, SC_CLOSE does not go on to become WM_CLOSE, so main and edit last for the
      // next case.
      return true;
    });
    Pump();
  }
  void TearDown() override {
    // The idle handler goes first, so that nothing referring to the finished test body's locals
    // can run during the base's teardown.
    hl::SetIdleHandler(nullptr);
    g_sysCloses = nullptr;
    WinTest::TearDown();
  }
  std::vector<std::string> closes;
  HWND main = nullptr, edit = nullptr;
};

TEST_F(SysCloseKey, AltF4ClosesTheTopLevelWindowThatHoldsTheKeyboard) {
  struct Case {
    const char* sName;
    std::function<void()> run;
    std::vector<std::string> closed;
  };
  // Filled in by the script while the dialog is up and checked after it closes. The text has to be
  // read before then, since the edit box is destroyed with the dialog.
  HWND boxEdit = nullptr;
  std::u16string boxText;
  const Case cases[] = {
      {"the main window",
       [&] {
         SetFocus(main);
         PressAltF4();
         Pump();
       },
       {"Main"}},
      {"an edit box in the main window",
       [&] {
         SetFocus(edit);
         PressAltF4();
         Pump();
         EXPECT_EQ(GetFocus(), edit);
         EXPECT_EQ(EditText(edit), u"typed");
       },
       {"Main"}},
      {"an edit box in a modal dialog",
       [&] {
         // Set up ahead of the call, because DialogBoxIndirectParamW returns only once the dialog
         // has ended. No Pump follows the keys, as the dialog runs its own message loop.
         Script({[&] {
           boxEdit = GetFocus();
           EXPECT_EQ(GetDlgCtrlID(boxEdit), kCloseKeyEdit);
           boxText = EditText(boxEdit);
           PressAltF4();
         }});
         EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kCloseKeyTemplate, main, CloseKeyBoxProc, 0), IDCANCEL)
             << "closed";
         EXPECT_FALSE(IsWindow(boxEdit)) << "gone with its dialog";
         EXPECT_EQ(boxText, u"typed");
       },
       {"Box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    closes.clear();
    c.run();
    EXPECT_EQ(closes, c.closed);
    EXPECT_TRUE(IsWindow(edit));
  }
}

}  // namespace
}  // namespace kiv::test
