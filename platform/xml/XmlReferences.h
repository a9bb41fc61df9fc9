#pragma once
// The parser below the reader quietly drops the '&' of an entity it does not
// know and of a reference to a character XML forbids; such documents are not
// well formed, so the reader refuses them before parsing.

#include <string_view>

namespace kiv::platform::xml_detail {

// True when every '&' outside comments, CDATA sections and processing
// instructions starts a predefined entity (amp, lt, gt, quot, apos) or a
// character reference to a character XML allows.
bool HasOnlyWellFormedReferences(std::string_view text);

}  // namespace kiv::platform::xml_detail
