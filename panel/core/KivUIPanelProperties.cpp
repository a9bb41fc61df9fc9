// CKivUIPanel: applying a property set, key by key in the byte order of the
// keys.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"
#include "panel/core/KivUIPanelPropertyKeys.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanel::SetProperties(const PropertyMap& properties) {
  KIV_METHOD(CKivUIPanel, SetProperties);
  try {
    KIV_ASSERT_MEMBER(m_pSystemObject);
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(m_pSystemObject->GetResourceManager(&pResourceManager),
                  u"m_pSystemObject->GetResourceManager() failed.[0x%08X]");
    KIV_ASSERT_MEMBER(pResourceManager);
    // A setter's receivers may release the panel's last owner.
    const auto pKeepAlive = SharedOuter();
    const PropertyKeys::Context context{*this, Outer(), pResourceManager.get()};
    for (const auto& [sKey, sValue] : properties) {
      if (const auto pfnApply = PropertyKeys::Find(sKey)) pfnApply(context, sKey, sValue);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
