#pragma once
// The standard resource type that a type keyword ("BITMAP", "rcdata" ...)
// stands for, for resources given by numeric id.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

// The type number as MAKEINTRESOURCEW for one of the 17 keywords (compared
// without regard to case, in table order); any other text is returned as the
// name of a custom type, and a MAKEINTRESOURCEW number as it is.
LPCWSTR ResourceTypeFromKeyword(LPCWSTR pszType);

}  // namespace Kiv::UX::UI::Bitmap
