#pragma once
// One element of a document read by CXmlDocument: its name, its attributes and
// its child elements, in document order. Text, comments and processing
// instructions are not kept; nothing in the framework's settings needs them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::platform {

class CXmlElement {
 public:
  explicit CXmlElement(std::string sName) : m_sName(std::move(sName)) {}

  // UTF-8, exactly as written (no case folding).
  const std::string& Name() const { return m_sName; }

  // The decoded value of the attribute with exactly this name; null when absent.
  const std::string* FindAttribute(std::string_view name) const;

  // Every child element, in document order.
  const std::vector<CXmlElement>& Children() const { return m_Children; }
  // The child elements whose name equals name exactly, in document order.
  std::vector<const CXmlElement*> ChildrenNamed(std::string_view name) const;

  void AddAttribute(std::string sName, std::string sValue);
  CXmlElement& AddChild(std::string sName);

 private:
  std::string m_sName;
  std::vector<std::pair<std::string, std::string>> m_Attributes;
  std::vector<CXmlElement> m_Children;
};

}  // namespace kiv::platform
