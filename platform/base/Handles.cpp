#include "platform/base/Handles.h"

#include <mutex>
#include <unordered_map>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"

namespace kiv::platform {
namespace {

struct HandleTable {
  std::mutex lock;
  std::unordered_map<uintptr_t, std::shared_ptr<HandleObject>> objects;
  // Values step by 4 so they look like aligned pointers and never collide
  // with small integers that callers pass as resource ids.
  uintptr_t next = 0x10000;
};

HandleTable& Table() {
  static kiv::platform::NeverDestroyed<HandleTable> table;  // outlives every static that holds handles
  return *table;
}

}  // namespace

uintptr_t RegisterHandle(std::shared_ptr<HandleObject> pObject) {
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(pObject));
  return value;
}

std::shared_ptr<HandleObject> FindHandle(uintptr_t nHandle, HandleKind eKind) {
  auto& t = Table();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(nHandle);
    if (it != t.objects.end() && (eKind == HandleKind::Any || it->second->Kind() == eKind)) return it->second;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

bool UnregisterHandle(uintptr_t nHandle) {
  std::shared_ptr<HandleObject> doomed;  // destroyed outside the lock
  auto& t = Table();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(nHandle);
    if (it != t.objects.end()) {
      doomed = std::move(it->second);
      t.objects.erase(it);
    }
  }
  if (!doomed) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

size_t LiveHandleCount() {
  auto& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.objects.size();
}

}  // namespace kiv::platform
