#pragma once
// Smart pointer holding one reference on a COM object.

#include <utility>

#include "platform/base/Errors.h"
#include "platform/com/Unknown.h"

template <typename T>
class CComPtr {
 public:
  CComPtr() noexcept : p(nullptr) {}
  CComPtr(T* lp) noexcept : p(lp) {  // NOLINT: converts like the original
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
  ~CComPtr() { Release(); }

  CComPtr& operator=(T* lp) noexcept {
    if (lp) lp->AddRef();
    Attach(lp);
    return *this;
  }
  CComPtr& operator=(const CComPtr& other) noexcept { return *this = other.p; }
  CComPtr& operator=(CComPtr&& other) noexcept {
    if (this != &other) Attach(std::exchange(other.p, nullptr));
    return *this;
  }

  operator T*() const noexcept { return p; }
  T& operator*() const noexcept { return *p; }
  T* operator->() const noexcept { return p; }
  bool operator!() const noexcept { return p == nullptr; }
  // For out-parameters: whatever is held is released first, so a reused
  // pointer never leaks its old object.
  T** operator&() noexcept {
    Release();
    return &p;
  }

  bool operator==(T* lp) const noexcept { return p == lp; }
  // Without it, C++20 finds a == b both ways round through the conversion to T*.
  bool operator==(const CComPtr& other) const noexcept { return p == other.p; }
  bool operator<(T* lp) const noexcept { return p < lp; }

  // Drops the reference held and empties the pointer.
  void Release() noexcept {
    if (T* old = std::exchange(p, nullptr)) old->Release();
  }
  // Takes over a reference the caller owns (no AddRef).
  void Attach(T* lp) noexcept {
    T* old = std::exchange(p, lp);
    if (old) old->Release();
  }
  // Hands the reference to the caller (no Release).
  T* Detach() noexcept { return std::exchange(p, nullptr); }
  HRESULT CopyTo(T** ppT) const noexcept {
    if (!ppT) return E_POINTER;
    *ppT = p;
    if (p) p->AddRef();
    return S_OK;
  }

  T* p;
};
