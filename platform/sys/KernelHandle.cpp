#include "platform/sys/KernelHandle.h"

#include "platform/base/Errors.h"
#include "platform/base/Handles.h"

using kiv::platform::FindHandle;
using kiv::platform::HandleKind;
using kiv::platform::UnregisterHandle;

BOOL CloseHandle(HANDLE hObject) {
  const auto value = reinterpret_cast<uintptr_t>(hObject);
  auto object = FindHandle(value, HandleKind::Any);
  if (!object) return FALSE;
  switch (object->Kind()) {
    case HandleKind::File:
    case HandleKind::Event:
    case HandleKind::Thread:
    case HandleKind::Mutex:
    case HandleKind::Mapping:
    case HandleKind::Process: return UnregisterHandle(value) ? TRUE : FALSE;
    default: SetLastError(ERROR_INVALID_HANDLE); return FALSE;
  }
}
