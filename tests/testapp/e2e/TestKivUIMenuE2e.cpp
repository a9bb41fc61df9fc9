// TestKivUI started without a definition, in the test's X server: its own
// menu bar shows above the client area, the real pointer and keyboard open
// the nested test popups level by level, the view menu opens each inspector,
// and the file menu's open command loads a definition chosen in the
// file-open dialog.

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"
#include "tests/testapp/support/TestAppSupport.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

constexpr int kStrip = 20;              // the menu bar's height
constexpr uint32_t kShadow = 0x808080;  // the popups' one-pixel frame
bool Ink(uint32_t xrgb) { return ((xrgb >> 16) & 0xFF) + ((xrgb >> 8) & 0xFF) + (xrgb & 0xFF) < 3 * 100; }

// Dark text pixels within a screen rectangle.
int InkIn(const e2e::XwdImage& img, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, img.nHeight); ++y)
    for (int x = std::max(left, 0); x < std::min(right, img.nWidth); ++x) n += Ink(img.At(x, y)) ? 1 : 0;
  return n;
}

// Columns that hold a popup's left or right frame: 15 or more frame pixels in a row.
int PopupEdges(const e2e::XwdImage& img) {
  int edges = 0;
  for (int x = 0; x < img.nWidth; ++x) {
    int run = 0, best = 0;
    for (int y = 0; y < img.nHeight; ++y) {
      run = img.At(x, y) == kShadow ? run + 1 : 0;
      best = std::max(best, run);
    }
    edges += best >= 15 ? 1 : 0;
  }
  return edges;
}

std::set<unsigned long> NamedWindows() {
  std::vector<unsigned long> all = xi::FindWindows(".");
  return std::set<unsigned long>(all.begin(), all.end());
}

class TestKivUIMenuE2e : public TestKivUIProgramE2e {
 protected:
  // Starts TestKivUI and waits for its window and menu bar; the popups'
  // frames then on the screen are m_nBaseEdges.
  void StartWithItsMenuBar() {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const xi::SGeometry& g = m_Geometry;
    // The bar: the file menu's text in the strip at the top of the window.
    ASSERT_TRUE(e2e::Eventually([&]() { return Capture() && InkIn(m_Image, g.x, g.y, g.x + 80, g.y + kStrip) > 20; }))
        << "no menu bar " << m_sError;
    m_nBaseEdges = PopupEdges(m_Image);
  }
  // A click into the client area makes the window the active one; the key
  // after it goes to the focused window, so the click must have brought the
  // focus back from closed popups first, as a user's next key would.
  void ActivateByAClick(int nOffset) {
    ASSERT_TRUE(xi::MoveMouse(m_Geometry.x + 200 + nOffset, m_Geometry.y + 200));
    ASSERT_TRUE(xi::Click(1));
    ASSERT_TRUE(e2e::Eventually([&]() { return xi::FocusedWindow() == m_nWindow; })) << "the window took no focus";
  }
  // The windows that were not there before, out of the way of the main
  // window (the nth to the right of it), wherever they opened.
  void MoveAside(const std::set<unsigned long>& before, int n) {
    for (unsigned long w : NamedWindows())
      if (!before.count(w)) {
        ASSERT_TRUE(xi::MoveWindow(w, m_Geometry.x + m_Geometry.cx + 20, m_Geometry.y + 60 * n));
      }
  }
  // Waits until the popups' frames on the screen pass the count.
  bool EdgesAbove(int nEdges) {
    return e2e::Eventually([&]() { return Capture() && PopupEdges(m_Image) > nEdges; });
  }

  // Each of the view menu's three commands shows one more inspector: a
  // click into the client area makes the window the active one, the keys
  // open the view menu, Down moves to the command and Return chooses it.
  void OpenEachInspectorBy(const std::vector<const char*>& keys, const char* psWhat) {
    std::set<unsigned long> before = NamedWindows();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ASSERT_NO_FATAL_FAILURE(ActivateByAClick(10 * i));
      ASSERT_TRUE(Capture());
      const int nShown = PopupEdges(m_Image);
      for (const char* psKey : keys) ASSERT_TRUE(xi::Key(psKey));
      ASSERT_TRUE(EdgesAbove(nShown)) << psWhat << " did not open the view menu";
      for (int n = 0; n < i; ++n) ASSERT_TRUE(xi::Key("Down"));
      ASSERT_TRUE(xi::Key("Return"));
      ASSERT_TRUE(e2e::Eventually([&]() { return NamedWindows().size() > before.size(); }))
          << "no inspector: the view menu closed before its item was chosen";
      ASSERT_NO_FATAL_FAILURE(MoveAside(before, i));
      before = NamedWindows();
    }
  }

  int m_nBaseEdges = 0;
};

TEST_F(TestKivUIMenuE2e, WithoutADefinitionTheMenuBarOpensPopupsInspectorsAndAFile) {
  ASSERT_NO_FATAL_FAILURE(StartWithItsMenuBar());
  const unsigned long nWindow = m_nWindow;
  xi::SGeometry g = m_Geometry;
  const int nBaseEdges = m_nBaseEdges;

  // A click on the file menu opens it; Up, Right, Down, Right open the
  // nested test popups one level deeper each.
  ASSERT_TRUE(xi::FocusWindow(nWindow));
  ASSERT_TRUE(xi::MoveMouse(g.x + 12, g.y + kStrip / 2));
  ASSERT_TRUE(xi::Click(1));
  ASSERT_TRUE(EdgesAbove(nBaseEdges)) << "the file menu did not open";
  int nEdges = PopupEdges(m_Image);
  ASSERT_TRUE(xi::Key("Up"));
  ASSERT_TRUE(xi::Key("Right"));
  ASSERT_TRUE(EdgesAbove(nEdges)) << "the second test popup did not open";
  nEdges = PopupEdges(m_Image);
  ASSERT_TRUE(xi::Key("Down"));
  ASSERT_TRUE(xi::Key("Right"));
  ASSERT_TRUE(EdgesAbove(nEdges)) << "the popup below it did not open";
  // Escape closes them level by level, the last one the bar's highlight.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(xi::Key("Escape"));
  EXPECT_TRUE(e2e::Eventually([&]() { return Capture() && PopupEdges(m_Image) == nBaseEdges; }))
      << "the popups did not close";

  // F10 takes the bar, Right moves to the view menu, Down opens it.
  ASSERT_NO_FATAL_FAILURE(OpenEachInspectorBy({"F10", "Right", "Down"}, "F10, Right, Down"));

  // File, then its first item: the file-open dialog, where the typed path
  // loads.
  ASSERT_TRUE(Capture());
  const int nShown = PopupEdges(m_Image);
  ASSERT_TRUE(xi::MoveMouse(g.x + 16, g.y + kStrip / 2));
  ASSERT_TRUE(xi::Click(1));
  ASSERT_TRUE(EdgesAbove(nShown)) << "the file menu did not open again";
  ASSERT_TRUE(xi::MoveMouse(g.x + 30, g.y + kStrip + 10));
  ASSERT_TRUE(xi::Click(1));
  unsigned long nDialog = 0;
  ASSERT_TRUE(e2e::Eventually([&]() {
    const std::vector<unsigned long> found = xi::FindWindows("^Open$");
    nDialog = found.empty() ? 0 : found.front();
    return nDialog != 0;
  })) << "no file-open dialog";
  ASSERT_TRUE(xi::FocusWindow(nDialog));
  ASSERT_TRUE(xi::Type(ShowcaseFolder() + "/showcase.xml"));
  ASSERT_TRUE(xi::Key("Return"));
  // The showcase's own menu bar panel takes the menu over: the window is the
  // definition's size without the strip.
  EXPECT_TRUE(e2e::Eventually([&]() {
    g = xi::Geometry(nWindow);
    return g.cx == kShowcaseWidth && g.cy == kShowcaseHeight;
  })) << g.cx
      << "x" << g.cy;
}

// Alt with a menu's mnemonic opens that menu and leaves it open, however
// the focus moves between the popup and the window meanwhile: the popup's
// first, second, third item then opens its inspector by the keyboard. The
// popup takes the focus when it maps and gives it back, while Alt may still
// be held; a lone Alt stroke made up of that would close the menu again.
TEST_F(TestKivUIMenuE2e, AltAndTheViewMenusMnemonicOpenItEveryTime) {
  ASSERT_NO_FATAL_FAILURE(StartWithItsMenuBar());
  ASSERT_NO_FATAL_FAILURE(OpenEachInspectorBy({"alt+d"}, "alt+d"));
}

}  // namespace
}  // namespace kiv::test
