// CKivUIButton: drawing the state's image and the focus image.
#include "bitmap/IKivImageStream.h"
#include "controls/button/KivUIButton.h"
#include "controls/button/KivUIFocusImage.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIButton");

namespace Kiv::UX::UI::Panel {

// The state follows enable changes and the first drawing here: every such
// change invalidates the button.
HRESULT CKivUIButton::DrawPanel(Bitmap::IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIButton, DrawPanel);
  try {
    UpdateButtonState(false);
    KIV_ASSERT_HR(m_pInner->DrawPanel(pTarget), u"__super::DrawPanel() failed.[0x%08X]");
    if (m_bKeyFocus && !m_sFocusImageName.IsEmpty()) DrawFocusImage(pTarget);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIButton::DrawFocusImage(Bitmap::IKivImageStream* pTarget) {
  KIV_FUNCTION(CKivUIButton, DrawPanel);
  RECT rc;
  KIV_ASSERT_HR(GetClientRect(&rc), u"GetRect() failed.[0x%08X]");
  KIV_ASSERT_HR(CKivUIFocusImage::Draw(this, m_sFocusImageName, &rc, pTarget),
                u"CKivUIFocusImage::Draw() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
