/*
 * Checks where a dialog's window opens, given its style, owner, template position and the pointer.
 * Each table row creates a modeless dialog, works out the expected corner independently in pixels,
 * limits it to the work area and compares it with the real window rectangle. A second test covers
 * a dialog too big to fit, where that limit has no room to work with.
 */
#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
namespace dlg = kiv::platform::dlg;

// Returning FALSE leaves every message to the default dialog handling, so nothing here influences
// the placement.
INT_PTR CALLBACK NoProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class DialogPlacement : public WinTest {};

enum class Expect {
  OwnerClient,   // the template's x and y from the owner's client origin
  Screen,        // the template's x and y from the screen's origin
  OwnerCentre,   // centred over the owner's window
  WorkCentre,    // centred in the work area
  PointerCentre  // centred on the pointer
};

// Where a dialog opens for its style, its owner and its template position;
// wherever that is, it ends inside the work area (1000 x 700 here).
TEST_F(DialogPlacement, StyleOwnerAndPositionPlaceTheDialogOnTheWorkArea) {
  // The screen is 40 pixels taller than the work area, so a dialog limited to the screen instead
  // would fail the row whose owner lies too low.
  hl::SetScreenSize(1000, 740);
  hl::SetWorkArea(RECT{0, 0, 1000, 700});
  const struct {
    const char* name;
    DWORD dwStyle;
    bool bOwner;
    RECT rcOwner;
    short x, y;
    POINT ptPointer;
    Expect expect;
  } cases[] = {
      {"owned: from the owner's client origin", 0, true, {300, 200, 700, 500}, 10, 8, {0, 0}, Expect::OwnerClient},
      {"owned at 0,0: the owner's client origin", 0, true, {300, 200, 700, 500}, 0, 0, {0, 0}, Expect::OwnerClient},
      {"DS_ABSALIGN: from the screen", DS_ABSALIGN, true, {300, 200, 700, 500}, 10, 8, {0, 0}, Expect::Screen},
      {"no owner: from the screen", 0, false, {}, 20, 16, {0, 0}, Expect::Screen},
      {"DS_CENTER over the owner", DS_CENTER, true, {300, 200, 700, 500}, 10, 8, {0, 0}, Expect::OwnerCentre},
      {"DS_CENTER without an owner", DS_CENTER, false, {}, 10, 8, {0, 0}, Expect::WorkCentre},
      {"DS_CENTERMOUSE at the pointer",
       DS_CENTERMOUSE,
       true,
       {300, 200, 700, 500},
       0,
       0,
       {420, 330},
       Expect::PointerCentre},
      {"owner at the right edge: pushed back", 0, true, {850, 200, 1250, 500}, 0, 0, {0, 0}, Expect::OwnerClient},
      {"owner below the work area: pushed up", 0, true, {300, 650, 700, 950}, 0, 0, {0, 0}, Expect::OwnerClient},
      {"owner off the top-left: pushed in", 0, true, {-300, -250, 100, 50}, 0, 0, {0, 0}, Expect::OwnerClient},
      {"pointer in the corner", DS_CENTERMOUSE, false, {}, 0, 0, {995, 695}, Expect::PointerCentre},
      {"far off the screen", DS_ABSALIGN, false, {}, 3000, -900, {0, 0}, Expect::Screen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND owner = nullptr;
    if (c.bOwner) owner = Top("Owner", c.rcOwner, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE);
    // The pointer is moved and the queue pumped before creation, because DS_CENTERMOUSE depends on
    // where the pointer is at that moment.
    hl::MouseMove(c.ptPointer.x, c.ptPointer.y);
    Pump();
    const dlg::DialogTemplate t = {
        WS_POPUP | WS_CAPTION | c.dwStyle, 0, c.x, c.y, 120, 60, u"Placed", u"DejaVu Sans", 8, 0, nullptr, 0};
    HWND hDlg = CreateDialogIndirectParamW(nullptr, &t, owner, NoProc, 0);
    ASSERT_NE(hDlg, nullptr);
    // Template positions are in dialog units, whose pixel size depends on the dialog's font, so
    // the created dialog converts them itself. Only left and top are used.
    RECT at{c.x, c.y, 0, 0};
    MapDialogRect(hDlg, &at);
    RECT rc;
    GetWindowRect(hDlg, &rc);
    // The size is read from the window because the template's 120 by 60 is in dialog units and
    // excludes the frame and caption.
    const LONG cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    POINT want{0, 0};
    switch (c.expect) {
      case Expect::OwnerClient: {
        // Client origin, not window corner: the owner's caption and border shift it inwards from
        // rcOwner.
        POINT org{0, 0};
        ClientToScreen(owner, &org);
        want = POINT{org.x + at.left, org.y + at.top};
        break;
      }
      case Expect::Screen: want = POINT{at.left, at.top}; break;
      case Expect::OwnerCentre:
        // For the owner at 300 to 700, a dialog 200 pixels wide would start at 300 + (400 - 200) /
        // 2 = 400.
        want = POINT{c.rcOwner.left + (c.rcOwner.right - c.rcOwner.left - cx) / 2,
                     c.rcOwner.top + (c.rcOwner.bottom - c.rcOwner.top - cy) / 2};
        break;
      case Expect::WorkCentre: want = POINT{(1000 - cx) / 2, (700 - cy) / 2}; break;
      case Expect::PointerCentre: want = POINT{c.ptPointer.x - cx / 2, c.ptPointer.y - cy / 2}; break;
    }
    // With a width of 200, the pointer row at x 995 wants 895 and is pulled back to 800, while a
    // negative wish becomes 0. The upper bound must not fall below 0, so this holds only for
    // dialogs that fit the work area.
    want.x = std::clamp<LONG>(want.x, 0, 1000 - cx);
    want.y = std::clamp<LONG>(want.y, 0, 700 - cy);
    EXPECT_EQ(rc.left, want.x);
    EXPECT_EQ(rc.top, want.y);
    EXPECT_GT(cx, 0);
    // The dialog goes first, since destroying an owner also destroys the windows it owns and would
    // leave hDlg stale.
    DestroyWindow(hDlg);
    if (owner) DestroyWindow(owner);
  }
}

// A dialog larger than the work area keeps its top-left corner on it.
TEST_F(DialogPlacement, ADialogLargerThanTheWorkAreaShowsItsTopLeftCorner) {
  hl::SetScreenSize(400, 300);
  // Centring something larger than the area gives a negative corner: 1800 pixels across 400 would
  // start at -700. The expected 0,0 therefore shows that the top-left limit wins over DS_CENTER.
  const dlg::DialogTemplate t = {
      WS_POPUP | WS_CAPTION | DS_CENTER, 0, 0, 0, 900, 900, u"Big", u"DejaVu Sans", 8, 0, nullptr, 0};
  HWND hDlg = CreateDialogIndirectParamW(nullptr, &t, nullptr, NoProc, 0);
  ASSERT_NE(hDlg, nullptr);
  RECT rc;
  GetWindowRect(hDlg, &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  DestroyWindow(hDlg);
}

}  // namespace
}  // namespace kiv::test
