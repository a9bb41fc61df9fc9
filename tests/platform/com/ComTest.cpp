#include <gtest/gtest.h>

#include <utility>

#include "platform/Com.h"

namespace {

DEFINE_GUID(IID_ITestThing, 0x12345678, 0x9ABC, 0xDEF0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF);

// GCC 12 inlines the chain of Release calls in a test and, unable to relate the
// counts, takes each later call for a use after the last one deleted the
// object. The counts in the tests show it never is.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

// Counts its references; dies on the last Release and says so.
class CCounted final : public IUnknown {
 public:
  explicit CCounted(bool* pDied) : m_pDied(pDied) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_ITestThing)) return E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRefs; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG n = --m_nRefs;
    if (n == 0) {
      *m_pDied = true;
      delete this;
    }
    return n;
  }
  ULONG Refs() const { return m_nRefs; }

 private:
  ~CCounted() = default;
  bool* m_pDied;
  ULONG m_nRefs = 1;  // the creator's reference
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(Com, GuidsCompareByValue) {
  GUID copy = IID_ITestThing;
  EXPECT_TRUE(IsEqualGUID(copy, IID_ITestThing));
  EXPECT_TRUE(copy == IID_ITestThing);
  copy.Data4[7] ^= 1;
  EXPECT_FALSE(IsEqualIID(copy, IID_ITestThing));
  EXPECT_FALSE(IsEqualGUID(IID_IUnknown, GUID_NULL));
  EXPECT_EQ(IID_IUnknown.Data4[0], 0xC0);
  EXPECT_EQ(IID_IUnknown.Data4[7], 0x46);
}

TEST(Com, ComPtrHoldsOneReference) {
  bool bDied = false;
  auto* pRaw = new CCounted(&bDied);
  {
    CComPtr<CCounted> a(pRaw);
    EXPECT_EQ(pRaw->Refs(), 2u);
    CComPtr<CCounted> b = a;
    EXPECT_EQ(pRaw->Refs(), 3u);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == pRaw);
    CComPtr<CCounted> c = std::move(b);
    EXPECT_TRUE(!b);
    EXPECT_EQ(pRaw->Refs(), 3u);
    const CComPtr<CCounted>& same = c;
    c = same;  // self-assignment keeps the reference
    EXPECT_EQ(pRaw->Refs(), 3u);
    c = nullptr;
    EXPECT_EQ(pRaw->Refs(), 2u);
    CCounted* pOut = nullptr;
    EXPECT_EQ(a.CopyTo(&pOut), S_OK);
    EXPECT_EQ(pRaw->Refs(), 3u);
    pOut->Release();
  }
  EXPECT_EQ(pRaw->Refs(), 1u);
  pRaw->Release();
  EXPECT_TRUE(bDied);
}

TEST(Com, AttachDetachAndOutParameters) {
  bool bFirstDied = false;
  bool bSecondDied = false;
  CComPtr<IUnknown> p;
  p.Attach(new CCounted(&bFirstDied));  // takes over the creator's reference
  IUnknown* pRaw = p.Detach();
  EXPECT_TRUE(p == nullptr);
  EXPECT_FALSE(bFirstDied);
  p.Attach(pRaw);

  // A reused pointer lets go of its object before receiving another.
  IUnknown** pp = &p;
  EXPECT_TRUE(bFirstDied);
  *pp = new CCounted(&bSecondDied);
  void* pv = nullptr;
  EXPECT_EQ(p->QueryInterface(IID_ITestThing, &pv), S_OK);
  static_cast<IUnknown*>(pv)->Release();
  EXPECT_EQ(p->QueryInterface(GUID_NULL, &pv), E_NOINTERFACE);
  EXPECT_EQ(pv, nullptr);
  p.Release();
  EXPECT_TRUE(bSecondDied);
  EXPECT_EQ(p.CopyTo(nullptr), E_POINTER);
}

TEST(Com, AtlExceptionCarriesItsCode) {
  try {
    AtlThrow(E_OUTOFMEMORY);
  } catch (const CAtlException& e) {
    EXPECT_EQ(e.m_hr, E_OUTOFMEMORY);
    const HRESULT hr = e;
    EXPECT_EQ(hr, E_OUTOFMEMORY);
  }
  EXPECT_EQ(static_cast<HRESULT>(CAtlException()), E_FAIL);
}

}  // namespace
