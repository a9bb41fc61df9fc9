#include "platform/gdi/GdiObject.h"

#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"

namespace kiv::platform {
namespace {

// One lock for the selection counts of all objects: selections are rare and
// short, and one lock keeps "refuse delete while selected" free of races.
std::mutex& SelectionLock() {
  static kiv::platform::NeverDestroyed<std::mutex> lock;  // outlives static holders of selections
  return *lock;
}

}  // namespace

CGdiObject::CGdiObject(HandleKind eKind, DWORD dwObjType) : HandleObject(eKind), m_dwObjType(dwObjType) {}

int CGdiObject::Describe(int, void*) const {
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

bool CGdiObject::TryAddSelection(const void* pOwner) {
  std::lock_guard<std::mutex> guard(SelectionLock());
  if (m_bDeleted) return false;
  if (SelectedExclusively() && !m_bStock && m_nSelections > 0 && m_pOwner != pOwner) return false;
  ++m_nSelections;
  m_pOwner = pOwner;
  return true;
}

void CGdiObject::AddSelection(const void* pOwner) {
  std::lock_guard<std::mutex> guard(SelectionLock());
  ++m_nSelections;
  m_pOwner = pOwner;
}

void CGdiObject::RemoveSelection() {
  std::lock_guard<std::mutex> guard(SelectionLock());
  if (m_nSelections > 0 && --m_nSelections == 0) m_pOwner = nullptr;
}

bool CGdiObject::TryMarkDeleted() {
  std::lock_guard<std::mutex> guard(SelectionLock());
  if (m_nSelections > 0) return false;
  m_bDeleted = true;
  return true;
}

HGDIOBJ RegisterGdiObject(std::shared_ptr<CGdiObject> pObject, bool bStock) {
  CGdiObject* p = pObject.get();
  p->m_bStock = bStock;
  const HGDIOBJ h = ToHandle<HGDIOBJ>(RegisterHandle(std::move(pObject)));
  p->m_hHandle.store(h, std::memory_order_relaxed);
  return h;
}

std::shared_ptr<CGdiObject> FindGdiObject(HGDIOBJ hObject) {
  if (!hObject) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto p = HandleCast<CGdiObject>(hObject, HandleKind::Any);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ none = nullptr;
  p->m_hHandle.compare_exchange_strong(none, hObject, std::memory_order_relaxed);
  return p;
}

CGdiSelection CGdiSelection::Take(std::shared_ptr<CGdiObject> pObject, const void* pOwner) {
  CGdiSelection s;
  if (pObject && pObject->TryAddSelection(pOwner)) {
    s.m_pObject = std::move(pObject);
    s.m_pOwner = pOwner;
  }
  return s;
}

CGdiSelection::CGdiSelection(const CGdiSelection& other) : m_pObject(other.m_pObject), m_pOwner(other.m_pOwner) {
  if (m_pObject) m_pObject->AddSelection(m_pOwner);
}

CGdiSelection& CGdiSelection::operator=(const CGdiSelection& other) {
  if (this != &other) {
    CGdiSelection copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CGdiSelection::CGdiSelection(CGdiSelection&& other) noexcept
    : m_pObject(std::move(other.m_pObject)), m_pOwner(other.m_pOwner) {
  other.m_pOwner = nullptr;
}

CGdiSelection& CGdiSelection::operator=(CGdiSelection&& other) noexcept {
  if (this != &other) {
    if (m_pObject) m_pObject->RemoveSelection();
    m_pObject = std::move(other.m_pObject);
    m_pOwner = other.m_pOwner;
    other.m_pOwner = nullptr;
  }
  return *this;
}

CGdiSelection::~CGdiSelection() {
  if (m_pObject) m_pObject->RemoveSelection();
}

}  // namespace kiv::platform
