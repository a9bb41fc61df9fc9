#pragma once
// A stream that passes every call on to another; a fake overrides only the
// calls it changes. Being no enable-rectangle index, it is walked whole.

#include <memory>
#include <utility>

#include "bitmap/IKivImageStream.h"

namespace kiv::test {

class CForwardingStream : public Kiv::UX::UI::Bitmap::IKivImageStream {
 public:
  using Stream = Kiv::UX::UI::Bitmap::IKivImageStream;
  using HIMAGELOCK = Kiv::UX::UI::Bitmap::HIMAGELOCK;
  using SImageStreamInfo = Kiv::UX::UI::Bitmap::SImageStreamInfo;

  explicit CForwardingStream(std::shared_ptr<Stream> p) : m_p(std::move(p)) {}
  // Fakes derive from it, and a shared pointer of this type may own one.
  virtual ~CForwardingStream() = default;
  HRESULT GetImageInfo(SImageStreamInfo* pInfo) override { return m_p->GetImageInfo(pInfo); }
  HRESULT LockImage(BYTE** ppPixel, HIMAGELOCK* phLock) override { return m_p->LockImage(ppPixel, phLock); }
  HRESULT UnlockImage(HIMAGELOCK hLock) override { return m_p->UnlockImage(hLock); }
  HRESULT GetPixel(int x, int y, DWORD* pColor) override { return m_p->GetPixel(x, y, pColor); }
  HRESULT SetPixel(int x, int y, const DWORD* pColor) override { return m_p->SetPixel(x, y, pColor); }
  HRESULT SetEnableRect(const RECT* pRect) override { return m_p->SetEnableRect(pRect); }
  HRESULT GetEnableRect(RECT* pRect) override { return m_p->GetEnableRect(pRect); }
  HRESULT SetEnableRectList(const RECT* pRects, int nCount) override { return m_p->SetEnableRectList(pRects, nCount); }
  HRESULT GetEnableRectCount(int* pnCount) override { return m_p->GetEnableRectCount(pnCount); }
  HRESULT GetEnableRectByIndex(int nIndex, RECT* pRect) override { return m_p->GetEnableRectByIndex(nIndex, pRect); }
  HRESULT SetViewportOrg(const POINT* pptOrg) override { return m_p->SetViewportOrg(pptOrg); }
  HRESULT GetViewportOrg(POINT* pptOrg) override { return m_p->GetViewportOrg(pptOrg); }
  HRESULT GetDC(HDC* phDC) override { return m_p->GetDC(phDC); }
  HRESULT ReleaseDC(HDC hDC) override { return m_p->ReleaseDC(hDC); }
  HRESULT Clone(std::shared_ptr<Stream>* pp) override { return m_p->Clone(pp); }
  HRESULT SetDisjointEnableRectList(const RECT* pRects, int nCount) override {
    return m_p->SetDisjointEnableRectList(pRects, nCount);
  }

 private:
  std::shared_ptr<Stream> m_p;
};

}  // namespace kiv::test
