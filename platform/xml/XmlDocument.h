#pragma once
// A small, safe XML reader for the framework's own files (the log settings):
// UTF-8 only, no DTD and no entity declarations, only the predefined entities
// and character references are decoded. A document that breaks any of this is
// refused as a whole, so callers see either a complete tree or nothing.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/Errors.h"
#include "platform/base/Types.h"
#include "platform/xml/XmlElement.h"

namespace kiv::platform {

class CXmlDocument {
 public:
  // Reads and parses the file. S_OK, or: HRESULT_FROM_WIN32 of the file error
  // (ERROR_FILE_NOT_FOUND ...), HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE) for a
  // file longer than nMaxBytes (nothing of it is parsed),
  // HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION) for bytes that are not
  // UTF-8, HRESULT_FROM_WIN32(ERROR_INVALID_DATA) for an element of more than
  // kMaxXmlAttributes attributes (nothing of it is parsed), E_FAIL for a
  // document that is not well formed or uses a DTD. On failure the document
  // holds no tree.
  HRESULT Load(const WCHAR* pszPath, size_t nMaxBytes = SIZE_MAX);
  // The same for text already in memory (UTF-8, an optional byte-order mark).
  HRESULT LoadText(std::string_view text);

  // The root element; null until a load succeeded.
  const CXmlElement* DocumentElement() const { return m_Root ? &*m_Root : nullptr; }

 private:
  std::optional<CXmlElement> m_Root;
};

}  // namespace kiv::platform
