// The native menu bar of a top-level window: the messages of its loop in
// order, the keyboard and the pointer through the bar and nested popups,
// grayed and checked items, and the strip's pixels.

#include <map>

#include "platform/Gdi.h"
#include "platform/menu/MenuBar.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// Keys of the tables: a plain key is pressed and released; these stand for Alt.
constexpr UINT kAltTap = 0x10000;  // Alt pressed and released alone
// The low byte holds the key. The flags lie above 16 bits, so that a plain virtual key code cannot
// be taken for one.
constexpr UINT kAlt = 0x20000;     // kAlt | 'F': Alt+F
constexpr UINT kShift = 0x40000;   // kShift | VK_F10: Shift+F10

// Fixture with a frame window that carries the bar File, View, Help. A menu runs its own loop
// inside Pump(), so a test hands Script() the steps to take while the menu is open, then sends the
// click or key that opens it, then pumps. Afterwards it checks the message log, the popups or the
// pixels.
class MenuBar : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    frame = Top("Frame", {100, 100, 500, 400});
    // Built from the innermost menu outwards, since AppendMenuW needs the handle of a popup that
    // exists. File ends up as Open, a separator, Recent, Checked and Grayed; the tests count on
    // this order and on Grayed being last.
    recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING, 211, u"&One");
    AppendMenuW(recent, MF_STRING | MF_GRAYED, 212, u"&Two");
    file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 201, u"&Open\tCtrl+O");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"&Recent");
    AppendMenuW(file, MF_STRING | MF_CHECKED, 202, u"&Checked");
    AppendMenuW(file, MF_STRING | MF_GRAYED, 203, u"&Grayed");
    view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, 301, u"&Panel");
    help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, 401, u"&About");
    bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), u"&View");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), u"&Help");
    names = {{bar, "bar"}, {file, "file"}, {recent, "recent"}, {view, "view"}, {help, "help"}};
    ASSERT_TRUE(SetMenu(frame, bar));
    Pump();
    // Drops the messages of the set-up, so that each test's log starts with its own input.
    Log().Clear();
  }
  void TearDown() override {
    hl::SetIdleHandler(nullptr);
    // A window destroys the menu attached to it. Detaching first leaves the bar to the DestroyMenu
    // below, which takes the popups under it along.
    if (IsWindow(frame)) SetMenu(frame, nullptr);
    DestroyMenu(bar);
    WinTest::TearDown();
  }
  static void Press(UINT key) {
    if (key == kAltTap) {
      hl::KeyDown(VK_MENU);
      hl::KeyUp(VK_MENU);
    } else if (key & kShift) {
      // Strips the flag and calls itself for the plain key, so kShift | VK_F10 becomes Shift down,
      // F10 down and up, Shift up.
      hl::KeyDown(VK_SHIFT);
      Press(key & 0xFF);
      hl::KeyUp(VK_SHIFT);
    } else if (key & kAlt) {
      hl::KeyDown(VK_MENU);
      hl::KeyDown(key & 0xFF);
      hl::KeyUp(key & 0xFF);
      hl::KeyUp(VK_MENU);
    } else {
      hl::KeyDown(key);
      hl::KeyUp(key);
    }
  }
  // The item rectangles are relative to the window's corner and the pointer works in screen
  // coordinates, so the window's position is added to the centre of the item.
  POINT BarItem(int n) {
    RECT rcWindow;
    GetWindowRect(frame, &rcWindow);
    RECT rc = platform::menu::MenuBarItemRects(frame)[static_cast<size_t>(n)];
    return POINT{rcWindow.left + (rc.left + rc.right) / 2, rcWindow.top + (rc.top + rc.bottom) / 2};
  }
  // The shown popups, the newest first.
  std::vector<HWND> Popups() {
    // Walks the top-level windows from the top of the Z order, where the newest popup lies. With a
    // submenu open, at(0) is the submenu and at(1) the popup it came from. Any other visible
    // top-level window would be counted too.
    std::vector<HWND> out;
    for (HWND h = GetWindow(frame, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT))
      if (h != frame && IsWindowVisible(h)) out.push_back(h);
    return out;
  }
  // The centre of a popup's item: nAbove items and nSeps separators above
  // it, of nItems and nSepsAll in the popup (items share one height).
  static POINT PopupItem(HWND popup, int nAbove, int nSeps, int nItems, int nSepsAll) {
    RECT rc, client;
    GetWindowRect(popup, &rc);
    GetClientRect(popup, &client);
    // These must match the border and separator height the popup is drawn with. For a client
    // height of 91 with 4 items and 1 separator, h = (91 - 4 - 7) / 4 = 20, and the centre of
    // Recent, below one item and the separator, is 2 + 20 + 7 + 10 = 39 from the top.
    const int border = 2, sep = 7;
    const int h = (client.bottom - 2 * border - sep * nSepsAll) / nItems;
    return POINT{rc.left + 30, rc.top + border + nAbove * h + nSeps * sep + h / 2};
  }
  // The owner's menu messages, as "name arguments".
  std::vector<std::string> Trace() {
    std::vector<std::string> out;
    for (const Received& r : Log().Entries()) {
      if (r.hwnd != frame) continue;
      char buf[96];
      switch (r.msg) {
        // The system uses the low four bits of a WM_SYSCOMMAND parameter itself, so they are
        // masked off before the comparison.
        case WM_SYSCOMMAND: std::snprintf(buf, sizeof buf, "SYSCOMMAND %X", unsigned(r.wParam & 0xFFF0)); break;
        case WM_ENTERMENULOOP: std::snprintf(buf, sizeof buf, "ENTERMENULOOP %d", int(r.wParam)); break;
        case WM_EXITMENULOOP: std::snprintf(buf, sizeof buf, "EXITMENULOOP %d", int(r.wParam)); break;
        case WM_INITMENU: std::snprintf(buf, sizeof buf, "INITMENU %s", Name(r.wParam).c_str()); break;
        case WM_INITMENUPOPUP:
          std::snprintf(buf, sizeof buf, "INITMENUPOPUP %s %d", Name(r.wParam).c_str(), int(LOWORD(r.lParam)));
          break;
        case WM_MENUSELECT:
          // The low word is the command id of a plain item but the position of one that opens a
          // popup. The high word holds the flags: 8090 is MF_MOUSESELECT, MF_HILITE and MF_POPUP
          // together.
          std::snprintf(buf, sizeof buf, "MENUSELECT %u %X %s", unsigned(LOWORD(r.wParam)), unsigned(HIWORD(r.wParam)),
                        Name(static_cast<WPARAM>(r.lParam)).c_str());
          break;
        case WM_COMMAND: std::snprintf(buf, sizeof buf, "COMMAND %u", unsigned(LOWORD(r.wParam))); break;
        // Goes on with the next log entry, past the push_back below, so buf is not used unset.
        default: continue;
      }
      out.push_back(buf);
    }
    return out;
  }
  std::string Name(WPARAM h) {
    // A null handle prints as "0" and one that is not in the fixture's map as "?", so an
    // unexpected menu shows up in the trace without a crash.
    auto it = names.find(reinterpret_cast<HMENU>(h));
    return it == names.end() ? (h ? "?" : "0") : it->second;
  }
  std::vector<UINT> Commands() {
    std::vector<UINT> ids;
    for (const auto& r : Log().Of(WM_COMMAND))
      if (r.hwnd == frame) ids.push_back(LOWORD(r.wParam));
    return ids;
  }
  // The strip's pixel at window coordinates.
  COLORREF StripPixel(HWND hwnd, int x, int y) {
    // The strip lies outside the client area, so it takes the DC of the whole window to read it.
    HDC hdc = GetWindowDC(hwnd);
    COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(hwnd, hdc);
    return c;
  }
  HWND frame = nullptr;
  HMENU bar = nullptr, file = nullptr, recent = nullptr, view = nullptr, help = nullptr;
  std::map<HMENU, std::string> names;
};

TEST_F(MenuBar, AClickThroughASubmenuSendsTheMenuMessagesInOrder) {
  // The steps look the popups up again each time, because at(0) changes: it is File in the first
  // step and Recent's submenu in the later two.
  Script({[&] { hl::MouseMove(PopupItem(Popups().at(0), 1, 1, 4, 1).x, PopupItem(Popups().at(0), 1, 1, 4, 1).y); },
          [&] {
            ASSERT_EQ(Popups().size(), 2u) << "hovering Recent opens its submenu";
            POINT one = PopupItem(Popups().at(0), 0, 0, 2, 0);
            hl::MouseMove(one.x, one.y);
          },
          [&] { hl::Click(PopupItem(Popups().at(0), 0, 0, 2, 0).x, PopupItem(Popups().at(0), 0, 0, 2, 0).y); }});
  POINT pt = BarItem(0);
  hl::Click(pt.x, pt.y);
  Pump();
  // Recent appears by its position 2, the separator included, and One by its id 211. The select
  // message with FFFF and no menu marks the closing, and the command follows only after the loop
  // has ended.
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "SYSCOMMAND F090",
                         "ENTERMENULOOP 0",
                         "INITMENU bar",
                         "MENUSELECT 0 90 bar",
                         "INITMENUPOPUP file 0",
                         "MENUSELECT 2 8090 file",
                         "INITMENUPOPUP recent 2",
                         "MENUSELECT 211 8080 recent",
                         "MENUSELECT 0 FFFF 0",
                         "EXITMENULOOP 0",
                         "COMMAND 211",
                     }));
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

struct KeyCase {
  const char* sName;
  std::vector<UINT> keys;
  UINT nCommand;  // 0: nothing chosen
};

TEST_F(MenuBar, TheKeyboardOpensMovesThroughAndClosesTheMenuLevelByLevel) {
  // Down from Open passes over the separator to Recent, and Up from Open wraps round to Grayed.
  // Rows that choose nothing carry one Escape for each open level: Alt+F, R, T leaves the submenu,
  // the popup and the bar to close, so three.
  const KeyCase cases[] = {
      {"Alt highlights the bar, Down opens the popup", {kAltTap, VK_DOWN, VK_RETURN}, 201},
      {"F10, then Right across the bar", {VK_F10, VK_RIGHT, VK_RETURN, VK_RETURN}, 301},
      {"Left from the first bar item wraps to the last", {VK_F10, VK_LEFT, VK_DOWN, VK_RETURN}, 401},
      {"Alt+mnemonic opens its popup", {kAlt | 'H', VK_RETURN}, 401},
      {"Right opens a submenu on its first item", {kAlt | 'F', VK_DOWN, VK_RIGHT, VK_RETURN}, 211},
      {"Left closes the submenu", {kAlt | 'F', VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 201},
      {"Escape closes the submenu only", {kAlt | 'F', VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_UP, VK_RETURN}, 201},
      {"Escape closes the popup, the bar stays", {kAlt | 'F', VK_ESCAPE, VK_DOWN, VK_RETURN}, 201},
      {"Right on an open popup moves to the next one", {kAlt | 'F', VK_RIGHT, VK_RETURN}, 301},
      {"mnemonics inside popups", {kAlt | 'F', 'R', 'O'}, 211},
      {"a grayed item is not chosen by Enter", {kAlt | 'F', VK_UP, VK_RETURN, VK_ESCAPE, VK_ESCAPE}, 0},
      {"nor by its mnemonic", {kAlt | 'F', 'R', 'T', VK_ESCAPE, VK_ESCAPE, VK_ESCAPE}, 0},
      {"Alt again closes the menu", {kAltTap, kAltTap, VK_DOWN, VK_RETURN}, 0},
      {"a mnemonic the bar lacks opens nothing", {kAlt | 'Q', VK_DOWN, VK_RETURN}, 0},
      {"Shift+F10 is not the menu key", {kShift | VK_F10, VK_DOWN, VK_RETURN}, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.sName);
    Log().Clear();
    for (UINT key : c.keys) Press(key);
    Pump();
    // Compares the whole list, so a command sent twice fails as well as a wrong one.
    EXPECT_EQ(Commands(), c.nCommand ? std::vector<UINT>{c.nCommand} : std::vector<UINT>{});
    // Rows that open no menu pass with 0 on both sides; otherwise each loop entered must also have
    // been left.
    EXPECT_EQ(Log().Of(WM_ENTERMENULOOP).size(), Log().Of(WM_EXITMENULOOP).size());
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// A popup that maps under a still pointer brings a move to where the
// pointer already was: a menu opened by its mnemonic keeps its first item,
// whose letter still chooses, until the pointer really moves.
TEST_F(MenuBar, AKeyboardMenuKeepsItsChoiceUntilThePointerMoves) {
  // Hides the fixture's menu handle of the same name: here it is a screen position.
  POINT recent{};  // the file popup's Recent item, which has a submenu
  Script({[&] {
    recent = PopupItem(Popups().at(0), 1, 1, 4, 1);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
  }});
  // This first opening only measures: the item's place can be found only while its popup is shown.
  // The two Escapes in the step then close the popup and the bar.
  Press(kAlt | 'F');
  Pump();
  // Moves the pointer there while no menu is open, so that the next popup appears beneath it.
  hl::MouseMove(recent.x, recent.y);
  Pump();
  size_t nShown = 0;
  Script({[&] { hl::MouseMove(recent.x, recent.y); },
          [&] {
            nShown = Popups().size();
            Press('O');
          }});
  Log().Clear();
  Press(kAlt | 'F');
  Pump();
  EXPECT_EQ(nShown, 1u) << "the move opened Recent's submenu";
  // O tells which menu had the keyboard: it is Open (201) in the File popup but One (211) in
  // Recent's submenu.
  EXPECT_EQ(Commands(), std::vector<UINT>{201});
  // A move of one pixel is the user's: Recent opens, and O is its One.
  Script({[&] { hl::MouseMove(recent.x, recent.y + 1); },
          [&] {
            nShown = Popups().size();
            Press('O');
          }});
  Log().Clear();
  Press(kAlt | 'F');
  Pump();
  EXPECT_EQ(nShown, 2u);
  EXPECT_EQ(Commands(), std::vector<UINT>{211});
}

TEST_F(MenuBar, HoverOpensAndClosesSubmenusGrayedItemsStayOpenCheckedItemsShowTheirMark) {
  const COLORREF menu = GetSysColor(COLOR_MENU);
  // COLORREF has blue above green above red and the snapshot has red on top, so the bytes change
  // places: RGB(212, 208, 200) becomes D4D0C8.
  const uint32_t xrgbMenu = uint32_t{GetRValue(menu)} << 16 | uint32_t{GetGValue(menu)} << 8 | GetBValue(menu);
  // -1 fails both checks at the end, should the step that counts not run.
  int checkedMarks = -1, grayedMarks = -1;
  Script({[&] {
            POINT rec = PopupItem(Popups().at(0), 1, 1, 4, 1);
            hl::MouseMove(rec.x, rec.y);
          },
          [&] {
            ASSERT_EQ(Popups().size(), 2u);
            POINT two = PopupItem(Popups().at(0), 1, 0, 2, 0);
            hl::Click(two.x, two.y);
          },
          [&] {
            EXPECT_EQ(Popups().size(), 2u) << "a click on a grayed item keeps the menu open";
            // File is at(1) here, since the open submenu is the newer window.
            POINT open = PopupItem(Popups().at(1), 0, 0, 4, 1);
            hl::MouseMove(open.x, open.y);
          },
          [&] {
            ASSERT_EQ(Popups().size(), 1u) << "leaving Recent for a command closes its submenu";
            HWND popup = Popups().at(0);
            // Taken while the pointer is on Open. A highlighted row has another background, and
            // each of its pixels would count as a mark.
            hl::Snapshot s = hl::SnapshotWindow(popup);
            RECT rc;
            GetWindowRect(popup, &rc);
            auto marks = [&](POINT centre) {
              // Counts the pixels that differ from the menu colour in 9 rows around the item's
              // centre and columns 4 to 17, left of the text. The centre is in screen coordinates,
              // so the popup's top is taken off.
              int n = 0;
              for (int y = centre.y - rc.top - 4; y <= centre.y - rc.top + 4; ++y)
                for (int x = 4; x < 18; ++x) n += (s.At(x, y) & 0xFFFFFF) != xrgbMenu ? 1 : 0;
              return n;
            };
            checkedMarks = marks(PopupItem(popup, 2, 1, 4, 1));
            grayedMarks = marks(PopupItem(popup, 3, 1, 4, 1));
            POINT checked = PopupItem(popup, 2, 1, 4, 1);
            hl::Click(checked.x, checked.y);
          }});
  POINT pt = BarItem(0);
  hl::Click(pt.x, pt.y);
  Pump();
  EXPECT_EQ(Commands(), std::vector<UINT>{202});
  EXPECT_GT(checkedMarks, 4);
  // Grayed has no mark, so its 0 shows that the counted area is plain background and that the
  // pixels counted for Checked are its mark.
  EXPECT_EQ(grayedMarks, 0);
}

TEST_F(MenuBar, AClickOnTheBarSwitchesPopupsAndAClickElsewhereDismisses) {
  Script({[&] {
            POINT v = BarItem(1);
            hl::MouseMove(v.x, v.y);
          },
          [&] {
            // One message for File and one for View; the single popup checked next shows that File
            // has closed.
            EXPECT_EQ(Log().Of(WM_INITMENUPOPUP).size(), 2u) << "moving along the bar opens the next popup";
            EXPECT_EQ(Popups().size(), 1u);
            // The frame starts at (100, 100), so this point is outside it and outside the popup.
            hl::Click(5, 5);
          }});
  POINT pt = BarItem(0);
  hl::Click(pt.x, pt.y);
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(Popups().empty());
  // Moving from one popup to the next stays within one menu loop.
  EXPECT_EQ(Log().Of(WM_EXITMENULOOP).size(), 1u);
}

TEST_F(MenuBar, TheStripShowsTheItemsInTheMenuColoursWithTheMnemonicUnderlined) {
  const COLORREF menu = GetSysColor(COLOR_MENU);
  // Ink: the text's own colour (black) where the glyphs cover a pixel well.
  auto ink = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100; };
  RECT strip = platform::menu::MenuBarStrip(frame);
  RECT client;
  GetClientRect(frame, &client);
  POINT org{0, 0};
  ClientToScreen(frame, &org);
  RECT win;
  GetWindowRect(frame, &win);
  EXPECT_EQ(strip.bottom, org.y - win.top) << "the strip ends where the client area begins";
  EXPECT_EQ(strip.bottom - strip.top, GetSystemMetrics(SM_CYMENU));
  // Near the right end of the strip, past the last item, there is only background.
  EXPECT_EQ(StripPixel(frame, strip.right - 2, strip.top + 2), menu);
  // The same bar without the '&': the underline is all that differs.
  HWND plain = Top("Plain", {100, 500, 500, 800});
  HMENU plainBar = CreateMenu();
  // The popup has no variable of its own: it belongs to plainBar and goes with it in DestroyMenu.
  AppendMenuW(plainBar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), u"File");
  SetMenu(plain, plainBar);
  Pump();
  // One rectangle serves both windows, because StripPixel takes coordinates relative to the window
  // and File is the first item in each bar.
  RECT item = platform::menu::MenuBarItemRects(frame)[0];
  std::map<int, int> extraByRow;
  int textPixels = 0;
  for (int y = item.top; y < item.bottom; ++y)
    for (int x = item.left; x < item.right; ++x) {
      bool a = ink(StripPixel(frame, x, y)), b = ink(StripPixel(plain, x, y));
      textPixels += b ? 1 : 0;
      // Ink only in the frame's strip belongs to the underline, counted by row. Ink only in the
      // plain strip would mean that the letters themselves differ or have moved.
      if (a && !b) ++extraByRow[y];
      EXPECT_FALSE(b && !a) << x << "," << y;
    }
  // Guards the comparison: two strips without text would agree in each pixel.
  EXPECT_GT(textPixels, 10);
  ASSERT_FALSE(extraByRow.empty()) << "no underline";
  EXPECT_LE(extraByRow.size(), 2u) << "the underline is a line";
  SetMenu(plain, nullptr);
  DestroyMenu(plainBar);
  DestroyWindow(plain);
}

TEST_F(MenuBar, TheOpenItemIsHighlightedAndDrawMenuBarRedrawsTheStrip) {
  RECT item = platform::menu::MenuBarItemRects(frame)[0];
  COLORREF during = 0;
  Script({[&] {
    // The item's corner is clear of the text, so this reads the background.
    during = StripPixel(frame, item.left + 1, item.top + 1);
    // The first Escape closes the popup, the second leaves the bar; without them the menu would
    // stay open.
    hl::KeyDown(VK_ESCAPE);
    hl::KeyDown(VK_ESCAPE);
  }});
  POINT pt = BarItem(0);
  hl::Click(pt.x, pt.y);
  Pump();
  EXPECT_EQ(during, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(StripPixel(frame, item.left + 1, item.top + 1), GetSysColor(COLOR_MENU)) << "the highlight goes";

  HDC hdc = GetWindowDC(frame);
  RECT strip = platform::menu::MenuBarStrip(frame);
  FillRect(hdc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(frame, hdc);
  // Proves that the black fill took hold, so that the menu colour read below can only come from
  // DrawMenuBar. There is no Pump() in between: the strip must be redrawn by the time the call
  // returns.
  ASSERT_EQ(StripPixel(frame, strip.right - 2, strip.top + 2), RGB(0, 0, 0));
  EXPECT_TRUE(DrawMenuBar(frame));
  EXPECT_EQ(StripPixel(frame, strip.right - 2, strip.top + 2), GetSysColor(COLOR_MENU));
}

TEST_F(MenuBar, SetMenuNullGivesTheStripToTheClientArea) {
  RECT winBefore, cliBefore, winAfter, cliAfter;
  GetWindowRect(frame, &winBefore);
  GetClientRect(frame, &cliBefore);
  // Leaves only the WM_SIZE messages that removing the menu causes.
  Log().Clear();
  ASSERT_TRUE(SetMenu(frame, nullptr));
  Pump();
  GetWindowRect(frame, &winAfter);
  GetClientRect(frame, &cliAfter);
  EXPECT_TRUE(EqualRect(&winBefore, &winAfter));
  // A client rectangle starts at 0, so its bottom is its height: the window keeps its size and the
  // client area gains one strip.
  EXPECT_EQ(cliAfter.bottom - cliBefore.bottom, GetSystemMetrics(SM_CYMENU));
  auto sizes = Log().Of(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  // The high word of WM_SIZE is the new client height; the last message counts, as there may be
  // several.
  EXPECT_EQ(HIWORD(sizes.back().lParam), cliAfter.bottom);
  const RECT strip = platform::menu::MenuBarStrip(frame);
  EXPECT_TRUE(IsRectEmpty(&strip));
  // Neither a click where the strip was nor Alt opens a menu now.
  POINT org{0, 0};
  ClientToScreen(frame, &org);
  // The client area now begins where the strip was, so 5 pixels below its top is a former bar
  // position.
  hl::Click(org.x + 10, org.y + 5);
  Press(kAltTap);
  Pump();
  EXPECT_TRUE(Log().Of(WM_ENTERMENULOOP).empty());
  SetMenu(frame, bar);  // TearDown destroys it
}

}  // namespace
}  // namespace kiv::test
