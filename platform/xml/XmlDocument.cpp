#include "platform/xml/XmlDocument.h"

#include <tinyxml.h>

#include <string>

#include "platform/base/Utf.h"
#include "platform/xml/XmlLimits.h"
#include "platform/xml/XmlReferences.h"

namespace kiv::platform {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Decoded names and values must still be text: a character reference can
// produce a NUL or an encoded surrogate, which no caller could handle.
bool IsCleanText(const std::string& s) { return s.find('\0') == std::string::npos && Utf8ToUtf16Strict(s).has_value(); }

bool IsUtf8EncodingName(const char* psz) {
  std::string name(psz ? psz : "");
  for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return name.empty() || name == "utf-8" || name == "utf8";
}

// The parser keeps both processing instructions and declarations such as
// <!DOCTYPE or <!ENTITY as "unknown" nodes; only the first are harmless.
bool IsProcessingInstruction(const TiXmlNode& node) {
  return node.Type() == TiXmlNode::TINYXML_UNKNOWN && node.ValueStr().starts_with('?');
}

bool CopyElement(const TiXmlElement& source, CXmlElement& target) {
  for (const TiXmlAttribute* a = source.FirstAttribute(); a; a = a->Next()) {
    std::string name = a->Name(), value = a->Value();
    if (!IsCleanText(name) || !IsCleanText(value)) return false;
    target.AddAttribute(std::move(name), std::move(value));
  }
  for (const TiXmlNode* node = source.FirstChild(); node; node = node->NextSibling()) {
    if (node->Type() == TiXmlNode::TINYXML_UNKNOWN && !IsProcessingInstruction(*node)) return false;
    const TiXmlElement* child = node->ToElement();
    if (!child) continue;
    std::string name = child->Value();
    if (!IsCleanText(name)) return false;
    if (!CopyElement(*child, target.AddChild(std::move(name)))) return false;
  }
  return true;
}

}  // namespace

HRESULT CXmlDocument::LoadText(std::string_view text) {
  m_Root.reset();
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  if (text.find('\0') != std::string_view::npos) return E_FAIL;
  if (!Utf8ToUtf16Strict(text)) return HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
  if (!xml_detail::HasOnlyWellFormedReferences(text)) return E_FAIL;
  switch (XmlLimitExceeded(text)) {
    case EXmlExcess::Depth:
    case EXmlExcess::Nodes: return E_FAIL;
    case EXmlExcess::Attributes: return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    case EXmlExcess::None: break;
  }

  TiXmlDocument doc;
  const std::string buffer(text);
  doc.Parse(buffer.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return E_FAIL;

  const TiXmlElement* root = nullptr;
  for (const TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling()) {
    switch (node->Type()) {
      case TiXmlNode::TINYXML_DECLARATION:
        if (!IsUtf8EncodingName(node->ToDeclaration()->Encoding())) return E_FAIL;
        break;
      case TiXmlNode::TINYXML_COMMENT: break;
      case TiXmlNode::TINYXML_ELEMENT:
        if (root) return E_FAIL;  // a document has exactly one root
        root = node->ToElement();
        break;
      default:  // a DTD, stray text
        if (!IsProcessingInstruction(*node)) return E_FAIL;
        break;
    }
  }
  if (!root || !IsCleanText(root->Value())) return E_FAIL;

  CXmlElement tree(root->Value());
  if (!CopyElement(*root, tree)) return E_FAIL;
  m_Root.emplace(std::move(tree));
  return S_OK;
}

}  // namespace kiv::platform
