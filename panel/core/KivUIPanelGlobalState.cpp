// CKivUIPanel: the property sets of single global states and of
// combinations of global states, and their application on a change.
#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/core/KivUIPanel.h"
#include "panel/core/KivUIPanelValueList.h"

// Keeps property sets for global states and applies them when a state changes. The set for the
// changed state's new value comes first, then the combinations that mention this state and hold as
// a whole, in their stored order, so a later set can override an earlier one. A single state's set
// is found by looking for the value inside the stored lists, while a combination is found only by
// equality of its whole map.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanel::GetGlobalStateProperties(const char* pcStateName, const char* pcState, PropertyMap* pProperties) {
  KIV_METHOD(CKivUIPanel, GetGlobalStateProperties);
  try {
    KIV_ASSERT_POINTER(pcState);
    KIV_ASSERT_POINTER(pProperties);
    const auto itName = m_GlobalStateProperties.find(CStringA(pcStateName));
    if (itName == m_GlobalStateProperties.end()) return hr = KIV_E_NOT_FOUND;
    // Of the lists that hold the value, the last in text order wins.
    const PropertyMap* pFound = nullptr;
    for (const auto& [sList, properties] : itName->second)
      if (ValueList::Contains(sList, pcState)) pFound = &properties;
    if (!pFound) return hr = KIV_E_NOT_FOUND;
    *pProperties = *pFound;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetGlobalStateProperties(const char* pcStateName, const char* pcState,
                                              const PropertyMap& properties) {
  KIV_METHOD(CKivUIPanel, SetGlobalStateProperties);
  try {
    KIV_ASSERT_POINTER(pcState);
    // The whole list text is the key: the same text replaces the earlier set, while different
    // lists that share a value stay side by side, and GetGlobalStateProperties chooses between
    // them.
    m_GlobalStateProperties[CStringA(pcStateName)][CStringA(pcState)] = properties;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetDefinedCombinationGlobalStates(std::vector<GlobalStateMap>* pStates) {
  KIV_METHOD(CKivUIPanel, GetDefinedCombinationGlobalStates);
  try {
    KIV_ASSERT_POINTER(pStates);
    // Appends to whatever the caller's vector already holds.
    for (const auto& entry : m_CombinationGlobalStateProperties) pStates->push_back(entry.m_States);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetCombinationGlobalStateProperties(const GlobalStateMap& states, PropertyMap* pProperties) {
  KIV_METHOD(CKivUIPanel, GetCombinationGlobalStateProperties);
  try {
    KIV_ASSERT_POINTER(pProperties);
    const auto it = std::find_if(m_CombinationGlobalStateProperties.begin(), m_CombinationGlobalStateProperties.end(),
                                 [&states](const auto& entry) { return entry.m_States == states; });
    if (it == m_CombinationGlobalStateProperties.end()) return hr = KIV_E_NOT_FOUND;
    *pProperties = it->m_Properties;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetCombinationGlobalStateProperties(const GlobalStateMap& states, const PropertyMap& properties) {
  KIV_METHOD(CKivUIPanel, SetCombinationGlobalStateProperties);
  try {
    const auto it = std::find_if(m_CombinationGlobalStateProperties.begin(), m_CombinationGlobalStateProperties.end(),
                                 [&states](const auto& entry) { return entry.m_States == states; });
    // Replacing in place keeps the entry's position, and with it its turn when several
    // combinations are applied.
    if (it != m_CombinationGlobalStateProperties.end())
      it->m_Properties = properties;
    else
      m_CombinationGlobalStateProperties.push_back({states, properties});
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::OnGlobalStateChange(const char* pcStateName, const char* pcState) {
  KIV_METHOD(CKivUIPanel, OnGlobalStateChange);
  try {
    PropertyMap properties;
    // A value without a set of its own is no failure; the combinations are still examined.
    if (SUCCEEDED(GetGlobalStateProperties(pcStateName, pcState, &properties)))
      KIV_ASSERT_HR(SetProperties(properties), u"SetProperties() failed.[0x%08X]");
    ApplyCombinationGlobalStates(pcStateName);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

namespace {

// An empty map would hold here, but ApplyCombinationGlobalStates passes only entries that contain
// the changed state.
bool CombinationHolds(const GlobalStateMap& states, IKivUIWindowFramePanel* pWindowFrame) {
  return std::all_of(states.begin(), states.end(), [pWindowFrame](const auto& pair) {
    // The value comes from the frame, for the changed state too, so the frame must already hold
    // the new value when the change is delivered. A null value fails the condition.
    const char* pcValue = pWindowFrame->GetGlobalState(pair.first);
    return pcValue && ValueList::Contains(pair.second, pcValue);
  });
}

}  // namespace

// Has no result to return: a failed check leaves through the catch in OnGlobalStateChange, and the
// combinations after it are not applied.
void CKivUIPanel::ApplyCombinationGlobalStates(const char* pcStateName) {
  KIV_FUNCTION(CKivUIPanel, OnGlobalStateChange);
  const CStringA sStateName(pcStateName);
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  // By index, over copies: a set being applied may reach receivers that
  // define further entries.
  for (size_t i = 0; i < m_CombinationGlobalStateProperties.size(); ++i) {
    // The size is read again on each round, so an entry appended while a set is applied is still
    // examined in this pass.
    if (!m_CombinationGlobalStateProperties[i].m_States.contains(sStateName)) continue;
    // Only a panel with an entry for this global state needs the frame.
    if (!pWindowFrame) {
      KIV_ASSERT_HR(Outer()->GetWindowFrame(&pWindowFrame),
                    m_pOuter ? u"m_pOuter->GetWindowFrame() failed.[0x%08X]" : u"GetWindowFrame() failed.[0x%08X]");
      KIV_ASSERT(pWindowFrame, E_UNEXPECTED, u"pWindowFrame is null.");
    }
    const auto entry = m_CombinationGlobalStateProperties[i];
    if (CombinationHolds(entry.m_States, pWindowFrame.get()))
      KIV_ASSERT_HR(SetProperties(entry.m_Properties), u"SetProperties() failed.[0x%08X]");
  }
}

}  // namespace Kiv::UX::UI::Panel
