#pragma once
// The parser below the reader descends recursively into nested elements, so a
// hostile file with deeply nested elements could exhaust the stack. Every
// caller that hands text to it checks the nesting depth first.

#include <cstddef>
#include <string_view>

namespace kiv::platform {

// Enough for any real definition or settings file, far below what the stack holds.
constexpr size_t kMaxXmlNestingDepth = 256;

// True when the elements of the text nest deeper than nMaxDepth. Comments,
// CDATA sections, declarations, processing instructions and quoted attribute
// values are skipped; malformed text is measured as well as it can be and left
// for the parser to refuse.
bool XmlNestingExceeds(std::string_view text, size_t nMaxDepth = kMaxXmlNestingDepth);

}  // namespace kiv::platform
