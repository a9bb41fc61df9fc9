// CKivUIPanelLoader: construction, factory registration and the getters the
// factories use while they read an element.
#include "loader/core/KivUIPanelLoader.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

CKivUIPanelLoader::CKivUIPanelLoader(HMODULE hDefaultResource)
    : m_hDefaultResource(hDefaultResource), m_mapAnimationCreator(AnimationCreators()) {}

HRESULT CKivUIPanelLoader::RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) {
  KIV_METHOD(CKivUIPanelLoader, RegisterPanelFactory);
  try {
    KIV_ASSERT_POINTER(pPanelFactory);
    // Added before the names are asked for, so the factory stays in this list even if one of the
    // queries below fails.
    m_vecPanelFactory.push_back(pPanelFactory);
    std::vector<const char*> names;
    KIV_ASSERT_HR(pPanelFactory->GetSupportClassNames(&names),
                  u"pPanelFactory->GetSupportClassNames() failed.[0x%08X]");
    // A null name is skipped, and emplace leaves an existing entry alone, so a later factory
    // cannot take over a name.
    for (const char* psName : names)
      if (psName) m_mapClassNameFactory.emplace(psName, pPanelFactory);
    // The vector is reused; without this, class names could end up in the element map if the
    // second query appends to it.
    names.clear();
    KIV_ASSERT_HR(pPanelFactory->GetSupportElementNames(&names),
                  u"pPanelFactory->GetSupportElementNames() failed.[0x%08X]");
    for (const char* psName : names)
      if (psName) m_mapElementNameFactory.emplace(psName, pPanelFactory);
    // Reached only when both queries succeeded. If the second one fails, the class names mapped
    // above remain.
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::GetCurrentDirectory(CStringW* psDirectory) {
  if (!psDirectory) return E_POINTER;
  *psDirectory = m_sCurrectDirectory;
  return S_OK;
}

HRESULT CKivUIPanelLoader::GetDefaultResource(HMODULE* phModule) {
  if (!phModule) return E_POINTER;
  *phModule = m_hDefaultResource;
  return S_OK;
}

// The loader holds the frame only weakly, so a frame that is gone or was never set gives null
// together with S_OK; callers check the pointer as well as the result.
HRESULT CKivUIPanelLoader::GetDefaultWindowFramePanel(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel) {
  if (!ppWindowFramePanel) return E_POINTER;
  *ppWindowFramePanel = m_pWindowFramePanel.lock();
  return S_OK;
}

}  // namespace Kiv::UX::UI::Panel
