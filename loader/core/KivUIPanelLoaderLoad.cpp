// CKivUIPanelLoader: reading a UI definition file into a window frame panel.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIDefinitionDocument.h"
#include "loader/core/KivUIDefinitionPath.h"
#include "loader/core/KivUILoadBudget.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"

// Runs a whole load: Load reads the file and notes its folder, then LoadXML parses the text and
// passes each section to its reader. Included files and resources come first, then templates, the
// frame panel and the scenarios, and a repaint request closes a successful run. Both entry points
// turn failures into an HRESULT, but sections applied before a failure are not rolled back.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

std::weak_ptr<IKivUIWindowFramePanel> CKivUIPanelLoader::WeakReference(IKivUIWindowFramePanel* pWindowFramePanel) {
  // Gives an empty reference, not a failure, when no shared_ptr owns the panel.
  const auto pOwner = pWindowFramePanel->weak_from_this().lock();
  if (!pOwner) return {};
  // The aliasing constructor shares the owner's count but points at the interface. As the result
  // is weak, a loader does not keep its panel alive.
  return std::shared_ptr<IKivUIWindowFramePanel>(pOwner, pWindowFramePanel);
}

HRESULT CKivUIPanelLoader::ReadFileAndFolder(const WCHAR* pcsXmlFilePath, XmlBuffer* pBuffer) {
  const HRESULT hrRead = ReadXmlFile(pcsXmlFilePath, pBuffer);
  // The folder changes only after a successful read, so a failed one leaves the loader's relative
  // paths as they were.
  if (SUCCEEDED(hrRead)) m_sCurrectDirectory = CKivUIDefinitionPath::FolderOf(pcsXmlFilePath);
  return hrRead;
}

HRESULT CKivUIPanelLoader::Load(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_METHOD(CKivUIPanelLoader, Load);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    // Every panel, reflection and partial file of this file counts against one budget.
    const CKivUILoadBudget budget;
    XmlBuffer buffer;
    // Must precede LoadXML, which does not set the folder itself: file paths in the definition are
    // resolved against it.
    const HRESULT hrRead = ReadFileAndFolder(pcsXmlFilePath, &buffer);
    KIV_ASSERT(SUCCEEDED(hrRead), hrRead, u"ReadXmlFile( \"%s\" ) failed.[0x%08X]", pcsXmlFilePath, hrRead);
    KIV_ASSERT_HR(LoadXML(buffer.get(), pWindowFramePanel), u"Load() failed.[0x%08X]");
    // A refusal the elements passed over (a child left out, a reflection's
    // warning) still refuses the load; its record is written.
    if (budget.IsSpent()) return hr = E_FAIL;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::LoadXML(const char* pcsXml, IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadXML);
  try {
    KIV_ASSERT_POINTER(pcsXml);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    // Set before any section is read, so the reference is in place for every reader that runs on
    // this loader.
    m_pWindowFramePanel = WeakReference(pWindowFramePanel);
    TiXmlDocument document;
    size_t nNodes = 0;
    CKivUIDefinitionDocument::Parse(pcsXml, &document, kivFunction_, &nNodes);
    TiXmlElement* pRootElement = document.FirstChildElement("KivUI");
    KIV_ASSERT(pRootElement, E_FAIL, u"root element was not found.");
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pWindowFramePanel->GetSystemObject(&pSystemObject),
                  u"pWindowFramePanel->GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pSystemObject);
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pResourceManager),
                  u"pSystemObject->GetResourceManager() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pResourceManager);
    const CKivUILoadBudget budget;
    // Included files come before the inline Resource section, and both come before the panels,
    // which look up images and texts by name in the resource manager.
    IncludeFiles(pRootElement, pWindowFramePanel, pResourceManager.get());
    if (TiXmlElement* pElement = pRootElement->FirstChildElement("Resource"))
      KIV_ASSERT_HR(LoadResource(pElement, pResourceManager.get()), u"LoadResource() failed.[0x%08X]");
    if (TiXmlElement* pElement = pRootElement->FirstChildElement("PanelTemplates"))
      KIV_ASSERT_HR(LoadTemplateList(pElement, pSystemObject.get(), pResourceManager.get()),
                    u"LoadTemplateList() failed.[0x%08X]");
    // Every section is optional, this one included: a KivUI root with no children still succeeds.
    // Of several sections with the same name, the first is read.
    if (TiXmlElement* pElement = pRootElement->FirstChildElement("WindowFramePanel"))
      KIV_ASSERT_HR(LoadWindowFramePanel(pElement, pWindowFramePanel), u"LoadWindowFramePanel() failed.[0x%08X]");
    if (budget.IsSpent()) throw CKivException(E_FAIL);  // the scenarios would name panels never made
    if (TiXmlElement* pElement = pRootElement->FirstChildElement("AnimationScenarioList"))
      KIV_ASSERT_HR(LoadAnimationScenarioList(pElement, pWindowFramePanel),
                    u"LoadAnimationScenarioList() failed.[0x%08X]");
    KIV_ASSERT_HR(pWindowFramePanel->Invalidate(), u"pWindowFramePanel->Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
