// CKivUIBasicControlFactory: the creators of the elements that are not
// controls: "Panel", "CustomPanel" and "PartialPanel".
#include <tinyxml.h>

#include <utility>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIDefinitionPath.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

// Creates panels in three ways. A plain panel goes through RunControlCreator with a creator that
// has nothing to read. A custom panel is passed back to the loader under the class name found in
// the XML. A partial panel comes from another definition file: its path is resolved against the
// current folder, a second loader is set up with the resource, window frame and factories in use,
// and the result is handed out only when that load has succeeded.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

// A plain panel has no attributes of its own.
struct SPanelCreator {
  using Interface = IKivUIPanel;
  static constexpr const WCHAR* kFunction = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreatePanel";
  static constexpr const char* kClassName = "CKivUIPanel";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUIPanel\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pLoader->LoadChildPanels() failed.[0x%08X]";
  // Empty, but it gives this struct the same members as the other creators.
  static void ReadDetail(TiXmlElement*, IKivUIPanelSystemObject*, IKivUIPanel*, IKivUIPanelLoader*) {}
};

// The "file-path" attribute as a wide path, joined to the folder of the file
// being read when it is relative.
CStringW ResolvePartialPanelPath(TiXmlElement* pPanelElement, IKivUIPanelLoader* pLoader) {
  KIV_FUNCTION(CKivUIBasicControlFactory, CreatePartialPanel);
  const CStringW sPath = CKivUIPanelLoadHelper::ConvertUtf8TextToString(pPanelElement->Attribute("file-path"));
  // An absolute path needs no folder, so the loader is asked for its current directory only when
  // the path is relative.
  if (CKivUIDefinitionPath::IsAbsolute(sPath)) return CKivUIDefinitionPath::Normalize(sPath);
  CStringW sDirectory;
  const HRESULT hrDirectory = pLoader->GetCurrentDirectory(&sDirectory);
  // The caller gets E_POINTER whatever the loader returned; the real code survives only in the
  // text. If the loader returns 0x80004005, the text ends in [0x80004005] but the result is still
  // E_POINTER.
  KIV_ASSERT(SUCCEEDED(hrDirectory), E_POINTER, u"pDefaultLoader->GetCurrentDirectory() failed.[0x%08X]", hrDirectory);
  return CKivUIDefinitionPath::Resolve(sDirectory, sPath);
}

}  // namespace

HRESULT CKivUIBasicControlFactory::CreatePanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                               std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SPanelCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

HRESULT CKivUIBasicControlFactory::CreateCustomPanel(TiXmlElement* pPanelElement,
                                                     IKivUIPanelSystemObject* pSystemObject,
                                                     std::shared_ptr<IKivUIPanel>* ppPanel,
                                                     IKivUIPanelLoader* pLoader) {
  KIV_METHOD(CKivUIBasicControlFactory, CreateCustomPanel);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    KIV_ASSERT_POINTER(pLoader);
    const char* psClassName = pPanelElement->Attribute("class-name");
    // Only an absent attribute is stopped here. An empty class name is not null and is passed to
    // the loader.
    KIV_ASSERT(psClassName, E_UNEXPECTED, u"pPanelElement->Attribute( \"class-name\" ) failed.");
    // The class's own creator reads the element, through the factory that reported the class.
    hr = pLoader->CreateCustomPanelFromXml(psClassName, pPanelElement, pSystemObject, ppPanel);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIBasicControlFactory::CreatePartialPanel(TiXmlElement* pPanelElement,
                                                      IKivUIPanelSystemObject* pSystemObject,
                                                      std::shared_ptr<IKivUIPanel>* ppPanel,
                                                      IKivUIPanelLoader* pLoader) {
  KIV_METHOD(CKivUIBasicControlFactory, CreatePartialPanel);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    KIV_ASSERT_POINTER(ppPanel);
    KIV_ASSERT_POINTER(pLoader);
    const CStringW sPath = ResolvePartialPanelPath(pPanelElement, pLoader);
    HMODULE hDefaultResource = nullptr;
    HRESULT hrStep = pLoader->GetDefaultResource(&hDefaultResource);
    KIV_ASSERT(SUCCEEDED(hrStep), E_POINTER, u"pDefaultLoader->GetDefaultResource() failed.[0x%08X]", hrStep);
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFramePanel;
    hrStep = pLoader->GetDefaultWindowFramePanel(&pWindowFramePanel);
    KIV_ASSERT(SUCCEEDED(hrStep), E_POINTER, u"pDefaultLoader->GetDefaultWindowFramePanel() failed.[0x%08X]", hrStep);
    IKivUIPanelSystemObject::PanelFactoryList factories;
    hrStep = pSystemObject->GetPanelFactory(&factories);
    KIV_ASSERT(SUCCEEDED(hrStep), E_POINTER, u"pSystemObject->GetPanelFactory() failed.[0x%08X]", hrStep);
    // A separate local loader reads the file, so the caller's loader is not used for the load
    // itself. It ends with this block, while the panel lives on through its shared pointer.
    CKivUIPanelLoader loader(hDefaultResource);
    // Has to happen before the load, because the file's elements are created through the
    // registered factories.
    for (const auto& pFactory : factories)
      KIV_ASSERT_HR(loader.RegisterPanelFactory(pFactory), u"loader.RegisterPanelFactory() failed.[0x%08X]");
    // Works on a copy of the caller's pointer, so a panel already there is passed into the load.
    // If the load fails, *ppPanel still holds what it held before.
    std::shared_ptr<IKivUIPanel> pPanel = *ppPanel;
    KIV_ASSERT_HR(loader.LoadPartialPanelFile(sPath, pWindowFramePanel.get(), &pPanel),
                  u"LoadResource() failed.[0x%08X]");
    *ppPanel = std::move(pPanel);
    // Reached only after every step has succeeded, so any other success code from the load is
    // returned as plain S_OK.
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
