#pragma once
// The limits a text must keep before it is handed to the parser: its nesting
// depth (the parser descends recursively into nested elements, so a hostile
// file could exhaust the stack), the attributes of one element and the nodes
// of the whole text. Every caller that hands text to the parser checks them
// first.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kiv::platform {

// Enough for any real definition or settings file, far below what the stack holds.
constexpr size_t kMaxXmlNestingDepth = 256;

// True when the elements of the text nest deeper than nMaxDepth (a
// self-closing element adds no level). The text is read as the parser reads
// it in UTF-8 mode: its rules for where comments, CDATA sections,
// declarations, processing instructions, other "<!" nodes and quoted values
// end, and its steps over the characters of text and quoted values (a lead
// byte swallows the bytes after it whatever they are, a numeric reference
// runs to the next ';'). Past a point where the parser stops with an error,
// every '<' that could open an element counts. A text whose last character
// would reach past its end is refused too, since the parser would read on
// beyond it.
bool XmlNestingExceeds(std::string_view text, size_t nMaxDepth = kMaxXmlNestingDepth);

// The parser compares each attribute of an element with all before it, so an
// element of tens of thousands of attributes takes seconds to minutes. No
// real element comes near this many.
constexpr size_t kMaxXmlAttributes = 256;

// The parser builds a hundred bytes and more of tree for every node and
// attribute, so a 64 MiB text of four-byte elements would take gigabytes.
// The default, far above any settings file; the definition loader sizes its
// own from its panel budget.
constexpr size_t kMaxXmlNodes = size_t{1} << 20;

struct SXmlLimits {
  size_t nMaxDepth = kMaxXmlNestingDepth;
  size_t nMaxAttributes = kMaxXmlAttributes;  // on one element
  size_t nMaxNodes = kMaxXmlNodes;            // elements, attributes, texts and the rest, in the whole text
};
enum class EXmlExcess { None, Depth, Attributes, Nodes };

// What the parser would build of the text. Elements are the costliest nodes
// (a bare one is about twice an attribute's tree), and an empty one, without
// attributes or content, holds nothing, so a caller may bound them apart.
struct SXmlCounts {
  size_t nNodes = 0;
  size_t nElements = 0;       // among the nodes
  size_t nEmptyElements = 0;  // among the elements
};

// The first limit the text passes, read as XmlNestingExceeds reads it. Past a
// point where the parser stops with an error, every '=' from the start of the
// node there counts as an attribute of one element, every '<' and '=' as
// nodes (two for a '<', with the text before it) and every '<' that could
// open an element as an element, and an empty one. *pCounts, when given,
// receives what was counted (up to the node limit, when it is passed).
EXmlExcess XmlLimitExceeded(std::string_view text, const SXmlLimits& limits = {}, SXmlCounts* pCounts = nullptr);

}  // namespace kiv::platform
