// CKivUIPanel: the global states and values that a panel, its combination
// entries and its subtree define.
#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "panel/core/KivUIPanel.h"
#include "panel/core/KivUIPanelValueList.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

namespace {

// Adds the name with the values, or appends the values its entry lacks.
void MergeValues(GlobalStateValuesMap* pOut, const CStringA& sName, const std::vector<CStringA>& values) {
  const auto [it, bAdded] = pOut->try_emplace(sName, values);
  if (bAdded) return;
  for (const auto& sValue : values)
    if (std::find(it->second.begin(), it->second.end(), sValue) == it->second.end()) it->second.push_back(sValue);
}

}  // namespace

HRESULT CKivUIPanel::GetDefinedGlobalState(GlobalStateValuesMap* pGlobalStates) {
  KIV_METHOD(CKivUIPanel, GetDefinedGlobalState);
  try {
    KIV_ASSERT_POINTER(pGlobalStates);
    // The panel's own lists keep repeats; a name already given stays as it is.
    for (const auto& [sName, lists] : m_GlobalStateProperties) {
      std::vector<CStringA> values;
      for (const auto& entry : lists)
        for (auto& sValue : ValueList::Split(entry.first)) values.push_back(std::move(sValue));
      pGlobalStates->try_emplace(sName, std::move(values));
    }
    for (const auto& entry : m_CombinationGlobalStateProperties)
      for (const auto& [sName, sList] : entry.m_States) MergeValues(pGlobalStates, sName, ValueList::Split(sList));
    for (const auto& pChild : ChildSnapshot()) {
      GlobalStateValuesMap child;
      const HRESULT hrChild = pChild->GetDefinedGlobalState(&child);
      if (FAILED(hrChild)) {
        ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr),
                             u"(*itItem)->GetDefinedGlobalState() failed.[0x%08X]", hrChild);
        continue;
      }
      for (const auto& [sName, values] : child) MergeValues(pGlobalStates, sName, values);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
