#include "platform/xml/XmlReferences.h"

#include <cstdint>

namespace kiv::platform::xml_detail {
namespace {

bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsCharacterReference(std::string_view body) {  // body: after "&#", before ';'
  const bool hex = !body.empty() && body[0] == 'x';
  if (hex) body.remove_prefix(1);
  if (body.empty() || body.size() > 8) return false;
  uint32_t value = 0;
  for (char c : body) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  return IsXmlChar(value);
}

bool IsWellFormedReference(std::string_view rest) {  // rest starts after '&'
  const size_t semicolon = rest.find(';');
  if (semicolon == std::string_view::npos) return false;
  const std::string_view body = rest.substr(0, semicolon);
  if (!body.empty() && body[0] == '#') return IsCharacterReference(body.substr(1));
  return body == "amp" || body == "lt" || body == "gt" || body == "quot" || body == "apos";
}

// Where a section that may hold a literal '&' ends, or npos when pos does not open one.
size_t SkipLiteralSection(std::string_view text, size_t pos) {
  struct Section {
    std::string_view open, close;
  };
  // The parser ends "<?" at the first '>', even before "?>" or inside quotes.
  static constexpr Section kSections[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", ">"}};
  for (const auto& s : kSections) {
    if (text.substr(pos, s.open.size()) == s.open) {
      const size_t end = text.find(s.close, pos + s.open.size());
      return end == std::string_view::npos ? text.size() : end + s.close.size();
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool HasOnlyWellFormedReferences(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<') {
      const size_t end = SkipLiteralSection(text, pos);
      pos = end == std::string_view::npos ? pos + 1 : end;
    } else if (text[pos] == '&') {
      if (!IsWellFormedReference(text.substr(pos + 1))) return false;
      ++pos;
    } else {
      ++pos;
    }
  }
  return true;
}

}  // namespace kiv::platform::xml_detail
