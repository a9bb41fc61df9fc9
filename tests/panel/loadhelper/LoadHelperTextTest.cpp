/*
 * Checks the helper's text functions: resolving @name references through a resource manager,
 * converting UTF-8 to UTF-16, and which converters write trace lines. The fixture registers
 * strings whose names are themselves awkward, such as "@" and the empty name, so that references
 * and escaped literals can be told apart by their results. Narrow and wide input must resolve
 * alike.
 */
#include <gtest/gtest.h>

#include <memory>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/resource/KivUIPanelResourceManager.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using H = CKivUIPanelLoadHelper;

// Turns wide results into bytes that can be compared with the tables; the accented rows expect
// UTF-8.
std::string Narrow(const CStringW& s) { return CStringA(s).GetString(); }

class ResourceTextTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_pManager->SetString("title", u"Title"), S_OK);
    ASSERT_EQ(m_pManager->SetString("@", u"At"), S_OK);
    ASSERT_EQ(m_pManager->SetString("", u"Empty"), S_OK);
    // The name is given as UTF-8 bytes, the same form the reference uses below.
    ASSERT_EQ(m_pManager->SetString("caf\xC3\xA9", u"Coffee"), S_OK);
  }

  const std::shared_ptr<IKivUIPanelResourceManager> m_pManager =
      std::make_shared<CKivUIPanelResourceManager>(nullptr, nullptr);
};

TEST_F(ResourceTextTest, AtSignReferencesInBothForms) {
  struct Case {
    const char* psText;  // UTF-8
    const char* psResult;
  };
  // A leading @ starts a reference. A second @ makes the rest literal, with one @ removed, but
  // only if something follows it: "@@" is a reference to "@", while "@@@" is the literal "@@".
  const Case cases[] = {
      {"@title", "Title"},
      {"@@", "At"},           // the string named "@"
      {"@@title", "@title"},  // an escaped literal
      {"@@@", "@@"},
      {"@", "Empty"},  // the string with the empty name
      {"@unknown", ""},
      {"@Title", ""},  // names are case-sensitive
      {"plain @title", "plain @title"},
      {"", ""},
      {"@caf\xC3\xA9", "Coffee"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Narrow(H::ResolveResourceText(c.psText, m_pManager.get())), c.psResult) << "narrow " << c.psText;
    EXPECT_EQ(Narrow(H::ResolveResourceText(CStringW(c.psText), m_pManager.get())), c.psResult) << "wide " << c.psText;
  }
}

TEST_F(ResourceTextTest, NullTextOrManagerGivesEmptyOrLiteralText) {
  // The cast selects the narrow overload, since a bare nullptr has no character type.
  EXPECT_TRUE(H::ResolveResourceText(static_cast<const char*>(nullptr), m_pManager.get()).IsEmpty());
  EXPECT_TRUE(H::ResolveResourceText("@title", nullptr).IsEmpty());
  EXPECT_TRUE(H::ResolveResourceText(CStringW(u"@title"), nullptr).IsEmpty());
  // Escaped and plain text need no lookup, so a null manager does not matter to them.
  EXPECT_EQ(Narrow(H::ResolveResourceText("@@x", nullptr)), "@x");
  EXPECT_EQ(Narrow(H::ResolveResourceText(CStringW(u"text"), nullptr)), "text");
}

TEST_F(ResourceTextTest, AMissingStringIsNotLogged) {
  CLogCapture capture;
  // Unlike a missing colour, which leaves two warnings, a missing string gives empty text and no
  // record.
  EXPECT_TRUE(H::ResolveResourceText("@unknown", m_pManager.get()).IsEmpty());
  EXPECT_TRUE(Records(capture).empty());
}

TEST(Utf8Text, ConvertsWholeTextWithReplacementCharacters) {
  struct Case {
    const char* psText;
    std::u16string sResult;
  };
  // A broken byte becomes U+FFFD and the text around it survives. The four-byte sequence yields
  // two UTF-16 units.
  const Case cases[] = {
      {nullptr, u""},
      {"", u""},
      {"abc", u"abc"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
      {"a\xFFz", u"a\uFFFDz"},
      {"\xC3", u"\uFFFD"},  // cut short
  };
  for (const auto& c : cases) {
    const CStringW s = H::ConvertUtf8TextToString(c.psText);
    // Building the string from pointer and length also catches a terminator wrongly counted in the
    // length.
    EXPECT_EQ(std::u16string(s.GetString(), s.GetLength()), c.sResult) << (c.psText ? c.psText : "(null)");
  }
}

TEST(LoadHelperTrace, ConvertersTraceUnderTheirClassAndParsersDoNot) {
  // Turns tracing on for this class and has to exist before the converters are called.
  CLogCapture capture(CLogCapture::TraceSettings({"CKivUIPanelLoadHelper"}));
  EXPECT_EQ(H::ConvertHitTestTextToValue(u"none"), 0);
  EXPECT_EQ(H::ConvertRectTextToValue("{1,2,3,4}").right, 3);
  EXPECT_EQ(H::ConvertTextFormatTextToValue("left"), 0x40u);
  std::string trace;
  // Joined into one string so that a single search covers every line and a failure can print the
  // whole trace.
  for (const auto& line : capture.TraceLines()) trace += line + "\n";
  EXPECT_NE(trace.find("Kiv::UX::UI::Panel::CKivUIPanelLoadHelper::ConvertHitTestTextToValue"), std::string::npos)
      << trace;
  EXPECT_EQ(trace.find("ConvertRectTextToValue"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("ConvertTextFormatTextToValue"), std::string::npos) << trace;
}

}  // namespace
