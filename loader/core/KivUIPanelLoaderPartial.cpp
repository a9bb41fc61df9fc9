// CKivUIPanelLoader: reading a partial panel file, the panel subtree that a
// PartialPanel element names.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIDefinitionPath.h"
#include "loader/core/KivUILoadBudget.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/core/KivUIPartialPanelGuard.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// A file that includes itself, directly or through others, is refused, and
// so is every file past the load's budget (recorded once). False when the
// file is refused without a record.
bool CheckPartialPanelGuard(const CKivUIPartialPanelGuard& guard, const CStringW& sPath, CKivUILoadBudget* pBudget) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPartialPanelFile);
  KIV_ASSERT(!guard.IsReentering(), E_FAIL, u"\"%s\" is already being read.", sPath.GetString());
  KIV_ASSERT(!guard.IsTooDeep(), E_FAIL, u"\"%s\" lies deeper than %u partial panel files.", sPath.GetString(),
             static_cast<unsigned>(CKivUIPartialPanelGuard::kMaxDepth));
  const CKivUILoadBudget::ETake eTake = pBudget->Take(CKivUILoadBudget::EKind::PartialFile);
  KIV_ASSERT(eTake != CKivUILoadBudget::ETake::Refused, E_FAIL, u"the load reads more than %u partial panel files.",
             static_cast<unsigned>(CKivUILoadBudget::kMaxPartialFiles));
  return eTake == CKivUILoadBudget::ETake::Taken;
}

}  // namespace

HRESULT CKivUIPanelLoader::LoadPartialPanelFile(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel,
                                                std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadPartialPanelFile);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    KIV_ASSERT_POINTER(ppPanel);
    const CStringW sCanonicalPath = CKivUIDefinitionPath::Canonical(pcsXmlFilePath);
    const CKivUIPartialPanelGuard guard(sCanonicalPath);
    CKivUILoadBudget budget;
    if (!CheckPartialPanelGuard(guard, sCanonicalPath, &budget)) return hr = E_FAIL;
    m_pWindowFramePanel = WeakReference(pWindowFramePanel);
    TiXmlDocument document;
    TiXmlElement* pRootElement = ReadIncludedFile(pcsXmlFilePath, &document, "KivUIPartialPanel");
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
    KIV_ASSERT_HR(CreatePanelFromXml(pPanelElement, pSystemObject.get(), ppPanel),
                  u"CreatePanelFromXml() failed.[0x%08X]");
    if (TiXmlElement* pElement = pRootElement->FirstChildElement("AnimationScenarioList"))
      KIV_ASSERT_HR(LoadAnimationScenarioList(pElement, pWindowFramePanel),
                    u"LoadAnimationScenarioList() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
