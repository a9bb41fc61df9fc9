// Input that waits in the queue until the program reads it: moves over one
// top-level window merge into the latest, whose point and key state the
// window hears, whether they still wait raw or were turned into messages;
// buttons, the wheel and keys keep their order against the moves.

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class QueuedInput : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_hA = Top("A", {100, 100, 300, 200}, WS_POPUP | WS_VISIBLE);
    m_hB = Top("B", {400, 100, 600, 200}, WS_POPUP | WS_VISIBLE);
    Child("A1", m_hA, 1, {120, 0, 160, 100});  // on screen 220 to 260
    Child("A2", m_hA, 2, {160, 0, 200, 100});
    SetForegroundWindow(m_hA);
    SetFocus(m_hA);
    hl::MouseMove(105, 105);
    Pump();
    Log().Clear();
  }
  // The input messages the windows received, with their client points and
  // the left button's state for moves.
  std::vector<std::string> Delivered() {
    std::vector<std::string> out;
    for (const Received& r : Log().Entries()) {
      const std::string at =
          " " + std::to_string(GET_X_LPARAM(r.lParam)) + "," + std::to_string(GET_Y_LPARAM(r.lParam));
      const std::string who = Log().NameOf(r.hwnd) + ":";
      switch (r.msg) {
        case WM_MOUSEMOVE: out.push_back(who + "move" + at + ((r.wParam & MK_LBUTTON) ? " L" : "")); break;
        case WM_LBUTTONDOWN: out.push_back(who + "down" + at); break;
        case WM_LBUTTONUP: out.push_back(who + "up" + at); break;
        case WM_MOUSEWHEEL: out.push_back(who + "wheel"); break;
        case WM_KEYDOWN: out.push_back(who + "key " + std::to_string(r.wParam)); break;
        default: break;
      }
    }
    return out;
  }
  HWND m_hA = nullptr;
  HWND m_hB = nullptr;
};

// A program that reads only keys for a while (a long task that watches
// for Escape) turns the moves into messages meanwhile.
void PeekKeys() {
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
}

TEST_F(QueuedInput, MovesMergeAndKeepTheirOrderAgainstOtherInput) {
  struct Case {
    const char* psName;
    std::function<void()> inject;
    std::vector<std::string> delivered;
  };
  const std::vector<Case> cases = {
      {"moves",
       [] {
         for (int x : {110, 120, 130, 140}) hl::MouseMove(x, 120);
       },
       {"A:move 40,20"}},
      {"a move then a press",
       [] {
         hl::MouseMove(150, 130);
         hl::MouseDown(0);
         hl::MouseUp(0);
       },
       {"A:move 50,30", "A:down 50,30", "A:up 50,30"}},
      {"moves then a key",
       [] {
         hl::MouseMove(110, 110);
         hl::MouseMove(160, 140);
         hl::KeyDown('K');
         hl::KeyUp('K');
       },
       {"A:move 60,40", "A:key 75"}},
      {"moves on both sides of a press, the later ones with the button down",
       [] {
         hl::MouseMove(110, 110);
         hl::MouseMove(120, 110);
         hl::MouseDown(0);
         hl::MouseMove(130, 110);
         hl::MouseMove(140, 115);
         hl::MouseUp(0);
       },
       {"A:move 20,10", "A:down 20,10", "A:move 40,15 L", "A:up 40,15"}},
      {"a move, the wheel, a move",
       [] {
         hl::MouseMove(110, 110);
         hl::Wheel(WHEEL_DELTA);
         hl::MouseMove(120, 120);
       },
       {"A:move 10,10", "A:wheel", "A:move 20,20"}},
      {"moves into another window",
       [] {
         hl::MouseMove(110, 110);
         hl::MouseMove(120, 110);
         hl::MouseMove(450, 120);
         hl::MouseMove(460, 130);
       },
       {"A:move 20,10", "B:move 60,30"}},
      {"moves turned into messages by a retrieval of keys only",
       [] {
         hl::MouseMove(110, 110);
         PeekKeys();
         hl::MouseMove(170, 150);
         PeekKeys();
       },
       {"A:move 70,50"}},
      {"moves over two windows, each turned into a message before the next came",
       [] {
         hl::MouseMove(110, 110);
         PeekKeys();
         hl::MouseMove(450, 120);
         PeekKeys();
       },
       {"A:move 10,10", "B:move 50,20"}},
      // Which child takes a move only the windows' hit tests tell, which a
      // raw move cannot ask: the same merge whether or not it waited raw.
      {"moves over two children of one window, each turned into a message before the next came",
       [] {
         hl::MouseMove(230, 150);
         PeekKeys();
         hl::MouseMove(270, 150);
         PeekKeys();
       },
       {"A2:move 10,50"}},
      {"moves over two children of one window, waiting raw",
       [] {
         hl::MouseMove(230, 150);
         hl::MouseMove(270, 150);
       },
       {"A2:move 10,50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.psName);
    c.inject();
    Pump();
    EXPECT_EQ(Delivered(), c.delivered);
    hl::MouseMove(105, 105);
    Pump();
    Log().Clear();
  }
}

}  // namespace
}  // namespace kiv::test
