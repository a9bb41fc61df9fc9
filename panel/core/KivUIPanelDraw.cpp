// CKivUIPanel: composing a panel and its subtree onto an image stream. A
// panel with an offscreen image brings it up to date for its pending
// rectangles and blends it; one without draws straight into the target.
#include <memory>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/stream/KivClippedImageStream.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"
#include "panel/helper/KivUIPanelHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

using Bitmap::BlendInfo;
using Bitmap::IKivImageStream;
using Bitmap::IKivImageStreamDevice;

namespace {

// The owning pointer of a stream that came in as a plain pointer. A stream
// that no shared pointer owns is lent without ownership: the clipped streams
// made over it live only for the call that received it.
std::shared_ptr<IKivImageStream> SharedStream(IKivImageStream* pStream) {
  if (auto* pOwned = dynamic_cast<std::enable_shared_from_this<IKivImageStream>*>(pStream)) {
    if (auto pShared = pOwned->weak_from_this().lock()) return pShared;
  }
  return std::shared_ptr<IKivImageStream>(std::shared_ptr<IKivImageStream>(), pStream);
}

// The enable rectangles of a stream in its own coordinates (the whole image
// when it has none).
CUpdateRectList EnableArea(IKivImageStream* pStream) {
  KIV_FUNCTION(CKivUIPanel, DrawChildPanels);
  int nCount = 0;
  KIV_ASSERT_HR(pStream->GetEnableRectCount(&nCount), u"pTarget->GetEnableRectCount() failed.[0x%08X]");
  CUpdateRectList area;
  for (int i = 0; i < nCount; ++i) {
    RECT rc;
    const HRESULT hrGet = pStream->GetEnableRectByIndex(i, &rc);
    KIV_ASSERT(SUCCEEDED(hrGet), hrGet, u"pTarget->GetEnableRectByIndex( %d ) failed.[0x%08X]", i, hrGet);
    area.Add(rc);
  }
  return area;
}

using FrameImageInfo = IKivUIPanelResourceManager::FrameImageInfo;

// An image counts only with a stream.
const FrameImageInfo* PresentImage(const std::unique_ptr<FrameImageInfo>& pInfo) {
  return pInfo && pInfo->m_pImageStream ? pInfo.get() : nullptr;
}

}  // namespace

HRESULT CKivUIPanel::Draw(IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIPanel, Draw);
  try {
    KIV_ASSERT_POINTER(pTarget);
    if (!m_bDrawable) {
      KIV_ASSERT_HR(DrawChildPanels(pTarget), u"DrawChildPanels() failed.[0x%08X]");
      m_UpdateRect.Clear();  // the parent draws what was pending here, reported to it
    } else {
      KIV_ASSERT_MEMBER(m_pSystemObject);
      std::shared_ptr<IKivImageStreamDevice> pDevice;
      KIV_ASSERT_HR(m_pSystemObject->GetImageStreamDevice(&pDevice),
                    u"m_pSystemObject->GetImageStreamDevice() failed.[0x%08X]");
      KIV_ASSERT_MEMBER(pDevice);
      RECT rcClient;
      KIV_ASSERT_HR(GetClientRect(&rcClient), u"GetClientRect() failed.[0x%08X]");
      if (m_bHasOffscreenImage) {
        if (!m_pOffscreenImage || !m_UpdateRect.IsEmpty()) {
          if (m_pOuter)
            KIV_ASSERT_HR(m_pOuter->UpdateOffscreenImage(), u"m_pOuter->UpdateOffscreenImage() failed.[0x%08X]");
          else
            KIV_ASSERT_HR(UpdateOffscreenImage(), u"UpdateOffscreenImage() failed.[0x%08X]");
        }
        BlendInfo blendInfo;
        KIV_JUDGE_HR(GetOffscreenBlendInfo(&blendInfo));
        const auto pImage = m_pOffscreenImage;  // a blend may not outlive the image it reads
        KIV_ASSERT_HR(pDevice->ImageStreamBlend(pTarget, &rcClient, pImage.get(), &rcClient, &blendInfo),
                      u"pImageStreamDevice->ImageStreamBlend() failed.[0x%08X]");
        // What is pending now arrived while the image was recomposed: it
        // stays for the next pass.
      } else {
        m_pOffscreenImage.reset();
        if (m_pOuter)
          KIV_ASSERT_HR(m_pOuter->DrawPanel(pTarget), u"m_pOuter->DrawPanel() failed.[0x%08X]");
        else
          KIV_ASSERT_HR(DrawPanel(pTarget), u"DrawPanel() failed.[0x%08X]");
        KIV_ASSERT_HR(DrawChildPanels(pTarget), u"DrawChildPanels() failed.[0x%08X]");
        m_UpdateRect.Clear();
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetOffscreenBlendInfo(BlendInfo* pBlendInfo) {
  KIV_FUNCTION(CKivUIPanel, Draw);
  if (!m_bOverlapped) {
    *pBlendInfo = m_BlendInfo;
    return S_OK;
  }
  KIV_ASSERT_HR(GetBlendInfo(pBlendInfo), u"GetBlendInfo() failed.[0x%08X]");
  const auto pOuter = SharedOuter();
  KIV_ASSERT(pOuter, E_UNEXPECTED, u"pOuter is null.");
  KIV_ASSERT_HR(CKivUIPanelHelper::CalculationEnvironmentAlpha(pOuter, &pBlendInfo->m_nAlpha),
                u"CKivUIPanelHelper::CalculationEnvironmentAlpha() failed.[0x%08X]");
  return S_OK;
}

HRESULT CKivUIPanel::DrawPanel(IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIPanel, DrawPanel);
  try {
    KIV_ASSERT_POINTER(pTarget);
    RECT rcClient;
    KIV_ASSERT_HR(GetClientRect(&rcClient), u"GetClientRect() failed.[0x%08X]");
    KIV_ASSERT_MEMBER(m_pSystemObject);
    std::shared_ptr<IKivImageStreamDevice> pDevice;
    KIV_ASSERT_HR(m_pSystemObject->GetImageStreamDevice(&pDevice),
                  u"m_pSystemObject->GetImageStreamDevice() failed.[0x%08X]");
    KIV_ASSERT_MEMBER(pDevice);
    const auto* pBackground = PresentImage(m_pBackgroundImage);
    const auto* pFrame = PresentImage(m_pFrameImage);
    // Into the own image the panel lays its opaque base; into a parent's
    // stream it blends its images by its own blend information and leaves
    // the parent's pixels between them.
    const bool bOwnImage = pTarget == m_pOffscreenImage.get();
    const BlendInfo copy = {Bitmap::BLENDOP_COPY, 0, 0};
    const BlendInfo fill = {Bitmap::BLENDOP_COPY, 255, 0};
    const BlendInfo& imageBlend = bOwnImage ? copy : m_BlendInfo;
    if (pBackground) {
      KIV_ASSERT_HR(pDevice->ImageStreamBlend(pTarget, &rcClient, pBackground->m_pImageStream.get(),
                                              &pBackground->m_rcImage, &pBackground->m_rcClient, &imageBlend),
                    u"pImageStreamDevice->ImageStreamBlend() failed.[0x%08X]");
    } else if (bOwnImage) {
      KIV_ASSERT_HR(pDevice->ImageStreamRegionFill(pTarget, &rcClient, &m_BackgroundColor, &fill),
                    u"pImageStreamDevice->ImageStreamRegionFill() failed.[0x%08X]");
    }
    if (pFrame) {
      KIV_ASSERT_HR(pDevice->ImageStreamFrameBlend(pTarget, &rcClient, pFrame->m_pImageStream.get(), &pFrame->m_rcImage,
                                                   &pFrame->m_rcClient, &imageBlend),
                    u"pImageStreamDevice->ImageStreamFrameBlend() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::DrawChildPanels(IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIPanel, DrawChildPanels);
  try {
    KIV_ASSERT_POINTER(pTarget);
    if (!m_bHasOffscreenImage) {
      hr = DrawChildrenIn(pTarget, nullptr);
    } else if (pTarget == m_pOffscreenImage.get()) {
      hr = DrawChildrenIn(pTarget, m_pComposing ? m_pComposing : &m_UpdateRect);
    } else {
      // A stream of the parent's (the panel is not drawable): what is being
      // drawn there is its enable area, which holds more than the own
      // pending rectangles when the parent repaints over the panel.
      const CUpdateRectList area = EnableArea(pTarget);
      hr = DrawChildrenIn(pTarget, &area);
    }
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::DrawChildrenIn(IKivImageStream* pTarget, const CUpdateRectList* pArea) {
  KIV_FUNCTION(CKivUIPanel, DrawChildPanels);
  const auto pShared = SharedStream(pTarget);
  for (const auto& pChild : ChildSnapshot()) {
    if (!pChild->IsVisible() || pChild->IsOverlapped()) continue;
    RECT rcChild;
    KIV_ASSERT_HR(pChild->GetRect(&rcChild), u"(*it)->GetRect() failed.[0x%08X]");
    if (pArea && !pArea->IsOverlapped(rcChild)) continue;
    const auto pClipped = std::make_shared<Bitmap::CKivClippedImageStream>(pShared, &rcChild);
    KIV_ASSERT_HR(pChild->Draw(pClipped.get()), u"(*it)->Draw() failed.[0x%08X]");
  }
  return S_OK;
}

}  // namespace Kiv::UX::UI::Panel
