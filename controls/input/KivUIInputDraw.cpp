// CKivUIInput: the image of each state with its fades, and the idle drawing
// of the text, the help text or the password dots.
#include <memory>

#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "controls/button/KivUIImageFade.h"
#include "controls/input/KivUIInput.h"
#include "controls/label/KivUIMaskedText.h"
#include "controls/label/KivUIStreamDC.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

// Paints the input in three layers: the background image of its state, the inner panel, and the
// text. DrawPanel first lets UpdateImage choose and set or fade the background, then draws the
// inner panel, then calls DrawInputText. The text is written white into a mask image and composed
// onto the target in the wanted colour. The state is worked out afresh at each drawing, and
// m_sCurrentImageName remembers which image was last applied.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIInput");

namespace Kiv::UX::UI::Panel {

using Bitmap::IKivImageStream;
using Bitmap::IKivImageStreamDevice;
using Bitmap::IKivImageStreamFactory;

namespace {

constexpr WCHAR kPasswordDot = 0x25CF;
constexpr DWORD kHelpTextColor = 0x00A0A0A0u;  // grey; the alpha comes from the mask
constexpr DWORD kTextColor = 0;

}  // namespace

// Failures stay inside this method, so a missing image does not keep the panel and its text from
// being drawn.
void CKivUIInput::UpdateImage() {
  KIV_FUNCTION(CKivUIInput, UpdateImage);
  [[maybe_unused]] HRESULT hr = S_OK;
  try {
    const bool bEnable = IsEnable();
    const bool bFocus = bEnable && m_hEditWnd;
    // The order is the priority: disabled beats focus, and focus beats hot. An enabled input with
    // an edit box under the mouse thus shows the focus image.
    const CStringA& sName = !bEnable ? m_sDisableImageName
                            : bFocus ? m_sFocusImageName
                            : m_bHot ? m_sHotImageName
                                     : m_sNormalImageName;
    // Without the comparison each repaint would stop the running fade and start it again.
    if (sName.IsEmpty() || sName == m_sCurrentImageName) return;
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                  u"pSystemObject->GetUIResourceManager() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pImageInfo;
    KIV_ASSERT_HR(pUIResourceManager->GetImageInfo(sName, &pImageInfo),
                  u"pUIResourceManager->GetImageInfo() failed.[0x%08X]");
    // Comes before both branches: Start would overwrite the id of a running fade, and a directly
    // set image should not compete with one. It also comes after the lookup, so an unknown image
    // leaves the running fade alone.
    KIV_ASSERT_HR(CKivUIImageFade::Stop(this, &m_nAnimationId), u"CKivUIImageFade::Stop() failed.[0x%08X]");
    std::shared_ptr<IKivImageStream> pShown;
    RECT rcImage, rcClient;
    const bool bShown = SUCCEEDED(m_pInner->GetBackgroundImage(&pShown, &rcImage, &rcClient));
    // A fade needs an image to start from. Going from normal to hot therefore fades, while the
    // first image, the focus image and the disabled image are set at once.
    if (bEnable && !bFocus && bShown) {
      KIV_ASSERT_HR(CKivUIImageFade::Start(this, pImageInfo->m_pImageStream, &m_nAnimationId),
                    u"CKivUIImageFade::Start() failed.[0x%08X]");
    } else {
      KIV_ASSERT_HR(
          m_pInner->SetBackgroundImage(pImageInfo->m_pImageStream, &pImageInfo->m_rcImage, &pImageInfo->m_rcClient),
          u"__super::SetBackgroundImage() failed.[0x%08X]");
    }
    // Recorded only after success, so a failed change is tried again at the next drawing.
    m_sCurrentImageName = sName;
  }
  KIV_CATCH(hr)
}

HRESULT CKivUIInput::DrawPanel(IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIInput, DrawPanel);
  try {
    // Runs before the inner panel draws, so that an image set directly already appears in this
    // pass.
    UpdateImage();
    KIV_ASSERT_HR(m_pInner->DrawPanel(pTarget), u"__super::DrawPanel() failed.[0x%08X]");
    hr = DrawInputText(pTarget);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::DrawInputText(IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIInput, DrawPanel);
  try {
    RECT rc;
    KIV_ASSERT_HR(GetClientRect(&rc), u"GetRect() failed.[0x%08X]");
    const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    // An area without width or height has nothing to show and counts as success; no images are
    // created for it.
    if (nWidth < 1 || nHeight < 1) return hr = S_OK;
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivImageStreamFactory> pImageStreamFactory;
    KIV_ASSERT_HR(pSystemObject->GetImageStreamFactory(&pImageStreamFactory),
                  u"pSystemObject->GetImageStreamFactory() failed.[0x%08X]");
    std::shared_ptr<IKivImageStreamDevice> pImageStreamDevice;
    KIV_ASSERT_HR(pImageStreamFactory->CreateDevice(&pImageStreamDevice),
                  u"pImageStreamFactory->CreateDevice() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                  u"pSystemObject->GetUIResourceManager() failed.[0x%08X]");
    HFONT hFont = nullptr;
    KIV_ASSERT_HR(GetFont(&hFont), u"GetFont() failed.[0x%08X]");
    std::shared_ptr<IKivImageStream> pTextImage, pMaskImage;
    KIV_ASSERT_HR(CKivUIMaskedText::CreateImages(pImageStreamFactory.get(), nWidth, nHeight, &pTextImage, &pMaskImage),
                  u"CKivUIMaskedText::CreateImages() failed.[0x%08X]");
    KIV_ASSERT_HR(CKivUIMaskedText::ClearMask(pImageStreamDevice.get(), pMaskImage.get(), &rc),
                  u"CKivUIMaskedText::ClearMask() failed.[0x%08X]");
    // Asks the inner panel's own text, not the edit box, so this choice does not follow what is
    // being typed.
    const bool bHelp = m_pInner->IsTextEmpty();
    {
      // The inner block ends the life of this DC before Compose reads the mask.
      CKivUIStreamDC dc(pMaskImage.get());
      KIV_ASSERT_HR(dc.Take(), u"pTextImageStream2->GetDC() failed.[0x%08X]");
      // With no font set, the DC keeps the one it has.
      if (hFont) ::SelectObject(dc.Get(), hFont);
      ::SetTextColor(dc.Get(), RGB(255, 255, 255));
      ::SetBkMode(dc.Get(), TRANSPARENT);
      RECT rcText;
      KIV_ASSERT_HR(CKivUIPanelHelper::GetClientRect(this, &rcText),
                    u"CKivUIPanelHelper::GetClientRect() failed.[0x%08X]");
      CStringW sText;
      if (bHelp) {
        sText = m_sHelpText;
      } else {
        const WCHAR* pcText = GetText();
        // GetText returns null when it fails, and the field is then drawn empty.
        sText = pcText ? pcText : u"";
        // One dot replaces each UTF-16 unit: "abc" gives three dots, and a character stored as a
        // surrogate pair gives two. Help text does not come through here and stays readable in a
        // password field.
        if (m_bPassword) {
          const int nLength = sText.GetLength();
          sText.Empty();
          const WCHAR szDot[2] = {kPasswordDot, 0};
          for (int i = 0; i < nLength; ++i) sText += szDot;
        }
      }
      ::DrawTextW(dc.Get(), sText, -1, &rcText, CKivUIPanelHelper::TextFormatToDrawTextFlgas(m_nTextFormat));
    }
    // The text was drawn white whatever its kind; only here does it get its real colour.
    const DWORD nColor = bHelp ? kHelpTextColor : kTextColor;
    KIV_ASSERT_HR(
        CKivUIMaskedText::Compose(pImageStreamDevice.get(), pTarget, pTextImage.get(), pMaskImage.get(), &rc, nColor),
        u"CKivUIMaskedText::Compose() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
