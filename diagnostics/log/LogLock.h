#pragma once
// Holds a log's or an output's Lock for one scope, so that a failure while a
// line is built never leaves the lock taken.

namespace Kiv::Log {

template <typename T>
class CLogLock {
 public:
  explicit CLogLock(T* p) : m_p(p) { m_p->Lock(); }
  ~CLogLock() { m_p->Unlock(); }
  CLogLock(const CLogLock&) = delete;
  CLogLock& operator=(const CLogLock&) = delete;

 private:
  T* m_p;
};

}  // namespace Kiv::Log
