#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Xml.h"

namespace {
using kiv::platform::CXmlDocument;
using kiv::platform::XmlNestingExceeds;
using namespace std::string_literals;
using namespace std::string_view_literals;

std::string Nested(size_t depth) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += "<a>";
  for (size_t i = 0; i < depth; ++i) s += "</a>";
  return s;
}

TEST(XmlLimits, MeasuresElementsOnly) {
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

std::string Repeated(const std::string& s, size_t n) {
  std::string sText;
  sText.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) sText += s;
  return sText;
}

std::string Attributes(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += " a" + std::to_string(i) + "='1'";
  return s;
}

// The first limit a text passes, with the attribute count of one element
// beside the depth.
TEST(XmlLimits, ReportsTheLimitPassed) {
  using kiv::platform::EXmlExcess;
  using kiv::platform::kMaxXmlAttributes;
  using kiv::platform::XmlLimitExceeded;
  struct Case {
    std::string text;
    EXmlExcess excess;
  } cases[] = {
      {"<a" + Attributes(kMaxXmlAttributes) + "/>", EXmlExcess::None},
      {"<a><b" + Attributes(kMaxXmlAttributes + 1) + "></b></a>", EXmlExcess::Attributes},
      {"<a" + Attributes(200) + "><b" + Attributes(200) + "/></a>", EXmlExcess::None},  // each element alone
      {"<?xml version='1.0' encoding='utf-8'?><a" + Attributes(kMaxXmlAttributes) + "/>", EXmlExcess::None},
      // Past a malformed tag every '=' counts.
      {"<a x=\"1'><b/>" + Attributes(kMaxXmlAttributes), EXmlExcess::Attributes},
      {"<a x=\"1'><b/>" + Attributes(kMaxXmlAttributes - 1), EXmlExcess::None},
      {"<a" + Attributes(80000) + "/>", EXmlExcess::Attributes},
      {Nested(kiv::platform::kMaxXmlNestingDepth + 1), EXmlExcess::Depth},
      // The nodes of the whole text: the root and one element more than the limit.
      {"<r>" + Repeated("<a/>", kiv::platform::kMaxXmlNodes) + "</r>", EXmlExcess::Nodes},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlLimitExceeded(c.text), c.excess) << c.text.substr(0, 60);
  CXmlDocument doc;
  EXPECT_EQ(doc.LoadText("<a" + Attributes(kMaxXmlAttributes + 1) + "/>"), HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
  EXPECT_EQ(doc.DocumentElement(), nullptr);
}

// Elements, attributes, texts and the other nodes all count, the elements
// and the empty ones (no attribute, no content) also apart, and past a point
// where the parser stops every '<' and '=' may still be one (a lowered limit
// keeps the texts short).
TEST(XmlLimits, CountsEveryNodeOfTheText) {
  using kiv::platform::EXmlExcess;
  using kiv::platform::XmlLimitExceeded;
  struct Case {
    std::string text;
    size_t nodes;  // as counted, up to the limit and one
    size_t elements;
    size_t empty;
    EXmlExcess excess;
  } cases[] = {
      {"<r><a/><a/><a/></r>", 4, 4, 3, EXmlExcess::None},
      {"<r><a b='1' c='2'/>text<!-- c --><![CDATA[d]]></r>", 7, 2, 0, EXmlExcess::None},
      {"<?xml version='1.0'?><!DOCTYPE r><r><?pi?></r>", 5, 1, 0, EXmlExcess::None},  // the version counts too
      // White space is no content; a text, a comment or an attribute is.
      {"<r><a></a><a> </a><a>t</a><a b=''/></r>", 7, 5, 2, EXmlExcess::None},
      {"<r><a><!----></a></r>", 3, 2, 0, EXmlExcess::None},
      {"<r/>", 1, 1, 1, EXmlExcess::None},
      {"<r><a><b></b></a></r>", 3, 3, 1, EXmlExcess::None},
      // The parser builds the element the text leaves open.
      {"<r><a>", 2, 2, 1, EXmlExcess::None},
      {"<r><a", 2, 2, 1, EXmlExcess::None},
      {"<?xml version='1.0'?><r>" + Repeated("<a/>", 7) + "</r>", 9, 0, 0, EXmlExcess::Nodes},
      {"<r>" + Repeated("<a b='1'/>", 4) + "</r>", 9, 0, 0, EXmlExcess::Nodes},
      {"<r>" + Repeated("<a>b</a>", 4) + "</r>", 9, 0, 0, EXmlExcess::Nodes},
      // Malformed: from the broken tag on, two nodes for each '<' and one for
      // each '=', and an element, maybe empty, for each '<' before a name.
      {"<r><a x=\"1'><b/>", 8, 4, 2, EXmlExcess::None},
      {"<r><a x=\"1'>" + Repeated("<b/>", 3), 9, 0, 0, EXmlExcess::Nodes},
  };
  for (const auto& c : cases) {
    kiv::platform::SXmlCounts counts;
    EXPECT_EQ(XmlLimitExceeded(c.text, {.nMaxNodes = 8}, &counts), c.excess) << c.text;
    if (c.excess == EXmlExcess::None) {
      EXPECT_EQ(counts.nNodes, c.nodes) << c.text;
      EXPECT_EQ(counts.nElements, c.elements) << c.text;
      EXPECT_EQ(counts.nEmptyElements, c.empty) << c.text;
    }
  }
}

TEST(XmlLimits, DeepDocumentsAreRefusedWithoutParsing) {
  CXmlDocument doc;
  EXPECT_EQ(doc.LoadText(Nested(200)), S_OK);
  // Deep enough to exhaust the stack in a recursive parser.
  EXPECT_EQ(doc.LoadText(Nested(1000000)), E_FAIL);
  EXPECT_EQ(doc.DocumentElement(), nullptr);
}

// Nodes the parser ends earlier than a naive reading would: whatever follows
// them is parsed, so it must be measured.
struct Bypass {
  const char* name;
  std::string prefix;
};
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

std::string Open(size_t depth) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += "<b>";
  return s;
}

TEST(XmlLimits, EveryNodeKindIsMeasuredAfterItEnds) {
  for (const auto& b : kBypasses) {
    EXPECT_TRUE(XmlNestingExceeds(b.prefix + Nested(20000))) << b.name;
    EXPECT_TRUE(XmlNestingExceeds("<r>" + b.prefix + Nested(20000) + "</r>")) << b.name;
    // Inside an element: attribute quotes, text and end tags.
    EXPECT_TRUE(XmlNestingExceeds("<r a='>' b=\"'\">' text" + b.prefix + Nested(20000) + "</r>")) << b.name;
  }
}

TEST(XmlLimits, BypassShapesAreRefusedWithoutCrashing) {
  CXmlDocument doc;
  for (const auto& b : kBypasses) {
    EXPECT_EQ(doc.LoadText(b.prefix + Nested(20000)), E_FAIL) << b.name;
    EXPECT_EQ(doc.LoadText(b.prefix + Open(100000)), E_FAIL) << b.name;
    EXPECT_EQ(doc.LoadText("<r>" + b.prefix + Open(100000)), E_FAIL) << b.name;
  }
}

TEST(XmlLimits, LegalDocumentAtTheLimitPasses) {
  const std::string nodes = "<?pi x?><!-- c --><![CDATA[ <b> ]]><!-- ' -->";
  std::string text = "<?xml version='1.0' encoding='utf-8'?><?pi x?><!-- ' -->";
  for (size_t i = 0; i < kiv::platform::kMaxXmlNestingDepth; ++i) text += "<a x='>' y=\"<b>\">" + nodes + "t";
  for (size_t i = 0; i < kiv::platform::kMaxXmlNestingDepth; ++i) text += "</a >";
  CXmlDocument doc;
  EXPECT_EQ(doc.LoadText(text), S_OK);
  EXPECT_EQ(doc.LoadText("<r>" + text.substr(text.find("<a")) + "</r>"), E_FAIL);  // one level more
}

TEST(XmlLimits, AnErrorStopsTrustingTheReading) {
  // After a malformed tag every possible element counts, wherever it is.
  EXPECT_TRUE(XmlNestingExceeds("<a x=\"1'><!-- -->" + std::string(300, ' ') + "<b/>" + Nested(3), 3));
  EXPECT_FALSE(XmlNestingExceeds("<a x=\"1\"><b/>" + Nested(2) + "</a>", 3));
}

}  // namespace

namespace {

// Inside an element the parser reads a lead byte together with the bytes after
// it, and a numeric reference up to the next ';', so the markup they swallow
// is text to it and what follows is parsed.
const Bypass kSwallowed[] = {
    {"four-byte lead before a comment", "\xF0<!--"},
    {"three-byte lead before a comment", "\xE0<!--"},
    {"two-byte lead before a comment", "\xC2<!--"},
    {"last four-byte lead before a comment", "\xF4<!--"},
    {"lead before a CDATA section", "\xF0<![CDATA["},
    {"lead swallows the closing double quote", "<e text=\"x\xF0\"><!-- \">"},
    {"lead swallows the closing single quote", "<e text='x\xF4'><!-- '>"},
    {"hexadecimal reference over a comment", "&#x<!--x1;"},
    {"decimal reference over a comment", "&#<!--#1;"},
    {"reference swallows the closing quote", "<e a=\"&#x\"><!--x2;\">"},
};

TEST(XmlLimits, MarkupSwallowedByACharacterIsNotTrusted) {
  for (const auto& b : kSwallowed) {
    EXPECT_TRUE(XmlNestingExceeds("<KivUI><WindowFramePanel>" + b.prefix + Open(100000))) << b.name;
  }
}

TEST(XmlLimits, ACharacterReachingPastTheEndIsRefused) {
  const std::string_view cases[] = {"<r>x\xF0", "<r>\xC2", "<r a='\xE0x", "<r>\xF0\0<a><a><a>"sv};
  for (const auto text : cases) EXPECT_TRUE(XmlNestingExceeds(text, 100)) << text;
  EXPECT_FALSE(XmlNestingExceeds("<r>x\xF0yzw", 100));  // ends exactly at the end
}

// The parser itself is the oracle: for generated documents built from the
// pieces it reads differently from a byte-wise reading, the scan's depth must
// bound the levels the parser descended into (elements with content) and stay
// within the depth of the tree it built when the parse succeeds with a root;
// its empty elements must bound those of the tree.
size_t ParsedDepth(const TiXmlNode& root, bool bOnlyWithContent) {
  size_t deepest = 0;
  std::vector<std::pair<const TiXmlNode*, size_t>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const TiXmlElement* child = node->FirstChildElement(); child; child = child->NextSiblingElement())
      pending.emplace_back(child, depth + (bOnlyWithContent && !child->FirstChild() ? 0 : 1));
  }
  return deepest;
}

// The elements without attributes or children in the tree.
size_t ParsedEmptyElements(const TiXmlNode& root) {
  size_t count = 0;
  std::vector<const TiXmlNode*> pending{&root};
  while (!pending.empty()) {
    const TiXmlNode* node = pending.back();
    pending.pop_back();
    const TiXmlElement* element = node->ToElement();
    count += element && !element->FirstAttribute() && !element->FirstChild();
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) pending.push_back(child);
  }
  return count;
}

std::string GeneratedDocument(std::mt19937& rng) {
  static const char* const kHeads[] = {"<r>", "<r t=\"", "<r t='", "<r><e t=\"x", "<?xml version=\"", "<r>t"};
  static const char* const kPieces[] = {"\xC2", "\xDF",      "\xE0", "\xEF", "\xF0", "\xF4", "\xF5", "\x80",
                                        "<!--", "<![CDATA[", "\"",   "'",    "\">",  "'>",   "-->",  "]]>",
                                        "<",    ">",         "/>",   "&#x",  "&#",   "x1;",  "#1;",  ";",
                                        "x",    " ",         "<b>",  "</b>", "?>",   "<c/>", "&amp;"};
  auto pick = [&rng](const auto& table) { return table[rng() % std::size(table)]; };
  std::string text = pick(kHeads);
  for (size_t n = 1 + rng() % 5; n > 0; --n) text += pick(kPieces);
  const size_t levels = 300;
  for (size_t i = 0; i < levels; ++i) text += rng() % 4 == 0 ? "<a b='1'>" : "<a>";
  if (rng() % 2 == 0) {
    for (size_t i = 0; i < levels; ++i) text += "</a>";
    text += "</e></r>";
  }
  return text;
}

TEST(XmlLimits, ScanBoundsTheTreeTheParserBuilds) {
  std::mt19937 rng(36);
  for (int round = 0; round < 400; ++round) {
    const std::string text = GeneratedDocument(rng);
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const size_t descended = ParsedDepth(doc, true), built = ParsedDepth(doc, false);
    SCOPED_TRACE(testing::Message() << descended << " levels in " << text.substr(0, 40));
    if (descended > 0) {
      EXPECT_TRUE(XmlNestingExceeds(text, descended - 1));
    }
    if (!doc.Error() && doc.RootElement()) {  // a declaration cut short ends the parse without an error
      EXPECT_FALSE(XmlNestingExceeds(text, built));
    }
    kiv::platform::SXmlCounts counts;
    kiv::platform::XmlLimitExceeded(text, {SIZE_MAX, SIZE_MAX, SIZE_MAX}, &counts);
    EXPECT_GE(counts.nEmptyElements, ParsedEmptyElements(doc));
  }
}

}  // namespace
