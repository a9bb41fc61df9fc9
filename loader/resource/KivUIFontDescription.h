#pragma once
// The LOGFONT that a resource section's Font element describes: fourteen
// optional attributes, every field they do not name 0.

#include <tinyxml.h>

#include "platform/text/LogFont.h"

namespace Kiv::UX::UI::Panel {

class CKivUIFontDescription {
 public:
  CKivUIFontDescription() = delete;

  // Absent "size" is 10.5 points; the face name keeps at most 31 characters.
  static LOGFONTW Read(TiXmlElement* pFontElement);
};

}  // namespace Kiv::UX::UI::Panel
