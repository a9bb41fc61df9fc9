#include "platform/xml/XmlElement.h"

namespace kiv::platform {

const std::string* CXmlElement::FindAttribute(std::string_view name) const {
  for (const auto& attribute : m_Attributes) {
    if (attribute.first == name) return &attribute.second;
  }
  return nullptr;
}

std::vector<const CXmlElement*> CXmlElement::ChildrenNamed(std::string_view name) const {
  std::vector<const CXmlElement*> found;
  for (const auto& child : m_Children) {
    if (child.Name() == name) found.push_back(&child);
  }
  return found;
}

void CXmlElement::AddAttribute(std::string sName, std::string sValue) {
  m_Attributes.emplace_back(std::move(sName), std::move(sValue));
}

CXmlElement& CXmlElement::AddChild(std::string sName) { return m_Children.emplace_back(std::move(sName)); }

}  // namespace kiv::platform
