#include <string>

#include "platform/Sys.h"
#include "platform/base/LastError.h"
#include "platform/xml/XmlDocument.h"

namespace kiv::platform {

HRESULT CXmlDocument::Load(const WCHAR* pszPath, size_t nMaxBytes) {
  m_Root.reset();
  if (!pszPath) return E_POINTER;
  const HANDLE hFile =
      CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return HResultOfLastError();
  std::string bytes;
  char buffer[16384];
  HRESULT hr = S_OK;
  for (;;) {
    DWORD dwRead = 0;
    if (!ReadFile(hFile, buffer, sizeof(buffer), &dwRead, nullptr)) {
      hr = HResultOfLastError();
      break;
    }
    if (dwRead == 0) break;
    if (dwRead > nMaxBytes - bytes.size()) {  // read, not asked for the size: the file may still grow
      hr = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
      break;
    }
    bytes.append(buffer, dwRead);
  }
  CloseHandle(hFile);
  return FAILED(hr) ? hr : LoadText(bytes);
}

}  // namespace kiv::platform
