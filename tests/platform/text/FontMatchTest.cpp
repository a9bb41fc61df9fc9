#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/text/FontMatch.h"
#include "platform/text/FreeType.h"
#include "tests/platform/support/Canvas.h"
#include "tests/platform/support/TextTestUtil.h"

namespace {

using kiv::platform::text::FontObject;
using kiv::test::FaceFileName;
using kiv::test::MakeLogFont;

TEST(FontMatch, LogFontVariantsChooseFaces) {
  struct Case {
    const char* name;
    LOGFONTW lf;
    const char* file;
  } cases[] = {
      {"named face", MakeLogFont(-12, u"DejaVu Sans"), "DejaVuSans.ttf"},
      {"named bold", MakeLogFont(-12, u"DejaVu Sans", ANSI_CHARSET, 0, FW_BOLD), "DejaVuSans-Bold.ttf"},
      {"swiss family", MakeLogFont(-12, u"", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS), "DejaVuSans.ttf"},
      {"roman family", MakeLogFont(-12, u"", ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN), "DejaVuSerif.ttf"},
      {"modern family", MakeLogFont(-12, u"", ANSI_CHARSET, FF_MODERN), "DejaVuSansMono.ttf"},
      {"fixed pitch", MakeLogFont(-12, u"", ANSI_CHARSET, FIXED_PITCH), "DejaVuSansMono.ttf"},
      {"unknown face, modern", MakeLogFont(-12, u"No Such Face", ANSI_CHARSET, FIXED_PITCH | FF_MODERN),
       "DejaVuSansMono.ttf"},
      {"unknown face", MakeLogFont(-12, u"No Such Face"), "DejaVuSans.ttf"},
      {"shift-jis", MakeLogFont(-12, u"", SHIFTJIS_CHARSET), "ipag.ttf"},
      // The resource manager's default text font.
      {"shift-jis fixed modern", MakeLogFont(12, u"", SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN), "ipag.ttf"},
  };
  for (const auto& c : cases) {
    auto font = FontObject::Create(c.lf);
    ASSERT_TRUE(font) << c.name;
    EXPECT_EQ(FaceFileName(*font), c.file) << c.name;
  }
}

// The faces the test programs' font configuration offers (fonts-dejavu-core,
// fonts-ipafont-gothic) have no italic file: an italic request slants the
// outlines, and a bold one without a bold file thickens them.
TEST(FontMatch, ItalicWithoutAnItalicFileSlantsTheOutlines) {
  LOGFONTW lf = MakeLogFont(-12, u"DejaVu Sans");
  lf.lfItalic = TRUE;
  auto latin = FontObject::Create(lf);
  ASSERT_TRUE(latin);
  EXPECT_EQ(FaceFileName(*latin), "DejaVuSans.ttf");
  EXPECT_GT(latin->Face().fShear, 0.0);
  EXPECT_FALSE(latin->Face().bEmbolden);

  lf = MakeLogFont(-12, u"", SHIFTJIS_CHARSET);
  lf.lfItalic = TRUE;
  lf.lfWeight = FW_BOLD;
  auto japanese = FontObject::Create(lf);
  ASSERT_TRUE(japanese);
  EXPECT_EQ(FaceFileName(*japanese), "ipag.ttf");
  EXPECT_GT(japanese->Face().fShear, 0.0);
  EXPECT_TRUE(japanese->Face().bEmbolden);
}

// What the mapping guarantees whatever faces a configuration offers, checked
// on the face itself rather than by its file name: a fixed-pitch or modern
// request gets a face whose Latin letters all advance alike, a proportional
// one a face where they differ, and a Japanese charset a face that has the
// ideographs itself. Run with FONTCONFIG_FILE set, the test programs read
// that configuration instead of the project's, so this can be tried against
// a machine's own (FONTCONFIG_FILE=/etc/fonts/fonts.conf).
TEST(FontMatch, RequestsGetFacesOfTheKindTheyAskFor) {
  using namespace kiv::platform::text;
  struct Case {
    const char* name;
    LOGFONTW lf;
    bool bFixed;
    bool bJapanese;
  } cases[] = {
      {"fixed pitch", MakeLogFont(-16, u"", ANSI_CHARSET, FIXED_PITCH), true, false},
      {"modern family", MakeLogFont(-16, u"", ANSI_CHARSET, FF_MODERN), true, false},
      {"unknown face, fixed modern", MakeLogFont(-16, u"No Such Face", ANSI_CHARSET, FIXED_PITCH | FF_MODERN), true,
       false},
      {"swiss family", MakeLogFont(-16, u"", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS), false, false},
      {"roman family", MakeLogFont(-16, u"", ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN), false, false},
      {"shift-jis", MakeLogFont(-16, u"", SHIFTJIS_CHARSET), false, true},
      {"shift-jis fixed modern", MakeLogFont(-16, u"", SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN), false, true},
  };
  std::lock_guard<std::recursive_mutex> guard(TextLock());
  for (const auto& c : cases) {
    const auto request = MatchFace(c.lf);
    ASSERT_TRUE(request) << c.name;
    const auto face = FaceInstance::Get(*request, 16, false);
    ASSERT_TRUE(face) << c.name << ": " << request->sPath;
    if (!c.bJapanese) {
      const int nNarrow = face->Glyph(U'i').nAdvance, nWide = face->Glyph(U'W').nAdvance;
      EXPECT_GT(nNarrow, 0) << c.name;
      EXPECT_EQ(nNarrow == nWide, c.bFixed) << c.name << ": " << request->sPath;
    }
    if (c.bJapanese) {
      EXPECT_TRUE(face->HasChar(U'\u6F22') && face->HasChar(U'\u3042')) << c.name << ": " << request->sPath;
    }
  }
}

std::vector<std::string> Paths(const std::vector<kiv::platform::text::FaceRequest>& faces) {
  std::vector<std::string> paths;
  for (const auto& face : faces) paths.push_back(face.sPath);
  return paths;
}

// Matches are remembered per request: asking again gives the same faces,
// and requests that differ in any matched field keep their own answers.
TEST(FontMatch, RepeatedRequestsMatchTheSameFaces) {
  using namespace kiv::platform::text;
  std::lock_guard<std::recursive_mutex> guard(TextLock());
  LOGFONTW lf = MakeLogFont(-12, u"DejaVu Sans");
  const auto plain = MatchFace(lf);
  ASSERT_TRUE(plain);
  lf.lfItalic = TRUE;
  const auto italic = MatchFace(lf);
  ASSERT_TRUE(italic);
  EXPECT_NE(plain->Tie(), italic->Tie());
  lf.lfItalic = FALSE;
  EXPECT_EQ(MatchFace(lf)->Tie(), plain->Tie());
  lf.lfWeight = FW_BOLD;
  EXPECT_NE(MatchFace(lf)->sPath, plain->sPath);
  const LOGFONTW jp = MakeLogFont(-12, u"", SHIFTJIS_CHARSET);
  const std::vector<std::string> fallback = Paths(FallbackFaces(jp));
  EXPECT_FALSE(fallback.empty());
  EXPECT_EQ(Paths(FallbackFaces(jp)), fallback);
  EXPECT_NE(Paths(FallbackFaces(MakeLogFont(-12, u"DejaVu Sans"))), fallback);
}

// The configuration read by several threads at once, each then creating a
// font (CTest runs each suite in a process of its own, and this suite's only
// test reads it first there): one reads it, the others wait for it, and
// every font matches as always.
TEST(FontConfigurationRead, FontsCreatedWhileItIsRead) {
  const LOGFONTW cases[] = {MakeLogFont(-12, u"DejaVu Sans"), MakeLogFont(-12, u"", SHIFTJIS_CHARSET),
                            MakeLogFont(-12, u"", ANSI_CHARSET, FIXED_PITCH)};
  const char* const files[] = {"DejaVuSans.ttf", "ipag.ttf", "DejaVuSansMono.ttf"};
  std::vector<std::string> found(std::size(cases));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < std::size(cases); ++i) {
    threads.emplace_back([&, i] {
      kiv::platform::text::ReadFonts();
      const HFONT hFont = CreateFontIndirectW(&cases[i]);
      if (!hFont) return;
      LOGFONTW lf{};
      if (GetObjectW(hFont, sizeof lf, &lf) == sizeof lf) found[i] = FaceFileName(*FontObject::Create(lf));
      DeleteObject(hFont);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(found[i], files[i]) << i;
}

TEST(FontMatch, NegativeHeightIsTheEmAndPositiveTheCell) {
  auto em = kiv::test::Dejavu(-20);
  auto cell = kiv::test::Dejavu(20);
  ASSERT_TRUE(em && cell);
  std::lock_guard<std::recursive_mutex> guard(kiv::platform::text::TextLock());
  EXPECT_EQ(em->PixelEm(), 20);
  EXPECT_GT(em->Metrics().nHeight, 20);
  EXPECT_LT(cell->PixelEm(), 20);
  EXPECT_NEAR(cell->Metrics().nHeight, 20, 1);
  EXPECT_EQ(cell->Metrics().nHeight, cell->Metrics().nAscent + cell->Metrics().nDescent);
}

TEST(FontMatch, QualityChoosesTheRenderMode) {
  EXPECT_TRUE(kiv::test::Dejavu(-12, NONANTIALIASED_QUALITY)->IsMono());
  for (BYTE q : {DEFAULT_QUALITY, DRAFT_QUALITY, PROOF_QUALITY, ANTIALIASED_QUALITY, CLEARTYPE_QUALITY})
    EXPECT_FALSE(kiv::test::Dejavu(-12, q)->IsMono()) << int(q);
}

TEST(FontMatch, GlyphsMissingFromTheFaceComeFromAnother) {
  auto font = kiv::test::Dejavu(-16);
  std::lock_guard<std::recursive_mutex> guard(kiv::platform::text::TextLock());
  const auto& kanji = font->Glyph(U'\u6F22');
  EXPECT_GT(kanji.nWidth, 4);
  EXPECT_GT(kanji.nHeight, 4);
  EXPECT_GE(kanji.nAdvance, 14);  // a full-width ideograph
}

// Creating fonts reads nothing: the face is picked at the first drawing, on
// whichever thread draws first, and draws as a font made once the
// configuration is read (CTest
// runs each suite in a process of its own, and nothing before this suite's
// only test reads the configuration there).
TEST(FontMatchedAtFirstUse, CreationWaitsForNoConfiguration) {
  using kiv::platform::text::IsConfigurationRead;
  if (IsConfigurationRead()) GTEST_SKIP() << "the configuration was read by an earlier test of this process";
  const LOGFONTW lf = MakeLogFont(-16, u"DejaVu Sans");
  const HFONT hFont = CreateFontIndirectW(&lf);
  ASSERT_TRUE(hFont);
  LOGFONTW back{};
  EXPECT_EQ(GetObjectW(hFont, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
  EXPECT_FALSE(IsConfigurationRead());

  auto draw = [](HFONT h) {
    kiv::test::Canvas canvas(80, 24);
    SelectObject(canvas.Dc(), h);
    RECT rc{0, 0, 80, 24};
    DrawTextW(canvas.Dc(), u"Hello", -1, &rc, DT_SINGLELINE);
    return canvas.Bytes();
  };
  std::vector<std::vector<uint8_t>> drawn(4);
  std::vector<std::thread> threads;
  for (auto& bytes : drawn) threads.emplace_back([&] { bytes = draw(hFont); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(IsConfigurationRead());
  const HFONT hMatched = CreateFontIndirectW(&lf);
  const std::vector<uint8_t> expected = draw(hMatched);
  for (const auto& bytes : drawn) EXPECT_EQ(bytes, expected);
  EXPECT_EQ(FaceFileName(*kiv::platform::FindGdiObjectAs<FontObject>(hFont)), "DejaVuSans.ttf");
  DeleteObject(hMatched);
  DeleteObject(hFont);
}

}  // namespace
