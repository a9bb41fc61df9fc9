// TestKivUI's dialogs in the test's X server, on the showcase, in one run:
// the about box opens at the main window and keeps the real pointer from
// its check box until it closes; the panel inspector's highlight flashes the
// "page" panel on the screen while the program is blocked in it.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XScreenImage.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

// The program's windows other than the main one.
std::vector<unsigned long> OtherWindows(unsigned long nMain) {
  std::vector<unsigned long> others;
  for (unsigned long w : xi::FindWindows("."))
    if (w != nMain && xi::Geometry(w).cx > 0) others.push_back(w);
  return others;
}

class TestKivUIDialogE2e : public TestKivUIProgramE2e {
 protected:
  // The check box's mark and its first letters.
  std::vector<uint32_t> CheckBox() const {
    std::vector<uint32_t> pixels;
    for (int y = m_Geometry.y + 170; y < m_Geometry.y + 194; ++y)
      for (int x = m_Geometry.x + 8; x < m_Geometry.x + 40; ++x) pixels.push_back(m_Image.At(x, y));
    return pixels;
  }
  // dx keeps a second click from asking the pointer to where it is already.
  bool ClickCheckBox(int dx) { return xi::MoveMouse(m_Geometry.x + 18 + dx, m_Geometry.y + 182) && xi::Click(1); }

  // A grid over the "page" panel (client y 24 and below) where no other
  // window covers the main one.
  std::vector<std::pair<int, int>> PagePoints(const xi::SGeometry& cover) const {
    std::vector<std::pair<int, int>> points;
    for (int y = m_Geometry.y + 30; y < m_Geometry.y + kShowcaseHeight; y += 8)
      for (int x = m_Geometry.x; x < m_Geometry.x + kShowcaseWidth; x += 8)
        if (!cover.Holds(x, y)) points.emplace_back(x, y);
    return points;
  }
};

TEST_F(TestKivUIDialogE2e, TheAboutBoxOpensAtItsOwnerAndTheHighlightFlashesOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  const std::vector<uint32_t> unchecked = CheckBox();

  // Help > about, through the definition's menu bar.
  ASSERT_TRUE(ChooseFromMenu(160, 12, 180, 36));
  unsigned long nAbout = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    for (unsigned long w : xi::FindWindows("TestKivUI$"))
      if (w != m_nWindow) nAbout = w;
    return nAbout != 0 && xi::Geometry(nAbout).cx > 0;
  })) << "no about box";
  // Its template places it at the main window's client origin: its own
  // client area starts one frame and caption further in.
  const xi::SGeometry about = xi::Geometry(nAbout);
  EXPECT_GE(about.x, m_Geometry.x);
  EXPECT_LT(about.x, m_Geometry.x + 16);
  EXPECT_GE(about.y, m_Geometry.y);
  EXPECT_LT(about.y, m_Geometry.y + 48);

  // The main window is disabled: a real click on its check box is dropped.
  // The about box goes aside first so that the click lands on the main one.
  ASSERT_TRUE(xi::MoveWindow(nAbout, 900, 600));
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::Geometry(nAbout).x >= 900; }));
  ASSERT_TRUE(ClickCheckBox(0));
  // Escape ends the box; its input comes after the click, so once the box
  // has gone the click has been handled (or dropped).
  ASSERT_TRUE(xi::FocusWindow(nAbout));
  ASSERT_TRUE(xi::Key("Escape"));
  ASSERT_TRUE(e2e::Eventually([&]() { return xi::FindWindows("TestKivUI$").size() == 1; })) << "the about box stayed";
  ASSERT_TRUE(Capture()) << m_sError;
  EXPECT_EQ(CheckBox(), unchecked) << "the check box took a click while the about box was up";
  // Enabled again, it takes the next one.
  ASSERT_TRUE(ClickCheckBox(2));
  EXPECT_TRUE(e2e::Eventually([&]() { return Capture() && CheckBox() != unchecked; }))
      << "the main window stayed disabled";

  // View > panel inspector; select "page" and choose the highlight from the
  // tree's context menu.
  ASSERT_TRUE(ChooseFromMenu(100, 12, 120, 72));
  unsigned long nInspector = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    for (unsigned long w : OtherWindows(m_nWindow))
      if (xi::Geometry(w).cx > 300 && xi::Geometry(w).cy > 200) nInspector = w;
    return nInspector != 0;
  })) << "no panel inspector";
  const xi::SGeometry in = xi::Geometry(nInspector);
  ASSERT_TRUE(xi::MoveMouse(in.x + 60, in.y + 45));
  ASSERT_TRUE(xi::Click(1));
  ASSERT_TRUE(e2e::Eventually([&]() { return Capture() && !PagePoints(in).empty(); }));
  const std::vector<std::pair<int, int>> points = PagePoints(in);
  std::vector<uint32_t> before;
  for (auto [x, y] : points) before.push_back(m_Image.At(x, y));
  ASSERT_TRUE(xi::Click(3));
  ASSERT_TRUE(xi::MoveMouse(in.x + 80, in.y + 55));
  ASSERT_TRUE(xi::Click(1));

  // Six states 250 ms apart: captures taken meanwhile show the page inverted
  // in one of them at least, and then as it was. Most points suffice: the
  // showcase may animate a little of the page. The test reads the screen
  // itself: starting xwd for each capture takes longer than a state lasts
  // on a loaded machine.
  auto Share = [&](uint32_t mask) {
    size_t n = 0;
    for (size_t i = 0; i < points.size(); ++i) n += m_Image.At(points[i].first, points[i].second) == (before[i] ^ mask);
    return static_cast<double>(n) / static_cast<double>(points.size());
  };
  auto CaptureNow = [&]() { return e2e::CaptureScreenDirectly(&m_Image, &m_sError); };
  EXPECT_TRUE(e2e::Eventually([&]() { return CaptureNow() && Share(0xFFFFFFu) > 0.8; }))
      << "no capture showed the highlight " << m_sError;
  EXPECT_TRUE(e2e::Eventually([&]() { return CaptureNow() && Share(0) > 0.8; }))
      << "the page did not come back as it was";
}

}  // namespace
}  // namespace kiv::test
