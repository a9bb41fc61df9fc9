#pragma once
// What an image file will take once decoded, read from its header alone, so
// that the load's image total refuses a file before it is decoded.

#include <cstddef>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIImageFileHeader {
 public:
  CKivUIImageFileHeader() = delete;

  // The bytes of the stream a PNG or BMP file decodes to (rows padded to
  // four bytes), from its header; false when the file cannot be opened or
  // its header is neither, or malformed (the decoder then says why).
  static bool DecodedBytes(const WCHAR* pszPath, size_t* pnBytes);
};

}  // namespace Kiv::UX::UI::Panel
