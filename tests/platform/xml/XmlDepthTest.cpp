/*
 * Checks the measure of element nesting taken over raw XML text, and that CXmlDocument refuses
 * text nested too deeply. The measure has to agree with the parser on where each node ends:
 * elements it skipped as part of a quote or an instruction would reach the parser uncounted. So a
 * table of awkward prefixes is put before deep nesting, and tried on the measure alone and through
 * LoadText.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Xml.h"

namespace {
using kiv::platform::CXmlDocument;
using kiv::platform::XmlNestingExceeds;

std::string Nested(size_t depth) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += "<a>";
  for (size_t i = 0; i < depth; ++i) s += "</a>";
  return s;
}

// The depth must be above the limit to exceed it: three nested pairs exceed 2, while two pairs
// around a self-closing tag do not.
TEST(XmlDepth, MeasuresElementsOnly) {
  struct Case {
    std::string text;
    size_t limit;
    bool exceeds;
  } cases[] = {
      {"<a><b/><b/><c><d/></c></a>", 2, false},  // self-closing tags add no depth
      {"<a><b><c/></b></a>", 2, false},
      {"<a><b><c></c></b></a>", 2, true},
      {"<a x='<b><c>'><!-- <b><c> --><![CDATA[<b><c>]]><?pi <b>?></a>", 1, false},
      {"<?xml version='1.0'?><!DOCTYPE a><a/>", 0, false},
      {"<a><b>", 1, true},  // unclosed text is still measured
  };
  for (const auto& c : cases) EXPECT_EQ(XmlNestingExceeds(c.text, c.limit), c.exceeds) << c.text;
}

TEST(XmlDepth, DeepDocumentsAreRefusedWithoutParsing) {
  CXmlDocument doc;
  EXPECT_EQ(doc.LoadText(Nested(200)), S_OK);
  // Deep enough to exhaust the stack in a recursive parser.
  EXPECT_EQ(doc.LoadText(Nested(1000000)), E_FAIL);
  // The tree of 200 levels loaded before is gone as well.
  EXPECT_EQ(doc.DocumentElement(), nullptr);
}

// Nodes the parser ends earlier than a naive reading would: whatever follows
// them is parsed, so it must be measured.
struct Bypass {
  const char* name;
  std::string prefix;
};
// For example, "<?xml x='>" opens a quote that nothing closes. A measure that waited for the
// closing quote would run to the end of the text and miss every element after it.
const Bypass kBypasses[] = {
    {"instruction ends at '>'", "<?x>"},
    {"declaration ends at '>'", "<?xml version='1.0'>"},
    {"declaration, quote in a word", "<?xml x='>"},
    {"declaration, quoted version", "<?xml version='>'?>"},
    {"unknown <! ignores quotes", "<!x '>"},
    {"doctype ignores quotes", "<!DOCTYPE a '>"},
    {"'<' without a name ignores quotes", "<1 '>"},
    {"comment", "<!-- ' > -->"},
    {"cdata at the top", "<![CDATA[ ' > ]]>"},
    {"byte-order mark as space", "\xEF\xBB\xBF"},
};

// Start tags without their ends, for text that nests deeply and is never closed.
std::string Open(size_t depth) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += "<b>";
  return s;
}

TEST(XmlDepth, EveryNodeKindIsMeasuredAfterItEnds) {
  for (const auto& b : kBypasses) {
    EXPECT_TRUE(XmlNestingExceeds(b.prefix + Nested(20000))) << b.name;
    EXPECT_TRUE(XmlNestingExceeds("<r>" + b.prefix + Nested(20000) + "</r>")) << b.name;
    // Inside an element: attribute quotes, text and end tags.
    EXPECT_TRUE(XmlNestingExceeds("<r a='>' b=\"'\">' text" + b.prefix + Nested(20000) + "</r>")) << b.name;
  }
}

TEST(XmlDepth, BypassShapesAreRefusedWithoutCrashing) {
  CXmlDocument doc;
  for (const auto& b : kBypasses) {
    // E_FAIL also stands for malformed text, so the point here is that the call returns at all;
    // the test above shows that the depth is seen.
    EXPECT_EQ(doc.LoadText(b.prefix + Nested(20000)), E_FAIL) << b.name;
    EXPECT_EQ(doc.LoadText(b.prefix + Open(100000)), E_FAIL) << b.name;
    EXPECT_EQ(doc.LoadText("<r>" + b.prefix + Open(100000)), E_FAIL) << b.name;
  }
}

TEST(XmlDepth, LegalDocumentAtTheLimitPasses) {
  const std::string nodes = "<?pi x?><!-- c --><![CDATA[ <b> ]]><!-- ' -->";
  std::string text = "<?xml version='1.0' encoding='utf-8'?><?pi x?><!-- ' -->";
  for (size_t i = 0; i < kiv::platform::kMaxXmlNestingDepth; ++i) text += "<a x='>' y=\"<b>\">" + nodes + "t";
  for (size_t i = 0; i < kiv::platform::kMaxXmlNestingDepth; ++i) text += "</a >";
  CXmlDocument doc;
  EXPECT_EQ(doc.LoadText(text), S_OK);
  // Cutting at the first "<a" drops the declaration, which may not stand inside an element.
  EXPECT_EQ(doc.LoadText("<r>" + text.substr(text.find("<a")) + "</r>"), E_FAIL);  // one level more
}

// Nested(3) alone reaches 3, which is not above the limit, so something before it has to count
// too.
TEST(XmlDepth, AnErrorStopsTrustingTheReading) {
  // After a malformed tag every possible element counts, wherever it is.
  EXPECT_TRUE(XmlNestingExceeds("<a x=\"1'><!-- -->" + std::string(300, ' ') + "<b/>" + Nested(3), 3));
  // Well formed, the self-closing tag adds nothing: one level for the outer element and two inside
  // make 3.
  EXPECT_FALSE(XmlNestingExceeds("<a x=\"1\"><b/>" + Nested(2) + "</a>", 3));
}

}  // namespace
