// CKivUIPanelLoader: the section readers of resources, panel templates and
// animation scenarios. Their elements are read by the issues that bring
// those sections; until then a section is accepted and left unread, so the
// panels of a definition that has one still load.
#include <tinyxml.h>

#include "loader/core/KivUIPanelLoader.h"

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelLoader::LoadResource(TiXmlElement* pResourceElement, IKivUIPanelResourceManager* pResourceManager) {
  return pResourceElement && pResourceManager ? S_OK : E_POINTER;
}

HRESULT CKivUIPanelLoader::LoadTemplateList(TiXmlElement* pTemplateListElement, IKivUIPanelSystemObject* pSystemObject,
                                            IKivUIPanelResourceManager* pResourceManager) {
  return pTemplateListElement && pSystemObject && pResourceManager ? S_OK : E_POINTER;
}

HRESULT CKivUIPanelLoader::LoadAnimationScenarioList(TiXmlElement* pScenarioListElement,
                                                     IKivUIWindowFramePanel* pWindowFramePanel) {
  return pScenarioListElement && pWindowFramePanel ? S_OK : E_POINTER;
}

}  // namespace Kiv::UX::UI::Panel
