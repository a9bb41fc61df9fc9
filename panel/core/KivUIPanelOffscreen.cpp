// CKivUIPanel: the offscreen image, its size and depth, and the redrawing of
// its pending rectangles.
#include <memory>
#include <optional>
#include <utility>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "bitmap/stream/KivImageStream.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"
#include "panel/core/KivUIPanelOffscreenSize.h"
#include "panel/core/KivUIPanelRect.h"
#include "platform/gdi/DibZeroFill.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

using Bitmap::IKivImageStream;

HRESULT CKivUIPanel::UpdateOffscreenImage() {
  KIV_METHOD(CKivUIPanel, UpdateOffscreenImage);
  try {
    if (!m_bHasOffscreenImage) return hr = S_OK;
    std::shared_ptr<IKivImageStream> pImage;
    m_bCreatingToDraw = true;
    const HRESULT hrImage = GetOffscreenImage(&pImage);
    m_bCreatingToDraw = false;
    KIV_ASSERT_HR(hrImage, u"GetOffscreenImage() failed.[0x%08X]");
    const RECT rcClient = ClientRectOf(m_rcRect);
    if (m_bClientUnfilled && !m_UpdateRect.Contains(rcClient)) {
      ZeroOffscreenImage(nullptr);  // the draw below would not cover it
      m_bClientUnfilled = false;
    }
    if (m_UpdateRect.IsEmpty()) return hr = S_OK;
    // Every pixel operation below, the children's included (their clipped
    // streams share the list), touches only pending pixels.
    KIV_ASSERT_HR(SetPendingAsEnableRects(pImage.get(), m_UpdateRect),
                  u"m_pOffscreenImage->SetEnableRectList() failed.[0x%08X]");
    try {
      if (m_pOuter)
        KIV_ASSERT_HR(m_pOuter->DrawPanel(pImage.get()), u"m_pOuter->DrawPanel() failed.[0x%08X]");
      else
        KIV_ASSERT_HR(DrawPanel(pImage.get()), u"DrawPanel() failed.[0x%08X]");
      KIV_ASSERT_HR(DrawChildPanels(pImage.get()), u"DrawChildPanels() failed.[0x%08X]");
    } catch (...) {
      pImage->SetEnableRect(nullptr);  // the image must not stay clipped to a list nobody clears
      if (m_bClientUnfilled) {
        m_bClientUnfilled = false;
        try {
          ZeroOffscreenImage(nullptr);  // a new image holds zeros where nothing drew
        } catch (...) {
        }
      }
      throw;
    }
    m_bClientUnfilled = false;
    KIV_ASSERT_HR(pImage->SetEnableRect(nullptr), u"m_pOffscreenImage->SetEnableRect() failed.[0x%08X]");
    HandOverRecomposed();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetPendingAsEnableRects(IKivImageStream* pImage, const CUpdateRectList& pending) {
  // A pending list is merged already: a plain image takes it without merging it again.
  if (auto* pPlain = dynamic_cast<Bitmap::CKivImageStream*>(pImage))
    return pPlain->SetDisjointEnableRectList(pending.GetData(), pending.GetCount());
  return pImage->SetEnableRectList(pending.GetData(), pending.GetCount());
}

void CKivUIPanel::HandOverRecomposed() {
  if (m_pRecomposedSink && m_pRecomposedSink->IsEmpty()) {
    std::swap(*m_pRecomposedSink, m_UpdateRect);  // the usual case: the list moves, its buckets with it
  } else if (m_pRecomposedSink) {
    for (int i = 0; i < m_UpdateRect.GetCount(); ++i) m_pRecomposedSink->Add(m_UpdateRect.GetData()[i]);
  }
  m_UpdateRect.Clear();
}

HRESULT CKivUIPanel::GetOffscreenImage(std::shared_ptr<IKivImageStream>* ppImage) {
  KIV_METHOD(CKivUIPanel, GetOffscreenImage);
  try {
    KIV_ASSERT_POINTER(ppImage);
    KIV_ASSERT(m_bHasOffscreenImage, E_FAIL, u"offscreen image was not found.");
    const LONG nWidth = RectWidth(m_rcRect);
    const LONG nHeight = RectHeight(m_rcRect);
    if (!m_pOffscreenImage) {
      KIV_JUDGE_HR(CreateOffscreenImage(OffscreenExtent(nWidth), OffscreenExtent(nHeight)));
    } else {
      Bitmap::SImageStreamInfo info;
      KIV_ASSERT_HR(m_pOffscreenImage->GetImageInfo(&info), u"m_pOffscreenImage->GetImageInfo() failed.[0x%08X]");
      if (!IsOffscreenExtentReusable(info.m_nWidth, nWidth) || !IsOffscreenExtentReusable(info.m_nHeight, nHeight)) {
        m_pOffscreenImage.reset();
        KIV_JUDGE_HR(CreateOffscreenImage(GrownOffscreenExtent(nWidth), GrownOffscreenExtent(nHeight)));
      }
    }
    *ppImage = m_pOffscreenImage;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::CreateOffscreenImage(LONG nWidth, LONG nHeight) {
  KIV_FUNCTION(CKivUIPanel, GetOffscreenImage);
  KIV_ASSERT_MEMBER(m_pSystemObject);
  std::shared_ptr<Bitmap::IKivImageStreamFactory> pFactory;
  KIV_ASSERT_HR(m_pSystemObject->GetImageStreamFactory(&pFactory),
                u"m_pSystemObject->GetImageStreamFactory() failed.[0x%08X]");
  KIV_ASSERT_MEMBER(pFactory);
  std::shared_ptr<IKivImageStream> pImage;
  // Zeroing pixels that the draw about to follow fills at once was a large
  // share of a first paint; only the part outside the client rectangle is
  // zeroed then.
  const bool bUnfilled = m_bCreatingToDraw && FillsClientWhenDrawn();
  {
    std::optional<kiv::platform::CDibWithoutZeroFill> noZeroFill;
    if (bUnfilled) noZeroFill.emplace();
    KIV_ASSERT_HR(pFactory->CreateImage(nWidth, nHeight, m_nOffscreenImageBpp, &pImage),
                  u"pImageStreamFactory->CreateImage() failed.[0x%08X]");
  }
  m_pOffscreenImage = std::move(pImage);
  m_bClientUnfilled = false;
  if (bUnfilled) {
    const RECT rcClient = ClientRectOf(m_rcRect);
    ZeroOffscreenImage(&rcClient);
    m_bClientUnfilled = true;
  }
  Invalidate();  // a new image holds nothing yet; the result does not matter here
  return S_OK;
}

bool CKivUIPanel::FillsClientWhenDrawn() const {
  // A control's own DrawPanel may leave pixels as they are; a background
  // image may not cover everything.
  return !m_pOuter && !(m_pBackgroundImage && m_pBackgroundImage->m_pImageStream);
}

void CKivUIPanel::ZeroOffscreenImage(const RECT* pKept) {
  KIV_FUNCTION(CKivUIPanel, GetOffscreenImage);
  Bitmap::SImageStreamInfo info;
  KIV_ASSERT_HR(m_pOffscreenImage->GetImageInfo(&info), u"m_pOffscreenImage->GetImageInfo() failed.[0x%08X]");
  Bitmap::CKivImageLockGuard lock;
  BYTE* pPixel = nullptr;
  KIV_ASSERT_HR(lock.Lock(m_pOffscreenImage.get(), &pPixel), u"m_pOffscreenImage->LockImage() failed.[0x%08X]");
  Bitmap::ZeroImageOutsideRect(info, pPixel, pKept ? *pKept : RECT{0, 0, 0, 0});
}

HRESULT CKivUIPanel::SetOffscreenImageBpp(int nBpp) {
  KIV_METHOD(CKivUIPanel, SetOffscreenImageBpp);
  try {
    // Only these depths have a pixel format the device can draw into.
    KIV_ASSERT(nBpp == 16 || nBpp == 24 || nBpp == 32, E_INVALIDARG, u"nBpp is invalid.(%d)", nBpp);
    m_nOffscreenImageBpp = static_cast<BYTE>(nBpp);
    if (m_pOffscreenImage) {
      m_pOffscreenImage.reset();
      Invalidate();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
