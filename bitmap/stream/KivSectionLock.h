#pragma once
// Holds a critical section for the life of a scope, so that every way out of
// an operation (a thrown CKivException included) leaves it again.

#include "platform/Sys.h"

namespace Kiv::UX::UI::Bitmap {

class CKivSectionLock {
 public:
  explicit CKivSectionLock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
  ~CKivSectionLock() { LeaveCriticalSection(&m_cs); }
  CKivSectionLock(const CKivSectionLock&) = delete;
  CKivSectionLock& operator=(const CKivSectionLock&) = delete;

 private:
  CRITICAL_SECTION& m_cs;
};

}  // namespace Kiv::UX::UI::Bitmap
