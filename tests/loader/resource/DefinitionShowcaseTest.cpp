// A definition with a resource section, an included resource file, an
// included scenario list and templates, loaded through the system object
// into a frame on a window: its panels show the named images, colours,
// fonts and texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/text/Fonts.h"
#include "tests/loader/support/DefinitionTextSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// cells.png: pixel (x, y) is red x * 32, green y * 64, blue 200.
DWORD CellsRgb(int x, int y) { return static_cast<DWORD>(x * 32) << 16 | static_cast<DWORD>(y * 64) << 8 | 200u; }

class DefinitionShowcase : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    RegisterModuleStrings();
    ASSERT_EQ(m_pRoot->CreateWindowFramePanel(FixturePath("resource/showcase.xml"), &m_pLoaded, nullptr), S_OK);
  }
  void TearDown() override {
    if (m_pLoaded) m_pLoaded->SetWindow(nullptr, false, false);
    m_pLoaded.reset();
    FrameTest::TearDown();
  }
  DWORD WindowRgb(int x, int y) { return hl::SnapshotWindow(m_hWnd).At(x, y) & 0x00FFFFFFu; }
  PanelPtr Find(const char* psName) {
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoaded->FindUIPanel(psName, &pPanel), S_OK) << psName;
    return pPanel;
  }

  std::shared_ptr<IKivUIWindowFramePanel> m_pLoaded;
};

TEST_F(DefinitionShowcase, PanelsShowTheNamedImagesAndColours) {
  ASSERT_EQ(m_pLoaded->SetWindow(m_hWnd, false, false), S_OK);
  hl::PumpMessages();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(WindowRgb(x, y), CellsRgb(x, y)) << "own cell at " << x << "," << y;
      EXPECT_EQ(WindowRgb(10 + x, y), CellsRgb(4 + x, y)) << "included cell at " << x << "," << y;
    }
  EXPECT_EQ(WindowRgb(5, 1), 0x000000u);   // the frame's own colour between them
  EXPECT_EQ(WindowRgb(23, 5), 0x336699u);  // the definition's colour
  EXPECT_EQ(WindowRgb(33, 5), 0x00FF00u);  // the template's colour, from the included file
  EXPECT_EQ(WindowRgb(38, 9), 0x000000u);  // the template's size
}

TEST_F(DefinitionShowcase, PanelsTakeTheNamedFontsAndTexts) {
  const PanelPtr pCaption = Find("caption");
  HFONT hFont = nullptr;
  ASSERT_EQ(pCaption->GetFont(&hFont), S_OK);
  HFONT hNamed = nullptr;
  ASSERT_EQ(ResourcesOf(m_pLoaded.get())->GetFont("caption.font", &hNamed), S_OK);
  EXPECT_EQ(hFont, hNamed);
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(hFont, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(Narrow(lf.lfFaceName), "DejaVu Sans");
  // "@name" names a string entry (here one read from the module), "@@" stands for the at-sign itself.
  EXPECT_EQ(Narrow(pCaption->GetText()), "from the module");
  EXPECT_EQ(Narrow(Find("literal")->GetText()), "@at");
  EXPECT_EQ(Narrow(ResourcesOf(m_pLoaded.get())->GetString("caption")), "Caption");
  EXPECT_TRUE(ScenarioOf(m_pLoaded.get(), "swatch.fade"));
}

// Each channel of rgb lies between those of a and b.
bool Between(DWORD rgb, DWORD a, DWORD b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const DWORD c = rgb >> shift & 0xFFu, ca = a >> shift & 0xFFu, cb = b >> shift & 0xFFu;
    if (c < std::min(ca, cb) || c > std::max(ca, cb)) return false;
  }
  return true;
}

TEST_F(DefinitionShowcase, ALabelDrawsTheNamedTextInTheNamedFontAndColour) {
  ASSERT_EQ(m_pLoaded->SetWindow(m_hWnd, false, false), S_OK);
  hl::PumpMessages();
  // Where the label drew, every pixel lies between its background and the
  // named colour, and the glyphs' solid stems show that colour itself.
  const auto shot = hl::SnapshotWindow(m_hWnd);
  const auto Rgb = [&](int x, int y) { return static_cast<DWORD>(shot.At(x, y) & 0x00FFFFFFu); };
  const DWORD background = Rgb(199, 39);
  int nLeft = 200, nRight = -1, nSolid = 0;
  for (int y = 16; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      const DWORD rgb = Rgb(x, y);
      if (rgb == background) continue;
      EXPECT_TRUE(Between(rgb, background, 0x336699u)) << std::hex << rgb << " at " << std::dec << x << "," << y;
      nSolid += rgb == 0x336699u;
      nLeft = std::min(nLeft, x);
      nRight = std::max(nRight, x);
    }
  EXPECT_GT(nSolid, 10);
  // The inked run is as wide as the module's string measured in the named font.
  HFONT hNamed = nullptr;
  ASSERT_EQ(ResourcesOf(m_pLoaded.get())->GetFont("caption.font", &hNamed), S_OK);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = SelectObject(hdc, hNamed);
  RECT rcText{0, 0, 0, 0};
  DrawTextW(hdc, u"from the module", -1, &rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(hdc, hOld);
  DeleteDC(hdc);
  EXPECT_LE(nLeft, 2);
  EXPECT_NEAR(nRight + 1 - nLeft, rcText.right - rcText.left, 3);
}

}  // namespace
}  // namespace kiv::test
