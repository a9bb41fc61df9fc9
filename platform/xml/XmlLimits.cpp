#include "platform/xml/XmlLimits.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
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
// ends, where quotes count and where they do not, and how far each character
// of text and quoted values reaches. Each step returns false where the parser
// would stop with an error; the rest is then bounded without trusting the
// walk (see Exceeds).
class CXmlLimitScan {
 public:
  // The parser stops at the first NUL, and so does the scan.
  CXmlLimitScan(std::string_view text, const SXmlLimits& limits)
      : m_text(text.substr(0, text.find('\0'))),
        m_nMaxDepth(limits.nMaxDepth),
        m_nMaxAttributes(limits.nMaxAttributes),
        m_nMaxNodes(limits.nMaxNodes) {}

  EXmlExcess Exceeds() {
    if (Walk()) {
      if (m_bTooDeep) return EXmlExcess::Depth;
      if (m_bTooManyAttributes) return EXmlExcess::Attributes;
      m_nEmptyElements += m_bInnermostEmpty;  // the parser builds an element the text leaves open
      return m_bTooManyNodes ? EXmlExcess::Nodes : EXmlExcess::None;
    }
    if (m_bOverrun || m_open.size() + ElementStartsFrom(m_nodeStart) > m_nMaxDepth) return EXmlExcess::Depth;
    if (AttributesFrom(m_nodeStart) > m_nMaxAttributes) return EXmlExcess::Attributes;
    if (m_bTooManyNodes) return EXmlExcess::Nodes;
    // Unread, the rest may still hold a node at each '<' and '=', and a text before each '<'.
    const size_t nRest = 2 * MarkupFrom(m_nodeStart, '<') + MarkupFrom(m_nodeStart, '=');
    if (nRest > m_nMaxNodes - m_nNodes) return EXmlExcess::Nodes;
    m_nNodes += nRest;
    const size_t nElementsInRest = ElementStartsFrom(m_nodeStart);
    m_nElements += nElementsInRest;
    m_nEmptyElements += nElementsInRest + m_bInnermostEmpty;
    return EXmlExcess::None;
  }
  SXmlCounts Counts() const { return {m_nNodes, m_nElements, m_nEmptyElements}; }

 private:
  bool AtEnd() const { return m_pos >= m_text.size(); }
  char At() const { return m_text[m_pos]; }
  bool StartsWith(std::string_view s) const { return m_text.substr(m_pos).starts_with(s); }
  bool StartsWithNoCase(std::string_view s) const;
  void SkipSpace();
  bool SkipPast(std::string_view terminator);
  std::string_view ReadName();
  size_t CharEnd(size_t pos) const;
  size_t ReferenceEnd(size_t pos) const;
  bool StepChar();

  bool Walk();
  bool Content();
  bool Node();
  bool StartTag();
  bool EndTag();
  bool Attribute();
  bool QuotedValue(char quote);
  bool Declaration();
  size_t ElementStartsFrom(size_t from) const;
  size_t AttributesFrom(size_t from) const;
  size_t MarkupFrom(size_t from, char c) const;
  // One more node; false past the limit, which ends the walk.
  bool CountNode();

  std::string_view m_text;
  size_t m_nMaxDepth;
  size_t m_nMaxAttributes;
  size_t m_nMaxNodes;
  size_t m_nNodes = 0;
  size_t m_nElements = 0;
  size_t m_nEmptyElements = 0;
  // The innermost open element has neither attributes nor content so far.
  bool m_bInnermostEmpty = false;
  size_t m_pos = 0;
  size_t m_nodeStart = 0;
  std::vector<std::string_view> m_open;  // names of the open elements, for their end tags
  bool m_bTooDeep = false;
  bool m_bTooManyAttributes = false;
  bool m_bTooManyNodes = false;
  bool m_bOverrun = false;  // the parser would read past the end of the text
};

bool CXmlLimitScan::StartsWithNoCase(std::string_view s) const {
  if (m_text.size() - m_pos < s.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(m_text[m_pos + i])) != s[i]) return false;
  }
  return true;
}

// The parser also skips the byte-order mark and U+FFFE / U+FFFF as white space.
void CXmlLimitScan::SkipSpace() {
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

bool CXmlLimitScan::SkipPast(std::string_view terminator) {
  const size_t at = m_text.find(terminator, m_pos);
  m_pos = at == std::string_view::npos ? m_text.size() : at + terminator.size();
  return at != std::string_view::npos;
}

std::string_view CXmlLimitScan::ReadName() {
  const size_t start = m_pos;
  if (!AtEnd() && IsNameStart(At())) {
    while (!AtEnd() && IsNameChar(At())) ++m_pos;
  }
  return m_text.substr(start, m_pos - start);
}

// In UTF-8 a lead byte takes as many bytes as the parser's own table gives,
// whatever they are: "\xF0<!-" is one character to it, not the start of a
// comment. A length of zero is an error to the parser.
size_t CXmlLimitScan::CharEnd(size_t pos) const {
  if (m_text[pos] == '&') return ReferenceEnd(pos);
  const int length = TiXmlBase::utf8ByteTable[static_cast<unsigned char>(m_text[pos])];
  return length > 0 ? pos + static_cast<size_t>(length) : std::string_view::npos;
}

// A numeric reference runs to the first ';', however far, and the parser only
// checks the digits between that ';' and the last 'x' (or '#') before it, so
// "&#x<a>x1;" is one character. Named references hold no markup, so they can
// be read byte by byte. npos where the parser stops with an error.
size_t CXmlLimitScan::ReferenceEnd(size_t pos) const {
  constexpr size_t npos = std::string_view::npos;
  if (pos + 2 >= m_text.size() || m_text[pos + 1] != '#') return pos + 1;
  const bool bHex = m_text[pos + 2] == 'x';
  const size_t from = pos + (bHex ? 3 : 2);
  if (from >= m_text.size()) return npos;
  const size_t semicolon = m_text.find(';', from);
  if (semicolon == npos) return npos;
  for (size_t q = semicolon - 1; m_text[q] != (bHex ? 'x' : '#'); --q) {
    const auto c = static_cast<unsigned char>(m_text[q]);
    if (bHex ? std::isxdigit(c) == 0 : std::isdigit(c) == 0) return npos;
  }
  return semicolon + 1;
}

// One character of text or of a quoted value, as the parser steps over it.
bool CXmlLimitScan::StepChar() {
  const size_t end = CharEnd(m_pos);
  if (end == std::string_view::npos) return false;
  if (end > m_text.size()) {  // it would step over the terminator and read on
    m_bOverrun = true;
    return false;
  }
  m_pos = end;
  return true;
}

bool CXmlLimitScan::Walk() {
  for (;;) {
    SkipSpace();
    if (AtEnd() || m_bTooDeep || m_bTooManyAttributes || m_bTooManyNodes) return true;
    if (m_open.empty()) {
      if (At() != '<') return true;  // the parser stops at text outside the root
      if (!Node()) return false;
    } else if (!Content()) {
      return false;
    }
  }
}

bool CXmlLimitScan::CountNode() {
  m_bInnermostEmpty = false;  // a node inside it, or one of its attributes
  m_bTooManyNodes = ++m_nNodes > m_nMaxNodes;
  return !m_bTooManyNodes;
}

bool CXmlLimitScan::Content() {
  if (At() != '<') {  // text runs to the first '<' that a character starts at
    if (!CountNode()) return true;
    while (!AtEnd() && At() != '<') {
      if (!StepChar()) return false;
    }
    return true;
  }
  return StartsWith("</") ? EndTag() : Node();
}

bool CXmlLimitScan::Node() {
  m_nodeStart = m_pos;
  if (!CountNode()) return true;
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

bool CXmlLimitScan::StartTag() {
  ++m_nElements;
  ++m_pos;
  m_open.push_back(ReadName());
  for (size_t nAttributes = 0;; ++nAttributes) {
    if (nAttributes > m_nMaxAttributes) {  // ends the walk like the depth does
      m_bTooManyAttributes = true;
      return true;
    }
    SkipSpace();
    if (AtEnd()) {
      m_bInnermostEmpty = nAttributes == 0;
      return true;
    }
    if (At() == '/') {
      ++m_pos;
      if (AtEnd() || At() != '>') return false;
      ++m_pos;
      m_open.pop_back();
      m_nEmptyElements += nAttributes == 0;
      return true;
    }
    if (At() == '>') {
      ++m_pos;
      m_bTooDeep = m_open.size() > m_nMaxDepth;
      m_bInnermostEmpty = nAttributes == 0;
      return true;
    }
    if (!Attribute()) return false;
    if (m_bTooManyNodes) return true;
  }
}

bool CXmlLimitScan::EndTag() {
  m_nodeStart = m_pos;
  m_pos += 2;
  if (!StartsWith(m_open.back())) return false;
  m_pos += m_open.back().size();
  SkipSpace();
  if (AtEnd() || At() != '>') return false;
  ++m_pos;
  m_open.pop_back();
  m_nEmptyElements += m_bInnermostEmpty;
  m_bInnermostEmpty = false;  // the element now closed is its parent's content
  return true;
}

// name = value, the value in single or double quotes or, unquoted, up to white
// space, '/' or '>'.
bool CXmlLimitScan::Attribute() {
  SkipSpace();
  if (ReadName().empty()) return false;
  if (!CountNode()) return true;  // ends the walk, in StartTag
  SkipSpace();
  if (AtEnd() || At() != '=') return false;
  ++m_pos;
  SkipSpace();
  if (AtEnd()) return false;
  const char quote = At();
  if (quote == '"' || quote == '\'') return QuotedValue(quote);
  for (; !AtEnd() && !IsSpace(At()) && At() != '/' && At() != '>'; ++m_pos) {
    if (At() == '"' || At() == '\'') return false;
  }
  return true;
}

// The closing quote counts only where a character starts.
bool CXmlLimitScan::QuotedValue(char quote) {
  ++m_pos;
  while (!AtEnd() && At() != quote) {
    if (!StepChar()) return false;
  }
  if (AtEnd()) return false;
  ++m_pos;
  return true;
}

// "<?xml" ends at the first '>' outside the quoted values of its version,
// encoding and standalone attributes; any other word is read up to white
// space or '>'.
bool CXmlLimitScan::Declaration() {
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
size_t CXmlLimitScan::ElementStartsFrom(size_t from) const {
  size_t count = 0;
  for (size_t i = m_text.find('<', from); i != std::string_view::npos; i = m_text.find('<', i + 1)) {
    if (i + 1 < m_text.size() && IsNameStart(m_text[i + 1])) ++count;
  }
  return count;
}

// The parser reads no attribute without its '='.
size_t CXmlLimitScan::AttributesFrom(size_t from) const {
  return static_cast<size_t>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(from), m_text.end(), '='));
}

size_t CXmlLimitScan::MarkupFrom(size_t from, char c) const {
  return static_cast<size_t>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(from), m_text.end(), c));
}

}  // namespace

bool XmlNestingExceeds(std::string_view text, size_t nMaxDepth) {
  return CXmlLimitScan(text, {nMaxDepth, SIZE_MAX, SIZE_MAX}).Exceeds() == EXmlExcess::Depth;
}

EXmlExcess XmlLimitExceeded(std::string_view text, const SXmlLimits& limits, SXmlCounts* pCounts) {
  CXmlLimitScan scan(text, limits);
  const EXmlExcess excess = scan.Exceeds();
  if (pCounts) *pCounts = scan.Counts();
  return excess;
}

}  // namespace kiv::platform
