/*
 * Builds dialogs from one in-memory template on the headless platform and checks their layout,
 * keyboard navigation, nested modal loops and closing. One shared dialog procedure writes what it
 * hears into a record reached through a global pointer, which the fixture sets before each test
 * and clears after it. Keys are injected as headless input, then either pumped through
 * IsDialogMessageW by the fixture or read by a running modal loop. For modal loops an idle handler
 * plays the user: each call performs the next scripted step, and returning false means the script
 * is over.
 */
#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
namespace dlg = kiv::platform::dlg;

constexpr WORD kName = 1001, kWants = 1002, kRadio1 = 1003, kRadio2 = 1004, kOther = 1005;

// The array order is the tab order. WS_GROUP on One opens the radio group and WS_GROUP on Other
// closes it, so the arrow keys stay between One and Two. Moving an item or dropping a group flag
// changes the results expected in the keyboard table.
const dlg::DialogItemTemplate kDialogItems[] = {
    {u"Static", u"Name:", 0xFFFF, 6, 6, 40, 8, SS_LEFT},
    {u"Edit", u"", kName, 50, 6, 100, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {u"Edit", u"", kWants, 50, 22, 100, 12, WS_TABSTOP | WS_BORDER},
    {u"Button", u"One", kRadio1, 6, 40, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {u"Button", u"Two", kRadio2, 6, 52, 50, 10, BS_AUTORADIOBUTTON},
    {u"Button", u"Other", kOther, 60, 70, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {u"Button", u"OK", IDOK, 104, 70, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {u"Button", u"Cancel", IDCANCEL, 148, 70, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const dlg::DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                                       0,
                                       0,
                                       0,
                                       200,
                                       90,
                                       u"Test dialog",
                                       u"DejaVu Sans",
                                       9,
                                       0,
                                       kDialogItems,
                                       std::size(kDialogItems)};

// Runs during static initialisation, after kTemplate because that is defined above it in the same
// file. Tests that pass the number 700 depend on it, while those that pass &kTemplate directly do
// not.
const bool kDialogRegistered = platform::dlg::RegisterDialogTemplate(u"main", 700, &kTemplate);

// What a dialog procedure saw, for the tables.
struct Seen {
  // Ids of clicked buttons in order of arrival, from whichever dialogs use Proc.
  std::vector<UINT> commands;
  int inits = 0;
  // The control that WM_INITDIALOG names as the one about to receive the default focus.
  HWND focusAtInit = nullptr;
  LPARAM initParam = 0;
  // Runs after the id is recorded and before the dialog is ended, so it can start a nested dialog
  // from inside the click.
  std::function<void(HWND, WORD)> onCommand;
  bool bEndOnOkCancel = true;
};
// Points into the running fixture and is null between tests. Proc uses it unchecked, so a dialog
// must not be initialised or clicked outside SetUp and TearDown.
Seen* g_seen = nullptr;
// The dialog initialised last: the modal one of a test that has a modeless one too.
HWND g_modal = nullptr;
HWND FindModal() { return g_modal; }

// The kWants edit box asks for every key, as an embedded control would.
LRESULT CALLBACK WantsAllProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Answered here without asking the edit's own procedure, so the dialog keyboard sees this reply
  // in place of the usual one for an edit box.
  if (m == WM_GETDLGCODE) return 0x87;
  // The replaced procedure is kept in the window's user data, which must be filled before the next
  // message arrives.
  auto prev = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_USERDATA));
  return CallWindowProcW(prev, h, m, w, l);
}

INT_PTR CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITDIALOG) {
    g_modal = h;
    ++g_seen->inits;
    g_seen->focusAtInit = reinterpret_cast<HWND>(w);
    g_seen->initParam = l;
    // TRUE lets the dialog manager set the focus to the control passed in wParam.
    return TRUE;
  }
  // The notification code is checked because edit boxes send WM_COMMAND too, and their change or
  // focus notices must not count as clicks.
  if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
    g_seen->commands.push_back(LOWORD(w));
    if (g_seen->onCommand) g_seen->onCommand(h, LOWORD(w));
    // The button id becomes the dialog's result: IDOK gives 1 and IDCANCEL gives 2. For a modeless
    // dialog EndDialog hides the window but leaves it for the test to destroy.
    if (g_seen->bEndOnOkCancel && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) EndDialog(h, LOWORD(w));
    return TRUE;
  }
  return FALSE;
}

class Dialog : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    ASSERT_TRUE(kDialogRegistered);
    g_seen = &seen;
  }
  void TearDown() override {
    // The scripts capture locals of the test body by reference, so the handler must not outlive
    // the test.
    hl::SetIdleHandler(nullptr);
    g_seen = nullptr;
    WinTest::TearDown();
  }
  // Keys through the dialog keyboard, as a modal loop hands them out.
  void Key(HWND hDlg, UINT vk, bool shift = false) {
    if (shift) hl::KeyDown(VK_SHIFT);
    hl::KeyDown(vk);
    hl::KeyUp(vk);
    if (shift) hl::KeyUp(VK_SHIFT);
    MSG msg;
    // Empties the whole queue. A message the dialog keyboard has consumed must not be dispatched
    // again, so only the refused ones go on to the ordinary path.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageW(hDlg, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
  }
  Seen seen;
};

TEST_F(Dialog, ATemplateMakesTheWindowAndItsControlsInDialogUnits) {
  HWND hDlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(700), nullptr, Proc, 42);
  ASSERT_TRUE(hDlg);
  EXPECT_EQ(seen.inits, 1);
  EXPECT_EQ(seen.initParam, 42);
  // The label comes first in the template but has no WS_TABSTOP, so the first edit box takes the
  // focus.
  EXPECT_EQ(seen.focusAtInit, GetDlgItem(hDlg, kName));
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, kName));
  EXPECT_FALSE(IsWindowVisible(hDlg));  // no WS_VISIBLE in the template
  // The template's 200 by 90 is the size of the client area in dialog units; caption and frame lie
  // outside it.
  RECT units{0, 0, 200, 90}, client;
  MapDialogRect(hDlg, &units);
  GetClientRect(hDlg, &client);
  EXPECT_EQ(client.right, units.right);
  EXPECT_EQ(client.bottom, units.bottom);
  // The OK item starts at 104,70 and measures 40 by 14, so its right edge is 144 and its bottom
  // edge 84.
  RECT ok{104, 70, 144, 84}, okWin;
  MapDialogRect(hDlg, &ok);
  GetWindowRect(GetDlgItem(hDlg, IDOK), &okWin);
  // A null source window means screen coordinates, and the count of 2 converts both corners of the
  // rectangle.
  MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&okWin), 2);
  EXPECT_EQ(okWin.left, ok.left);
  EXPECT_EQ(okWin.bottom, ok.bottom);
  char16_t caption[32];
  GetWindowTextW(hDlg, caption, 32);
  EXPECT_EQ(std::u16string(caption), u"Test dialog");
  EXPECT_EQ(SendMessageW(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
  DestroyWindow(hDlg);
  // No template is registered under 701, so creation fails with null.
  EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(701), nullptr, Proc, 0), nullptr);
}

struct KeyRow {
  const char* name;
  WORD startAt;
  UINT vk;
  bool shift;
  WORD focusAfter;
  // The clicks expected, in order; empty means the key must press nothing.
  std::vector<UINT> commands;
  bool wantsAll = false;
};

TEST_F(Dialog, TheDialogKeyboardTable) {
  const KeyRow rows[] = {
      {"tab to the next stop", kName, VK_TAB, false, kWants, {}},
      {"shift tab wraps to the last", kName, VK_TAB, true, IDCANCEL, {}},
      {"tab from the last wraps", IDCANCEL, VK_TAB, false, kName, {}},
      {"tab enters a group at its stop", kWants, VK_TAB, false, kRadio1, {}},
      {"tab skips the rest of a group", kRadio1, VK_TAB, false, kOther, {}},
      {"down moves in the group and checks", kRadio1, VK_DOWN, false, kRadio2, {kRadio2}},
      {"enter in an edit is the default button", kName, VK_RETURN, false, kName, {IDOK}},
      {"enter on a push button presses it", kOther, VK_RETURN, false, kOther, {kOther}},
      {"escape is cancel", kName, VK_ESCAPE, false, kName, {IDCANCEL}},
      {"a control that wants all keys keeps tab", kWants, VK_TAB, true, kWants, {}, true},
      {"and keeps escape", kWants, VK_ESCAPE, false, kWants, {}, true},
      {"and enter", kWants, VK_RETURN, false, kWants, {}, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Assigned in place, so g_seen keeps pointing at the same object while the previous row's
    // record is dropped.
    seen = Seen{};
    // OK and Cancel are recorded without ending the dialog, so the focus after Enter or Escape is
    // read from one that is still open.
    seen.bEndOnOkCancel = false;
    HWND hDlg = CreateDialogIndirectParamW(nullptr, &kTemplate, nullptr, Proc, 0);
    ASSERT_TRUE(hDlg);
    ShowWindow(hDlg, SW_SHOW);
    HWND wants = GetDlgItem(hDlg, kWants);
    // The inner call installs WantsAllProc and returns the old procedure, which the outer call
    // then stores where WantsAllProc looks for it.
    if (r.wantsAll)
      SetWindowLongPtrW(wants, GWLP_USERDATA,
                        SetWindowLongPtrW(wants, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WantsAllProc)));
    SetFocus(GetDlgItem(hDlg, r.startAt));
    Key(hDlg, r.vk, r.shift);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, r.focusAfter));
    EXPECT_EQ(seen.commands, r.commands);
    DestroyWindow(hDlg);
  }
}

TEST_F(Dialog, TabIntoAnEditSelectsItsTextAndTypingGoesToTheFocus) {
  HWND hDlg = CreateDialogIndirectParamW(nullptr, &kTemplate, nullptr, Proc, 0);
  ShowWindow(hDlg, SW_SHOW);
  SetDlgItemTextW(hDlg, kName, u"abc");
  // Cancel is the last tab stop, so one Tab wraps round to kName.
  SetFocus(GetDlgItem(hDlg, IDCANCEL));
  Key(hDlg, VK_TAB);
  DWORD s = 0, e = 0;
  SendDlgItemMessageW(hDlg, kName, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  EXPECT_EQ(s, 0u);
  EXPECT_EQ(e, 3u);
  // The selected "abc" is replaced by the typed text; without the selection the box would hold
  // both.
  hl::Text(u"xy");
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) IsDialogMessageW(hDlg, &msg);
  char16_t buf[16];
  GetDlgItemTextW(hDlg, kName, buf, 16);
  EXPECT_EQ(std::u16string(buf), u"xy");
  DestroyWindow(hDlg);
}

TEST_F(Dialog, ModalLoopsNestInsideARunningLoop) {
  HWND owner = Top("Owner", {0, 0, 600, 400});
  std::vector<std::string> order;
  int step = 0;
  // The script: the outer dialog presses Other, which runs an inner dialog;
  // the inner one ends with Escape, then the outer one with Enter.
  seen.onCommand = [&](HWND h, WORD id) {
    // OK and Cancel need nothing here, since Proc ends the dialog itself.
    if (id != kOther) return;
    order.push_back("inner starts");
    EXPECT_FALSE(IsWindowEnabled(owner));  // disabled while its modal dialog runs
    // Blocks until the inner dialog ends. Its loop calls the same idle handler, so steps 1 and 2
    // reach whichever dialog is active by then.
    INT_PTR inner = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(700), h, Proc, 2);
    order.push_back("inner ended " + std::to_string(inner));
    EXPECT_TRUE(IsWindowEnabled(h));  // back once the inner dialog ended
  };
  hl::SetIdleHandler([&]() {
    switch (step++) {
      case 0: PostMessageW(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(kOther, BN_CLICKED), 0); return true;
      case 1:
        hl::KeyDown(VK_ESCAPE);
        hl::KeyUp(VK_ESCAPE);
        return true;
      case 2:
        hl::KeyDown(VK_RETURN);
        hl::KeyUp(VK_RETURN);
        return true;
      default: return false;
    }
  });
  INT_PTR outer = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(700), owner, Proc, 1);
  order.push_back("outer ended " + std::to_string(outer));
  // Escape ends the inner dialog with IDCANCEL, which is 2, and Enter presses the default button
  // of the outer one, giving IDOK, which is 1.
  EXPECT_EQ(order, (std::vector<std::string>{"inner starts", "inner ended 2", "outer ended 1"}));
  EXPECT_EQ(seen.inits, 2);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Dialog, AModelessDialogHasTheDialogKeyboardWhileAModalLoopRuns) {
  HWND modeless = CreateDialogIndirectParamW(nullptr, &kTemplate, nullptr, Proc, 0);
  ShowWindow(modeless, SW_SHOW);
  int step = 0;
  hl::SetIdleHandler([&]() {
    switch (step++) {
      case 0:  // Escape in the modeless dialog hides it and leaves the modal one running
        SetForegroundWindow(modeless);
        SetFocus(GetDlgItem(modeless, kName));
        hl::KeyDown(VK_ESCAPE);
        return true;
      // The modal dialog was initialised after the modeless one, so g_modal refers to it.
      case 1: PostMessageW(FindModal(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); return true;
      default: return false;
    }
  });
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kTemplate, nullptr, Proc, 0), IDOK);
  EXPECT_FALSE(IsWindowVisible(modeless));
  // Both dialogs share Proc and the record: the first id comes from the modeless dialog, the
  // second from the modal one.
  EXPECT_EQ(seen.commands, (std::vector<UINT>{IDCANCEL, IDOK}));
  DestroyWindow(modeless);
}

TEST_F(Dialog, ModelessDialogsHideOnCloseAndEscapeAndModalOnesFailWithoutInput) {
  HWND hDlg = CreateDialogIndirectParamW(nullptr, &kTemplate, nullptr, Proc, 0);
  ShowWindow(hDlg, SW_SHOWNA);
  EXPECT_TRUE(IsWindowVisible(hDlg));
  // WM_CLOSE turns into an IDCANCEL click, and Proc answers that with EndDialog, so the window is
  // hidden but still exists.
  SendMessageW(hDlg, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(seen.commands, std::vector<UINT>{IDCANCEL});
  EXPECT_FALSE(IsWindowVisible(hDlg));
  EXPECT_TRUE(IsWindow(hDlg));
  ShowWindow(hDlg, SW_SHOWNA);
  SetFocus(GetDlgItem(hDlg, kName));
  Key(hDlg, VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(hDlg));
  DestroyWindow(hDlg);
  // Nothing scripted: the headless queue runs dry and the loop gives up.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kTemplate, nullptr, Proc, 0), -1);
}

}  // namespace
}  // namespace kiv::test
