/*
 * Plays a panel factory that knows a single class name and makes plain panels for it. Names are
 * compared by content, and an unknown class gets a null element name or E_INVALIDARG.
 */
#include "tests/panel/support/PanelFakes.h"

#include "panel/core/KivUIPanel.h"

namespace kiv::test {

HRESULT CFakePanelFactory::GetSupportClassNames(std::vector<const char*>* pClassNames) {
  pClassNames->push_back(m_sClassName.c_str());
  return S_OK;
}

const char* CFakePanelFactory::GetElementNameByClassName(const char* psClassName) {
  return m_sClassName == psClassName ? m_psElementName : nullptr;
}

HRESULT CFakePanelFactory::GetSupportElementNames(std::vector<const char*>* pElementNames) {
  if (m_psElementName) pElementNames->push_back(m_psElementName);
  return S_OK;
}

// Each call is journaled first, whatever its outcome. A forced failure then wins over a wrong
// class name, and m_bCreateNothing reports success with *ppPanel untouched.
HRESULT CFakePanelFactory::CreatePanel(IKivUIPanelSystemObject* pSystemObject, int nPanelId, const char* psClassName,
                                       std::shared_ptr<IKivUIPanel>* ppPanel) {
  if (m_Journal) m_Journal->push_back(m_sName + ".CreatePanel:" + psClassName);
  if (FAILED(m_hrCreate)) return m_hrCreate;
  if (m_sClassName != psClassName) return E_INVALIDARG;
  if (m_bCreateNothing) return S_OK;
  *ppPanel = std::make_shared<CKivUIPanel>(pSystemObject->weak_from_this().lock(), nPanelId);
  m_pLastPanel = ppPanel->get();
  return S_OK;
}

}  // namespace kiv::test
