// CKivUIPanel: the offscreen image, its size and depth, and the redrawing of
// its pending rectangles.
#include <memory>
#include <optional>
#include <utility>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/stream/KivImageLockGuard.h"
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
  CUpdateRectList recomposed;
  const HRESULT hr = UpdateOffscreenImage(&recomposed);
  if (!recomposed.IsEmpty() && m_UpdateRect.IsEmpty()) {
    recomposed.Clear();
    std::swap(recomposed, m_UpdateRect);  // nothing arrived meanwhile: the list keeps its buckets
  }
  return hr;
}

HRESULT CKivUIPanel::UpdateOffscreenImage(CUpdateRectList* pRecomposed) {
  KIV_METHOD(CKivUIPanel, UpdateOffscreenImage);
  try {
    KIV_ASSERT_POINTER(pRecomposed);
    pRecomposed->Clear();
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
    // Drawing may invalidate again: a panel's DrawPanel may change another
    // panel, one drawn already or one outside this area. Only what is
    // pending now is recomposed and cleared; what arrives meanwhile collects
    // in the emptied list and stays pending for the next pass.
    std::swap(*pRecomposed, m_UpdateRect);
    try {
      RecomposeArea(pImage.get(), *pRecomposed);
    } catch (...) {
      KeepPending(pRecomposed);
      throw;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanel::RecomposeArea(IKivImageStream* pImage, const CUpdateRectList& area) {
  KIV_FUNCTION(CKivUIPanel, UpdateOffscreenImage);
  // Every pixel operation below, the children's included (their clipped
  // streams share the list), touches only pixels of the area.
  KIV_ASSERT_HR(pImage->SetDisjointEnableRectList(area.GetData(), area.GetCount()),
                u"m_pOffscreenImage->SetEnableRectList() failed.[0x%08X]");
  const CUpdateRectList* pOuterArea = m_pComposing;
  m_pComposing = &area;
  try {
    if (m_pOuter)
      KIV_ASSERT_HR(m_pOuter->DrawPanel(pImage), u"m_pOuter->DrawPanel() failed.[0x%08X]");
    else
      KIV_ASSERT_HR(DrawPanel(pImage), u"DrawPanel() failed.[0x%08X]");
    KIV_ASSERT_HR(DrawChildPanels(pImage), u"DrawChildPanels() failed.[0x%08X]");
  } catch (...) {
    m_pComposing = pOuterArea;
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
  m_pComposing = pOuterArea;
  m_bClientUnfilled = false;
  KIV_ASSERT_HR(pImage->SetEnableRect(nullptr), u"m_pOffscreenImage->SetEnableRect() failed.[0x%08X]");
}

void CKivUIPanel::KeepPending(CUpdateRectList* pRects) {
  if (m_UpdateRect.IsEmpty()) {
    std::swap(m_UpdateRect, *pRects);
  } else {
    for (int i = 0; i < pRects->GetCount(); ++i) m_UpdateRect.Add(pRects->GetData()[i]);
  }
  pRects->Clear();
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
