/*
 * Checks how colour text becomes a 32-bit value with alpha in the top byte, then red, green and
 * blue. One parser takes fractions or an @name that it looks up in a resource manager; the other
 * takes decimal byte values and supplies the alpha itself. Tables of text and result drive both,
 * and log captures pin down the warnings for an unknown name, a missing manager and a null output.
 */
#include <gtest/gtest.h>

#include <memory>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/resource/KivUIPanelResourceManager.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using H = CKivUIPanelLoadHelper;

class ColorTextTest : public testing::Test {
 protected:
  void SetUp() override {
    // The alpha of 0x80 shows that a referenced colour comes back unchanged, not forced to opaque.
    const DWORD accent = 0x80123456u;
    ASSERT_EQ(m_pManager->SetColor("accent", &accent), S_OK);
  }

  DWORD Color(const char* psText, IKivUIPanelResourceManager* pManager) {
    // A filler that no case expects, so a parser that left the output unwritten would fail even
    // where the expected colour is 0.
    DWORD color = 0xDEADBEEFu;
    H::StringToColor(psText, pManager, &color);
    return color;
  }

  // Built with the fixture, before a test body opens its log capture. A manager with neither image
  // factory nor parent logs a warning in its constructor, which would otherwise turn up among the
  // expected records.
  const std::shared_ptr<IKivUIPanelResourceManager> m_pManager =
      std::make_shared<CKivUIPanelResourceManager>(nullptr, nullptr);
};

TEST_F(ColorTextTest, FractionsReferencesAndPartialFields) {
  struct Case {
    const char* psText;
    DWORD color;  // bytes blue, green, red, alpha
  };
  // A field is multiplied by 255, truncated toward zero and cut to its low byte: 0.5 gives 127.5,
  // so 0x7F, and 40 gives 10200 = 0x27D8, so 0xD8. Text without digits, such as x, reads as 0 but
  // still uses up its position, unlike an empty field.
  const Case cases[] = {
      {"{1,0.5,0,1}", 0xFFFF7F00u},
      {"{1, 0.5, 0}", 0x00FF7F00u},                   // alpha missing: 0
      {"1,0.5,0,1", 0xFFFF7F00u},                     // braces are optional
      {"{2,0,0,1}", 0xFFFE0000u},                     // not clamped: the low byte of 510
      {"{-1,0,0,0}", 0x00010000u},                    // the low byte of -255
      {"{40,120,200,255}", 0x01D88838u},              // bytes in place of fractions wrap
      {"{1.0001,-0.0001,0.999,0.004}", 0x01FF00FEu},  // either side of the range's ends
      {"{1e7,0,0,1}", 0xFF800000u},                   // beyond 32 bits the low byte still counts
      {"{-1e300,0,0,1e300}", 0x00000000u},            // no integer holds the product
      {"{,1,,0.5}", 0x00FF7F00u},                     // empty fields are skipped
      {"{0,0,1,1,1}", 0xFF0000FFu},                   // a fifth field is ignored
      {"{0.2,0.4,0.6,0.8}", 0xCC336699u},
      {"{nan,inf,-inf,1}", 0xFF000000u},
      {"{x,1,1,1}", 0xFF00FFFFu},
      {"", 0u},
      {nullptr, 0u},
      {"@accent", 0x80123456u},
  };
  for (const auto& c : cases) EXPECT_EQ(Color(c.psText, m_pManager.get()), c.color) << (c.psText ? c.psText : "(null)");
}

TEST_F(ColorTextTest, AnUnknownNameIsBlackWithAWarning) {
  CLogCapture capture;
  EXPECT_EQ(Color("@missing", m_pManager.get()), 0u);
  EXPECT_EQ(Color("@", m_pManager.get()), 0u);
  EXPECT_EQ(Color("@accent", nullptr), 0u);
  // A failed lookup leaves two records, the manager's first and then the helper's with the result
  // code. Without a manager the helper stops before any lookup and leaves one.
  const std::vector<SErrorRecord> expected = {
      {"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetColor", "color info is not found."},
      {"KivUIPanelLoadHelper", "CKivUIPanelLoadHelper::StringToColor",
       "pResourceManager->GetColor() failed.[0x8004F002]"},
      {"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetColor", "color info is not found."},
      {"KivUIPanelLoadHelper", "CKivUIPanelLoadHelper::StringToColor",
       "pResourceManager->GetColor() failed.[0x8004F002]"},
      {"KivUIPanelLoadHelper", "CKivUIPanelLoadHelper::StringToColor", "pResourceManager is null."},
  };
  EXPECT_EQ(Records(capture), expected);
}

TEST_F(ColorTextTest, ANullOutputIsRefusedWithAWarning) {
  CLogCapture capture;
  H::StringToColor("{1,1,1,1}", m_pManager.get(), nullptr);
  const std::vector<SErrorRecord> expected = {
      {"KivUIPanelLoadHelper", "CKivUIPanelLoadHelper::StringToColor", "pColor is null."}};
  EXPECT_EQ(Records(capture), expected);
}

TEST(RgbText, BytesWithOpaqueAlpha) {
  struct Case {
    const char* psText;
    DWORD color;
  };
  // Missing or unreadable numbers count as 0. 300 is 0x12C, so 0x2C remains. Empty text is opaque
  // black, whereas null gives 0 with no alpha.
  const Case cases[] = {
      {"255,128,0", 0xFFFF8000u},
      {"{ 255, 128, 0 }", 0xFFFF8000u},
      {"300,0,0", 0xFF2C0000u},
      {"-1,0,0", 0xFFFF0000u},
      {"99999999999,0,0", 0xFFFF0000u},  // saturated, then the low byte
      {"0,0,255,7", 0xFF0000FFu},
      {"16", 0xFF100000u},
      {"12abc,x,3", 0xFF0C0003u},
      {"", 0xFF000000u},
      {nullptr, 0u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(H::ConvertRgbTextToColor(c.psText), c.color) << (c.psText ? c.psText : "(null)");
}

}  // namespace
