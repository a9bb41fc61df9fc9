// CKivUILabel: drawing the text and measuring it.
#include <memory>
#include <utility>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivImageStreamInfo.h"
#include "controls/label/KivUILabel.h"
#include "controls/label/KivUIMaskedText.h"
#include "controls/label/KivUIStreamDC.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/KivUIPanelDefines.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

// Draws the label's text over the inner panel and measures it. DrawPanel writes the glyphs into a
// mask image and lets CKivUIMaskedText turn that mask into coloured text on the target.
// CalculationRect runs the same text call with DT_CALCRECT on a throwaway image. Both share
// GetTextRect for the area and DrawLabelText for the platform call, so changes to either affect
// drawing and measuring alike.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUILabel");

namespace Kiv::UX::UI::Panel {

using Bitmap::IKivImageStream;
using Bitmap::IKivImageStreamDevice;
using Bitmap::IKivImageStreamFactory;

namespace {

void SelectTextFont(HDC hDC, HFONT hFont) {
  // With no font the device context keeps the one already selected.
  if (hFont) ::SelectObject(hDC, hFont);
}

}  // namespace

int CKivUILabel::DrawLabelText(HDC hDC, const WCHAR* pcText, RECT* prc, UINT nFormat) {
  // The length of -1 makes DrawTextW read up to the terminating null.
  return ::DrawTextW(hDC, pcText, -1, prc, nFormat);
}

// A 100 by 20 client area with margins {4, 2, 4, 2} gives (4, 2, 96, 18). With a width of 10 and
// side margins of 6, left is 6 and right is 4, so the result is false. The rectangle is filled in
// even then, and CalculationRect uses its corner. Width or height of exactly zero still counts as
// true.
bool CKivUILabel::GetTextRect(RECT* prc) {
  KIV_FUNCTION(CKivUILabel, GetTextRect);
  RECT rc;
  KIV_ASSERT_HR(CKivUIPanelHelper::GetClientRect(this, &rc), u"CKivUIPanelHelper::GetClientRect() failed.[0x%08X]");
  rc.left += m_TextMargin.left;
  rc.top += m_TextMargin.top;
  rc.right -= m_TextMargin.right;
  rc.bottom -= m_TextMargin.bottom;
  *prc = rc;
  // A margin wider or taller than the label leaves no room for text.
  return rc.right >= rc.left && rc.bottom >= rc.top;
}

void CKivUILabel::PrepareScratchImages(int nWidth, int nHeight) {
  KIV_FUNCTION(CKivUILabel, DrawPanel);
  if (m_pTextImage && m_pMaskImage) {
    Bitmap::SImageStreamInfo info{};
    // Checking the text image is enough, because both images are made together with the same size.
    if (SUCCEEDED(m_pTextImage->GetImageInfo(&info)) && info.m_nWidth == nWidth && info.m_nHeight == nHeight) return;
  }
  // Both are dropped before anything can fail. After an error the members are empty, and the next
  // drawing starts again instead of using images of the old size.
  m_pTextImage.reset();
  m_pMaskImage.reset();
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
  KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
  std::shared_ptr<IKivImageStreamFactory> pImageStreamFactory;
  KIV_ASSERT_HR(pSystemObject->GetImageStreamFactory(&pImageStreamFactory),
                u"pSystemObject->GetImageStreamFactory() failed.[0x%08X]");
  std::shared_ptr<IKivImageStream> pTextImage, pMaskImage;
  KIV_ASSERT_HR(CKivUIMaskedText::CreateImages(pImageStreamFactory.get(), nWidth, nHeight, &pTextImage, &pMaskImage),
                u"CKivUIMaskedText::CreateImages() failed.[0x%08X]");
  m_pTextImage = std::move(pTextImage);
  m_pMaskImage = std::move(pMaskImage);
}

HRESULT CKivUILabel::DrawPanel(IKivImageStream* pTarget) {
  KIV_METHOD(CKivUILabel, DrawPanel);
  try {
    // The inner panel goes first, so that the text lies on top of what it draws.
    KIV_ASSERT_HR(m_pInner->DrawPanel(pTarget), u"__super::DrawPanel() failed.[0x%08X]");
    RECT rc;
    KIV_ASSERT_HR(GetClientRect(&rc), u"GetRect() failed.[0x%08X]");
    // An area without a single pixel needs no images and is a success, not an error. The same
    // holds for margins that leave no room.
    if (rc.right - rc.left < 1 || rc.bottom - rc.top < 1) return hr = S_OK;
    RECT rcText;
    if (!GetTextRect(&rcText)) return hr = S_OK;

    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivImageStreamDevice> pImageStreamDevice;
    KIV_ASSERT_HR(pSystemObject->GetImageStreamDevice(&pImageStreamDevice),
                  u"pSystemObject->GetImageStreamDevice() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                  u"pSystemObject->GetUIResourceManager() failed.[0x%08X]");
    DWORD nTextColor = 0;
    KIV_ASSERT_HR(pUIResourceManager->GetColor(m_sTextColorName, &nTextColor),
                  u"pUIResourceManager->GetColor() failed.[0x%08X]");
    HFONT hFont = nullptr;
    KIV_ASSERT_HR(GetFont(&hFont), u"GetFont() failed.[0x%08X]");
    // Sized by the whole client rectangle and not by the text area, because the same rc addresses
    // mask, text image and target when they are composed.
    PrepareScratchImages(rc.right - rc.left, rc.bottom - rc.top);

    // The mask is kept between drawings, so the glyphs of the last one have to be wiped before new
    // ones are drawn.
    KIV_ASSERT_HR(CKivUIMaskedText::ClearMask(pImageStreamDevice.get(), m_pMaskImage.get(), &rc),
                  u"CKivUIMaskedText::ClearMask() failed.[0x%08X]");
    {
      // The block limits the life of the device context, which ends before Compose reads the mask.
      CKivUIStreamDC dc(m_pMaskImage.get());
      KIV_ASSERT_HR(dc.Take(), u"pTextImageStream2->GetDC() failed.[0x%08X]");
      SelectTextFont(dc.Get(), hFont);
      ::SetTextColor(dc.Get(), RGB(255, 255, 255));
      ::SetBkMode(dc.Get(), TRANSPARENT);
      // Right and bottom lay the text out from the other edge.
      if (m_nTextStartingPoint & TEXTSTARTINGPOINT_RIGHT) std::swap(rcText.left, rcText.right);
      // With both flags set, (4, 2, 96, 18) becomes (96, 18, 4, 2). This happens after GetTextRect
      // has checked the size, which would reject a swapped rectangle.
      if (m_nTextStartingPoint & TEXTSTARTINGPOINT_BOTTOM) std::swap(rcText.top, rcText.bottom);
      // Only glyph pixels are touched, as the background mode is transparent; the rest of the mask
      // stays black.
      DrawLabelText(dc.Get(), GetText(), &rcText, CKivUIPanelHelper::TextFormatToDrawTextFlgas(m_nTextFormat));
    }
    KIV_ASSERT_HR(CKivUIMaskedText::Compose(pImageStreamDevice.get(), pTarget, m_pTextImage.get(), m_pMaskImage.get(),
                                            &rc, nTextColor),
                  u"CKivUIMaskedText::Compose() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Measures with the current font, format and margins. The result starts from the text area, so its
// left and top include the margin. The output is written only after the measuring has gone
// through.
HRESULT CKivUILabel::CalculationRect(RECT* prc) {
  KIV_METHOD(CKivUILabel, CalculationRect);
  try {
    KIV_ASSERT_POINTER(prc);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivImageStreamFactory> pImageStreamFactory;
    KIV_ASSERT_HR(pSystemObject->GetImageStreamFactory(&pImageStreamFactory),
                  u"pSystemObject->GetImageStreamFactory() failed.[0x%08X]");
    HFONT hFont = nullptr;
    KIV_ASSERT_HR(GetFont(&hFont), u"GetFont() failed.[0x%08X]");
    std::shared_ptr<IKivImageStream> pTextImageStream;
    // One pixel is enough: the image only supplies a device context, and DT_CALCRECT measures
    // without drawing.
    KIV_ASSERT_HR(pImageStreamFactory->CreateImage(1, 1, 32, &pTextImageStream),
                  u"pImageStreamFactory->CreateImage() failed.[0x%08X]");
    RECT rcText;
    if (!GetTextRect(&rcText)) {
      // Nothing fits: an empty rectangle at the text area's corner.
      rcText.right = rcText.left;
      // For left 6 and right 4 the rectangle now starts and ends at 6, so DrawTextW never gets
      // inverted edges here.
      rcText.bottom = rcText.top;
    }
    {
      CKivUIStreamDC dc(pTextImageStream.get());
      KIV_ASSERT_HR(dc.Take(), u"pTextImageStream->GetDC() failed.[0x%08X]");
      SelectTextFont(dc.Get(), hFont);
      // DrawTextW writes the measured size back into rcText. For a single line it adjusts the
      // right edge to the text; for several lines it keeps the width and extends the bottom.
      DrawLabelText(dc.Get(), GetText(), &rcText,
                    CKivUIPanelHelper::TextFormatToDrawTextFlgas(m_nTextFormat) | DT_CALCRECT);
    }
    *prc = rcText;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
