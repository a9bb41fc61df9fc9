// CKivUIPanelLoader: reading a whole definition file into one buffer.
#include <cstdlib>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "platform/base/LastError.h"
#include "platform/sys/File.h"
#include "platform/sys/KernelHandle.h"

// Loads a file into a null-terminated heap buffer in one read. The helpers open, measure and read,
// throwing on failure, and ReadXmlFile turns that into an HRESULT. The caller's buffer is replaced
// only once everything has succeeded.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// Far above any real definition; a larger file is not read into memory.
constexpr LONGLONG kMaxXmlFileSize = 64ll * 1024 * 1024;

// Closes the file on every way out.
struct SFileCloser {
  HANDLE hFile;
  ~SFileCloser() { CloseHandle(hFile); }
};

HANDLE OpenXmlFile(const WCHAR* pcsXmlFilePath) {
  KIV_FUNCTION(CKivUIPanelLoader, ReadXmlFile);
  // Sharing for reading alone makes the open fail while another handle has write access, and keeps
  // new writers out while the file is open.
  const HANDLE hFile = CreateFileW(pcsXmlFilePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    // Fetched first, before another call can replace the thread's last error.
    const HRESULT hrOpen = kiv::platform::HResultOfLastError();
    KIV_THROW_EXCEPTION(hrOpen, u"CreateFileW( \"%ls\" ) failed.[0x%08X]", pcsXmlFilePath, hrOpen);
  }
  return hFile;
}

DWORD GetXmlFileSize(HANDLE hFile) {
  KIV_FUNCTION(CKivUIPanelLoader, ReadXmlFile);
  LARGE_INTEGER size{};
  KIV_ASSERT(GetFileSizeEx(hFile, &size), E_FAIL, u"GetFileSize() failed.[%u]", GetLastError());
  KIV_ASSERT(size.QuadPart != 0, E_FAIL, u"nFileSize is 0.");
  // The limit is 67108864 bytes and is itself allowed; one byte more is refused. This also keeps
  // the cast to DWORD below, and the size plus one, free of overflow.
  KIV_ASSERT(size.QuadPart <= kMaxXmlFileSize, E_FAIL, u"nFileSize is too large.[%lld]", size.QuadPart);
  return static_cast<DWORD>(size.QuadPart);
}

void ReadWholeFile(HANDLE hFile, DWORD nFileSize, char* pBuffer) {
  KIV_FUNCTION(CKivUIPanelLoader, ReadXmlFile);
  DWORD nRead = 0;
  // ReadFile also succeeds when it meets the end of the file early, hence the separate count
  // check.
  if (!ReadFile(hFile, pBuffer, nFileSize, &nRead, nullptr)) {
    const HRESULT hrRead = kiv::platform::HResultOfLastError();
    KIV_THROW_EXCEPTION(hrRead, u"ReadFile() failed.[0x%08X]", hrRead);
  }
  // A file that shrank while it was read would otherwise parse as garbage.
  KIV_ASSERT(nRead == nFileSize, E_FAIL, u"ReadFile() read %u of %u bytes.", nRead, nFileSize);
}

}  // namespace

HRESULT CKivUIPanelLoader::ReadXmlFile(const WCHAR* pcsXmlFilePath, XmlBuffer* pBuffer) {
  KIV_METHOD(CKivUIPanelLoader, ReadXmlFile);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(pBuffer);
    // OpenXmlFile throws before the closer exists, so an invalid handle is never closed.
    const SFileCloser file{OpenXmlFile(pcsXmlFilePath)};
    const DWORD nFileSize = GetXmlFileSize(file.hFile);
    XmlBuffer buffer(static_cast<char*>(std::malloc(static_cast<size_t>(nFileSize) + 1)));
    KIV_ASSERT(buffer, E_OUTOFMEMORY, u"malloc() failed.[%u]", nFileSize + 1);
    // The parser and strlen rely on this terminator. A file of 5 bytes gets 6, with the zero at
    // index 5.
    buffer.get()[nFileSize] = '\0';
    ReadWholeFile(file.hFile, nFileSize, buffer.get());
    *pBuffer = std::move(buffer);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
