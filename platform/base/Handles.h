#pragma once
// The handle table: every kernel, window and GDI object the layer hands out
// is registered here under a value that is never reused, so a handle kept
// after its object died fails with ERROR_INVALID_HANDLE instead of reaching
// a stranger.

#include <memory>

#include "platform/base/Types.h"

namespace kiv::platform {

enum class HandleKind : uint8_t {
  Any = 0,
  File,
  Event,
  Thread,
  Mutex,
  Mapping,
  Process,
  Window,
  DC,
  Bitmap,
  Font,
  Brush,
  Pen,
  Region,
  Menu,
  Module,
  Icon,
  Cursor,
  Resource,
  Monitor,
  Accel,
  Other,
};

class HandleObject {
 public:
  explicit HandleObject(HandleKind kind) : m_eKind(kind) {}
  virtual ~HandleObject() = default;
  HandleObject(const HandleObject&) = delete;
  HandleObject& operator=(const HandleObject&) = delete;
  HandleKind Kind() const { return m_eKind; }

 private:
  HandleKind m_eKind;
};

// Registers the object and returns its new handle value (never 0, never
// INVALID_HANDLE_VALUE, never given out twice).
uintptr_t RegisterHandle(std::shared_ptr<HandleObject> pObject);

// The object behind a live handle of the given kind (Any matches every kind);
// null with ERROR_INVALID_HANDLE otherwise.
std::shared_ptr<HandleObject> FindHandle(uintptr_t nHandle, HandleKind eKind);

// Removes the handle; the object dies when its last holder lets go. FALSE
// with ERROR_INVALID_HANDLE for a handle that is not live.
bool UnregisterHandle(uintptr_t nHandle);

// Number of live handles, for leak checks in tests.
size_t LiveHandleCount();

template <typename T, typename H>
std::shared_ptr<T> HandleCast(H hHandle, HandleKind eKind) {
  auto p = FindHandle(reinterpret_cast<uintptr_t>(hHandle), eKind);
  return std::dynamic_pointer_cast<T>(p);
}

template <typename H>
H ToHandle(uintptr_t nValue) {
  return reinterpret_cast<H>(nValue);
}

}  // namespace kiv::platform
