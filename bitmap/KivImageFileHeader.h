#pragma once
// What an image file will take once decoded, read from its header alone by
// the decoders' own rules, so that a caller can refuse a file before it is
// decoded.

#include <cstddef>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

// The bytes of the stream that a PNG or BMP file decodes to (its rows padded
// to four bytes, as IKivImageStreamFactory::OpenImage makes it), from the
// file's header; false when the file cannot be opened or read, or when the
// decoder will refuse its header (the decoder then says why). The rows are
// not looked for: a file cut short after its header is announced in full.
bool DecodedImageFileBytes(LPCWSTR pszPath, size_t* pnBytes);

}  // namespace Kiv::UX::UI::Bitmap
