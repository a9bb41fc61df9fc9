#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class FocusOrder : public WinTest {};

// A window that destroys itself inside one of its own key or focus messages:
// the dispatch and the focus change that sent it carry on without it.
TEST_F(FocusOrder, AWindowDestroyedInsideItsOwnKeyOrFocusMessage) {
  struct Row {
    const char* name;
    UINT msg;
  };
  const Row rows[] = {
      {"key down", WM_KEYDOWN}, {"character", WM_CHAR}, {"set focus", WM_SETFOCUS}, {"kill focus", WM_KILLFOCUS}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    HWND a = Top("A", {0, 0, 300, 300});
    HWND c1 = Child("C1", a, 1, {0, 0, 50, 50});
    HWND c2 = Child("C2", a, 2, {60, 0, 110, 50});
    HWND victim = r.msg == WM_SETFOCUS ? c2 : c1;
    Log().On(victim, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* res) {
      if (m != r.msg) return false;
      DestroyWindow(h);
      *res = 0;
      return true;
    });
    SetFocus(c1);
    if (r.msg == WM_KEYDOWN || r.msg == WM_CHAR) {
      hl::KeyDown('A');
      hl::KeyUp('A');
    } else {
      SetFocus(c2);
    }
    Pump();
    EXPECT_FALSE(IsWindow(victim));
    EXPECT_TRUE(IsWindow(a));
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == nullptr || IsWindow(focus));
    Log().ClearHandlers();
    DestroyWindow(a);
  }
}

}  // namespace
}  // namespace kiv::test
