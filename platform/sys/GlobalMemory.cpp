#include "platform/sys/GlobalMemory.h"

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Handles.h"

namespace kiv::platform {
namespace {

class CGlobalBlock : public HandleObject {
 public:
  explicit CGlobalBlock(size_t nBytes) : HandleObject(HandleKind::Other), m_bytes(nBytes) {}
  // A zero-byte block still has an address of its own.
  void* Data() { return m_bytes.empty() ? static_cast<void*>(this) : m_bytes.data(); }
  size_t Size() const { return m_bytes.size(); }
  int nLocks = 0;

 private:
  std::vector<uint8_t> m_bytes;  // value-initialised: always zeroed
};

std::shared_ptr<CGlobalBlock> BlockOf(HGLOBAL hMem) {
  auto p = HandleCast<CGlobalBlock>(hMem, HandleKind::Other);
  if (!p) SetLastError(ERROR_INVALID_HANDLE);
  return p;
}

}  // namespace
}  // namespace kiv::platform

HGLOBAL GlobalAlloc(UINT, SIZE_T dwBytes) {
  try {
    auto p = std::make_shared<kiv::platform::CGlobalBlock>(dwBytes);
    return kiv::platform::ToHandle<HGLOBAL>(kiv::platform::RegisterHandle(std::move(p)));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  } catch (const std::length_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  auto p = kiv::platform::BlockOf(hMem);
  if (!p) return nullptr;
  ++p->nLocks;
  return p->Data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  auto p = kiv::platform::BlockOf(hMem);
  if (!p) return FALSE;
  if (p->nLocks > 0) --p->nLocks;
  if (p->nLocks == 0) SetLastError(NO_ERROR);
  return p->nLocks > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  auto p = kiv::platform::BlockOf(hMem);
  return p ? p->Size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (!kiv::platform::BlockOf(hMem) || !kiv::platform::UnregisterHandle(reinterpret_cast<uintptr_t>(hMem))) return hMem;
  return nullptr;
}

HGLOBAL kiv::platform::GlobalAllocText(std::u16string_view text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  if (!h) return nullptr;
  auto* p = static_cast<char16_t*>(GlobalLock(h));
  std::memcpy(p, text.data(), text.size() * sizeof(char16_t));
  p[text.size()] = u'\0';
  GlobalUnlock(h);
  return h;
}

std::optional<std::u16string> kiv::platform::GlobalText(HGLOBAL hMem) {
  const auto* p = static_cast<const char16_t*>(GlobalLock(hMem));
  if (!p) return std::nullopt;
  std::u16string_view text(p, GlobalSize(hMem) / sizeof(char16_t));
  std::u16string out(text.substr(0, text.find(u'\0')));
  GlobalUnlock(hMem);
  return out;
}
