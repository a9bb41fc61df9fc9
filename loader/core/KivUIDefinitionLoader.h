#pragma once
// The definition loader that the system object drives: a CKivUIPanelLoader
// behind the panel system's seam.

#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIDefinitionLoader.h"

namespace Kiv::UX::UI::Panel {

class CKivUIDefinitionLoader : public IKivUIDefinitionLoader {
 public:
  explicit CKivUIDefinitionLoader(HMODULE hDefaultResource) : m_Loader(hDefaultResource) {}

  HRESULT RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) override;
  HRESULT Load(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel) override;

 private:
  CKivUIPanelLoader m_Loader;
};

}  // namespace Kiv::UX::UI::Panel
