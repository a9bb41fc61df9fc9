#pragma once
// The parser below the reader descends recursively into nested elements, so a
// hostile file with deeply nested elements could exhaust the stack. Every
// caller that hands text to it checks the nesting depth first.

#include <cstddef>
#include <string_view>

namespace kiv::platform {

// Enough for any real definition or settings file, far below what the stack holds.
constexpr size_t kMaxXmlNestingDepth = 256;

// True when the elements of the text nest deeper than nMaxDepth (a
// self-closing element adds no level). The text is read with the parser's own
// rules for where comments, CDATA sections, declarations, processing
// instructions, other "<!" nodes and quoted values end; past a point where
// the parser stops with an error, every '<' that could open an element counts.
bool XmlNestingExceeds(std::string_view text, size_t nMaxDepth = kMaxXmlNestingDepth);

}  // namespace kiv::platform
