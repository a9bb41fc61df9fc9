#pragma once
// NeverDestroyed<T>: a function-local static that is built on first use and
// never destroyed. The platform's process-wide tables (windows, handles,
// queues, timers, locks, fonts ...) are used by other statics' constructors
// and destructors, whose order across files is unspecified: a table
// destroyed at exit before the last static that asks it would be read after
// its end. Left alive, every one of them stays usable until the process is
// gone; the system takes back its memory then, and it stays reachable, so
// leak checkers do not report it.
//
//   Table& Tables() {
//     static NeverDestroyed<Table> table;
//     return *table;
//   }

#include <new>
#include <utility>

namespace kiv::platform {

template <typename T>
class NeverDestroyed {
 public:
  template <typename... Args>
  explicit NeverDestroyed(Args&&... args) {
    ::new (static_cast<void*>(m_Storage)) T(std::forward<Args>(args)...);
  }
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;
  // No destructor: the object stays alive until the process is gone.

  T& operator*() { return *Get(); }
  T* operator->() { return Get(); }

 private:
  T* Get() { return std::launder(reinterpret_cast<T*>(m_Storage)); }

  alignas(T) unsigned char m_Storage[sizeof(T)];
};

}  // namespace kiv::platform
