// CKivUIPanel: background colour, blend information, system object, font
// name and text.
#include <utility>

#include "bitmap/IKivImageStream.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"
#include "panel/helper/KivUIPanelHelper.h"

// Keeps the panel's look in its members. A setter stores the new value first and then calls
// Invalidate for a repaint; setting the font name and removing an image ask for none. The two
// image setters keep a clone with its rectangles, which their getters hand out through
// CopyFrameImage. The system object is the one value looked up through the parents when the panel
// has none.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanel::SetBackgroundColor(const DWORD* pColor) {
  KIV_METHOD(CKivUIPanel, SetBackgroundColor);
  try {
    KIV_ASSERT_POINTER(pColor);
    m_BackgroundColor = *pColor;
    // The colour is already stored here, so a failed repaint request fails the call without
    // bringing the old colour back.
    KIV_ASSERT_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetBackgroundColor(DWORD* pColor) {
  KIV_METHOD(CKivUIPanel, GetBackgroundColor);
  try {
    KIV_ASSERT_POINTER(pColor);
    *pColor = m_BackgroundColor;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetBlendInfo(const Bitmap::BlendInfo* pBlendInfo) {
  KIV_METHOD(CKivUIPanel, SetBlendInfo);
  try {
    KIV_ASSERT_POINTER(pBlendInfo);
    m_BlendInfo = *pBlendInfo;
    KIV_ASSERT_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    // Overlapped descendants are drawn with their ancestors' combined alpha.
    PanelList overlapped;
    // The list is complete before the first of its panels is asked to repaint. If collecting it
    // fails, the call fails although the new blend information is stored and this panel's own
    // repaint was requested.
    KIV_ASSERT_HR(CKivUIPanelHelper::EnumOverlappedPanel(this, &overlapped),
                  u"CKivUIPanelHelper::EnumOverlappedPanel() failed.[0x%08X]");
    // One panel's failure is only a warning: the rest still get their request and the setter still
    // succeeds.
    for (const auto& pPanel : overlapped) KIV_WARNING_HR(pPanel->Invalidate(), u"(*it)->Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetBlendInfo(Bitmap::BlendInfo* pBlendInfo) {
  KIV_METHOD(CKivUIPanel, GetBlendInfo);
  try {
    KIV_ASSERT_POINTER(pBlendInfo);
    *pBlendInfo = m_BlendInfo;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

namespace {

// The kept image (shared, not copied) and its rectangles; KIV_E_INVALID_STATE
// without a log record when there is none.
HRESULT CopyFrameImage(const IKivUIPanelResourceManager::FrameImageInfo* pInfo,
                       std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage, RECT* prcClient) {
  // Either missing part counts as no image, and the caller's three outputs then keep their old
  // contents.
  if (!pInfo || !pInfo->m_pImageStream) return KIV_E_INVALID_STATE;
  *ppImage = pInfo->m_pImageStream;
  *prcImage = pInfo->m_rcImage;
  *prcClient = pInfo->m_rcClient;
  return S_OK;
}

}  // namespace

HRESULT CKivUIPanel::SetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                                        const RECT* prcClient) {
  KIV_METHOD(CKivUIPanel, SetBackgroundImage);
  try {
    // The rectangles matter only with an image, so a removal may pass null for both. Checking them
    // before the reset means that an image without its rectangles leaves the current one in place.
    if (pImage) {
      KIV_ASSERT_POINTER(prcImage);
      KIV_ASSERT_POINTER(prcClient);
    }
    m_pBackgroundImage.reset();  // no image: removed without a repaint
    if (pImage) {
      std::shared_ptr<Bitmap::IKivImageStream> pCopy;
      // The panel keeps the clone, not the caller's stream, and moves its reference into the new
      // FrameImageInfo.
      KIV_ASSERT_HR(pImage->Clone(&pCopy), u"pImageStream->Clone() failed.[0x%08X]");
      m_pBackgroundImage =
          std::make_unique<IKivUIPanelResourceManager::FrameImageInfo>(std::move(pCopy), prcImage, prcClient);
      KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Takes the same steps as SetBackgroundImage but on m_pFrameImage, so setting or removing one
// image leaves the other alone.
HRESULT CKivUIPanel::SetFrameImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                                   const RECT* prcClient) {
  KIV_METHOD(CKivUIPanel, SetFrameImage);
  try {
    if (pImage) {
      KIV_ASSERT_POINTER(prcImage);
      KIV_ASSERT_POINTER(prcClient);
    }
    m_pFrameImage.reset();  // no image: removed without a repaint
    if (pImage) {
      std::shared_ptr<Bitmap::IKivImageStream> pCopy;
      KIV_ASSERT_HR(pImage->Clone(&pCopy), u"pImageStream->Clone() failed.[0x%08X]");
      m_pFrameImage =
          std::make_unique<IKivUIPanelResourceManager::FrameImageInfo>(std::move(pCopy), prcImage, prcClient);
      KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage,
                                        RECT* prcClient) {
  KIV_METHOD(CKivUIPanel, GetBackgroundImage);
  try {
    KIV_ASSERT_POINTER(ppImage);
    KIV_ASSERT_POINTER(prcImage);
    KIV_ASSERT_POINTER(prcClient);
    // The helper's result is returned unchanged, so callers must expect a failure code from a
    // panel that simply has no background image.
    hr = CopyFrameImage(m_pBackgroundImage.get(), ppImage, prcImage, prcClient);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetFrameImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage, RECT* prcClient) {
  KIV_METHOD(CKivUIPanel, GetFrameImage);
  try {
    KIV_ASSERT_POINTER(ppImage);
    KIV_ASSERT_POINTER(prcImage);
    KIV_ASSERT_POINTER(prcClient);
    hr = CopyFrameImage(m_pFrameImage.get(), ppImage, prcImage, prcClient);
  }
  KIV_CATCH(hr)
  return hr;
}

// Climbs by recursion until a panel has an object of its own. If only the grandparent has one,
// this panel asks its parent, which asks the grandparent, and the result comes back unchanged. A
// panel with neither object nor parent ends the climb with KIV_E_NOT_FOUND.
HRESULT CKivUIPanel::GetSystemObject(std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) {
  KIV_METHOD(CKivUIPanel, GetSystemObject);
  try {
    KIV_ASSERT_POINTER(ppSystemObject);
    if (m_pSystemObject) {
      *ppSystemObject = m_pSystemObject;
      hr = S_OK;
    } else if (const auto pParent = LockParent()) {
      hr = pParent->GetSystemObject(ppSystemObject);
    } else {
      hr = KIV_E_NOT_FOUND;
    }
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetFontName(const char* psFontName) {
  KIV_METHOD(CKivUIPanel, SetFontName);
  try {
    m_sFontName = psFontName;  // null: inherit the parent's font
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Gives only the name set on this panel and does not look to the parent for an inherited one. The
// pointer refers to the panel's own member, so it must not outlive the panel or the current name.
const char* CKivUIPanel::GetFontName() { return m_sFontName; }

HRESULT CKivUIPanel::SetText(const WCHAR* pcText) {
  KIV_METHOD(CKivUIPanel, SetText);
  try {
    KIV_ASSERT_POINTER(pcText);
    m_sText = pcText;
    // The text is already stored, so a failed repaint request does not fail the call.
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

const WCHAR* CKivUIPanel::GetText() { return m_sText; }

bool CKivUIPanel::IsTextEmpty() { return m_sText.IsEmpty(); }

const char* CKivUIPanel::GetState() { return m_sState; }

}  // namespace Kiv::UX::UI::Panel
