/*
 * Passes factory registration and loading straight to the wrapped panel loader, which lives as
 * long as this object and keeps the registered factories, so factories are registered before the
 * Load that needs them.
 */
#include "loader/core/KivUIDefinitionLoader.h"

#include <utility>

namespace Kiv::UX::UI::Panel {

std::unique_ptr<IKivUIDefinitionLoader> CreateDefinitionLoader(HMODULE hDefaultResource) {
  return std::make_unique<CKivUIDefinitionLoader>(hDefaultResource);
}

HRESULT CKivUIDefinitionLoader::RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) {
  return m_Loader.RegisterPanelFactory(std::move(pPanelFactory));
}

HRESULT CKivUIDefinitionLoader::Load(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel) {
  return m_Loader.Load(pcsXmlFilePath, pWindowFramePanel);
}

}  // namespace Kiv::UX::UI::Panel
