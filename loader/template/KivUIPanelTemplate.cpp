#include "loader/template/KivUIPanelTemplate.h"

#include <vector>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUILoadBudget.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

CKivUIPanelLoader::CKivUIPanelTemplate::CKivUIPanelTemplate(
    TiXmlElement* pElement, const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
    const std::vector<std::shared_ptr<IKivUIPanelFactory>>& factories)
    : m_pElement(pElement->Clone()->ToElement()),
      m_nTextBytes(CKivUILoadBudget::TextBytes(*m_pElement)),
      m_pSystemObject(pSystemObject),
      m_vecPanelFactory(factories) {}

// False, with the panel budget's record, when the reflection would make
// more panels than the load has left: nothing of it is made.
bool CKivUIPanelLoader::CKivUIPanelTemplate::AffordsExpansion(const CKivUIPanelLoader& loader,
                                                              IKivUIPanelSystemObject* pSystemObject,
                                                              CKivUILoadBudget& budget) const {
  KIV_FUNCTION(CKivUIPanelLoader::CKivUIPanelTemplate, Reflect);
  std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
  if (FAILED(pSystemObject->GetResourceManager(&pResourceManager)) || !pResourceManager) return true;
  using EKind = CKivUILoadBudget::EKind;
  const size_t nLimit = CKivUILoadBudget::Limit(EKind::Panel);
  const size_t nTaken = budget.Taken(EKind::Panel);
  const size_t nPanels = CountPanels(loader, pResourceManager.get(), budget, nLimit > nTaken ? nLimit - nTaken : 0);
  return budget.Affords(EKind::Panel, nPanels, kivFunction_);
}

HRESULT CKivUIPanelLoader::CKivUIPanelTemplate::Reflect(std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelLoader::CKivUIPanelTemplate, Reflect);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    CKivUILoadBudget budget;
    const CKivUILoadBudget::CReading reading(budget, this);
    KIV_ASSERT(reading.IsEntered(), KIV_E_INVALID_STATE, u"the template \"%hs\" is already being reflected.",
               m_pElement->Value());
    // Each reflection converts the body's text afresh.
    if (!budget.Spend(CKivUILoadBudget::EKind::RepeatedText, m_nTextBytes, kivFunction_))
      return hr = KIV_E_INVALID_STATE;
    const std::shared_ptr<IKivUIPanelSystemObject> pSystemObject = m_pSystemObject.lock();
    KIV_ASSERT(pSystemObject, E_UNEXPECTED, u"pSystemObject is null.");
    // No frame, no folder and no module: the body is read as code would create it.
    CKivUIPanelLoader loader(nullptr);
    for (const auto& pFactory : m_vecPanelFactory)
      KIV_ASSERT_HR(loader.RegisterPanelFactory(pFactory), u"loader.RegisterPanelFactory() failed.[0x%08X]");
    if (!AffordsExpansion(loader, pSystemObject.get(), budget)) return hr = KIV_E_INVALID_STATE;
    KIV_ASSERT_HR(loader.CreatePanelFromXml(m_pElement.get(), pSystemObject.get(), ppPanel),
                  u"loader.CreatePanelFromXml() failed.[0x%08X]");
    // Inside a load, the load itself fails (without a warning at every level between).
    hr = budget.BeginsTheLoad() && budget.IsSpent() ? KIV_E_INVALID_STATE : S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
