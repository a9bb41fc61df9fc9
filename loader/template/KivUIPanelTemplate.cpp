#include "loader/template/KivUIPanelTemplate.h"

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUILoadBudget.h"
#include "loader/template/KivUIPanelTemplateGuard.h"
#include "panel/IKivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

CKivUIPanelLoader::CKivUIPanelTemplate::CKivUIPanelTemplate(
    TiXmlElement* pElement, const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
    const std::vector<std::shared_ptr<IKivUIPanelFactory>>& factories)
    : m_pElement(pElement->Clone()->ToElement()), m_pSystemObject(pSystemObject), m_vecPanelFactory(factories) {}

HRESULT CKivUIPanelLoader::CKivUIPanelTemplate::Reflect(std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelLoader::CKivUIPanelTemplate, Reflect);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    const CKivUIPanelTemplateGuard guard(&m_bReflecting);
    KIV_ASSERT(!guard.IsReentering(), KIV_E_INVALID_STATE, u"the template \"%hs\" is already being reflected.",
               m_pElement->Value());
    KIV_ASSERT(!guard.IsTooDeep(), KIV_E_INVALID_STATE, u"templates nest deeper than %u.",
               static_cast<unsigned>(CKivUIPanelTemplateGuard::kMaxDepth));
    CKivUILoadBudget budget;
    const CKivUILoadBudget::ETake eTake = budget.Take(CKivUILoadBudget::EKind::TemplateReflection);
    if (eTake == CKivUILoadBudget::ETake::RefusedAgain) return hr = KIV_E_INVALID_STATE;
    KIV_ASSERT(eTake == CKivUILoadBudget::ETake::Taken, KIV_E_INVALID_STATE,
               u"the load reflects more than %u templates.",
               static_cast<unsigned>(CKivUILoadBudget::kMaxTemplateReflections));
    const std::shared_ptr<IKivUIPanelSystemObject> pSystemObject = m_pSystemObject.lock();
    KIV_ASSERT(pSystemObject, E_UNEXPECTED, u"pSystemObject is null.");
    // No frame, no folder and no module: the body is read as code would create it.
    CKivUIPanelLoader loader(nullptr);
    for (const auto& pFactory : m_vecPanelFactory)
      KIV_ASSERT_HR(loader.RegisterPanelFactory(pFactory), u"loader.RegisterPanelFactory() failed.[0x%08X]");
    KIV_ASSERT_HR(loader.CreatePanelFromXml(m_pElement.get(), pSystemObject.get(), ppPanel),
                  u"loader.CreatePanelFromXml() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
