// CKivUIPanelLoader: reading a partial panel file, the panel subtree that a
// PartialPanel element names.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIDefinitionPath.h"
#include "loader/core/KivUILoadBudget.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"

// Builds one panel subtree from a file of its own and hands it back through ppPanel, without
// attaching it to a parent here. The file is first entered as being read and charged to the
// budget, then read through ReadIncludedFile, so a repeated partial file is parsed once. Its
// includes and resources come before its panel, and its scenarios after.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelLoader::LoadPartialPanelFile(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel,
                                                std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadPartialPanelFile);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    KIV_ASSERT_POINTER(ppPanel);
    const CStringW sCanonicalPath = CKivUIDefinitionPath::Canonical(pcsXmlFilePath);
    // Decides the result at the end. When this call begins the load, a spent budget gives E_FAIL;
    // nested inside Load, the call returns S_OK and Load's own IsSpent check refuses.
    CKivUILoadBudget budget;
    // Stays in scope until the panel is built. If a.xml names b.xml and b.xml names a.xml again,
    // the second entry of a.xml is refused instead of recursing. It is tested before spending, so
    // such a refusal costs no partial file.
    const CKivUILoadBudget::CReading reading(budget, budget.FileIdentity(sCanonicalPath));
    KIV_ASSERT(reading.IsEntered(), E_FAIL, u"\"%s\" is already being read.", sCanonicalPath.GetString());
    if (!budget.Spend(CKivUILoadBudget::EKind::PartialFile, 1, kivFunction_)) return hr = E_FAIL;
    m_pWindowFramePanel = WeakReference(pWindowFramePanel);
    std::shared_ptr<TiXmlDocument> pDocument;
    // Moves this loader's folder to the partial file's and does not restore it.
    TiXmlElement* pRootElement = ReadIncludedFile(pcsXmlFilePath, &pDocument, "KivUIPartialPanel");
    KIV_ASSERT(pRootElement, E_FAIL, u"pRootElement element was not found.");
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pWindowFramePanel->GetSystemObject(&pSystemObject),
                  u"pWindowFramePanel->GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pSystemObject);
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pResourceManager),
                  u"pSystemObject->GetResourceManager() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pResourceManager);
    IncludeFiles(pRootElement, pWindowFramePanel, pResourceManager.get());
    if (TiXmlElement* pElement = pRootElement->FirstChildElement("Resource"))
      KIV_ASSERT_HR(LoadResource(pElement, pResourceManager.get()), u"LoadResource() failed.[0x%08X]");
    TiXmlElement* pPanelElement = pRootElement->FirstChildElement("Panel");
    KIV_ASSERT(pPanelElement, E_UNEXPECTED, u"pRootElement->FirstChildElement() failed.");
    // A failing scenario list below can still turn the result into an error after ppPanel was
    // filled, so callers should go by the HRESULT.
    KIV_ASSERT_HR(CreatePanelFromXml(pPanelElement, pSystemObject.get(), ppPanel),
                  u"CreatePanelFromXml() failed.[0x%08X]");
    if (TiXmlElement* pElement = pRootElement->FirstChildElement("AnimationScenarioList"))
      KIV_ASSERT_HR(LoadAnimationScenarioList(pElement, pWindowFramePanel),
                    u"LoadAnimationScenarioList() failed.[0x%08X]");
    // Inside a load, the load itself fails (without a record at every level between).
    hr = budget.BeginsTheLoad() && budget.IsSpent() ? E_FAIL : S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
