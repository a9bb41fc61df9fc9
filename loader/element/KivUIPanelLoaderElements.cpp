// CKivUIPanelLoader: panel elements: creation through the factory registered
// for an element or class name, the common properties and the child panels.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUILoadBudget.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIPanelCommonAttributes.h"
#include "loader/element/KivUIPanelStateLists.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelLoader::CreatePanelFromXml(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                              std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelLoader, CreatePanelFromXml);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    const auto it = m_mapElementNameFactory.find(pPanelElement->Value());
    // An element no factory serves is no error of its own.
    if (it == m_mapElementNameFactory.end()) return hr = E_FAIL;
    CKivUILoadBudget budget;
    // Past a refused limit the load is refused: nothing more is made, and
    // what is passed over leaves no record of its own.
    if (budget.IsSpent()) return hr = E_FAIL;
    const CKivUILoadBudget::CPanelLevel level(budget);
    KIV_ASSERT(level.IsEntered(), E_FAIL, u"panels nest deeper than %u.",
               static_cast<unsigned>(CKivUILoadBudget::kMaxPanelDepth));
    if (!budget.Spend(CKivUILoadBudget::EKind::Panel, 1, kivFunction_)) return hr = E_FAIL;
    KIV_ASSERT_HR(it->second->CreatePanelFromXml(pPanelElement, pSystemObject, ppPanel, this),
                  u"((*it).second)->CreatePanelFromXml() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::CreateCustomPanelFromXml(const char* psClassName, TiXmlElement* pPanelElement,
                                                    IKivUIPanelSystemObject* pSystemObject,
                                                    std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelLoader, CreateCustomPanelFromXml);
  try {
    KIV_ASSERT(psClassName, E_POINTER, u"pPanelElement is null.");
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    const auto it = m_mapClassNameFactory.find(psClassName);
    if (it == m_mapClassNameFactory.end()) return hr = E_FAIL;
    KIV_ASSERT_HR(it->second->CreateCustomPanelFromXml(psClassName, pPanelElement, pSystemObject, ppPanel, this),
                  u"((*it).second)->CreateCustomPanelFromXml() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::LoadPanelBasicProperties(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                                    IKivUIPanel* pTargetPanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadPanelBasicProperties);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    KIV_ASSERT_POINTER(pTargetPanel);
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pResourceManager),
                  u"pSystemObject->GetResourceManager() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pResourceManager);
    CKivUIPanelCommonAttributes::Apply(pPanelElement, pResourceManager.get(), pTargetPanel);
    CKivUIPanelStateLists::Load(pPanelElement, pTargetPanel);
    // Last, so that the initial state's properties apply with every list known.
    if (const char* psState = pPanelElement->Attribute("state"))
      KIV_ASSERT_HR(pTargetPanel->SetState(psState), u"pTargetPanel->SetState() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::LoadChildPanels(IKivUIPanel* pParentPanel, TiXmlElement* pPanelElement,
                                           IKivUIPanelSystemObject* pSystemObject) {
  KIV_METHOD(CKivUIPanelLoader, LoadChildPanels);
  try {
    KIV_ASSERT_POINTER(pParentPanel);
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    // A child that no factory serves, or whose reading failed, is left out;
    // past a refused limit of the load the rest is not read.
    const CKivUILoadBudget budget;
    for (TiXmlElement* pChild = pPanelElement->FirstChildElement(); pChild && !budget.IsSpent();
         pChild = pChild->NextSiblingElement()) {
      std::shared_ptr<IKivUIPanel> pPanel;
      if (SUCCEEDED(CreatePanelFromXml(pChild, pSystemObject, &pPanel)) && pPanel) pParentPanel->Add(pPanel);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
