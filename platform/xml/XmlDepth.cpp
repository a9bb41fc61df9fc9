#include "platform/xml/XmlDepth.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kiv::platform {
namespace {

// The parser's own character classes, from the same C library calls, so that
// the scan splits the text exactly where the parser does.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 127 || std::isalpha(u) != 0 || c == '_';
}
bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 127 || std::isalnum(u) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
}

// Walks the text node by node with the parser's rules: where each kind of node
// ends, where quotes count and where they do not. Each step returns false
// where the parser would stop with an error; the rest is then bounded without
// trusting the walk (see Exceeds).
class CNestingScan {
 public:
  CNestingScan(std::string_view text, size_t nMaxDepth) : m_text(text), m_nMax(nMaxDepth) {}

  bool Exceeds() {
    if (!Walk()) return m_open.size() + ElementStartsFrom(m_nodeStart) > m_nMax;
    return m_bExceeded;
  }

 private:
  bool AtEnd() const { return m_pos >= m_text.size(); }
  char At() const { return m_text[m_pos]; }
  bool StartsWith(std::string_view s) const { return m_text.substr(m_pos).starts_with(s); }
  bool StartsWithNoCase(std::string_view s) const;
  void SkipSpace();
  bool SkipPast(std::string_view terminator);
  std::string_view ReadName();

  bool Walk();
  bool Content();
  bool Node();
  bool StartTag();
  bool EndTag();
  bool Attribute();
  bool Declaration();
  size_t ElementStartsFrom(size_t from) const;

  std::string_view m_text;
  size_t m_nMax;
  size_t m_pos = 0;
  size_t m_nodeStart = 0;
  std::vector<std::string_view> m_open;  // names of the open elements, for their end tags
  bool m_bExceeded = false;
};

bool CNestingScan::StartsWithNoCase(std::string_view s) const {
  if (m_text.size() - m_pos < s.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(m_text[m_pos + i])) != s[i]) return false;
  }
  return true;
}

// The parser also skips the byte-order mark and U+FFFE / U+FFFF as white space.
void CNestingScan::SkipSpace() {
  while (!AtEnd()) {
    if (StartsWith("\xEF\xBB\xBF") || StartsWith("\xEF\xBF\xBE") || StartsWith("\xEF\xBF\xBF")) {
      m_pos += 3;
    } else if (IsSpace(At())) {
      ++m_pos;
    } else {
      break;
    }
  }
}

bool CNestingScan::SkipPast(std::string_view terminator) {
  const size_t at = m_text.find(terminator, m_pos);
  m_pos = at == std::string_view::npos ? m_text.size() : at + terminator.size();
  return at != std::string_view::npos;
}

std::string_view CNestingScan::ReadName() {
  const size_t start = m_pos;
  if (!AtEnd() && IsNameStart(At())) {
    while (!AtEnd() && IsNameChar(At())) ++m_pos;
  }
  return m_text.substr(start, m_pos - start);
}

bool CNestingScan::Walk() {
  for (;;) {
    SkipSpace();
    if (AtEnd() || m_bExceeded) return true;
    if (m_open.empty()) {
      if (At() != '<') return true;  // the parser stops at text outside the root
      if (!Node()) return false;
    } else if (!Content()) {
      return false;
    }
  }
}

bool CNestingScan::Content() {
  if (At() != '<') {  // text runs to the next '<'; entities cannot reach past one
    m_pos = std::min(m_text.find('<', m_pos), m_text.size());
    return true;
  }
  return StartsWith("</") ? EndTag() : Node();
}

bool CNestingScan::Node() {
  m_nodeStart = m_pos;
  if (StartsWithNoCase("<?xml")) return Declaration();
  if (StartsWith("<!--")) {
    m_pos += 4;
    SkipPast("-->");  // an open comment or CDATA section runs to the end of the text
    return true;
  }
  if (StartsWith("<![CDATA[")) {
    m_pos += 9;
    SkipPast("]]>");
    return true;
  }
  if (!StartsWith("<!") && m_pos + 1 < m_text.size() && IsNameStart(m_text[m_pos + 1])) return StartTag();
  // Anything else (<!DOCTYPE, <?pi, "< b", "<1") ends at the first '>', quotes or not.
  SkipPast(">");
  return true;
}

bool CNestingScan::StartTag() {
  ++m_pos;
  m_open.push_back(ReadName());
  for (;;) {
    SkipSpace();
    if (AtEnd()) return true;
    if (At() == '/') {
      ++m_pos;
      if (AtEnd() || At() != '>') return false;
      ++m_pos;
      m_open.pop_back();
      return true;
    }
    if (At() == '>') {
      ++m_pos;
      m_bExceeded = m_open.size() > m_nMax;
      return true;
    }
    if (!Attribute()) return false;
  }
}

bool CNestingScan::EndTag() {
  m_nodeStart = m_pos;
  m_pos += 2;
  if (!StartsWith(m_open.back())) return false;
  m_pos += m_open.back().size();
  SkipSpace();
  if (AtEnd() || At() != '>') return false;
  ++m_pos;
  m_open.pop_back();
  return true;
}

// name = value, the value in single or double quotes or, unquoted, up to white
// space, '/' or '>'.
bool CNestingScan::Attribute() {
  SkipSpace();
  if (ReadName().empty()) return false;
  SkipSpace();
  if (AtEnd() || At() != '=') return false;
  ++m_pos;
  SkipSpace();
  if (AtEnd()) return false;
  const char quote = At();
  if (quote == '"' || quote == '\'') {
    ++m_pos;
    return SkipPast(std::string_view(&quote, 1));
  }
  for (; !AtEnd() && !IsSpace(At()) && At() != '/' && At() != '>'; ++m_pos) {
    if (At() == '"' || At() == '\'') return false;
  }
  return true;
}

// "<?xml" ends at the first '>' outside the quoted values of its version,
// encoding and standalone attributes; any other word is read up to white
// space or '>'.
bool CNestingScan::Declaration() {
  m_pos += 5;
  while (!AtEnd()) {
    if (At() == '>') {
      ++m_pos;
      return true;
    }
    SkipSpace();
    if (StartsWithNoCase("version") || StartsWithNoCase("encoding") || StartsWithNoCase("standalone")) {
      if (!Attribute()) return false;
    } else {
      while (!AtEnd() && At() != '>' && !IsSpace(At())) ++m_pos;
    }
  }
  return true;
}

// Past a point where the parser stops with an error the walk may have read
// the text differently from it; every '<' that could open an element then
// counts as one more level.
size_t CNestingScan::ElementStartsFrom(size_t from) const {
  size_t count = 0;
  for (size_t i = m_text.find('<', from); i != std::string_view::npos; i = m_text.find('<', i + 1)) {
    if (i + 1 < m_text.size() && IsNameStart(m_text[i + 1])) ++count;
  }
  return count;
}

}  // namespace

bool XmlNestingExceeds(std::string_view text, size_t nMaxDepth) { return CNestingScan(text, nMaxDepth).Exceeds(); }

}  // namespace kiv::platform
