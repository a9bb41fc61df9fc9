// CKivUIButton: the state rule, the image of each state, the fades between
// the normal and hot images, and the place of the client panel.
#include <memory>

#include "bitmap/IKivImageStream.h"
#include "controls/button/KivUIButton.h"
#include "controls/button/KivUIImageFade.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"

// Derives the button's state from enabled, hot and pressed, shows the matching image and places
// the client panel. UpdateButtonState is the centre: the input receivers and DrawPanel call it
// after possible changes, and it does nothing while the state is the same, unless forced.
// m_nAnimationId holds the running fade, which is stopped before another image is set or another
// fade begins.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIButton");

namespace Kiv::UX::UI::Panel {

namespace {

// The order decides: disabled wins over everything, and pressed counts only together with hot. A
// button held with the pointer outside (enabled, not hot, pressed) is therefore Normal.
ButtonState StateOf(bool bEnable, bool bHot, bool bPressed) {
  if (!bEnable) return BUTTON_STATE_DISABLE;
  if (bHot && bPressed) return BUTTON_STATE_DOWN;
  if (bHot) return BUTTON_STATE_HOT;
  return BUTTON_STATE_NORMAL;
}

}  // namespace

// Looks for the selected name first and then for the default set. When neither is there, psImage
// is left untouched.
bool CKivUIButton::FindStateImage(ButtonState eState, CStringA* psImage) const {
  std::shared_ptr<CImageInfo> pFound;
  for (const auto& pInfo : m_listImageInfo)
    if (pInfo->m_sName == m_sImageName) {
      pFound = pInfo;
      break;
    }
  if (!pFound)
    for (const auto& pInfo : m_listImageInfo)
      if (pInfo->m_sName == u"button.default") {
        pFound = pInfo;
        break;
      }
  if (!pFound) return false;
  switch (eState) {
    case BUTTON_STATE_HOT: *psImage = pFound->m_sHotImage; break;
    case BUTTON_STATE_DOWN: *psImage = pFound->m_sDownImage; break;
    case BUTTON_STATE_DISABLE: *psImage = pFound->m_sDisableImage; break;
    default: *psImage = pFound->m_sNormalImage; break;
  }
  return true;
}

void CKivUIButton::UpdateButtonState(bool bForce) {
  KIV_TRACE(CKivUIButton, UpdateButtonState);
  [[maybe_unused]] HRESULT hr = S_OK;
  try {
    const ButtonState eState = StateOf(IsEnable(), m_bHot, m_bPressed);
    if (!bForce && eState == m_eButtonState) return;
    // Stored before the image is looked up, so an image that fails to load is not tried again on
    // every drawing.
    m_eButtonState = eState;
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanelResourceManager> pUIResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pUIResourceManager),
                  u"pSystemObject->GetUIResourceManager() failed.[0x%08X]");
    CStringA sImage;
    // No set to choose from shows no image, as an empty name does; a fade
    // still running would put one back.
    if (!FindStateImage(eState, &sImage) || sImage.IsEmpty()) {
      StopFade();
      KIV_ASSERT_HR(m_pInner->SetBackgroundImage(nullptr, nullptr, nullptr),
                    u"__super::SetBackgroundImage() failed.[0x%08X]");
    } else {
      std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pImageInfo;
      // Fetched before the fade is stopped, so a failure here leaves the present image and its
      // fade alone.
      KIV_ASSERT_HR(pUIResourceManager->GetImageInfo(sImage, &pImageInfo),
                    u"pUIResourceManager->GetImageInfo() failed.[0x%08X]");
      StopFade();
      std::shared_ptr<Bitmap::IKivImageStream> pShown;
      RECT rcImage, rcClient;
      const bool bShown = SUCCEEDED(m_pInner->GetBackgroundImage(&pShown, &rcImage, &rcClient));
      // Down and Disable appear at once, as does the first image, which has nothing to fade from.
      // Normal and Hot fade in over the image shown, also when coming from Down.
      if (eState == BUTTON_STATE_DOWN || eState == BUTTON_STATE_DISABLE || !bShown)
        KIV_ASSERT_HR(
            m_pInner->SetBackgroundImage(pImageInfo->m_pImageStream, &pImageInfo->m_rcImage, &pImageInfo->m_rcClient),
            u"__super::SetBackgroundImage() failed.[0x%08X]");
      else
        KIV_ASSERT_HR(CKivUIImageFade::Start(this, pImageInfo->m_pImageStream, &m_nAnimationId),
                      u"CKivUIImageFade::Start() failed.[0x%08X]");
    }
  }
  // The placement after this runs even when the image failed, because the down offset follows the
  // state.
  KIV_CATCH(hr)
  if (m_pClientPanel) UpdateLabelRect();
}

void CKivUIButton::StopFade() {
  KIV_FUNCTION(CKivUIButton, UpdateButtonState);
  // There is no catch here, so a failure ends up in UpdateButtonState's handler.
  KIV_ASSERT_HR(CKivUIImageFade::Stop(this, &m_nAnimationId), u"CKivUIImageFade::Stop() failed.[0x%08X]");
}

void CKivUIButton::UpdateLabelRect() {
  KIV_TRACE(CKivUIButton, UpdateLabelRect);
  [[maybe_unused]] HRESULT hr = S_OK;
  try {
    KIV_ASSERT_MEMBER(m_pClientPanel);
    RECT rc;
    KIV_ASSERT_HR(GetClientRect(&rc), u"GetClientRect() failed.[0x%08X]");
    // A client rectangle of (0, 0, 100, 30) with margins of 2 gives (2, 2, 98, 28). While down, an
    // offset of (2, 2) moves it to (4, 4, 100, 30) without changing its size.
    rc.left += m_ClientMargin.left;
    rc.top += m_ClientMargin.top;
    rc.right -= m_ClientMargin.right;
    rc.bottom -= m_ClientMargin.bottom;
    if (m_eButtonState == BUTTON_STATE_DOWN) OffsetRect(&rc, m_DownOffset.x, m_DownOffset.y);
    KIV_ASSERT_HR(m_pClientPanel->SetRect(&rc), u"m_pClientPanel->SetRect() failed.[0x%08X]");
  }
  KIV_CATCH(hr)
}

}  // namespace Kiv::UX::UI::Panel
