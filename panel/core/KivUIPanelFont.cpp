// CKivUIPanel: the font, from the resource manager by name or inherited
// from the parent.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanel::GetFont(HFONT* phFont) {
  KIV_METHOD(CKivUIPanel, GetFont);
  try {
    KIV_ASSERT_POINTER(phFont);
    // A failed lookup must not leave the caller a stale handle.
    *phFont = nullptr;
    if (m_sFontName.IsEmpty()) {
      const auto pParent = LockParent();
      if (!pParent) return hr = E_FAIL;
      pParent->GetFont(phFont);  // the parent's answer stands, whatever it is
      return hr = S_OK;
    }
    KIV_ASSERT_MEMBER(m_pSystemObject);
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(m_pSystemObject->GetResourceManager(&pResourceManager),
                  u"m_pSystemObject->GetResourceManager() failed.[0x%08X]");
    KIV_ASSERT_MEMBER(pResourceManager);
    KIV_ASSERT_HR(pResourceManager->GetFont(m_sFontName, phFont), u"pResourceManager->GetFont() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
