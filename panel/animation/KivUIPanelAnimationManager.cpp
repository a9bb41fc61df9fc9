#include "panel/animation/KivUIPanelAnimationManager.h"

#include <utility>

#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelAnimationManager::Add(const char* psName, std::shared_ptr<IKivUIPanelAnimationScenario> pScenario) {
  KIV_METHOD(CKivUIPanelAnimationManager, Add);
  try {
    KIV_ASSERT_POINTER(psName);
    KIV_ASSERT_POINTER(pScenario);
    m_Scenarios.erase(psName);
    m_Scenarios.emplace(psName, std::move(pScenario));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationManager::Get(const char* psName,
                                         std::shared_ptr<IKivUIPanelAnimationScenario>* ppScenario) {
  KIV_METHOD(CKivUIPanelAnimationManager, Get);
  try {
    KIV_ASSERT_POINTER(psName);
    KIV_ASSERT_POINTER(ppScenario);
    const auto it = m_Scenarios.find(psName);
    if (it == m_Scenarios.end()) KIV_THROW_EXCEPTION(KIV_E_NOT_FOUND, u"psName is not found.(%hs)", psName);
    *ppScenario = it->second;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationManager::GetAnimationNameList(std::vector<CStringA>* pNames) {
  KIV_METHOD(CKivUIPanelAnimationManager, GetAnimationNameList);
  try {
    KIV_ASSERT_POINTER(pNames);
    pNames->clear();
    for (const auto& [sName, pScenario] : m_Scenarios) pNames->emplace_back(sName.c_str());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
