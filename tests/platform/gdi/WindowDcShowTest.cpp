#include "platform/Gdi.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

class WindowDcShow : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    m_hTop = Top("Top", {100, 100, 400, 300});
    Pump();
  }
  // The client pixel as the backend shows it, without the unused alpha.
  uint32_t ShownAt(int x, int y) { return hl::Shown(m_hTop).client.At(x, y) & 0xFFFFFFu; }
  HWND m_hTop = nullptr;
};

// Drawing outside painting, with the DC held the whole time as the panel
// inspector's highlight holds it: each state is on the screen as the call
// that drew it returns, not only once the DC goes back.
TEST_F(WindowDcShow, DrawingThroughAHeldDcShowsAsEachCallReturns) {
  const struct {
    const char* name;
    bool bWholeWindow;
  } cases[] = {{"GetDC", false}, {"GetWindowDC", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HDC hdc = c.bWholeWindow ? GetWindowDC(m_hTop) : GetDC(m_hTop);
    ASSERT_NE(hdc, nullptr);
    POINT org{0, 0};  // client (10, 10) in the DC's coordinates
    if (c.bWholeWindow) {
      RECT rcWindow;
      GetWindowRect(m_hTop, &rcWindow);
      ClientToScreen(m_hTop, &org);
      org = POINT{org.x - rcWindow.left, org.y - rcWindow.top};
    }
    const RECT all{org.x, org.y, org.x + 100, org.y + 80};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(ShownAt(10, 10), 0xFFFFFFu);
    const int before = hl::Shown(m_hTop).nPresents;
    for (int flash = 0; flash < 6; ++flash) {
      BitBlt(hdc, org.x + 10, org.y + 10, 40, 30, hdc, org.x + 10, org.y + 10, NOTSRCCOPY);
      const uint32_t want = flash % 2 == 0 ? 0u : 0xFFFFFFu;
      EXPECT_EQ(ShownAt(10, 10), want) << "flash " << flash;
      EXPECT_EQ(ShownAt(49, 39), want) << "flash " << flash;
      EXPECT_EQ(ShownAt(60, 50), 0xFFFFFFu) << "flash " << flash;  // outside the inverted rectangle
    }
    EXPECT_EQ(hl::Shown(m_hTop).nPresents - before, 6);  // one presentation per blit onto itself
    EXPECT_EQ(ReleaseDC(m_hTop, hdc), 1);
    EXPECT_EQ(ShownAt(10, 10), 0xFFFFFFu);
  }
}

}  // namespace
}  // namespace kiv::test
