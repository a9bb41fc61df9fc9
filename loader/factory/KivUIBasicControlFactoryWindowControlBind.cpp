// CKivUIBasicControlFactory: the creator of the "WindowControlBindPanel"
// element, which binds no window: binding is the host program's call.
#include <tinyxml.h>

#include <memory>

#include "controls/IKivUIWindowControlBindPanel.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"

// Creates a bind panel using nothing but the shared skeleton: common properties and child panels,
// with no attributes of its own. The traits type only supplies the interface, the class name and
// the messages.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

struct SWindowControlBindCreator {
  using Interface = IKivUIWindowControlBindPanel;
  static constexpr const WCHAR* kFunction =
      u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateWindowControlBindPanel";
  static constexpr const char* kClassName = "CKivUIWindowControlBindPanel";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUIWindowControlBindPanel\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  // Being non-null, this keeps the skeleton's LoadChildPanels step, so panels nested in the
  // element are still created.
  static constexpr const WCHAR* kChildPanelsFailed = u"pDefaultLoader->LoadChildPanels() failed.[0x%08X]";

  // The skeleton calls ReadDetail unconditionally, so the traits type needs one even with nothing
  // to read.
  static void ReadDetail(TiXmlElement*, IKivUIPanelSystemObject*, IKivUIWindowControlBindPanel*, IKivUIPanelLoader*) {}
};

}  // namespace

// A panel passed in through *ppPanel is configured instead of a new one being created. It must
// implement IKivUIWindowControlBindPanel, or the call fails with E_UNEXPECTED.
HRESULT CKivUIBasicControlFactory::CreateWindowControlBindPanel(TiXmlElement* pPanelElement,
                                                                IKivUIPanelSystemObject* pSystemObject,
                                                                std::shared_ptr<IKivUIPanel>* ppPanel,
                                                                IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SWindowControlBindCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
