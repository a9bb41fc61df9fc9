// CKivUIPanelLoader: the WindowFramePanel element: the frame's own attributes
// and state lists, its child panels and its default global states.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"

// Fills an existing window frame panel from its definition element in a fixed order: the frame's
// own properties, then the child panels, then the default global states. The system object fetched
// from the frame serves the first two steps. A failed check in any step ends the loading, and
// nothing here undoes what was already set on the frame.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelLoader::LoadWindowFramePanel(TiXmlElement* pContainerPanelElement,
                                                IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadWindowFramePanel);
  try {
    KIV_ASSERT_POINTER(pContainerPanelElement);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pWindowFramePanel->GetSystemObject(&pSystemObject),
                  u"pWindowFramePanel->GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT_HR(LoadPanelBasicProperties(pContainerPanelElement, pSystemObject.get(), pWindowFramePanel),
                  u"LoadPanelBasicProperties() failed.[0x%08X]");
    KIV_ASSERT_HR(LoadChildPanels(pWindowFramePanel, pContainerPanelElement, pSystemObject.get()),
                  u"pLoader->LoadChildPanels() failed.[0x%08X]");
    // The list is optional, and a second one would be ignored. LoadDefaultGlobalStates returns no
    // HRESULT and catches nothing itself, so its failures end in the KIV_CATCH below.
    if (TiXmlElement* pListElement = pContainerPanelElement->FirstChildElement("DefaultGlobalStateList"))
      LoadDefaultGlobalStates(pListElement, pWindowFramePanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// From the first DefaultGlobalState on, every following sibling is read as one.
void CKivUIPanelLoader::LoadDefaultGlobalStates(TiXmlElement* pListElement, IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadWindowFramePanel);
  for (TiXmlElement* pElement = pListElement->FirstChildElement("DefaultGlobalState"); pElement;
       pElement = pElement->NextSiblingElement()) {
    // Both attributes are required. If the second of two entries lacks its state, the first is
    // already set on the frame when the check fails the load.
    const char* pcsName = pElement->Attribute("name");
    KIV_ASSERT_POINTER(pcsName);
    const char* pcsState = pElement->Attribute("state");
    KIV_ASSERT_POINTER(pcsState);
    KIV_ASSERT_HR(pWindowFramePanel->SetGlobalState(pcsName, pcsState),
                  u"pWindowFramePanel->SetGlobalState() failed.[0x%08X]");
  }
}

}  // namespace Kiv::UX::UI::Panel
