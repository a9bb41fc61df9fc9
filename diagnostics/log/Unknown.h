#pragma once
// Reference counting shared by every object of the logging library.

#include <atomic>

#include "platform/Com.h"

namespace Kiv::Log::Common {

template <typename I>
class CUnknown : public I {
 public:
  CUnknown() = default;
  CUnknown(const CUnknown&) = delete;
  CUnknown& operator=(const CUnknown&) = delete;
  virtual ~CUnknown() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    if (!IsEqualIID(riid, IID_IUnknown)) return E_NOINTERFACE;
    AddRef();
    *ppvObject = static_cast<IUnknown*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_nRefCount); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = --m_nRefCount;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

 private:
  std::atomic<LONG> m_nRefCount{0};
};

}  // namespace Kiv::Log::Common
