#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class Button : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent = Top("P", {0, 0, 400, 300});
  }
  HWND Make(DWORD style, int id, RECT rc, const char16_t* text = u"B") {
    HWND h = CreateWindowExW(0, u"BUTTON", text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                             nullptr);
    return h;
  }
  std::vector<int> Clicked() {
    std::vector<int> ids;
    for (const auto& r : Log().Of(WM_COMMAND))
      if (r.hwnd == parent && HIWORD(r.wParam) == BN_CLICKED) ids.push_back(LOWORD(r.wParam));
    return ids;
  }
  POINT Screen(HWND h, int x, int y) {
    POINT pt{x, y};
    ClientToScreen(h, &pt);
    return pt;
  }
  HWND parent = nullptr;
};

TEST_F(Button, ClickNeedsPressAndReleaseInsideSpaceAndBmClick) {
  HWND ok = Make(BS_DEFPUSHBUTTON, IDOK, {10, 10, 90, 40});
  Log().Clear();
  POINT in = Screen(ok, 5, 5);
  hl::Click(in.x, in.y);
  Pump();
  EXPECT_EQ(Clicked(), std::vector<int>{IDOK});
  EXPECT_EQ(GetFocus(), ok);
  Log().Clear();
  hl::MouseMove(in.x, in.y);  // pressed inside, released outside: no click
  hl::MouseDown();
  hl::MouseMove(in.x + 200, in.y + 100);
  hl::MouseUp();
  Pump();
  EXPECT_TRUE(Clicked().empty());
  hl::KeyDown(VK_SPACE);
  hl::KeyUp(VK_SPACE);
  Pump();
  SendMessageW(ok, BM_CLICK, 0, 0);
  EXPECT_EQ(Clicked(), (std::vector<int>{IDOK, IDOK}));
  EXPECT_EQ(SendMessageW(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  SendMessageW(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageW(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(Button, AutomaticRadioButtonsCheckOneOfTheirGroup) {
  HWND r1 = Make(BS_AUTORADIOBUTTON | WS_GROUP, 11, {10, 10, 100, 30});
  HWND r2 = Make(BS_AUTORADIOBUTTON, 12, {10, 40, 100, 60});
  HWND r3 = Make(BS_AUTORADIOBUTTON | WS_GROUP, 13, {10, 70, 100, 90});  // a group of its own
  HWND plain = Make(BS_RADIOBUTTON, 14, {10, 100, 100, 120});
  SendMessageW(r3, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
  Log().Clear();
  POINT p2 = Screen(r2, 3, 3);
  hl::Click(p2.x, p2.y);
  Pump();
  EXPECT_EQ(SendMessageW(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(r3, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Clicked(), std::vector<int>{12});
  POINT pp = Screen(plain, 3, 3);
  hl::Click(pp.x, pp.y);
  Pump();
  EXPECT_EQ(SendMessageW(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // a plain radio button leaves it to the parent
  EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(Button, ControlsPaintTheirFaceAndText) {
  HWND b = Make(BS_PUSHBUTTON, 1, {0, 0, 100, 30}, u"Push");
  HWND s =
      CreateWindowExW(0, u"STATIC", u"Label", WS_CHILD | WS_VISIBLE, 0, 40, 100, 20, parent, nullptr, nullptr, nullptr);
  ASSERT_TRUE(s);
  UpdateWindow(parent);
  Pump();
  auto shot = hl::SnapshotWindow(parent);
  ASSERT_GE(shot.nHeight, 60);
  auto dark = [&](RECT rc) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
        if ((shot.At(x, y) & 0xFF) < 0x40) ++n;
    return n;
  };
  EXPECT_GT(dark({20, 8, 80, 22}), 10);  // the caption's glyphs
  EXPECT_GT(dark({0, 40, 60, 60}), 10);  // the label's glyphs
  EXPECT_EQ(SendMessageW(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  (void)b;
}

}  // namespace
}  // namespace kiv::test
