#pragma once
// The ways definition elements find their children: by exact name (TinyXML's
// own), by name in any letter case (list entries), and the sibling rule of
// Property and DefaultGlobalState lists: from the first child of the name on,
// every following sibling element belongs to the list whatever its name.

#include <tinyxml.h>

namespace Kiv::UX::UI::Panel {

class CKivUIXmlChildren {
 public:
  CKivUIXmlChildren() = delete;

  // ASCII letters compared without case, every other byte exactly.
  static bool NameEqualsNoCase(const TiXmlElement* pElement, const char* psName);

  // Calls f for every child element named psName in any letter case.
  template <class F>
  static void ForEachNoCase(TiXmlElement* pParent, const char* psName, F f) {
    for (TiXmlElement* pChild = pParent->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement())
      if (NameEqualsNoCase(pChild, psName)) f(pChild);
  }

  // Calls f for the first child named exactly psName and every sibling element after it.
  template <class F>
  static void ForEachFromFirst(TiXmlElement* pParent, const char* psName, F f) {
    for (TiXmlElement* pChild = pParent->FirstChildElement(psName); pChild; pChild = pChild->NextSiblingElement())
      f(pChild);
  }
};

}  // namespace Kiv::UX::UI::Panel
