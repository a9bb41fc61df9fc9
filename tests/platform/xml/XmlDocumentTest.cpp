/*
 * Checks which texts and files CXmlDocument accepts, the tree it builds from them, and the HRESULT
 * it gives for the rest. A load that succeeds makes the root available through DocumentElement,
 * and from there the child elements and the decoded attribute values are read. The failed loads
 * whose tree is looked at leave DocumentElement null, even when an earlier load had succeeded.
 */
#include <gtest/gtest.h>

#include "platform/Xml.h"
#include "tests/platform/support/TempDir.h"

namespace {
using kiv::platform::CXmlDocument;
using kiv::platform::CXmlElement;

TEST(XmlDocument, ReadsElementsAndAttributesInDocumentOrder) {
  CXmlDocument doc;
  ASSERT_EQ(doc.LoadText("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                         "<!-- settings -->\n"
                         "<Root a=\"1\" b='x &amp; &lt;y&gt; &#x3042;'>text"
                         "<FILTER subject=\"A\"/><!-- c --><Other/><FILTER subject=\"B\">t</FILTER>"
                         "<![CDATA[<FILTER/>]]></Root>"),
            S_OK);
  const CXmlElement* root = doc.DocumentElement();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Root");
  ASSERT_NE(root->FindAttribute("b"), nullptr);
  // References come out decoded and as UTF-8: &#x3042; becomes the three bytes E3 81 82.
  EXPECT_EQ(*root->FindAttribute("b"), "x & <y> \xE3\x81\x82");
  EXPECT_EQ(*root->FindAttribute("a"), "1");
  EXPECT_EQ(root->FindAttribute("A"), nullptr);  // names are case-sensitive
  // Two FILTER elements and Other. The text, the comment and the CDATA section are no children,
  // although the CDATA holds something that looks like a FILTER tag.
  ASSERT_EQ(root->Children().size(), 3u);
  EXPECT_EQ(root->Children()[1].Name(), "Other");
  auto filters = root->ChildrenNamed("FILTER");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(*filters[0]->FindAttribute("subject"), "A");
  EXPECT_EQ(*filters[1]->FindAttribute("subject"), "B");
  EXPECT_TRUE(root->ChildrenNamed("filter").empty());
}

TEST(XmlDocument, LiteralAmpersandsInCommentsCdataAndInstructions) {
  CXmlDocument doc;
  // An ampersand starts a reference only in attribute values and text, so the bare ones here are
  // allowed. In the attribute, &#65; is decimal for A and &#x42; hexadecimal for B.
  ASSERT_EQ(doc.LoadText("<?pi a&b?><r v=\"&#65;&#x42;&apos;&quot;\"><!-- & --><![CDATA[ & ]]><?pi & ?><c/></r>"),
            S_OK);
  EXPECT_EQ(*doc.DocumentElement()->FindAttribute("v"), "AB'\"");
  EXPECT_EQ(doc.DocumentElement()->Children().size(), 1u);
}

TEST(XmlDocument, RefusesWhatIsNotSafeWellFormedUtf8) {
  struct Case {
    const char* name;
    // A std::string, not a pointer, because two cases hold NUL bytes. Those give their length, 12
    // and 10, as the text would otherwise end at the first NUL.
    std::string text;
    // Nearly always E_FAIL; a byte sequence that is not UTF-8, such as a lone E9, gives the
    // translation error instead. The UTF-16 text is not UTF-8 either, yet is expected to give
    // E_FAIL.
    HRESULT hr;
  } cases[] = {
      {"empty", "", E_FAIL},
      {"only blanks", " \r\n", E_FAIL},
      {"only a declaration", "<?xml version=\"1.0\"?>", E_FAIL},
      {"unclosed root", "<r>", E_FAIL},
      {"mismatched tags", "<r></s>", E_FAIL},
      {"two roots", "<r/><s/>", E_FAIL},
      {"duplicate attribute", "<r a=\"1\" a=\"2\"/>", E_FAIL},
      {"doctype", "<!DOCTYPE r><r/>", E_FAIL},
      {"internal subset", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", E_FAIL},
      {"entity declaration inside", "<r><!ENTITY e \"x\"></r>", E_FAIL},
      {"other encoding declared", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r/>", E_FAIL},
      {"embedded NUL", std::string("<r a=\"x\0y\"/>", 12), E_FAIL},
      {"NUL by reference", "<r a=\"&#0;\"/>", E_FAIL},
      {"surrogate by reference", "<r a=\"&#xD800;\"/>", E_FAIL},
      {"control character by reference", "<r a=\"&#1;\"/>", E_FAIL},
      {"reference out of range", "<r a=\"&#x110000;\"/>", E_FAIL},
      {"undeclared entity", "<r a=\"&foo;\"/>", E_FAIL},
      {"undeclared entity in text", "<r>&nbsp;</r>", E_FAIL},
      {"bare ampersand", "<r a=\"x & y\"/>", E_FAIL},
      {"entity after an instruction that ends at '>'", "<?pi><r a=\"&foo;\"/>", E_FAIL},
      {"Latin-1 byte", "<r a=\"\xE9\"/>", HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION)},
      {"UTF-16 with BOM", std::string("\xFF\xFE<\0r\0/\0>\0", 10), E_FAIL},
  };
  for (const auto& c : cases) {
    // A new document for each case, so that no result depends on the load before it.
    CXmlDocument doc;
    EXPECT_EQ(doc.LoadText(c.text), c.hr) << c.name;
    EXPECT_EQ(doc.DocumentElement(), nullptr) << c.name;
  }
}

TEST(XmlDocument, FailedLoadDropsThePreviousTree) {
  CXmlDocument doc;
  ASSERT_EQ(doc.LoadText("<r/>"), S_OK);
  EXPECT_EQ(doc.LoadText("<r>"), E_FAIL);
  EXPECT_EQ(doc.DocumentElement(), nullptr);
}

TEST(XmlDocument, LoadsFromAFile) {
  const kiv::test::CTempDir dir;
  dir.Write("s.xml", "<LOG><FACTORY class=\"x\"/></LOG>");

  CXmlDocument doc;
  EXPECT_EQ(doc.Load(dir.Wide("s.xml").c_str()), S_OK);
  ASSERT_NE(doc.DocumentElement(), nullptr);
  EXPECT_EQ(*doc.DocumentElement()->Children()[0].FindAttribute("class"), "x");
  // The document still holds the tree of s.xml here, so the null root checked next shows that a
  // file that cannot be opened drops it too.
  EXPECT_EQ(doc.Load(dir.Wide("missing.xml").c_str()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(doc.DocumentElement(), nullptr);
  // Only failure is required for a folder, not a particular code.
  EXPECT_TRUE(FAILED(doc.Load(kiv::test::Wide(dir.Path()).c_str())));  // a folder
  EXPECT_EQ(doc.Load(nullptr), E_POINTER);
}

}  // namespace
