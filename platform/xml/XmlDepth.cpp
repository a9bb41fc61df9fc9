#include "platform/xml/XmlDepth.h"

namespace kiv::platform {
namespace {

// Position after the terminator, or npos when it is missing.
size_t SkipPast(std::string_view text, size_t from, std::string_view terminator) {
  const size_t at = text.find(terminator, from);
  return at == std::string_view::npos ? at : at + terminator.size();
}

// Position after the '>' that ends the tag starting at from, honouring quotes;
// *pSelfClosing tells whether the tag ended with "/>".
size_t SkipTag(std::string_view text, size_t from, bool* pSelfClosing) {
  char quote = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      *pSelfClosing = i > from && text[i - 1] == '/';
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool XmlNestingExceeds(std::string_view text, size_t nMaxDepth) {
  size_t depth = 0;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("<!--")) {
      i = SkipPast(text, i + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i = SkipPast(text, i + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      i = SkipPast(text, i + 2, "?>");
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      i = SkipPast(text, i + 2, ">");
    } else {
      bool selfClosing = false;
      i = SkipTag(text, i + 1, &selfClosing);
      if (!rest.starts_with("<!") && !selfClosing && ++depth > nMaxDepth) return true;
    }
    if (i == std::string_view::npos) break;
  }
  return false;
}

}  // namespace kiv::platform
