// RegisterWindowMessageW: one id per name (compared without case), from
// 0xC000 up. The table lives in a function-local static so that globals may
// register their messages during static initialisation.

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowClass.h"

namespace {

struct MessageTable {
  std::mutex lock;
  std::vector<std::u16string> names;  // id = 0xC000 + index
};

MessageTable& Table() {
  static kiv::platform::NeverDestroyed<MessageTable> table;  // late static destructors may still ask
  return *table;
}

}  // namespace

UINT RegisterWindowMessageW(LPCWSTR lpString) {
  using kiv::platform::win::EqualNoCase;
  using kiv::platform::win::View;
  if (!lpString || !*lpString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  std::u16string_view name = View(lpString);
  for (size_t i = 0; i < t.names.size(); ++i)
    if (EqualNoCase(t.names[i], name)) return static_cast<UINT>(0xC000 + i);
  if (t.names.size() >= 0x4000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  t.names.emplace_back(name);
  return static_cast<UINT>(0xC000 + t.names.size() - 1);
}
