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
  EXPECT_EQ(doc.DocumentElement(), nullptr);
}

}  // namespace
