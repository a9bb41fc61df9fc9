#include "platform/sys/Module.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Handles.h"
#include "platform/sys/NativePath.h"

using kiv::platform::FromNativePath;
using kiv::platform::HandleKind;
using kiv::platform::HandleObject;
using kiv::platform::RegisterHandle;
using kiv::platform::SetLastErrorFromErrno;
using kiv::platform::ToHandle;

namespace {

class CModuleObject : public HandleObject {
 public:
  CModuleObject() : HandleObject(HandleKind::Module) {}
};

HMODULE MainModule() {
  static const HMODULE hModule = ToHandle<HMODULE>(RegisterHandle(std::make_shared<CModuleObject>()));
  return hModule;
}

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  if (lpModuleName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return MainModule();
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  if (hModule && hModule != MainModule()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const std::string path = ExecutablePath();
  if (path.empty()) {
    SetLastErrorFromErrno();
    return 0;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::u16string wide = FromNativePath(path);
  const size_t n = std::min<size_t>(wide.size(), nSize - 1);
  std::copy_n(wide.begin(), n, lpFilename);
  lpFilename[n] = 0;
  if (n < wide.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(n);
}
