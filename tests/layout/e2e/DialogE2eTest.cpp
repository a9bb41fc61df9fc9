// A dialog made from a template in a real window: typed into with the real
// keyboard, its button pressed with the real mouse, its child windows
// following a real resize by their anchors, and its controls on the screen.

#include <memory>
#include <string>

#include "layout/window/KivLayoutPanelContainerForWnd.h"
#include "layout/window/KivLayoutPanelForWnd.h"
#include "platform/Dlg.h"
#include "tests/e2e_support/ScreenCheck.h"
#include "tests/e2e_support/SdlTestSupport.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;
namespace Layout = Kiv::UX::UI::Layout;
namespace dlg = kiv::platform::dlg;

constexpr WORD kName = 1001, kPress = 1002;

const dlg::DialogItemTemplate kItems[] = {
    {u"Static", u"Name:", 0xFFFF, 6, 8, 30, 8, SS_LEFT},
    {u"Edit", u"", kName, 40, 6, 120, 12, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {u"Button", u"Press", kPress, 110, 60, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const dlg::DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE,
                                       0,
                                       40,
                                       30,
                                       166,
                                       80,
                                       u"kiv-e2e-dialog",
                                       u"DejaVu Sans",
                                       9,
                                       0,
                                       kItems,
                                       std::size(kItems)};

int g_nPressed = 0;

INT_PTR CALLBACK Proc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wParam) == kPress && HIWORD(wParam) == BN_CLICKED) ++g_nPressed;
  return msg == WM_COMMAND;
}

uint32_t Xrgb(int nSysColor) {
  COLORREF c = GetSysColor(nSysColor);
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

RECT OnScreen(HWND h) {
  RECT rc;
  GetWindowRect(h, &rc);
  return rc;
}

std::u16string TextOf(HWND h) {
  char16_t buf[64] = {0};
  GetWindowTextW(h, buf, 64);
  return buf;
}

// Pixels of the rectangle that differ from the colour.
int CountOther(const e2e::XwdImage& img, const RECT& rc, uint32_t xrgb) {
  int n = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (x >= 0 && y >= 0 && x < img.nWidth && y < img.nHeight && img.At(x, y) != xrgb) ++n;
  return n;
}

class DialogE2eTest : public SdlWindowTest {};

TEST_F(DialogE2eTest, ATemplateDialogTypedIntoPressedAndResizedByAnchors) {
  g_nPressed = 0;
  HWND hDlg = CreateDialogIndirectParamW(nullptr, &kTemplate, nullptr, Proc, 0);
  ASSERT_TRUE(hDlg);
  HWND edit = GetDlgItem(hDlg, kName), press = GetDlgItem(hDlg, kPress);
  auto layout = std::make_shared<Layout::CKivLayoutPanelContainerForWnd>(hDlg);
  auto editItem = std::make_shared<Layout::CKivLayoutPanelForWnd>(edit);
  auto pressItem = std::make_shared<Layout::CKivLayoutPanelForWnd>(press);
  layout->Add(editItem, Layout::ANCHOR_TYPE_LEFT | Layout::ANCHOR_TYPE_RIGHT | Layout::ANCHOR_TYPE_TOP);
  layout->Add(pressItem, Layout::ANCHOR_TYPE_RIGHT | Layout::ANCHOR_TYPE_BOTTOM);
  UpdateWindow(hDlg);
  unsigned long xwin = XWindowNamed("kiv-e2e-dialog");
  ASSERT_NE(xwin, 0u);
  ASSERT_TRUE(xi::FocusWindow(xwin));

  // Typing with the real keyboard into the edit box, placed by a real click.
  RECT e = OnScreen(edit);
  ASSERT_TRUE(xi::MoveMouse(e.left + 5, (e.top + e.bottom) / 2));
  ASSERT_TRUE(xi::Click(1));
  ASSERT_TRUE(e2e::PumpUntil([&] { return GetFocus() == edit; }));
  ASSERT_TRUE(xi::Type("hello"));
  EXPECT_TRUE(e2e::PumpUntil([&] { return TextOf(edit) == u"hello"; })) << "text: " << TextOf(edit).size();
  ASSERT_TRUE(xi::Key("BackSpace"));
  EXPECT_TRUE(e2e::PumpUntil([&] { return TextOf(edit) == u"hell"; }));

  // The button with a real click.
  RECT p = OnScreen(press);
  ASSERT_TRUE(xi::MoveMouse((p.left + p.right) / 2, (p.top + p.bottom) / 2));
  ASSERT_TRUE(xi::Click(1));
  EXPECT_TRUE(e2e::PumpUntil([&] { return g_nPressed == 1; }));

  // A real resize: the edit box stretches, the button keeps its distance to
  // the right and bottom edges.
  RECT client, pressBefore, editBefore;
  GetClientRect(hDlg, &client);
  layout->GetRect(&client);
  pressItem->GetRect(&pressBefore);
  editItem->GetRect(&editBefore);
  ASSERT_TRUE(xi::ResizeWindow(xwin, client.right + 120, client.bottom + 70));
  ASSERT_TRUE(e2e::PumpUntil([&] {
    RECT now;
    GetClientRect(hDlg, &now);
    return now.right == client.right + 120 && now.bottom == client.bottom + 70;
  }));
  RECT pressAfter, editAfter;
  pressItem->GetRect(&pressAfter);
  editItem->GetRect(&editAfter);
  EXPECT_EQ(pressAfter.left, pressBefore.left + 120);
  EXPECT_EQ(pressAfter.top, pressBefore.top + 70);
  EXPECT_EQ(editAfter.left, editBefore.left);
  EXPECT_EQ(editAfter.right, editBefore.right + 120);

  // The screen shows the controls drawn: the edit box's white field with the
  // typed glyphs, the button's face with its caption at the new place.
  e2e::XwdImage shot;
  RECT editField = OnScreen(edit), pressFace = OnScreen(press);
  InflateRect(&editField, -3, -3);
  InflateRect(&pressFace, -4, -4);
  RECT dialogFace{pressFace.left, pressFace.bottom + 6, pressFace.right, pressFace.bottom + 10};
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) {
        int glyphs = CountOther(img, editField, Xrgb(COLOR_WINDOW));
        int caption = CountOther(img, pressFace, Xrgb(COLOR_BTNFACE));
        return glyphs > 10 && glyphs < (editField.right - editField.left) * (editField.bottom - editField.top) / 2 &&
               caption > 10 && Mismatches(img, dialogFace, Xrgb(COLOR_BTNFACE)) == 0;
      },
      &shot));
  layout.reset();
  DestroyWindow(hDlg);
}

}  // namespace
}  // namespace kiv::test
