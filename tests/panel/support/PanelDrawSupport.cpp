/*
 * Provides the root frame, the recording control and the pixel access that drawing tests build on.
 * The frame notes rectangles and the control notes draw calls before handing over to the base
 * panel, so the normal drawing and invalidation still take place. Images come from the system
 * object's own factory and are read or changed one pixel at a time under a lock.
 */
#include "tests/panel/support/PanelDrawSupport.h"

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"

namespace kiv::test {

using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Bitmap::BLENDOP_COPY;
using Kiv::UX::UI::Bitmap::HIMAGELOCK;

// A null rectangle is passed on but leaves no entry in the list.
HRESULT CRecordingFrame::InvalidateRect(const RECT* prc) {
  if (prc) m_InvalidRects.push_back(*prc);
  return CKivUIPanelT::InvalidateRect(prc);
}

// Needs the frame to be owned by a shared_ptr, as one from MakeFrame is.
HRESULT CRecordingFrame::GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) {
  *ppWindowFrame = std::static_pointer_cast<IKivUIWindowFramePanel>(shared_from_this());
  return S_OK;
}

std::shared_ptr<CRecordingFrame> MakeFrame(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, RECT rc) {
  auto pFrame = std::make_shared<CRecordingFrame>(pSystemObject, 0);
  pFrame->SetRect(&rc);
  // Drops whatever SetRect invalidated, so the list starts with the test's own changes.
  pFrame->m_InvalidRects.clear();
  return pFrame;
}

// The journal entry comes before the forced failure, so a failing draw is still seen; the base
// Draw, however, is then not reached.
HRESULT CDrawRecorder::Draw(IKivImageStream* pTarget) {
  m_Journal->push_back(m_sName + ".Draw");
  if (FAILED(m_hrDraw)) return m_hrDraw;
  return CKivUIPanelT::Draw(pTarget);
}

HRESULT CDrawRecorder::DrawPanel(IKivImageStream* pTarget) {
  m_Journal->push_back(m_sName + ".DrawPanel");
  return CKivUIPanelT::DrawPanel(pTarget);
}

std::shared_ptr<CDrawRecorder> MakeDrawRecorder(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                                const Journal& journal, const std::string& sName, RECT rc) {
  auto pRecorder = std::make_shared<CDrawRecorder>(pSystemObject, journal, sName);
  pRecorder->SetRect(&rc);
  return pRecorder;
}

// Returns null when the factory, the device or the image cannot be had.
ImagePtr MakeImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, int nWidth, int nHeight,
                   DWORD nColor) {
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamDevice> pDevice;
  ImagePtr pImage;
  if (FAILED(pSystemObject->GetImageStreamFactory(&pFactory)) ||
      FAILED(pSystemObject->GetImageStreamDevice(&pDevice)) ||
      FAILED(pFactory->CreateImage(nWidth, nHeight, 32, &pImage)))
    return nullptr;
  const RECT rc = {0, 0, nWidth, nHeight};
  const BlendInfo copy = {BLENDOP_COPY, 255, 0};
  pDevice->ImageStreamRegionFill(pImage.get(), &rc, &nColor, &copy);
  return pImage;
}

DWORD PixelAt(IKivImageStream* pImage, int x, int y) {
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  // This marker is what the caller gets when the lock fails, so tests should not use it as a real
  // colour.
  DWORD nColor = 0xDEADBEEFu;
  if (FAILED(pImage->LockImage(&pPixel, &hLock))) return nColor;
  pImage->GetPixel(x, y, &nColor);
  pImage->UnlockImage(hLock);
  return nColor;
}

void SetPixelAt(IKivImageStream* pImage, int x, int y, DWORD nColor) {
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  if (FAILED(pImage->LockImage(&pPixel, &hLock))) return;
  pImage->SetPixel(x, y, &nColor);
  pImage->UnlockImage(hLock);
}

}  // namespace kiv::test
