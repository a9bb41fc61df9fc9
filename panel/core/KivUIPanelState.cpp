// CKivUIPanel: the named state and the property sets of its states.
#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "panel/core/KivUIPanel.h"
#include "panel/event/PanelEvents.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

namespace {

// A chain of distinct states set from property sets nests one delivery in
// another; a long enough chain in a definition would exhaust the stack.
constexpr size_t kMaxNestedStates = 32;

// Marks a state as being applied for the length of its delivery.
class CApplyingState {
 public:
  CApplyingState(std::vector<CStringA>* pStates, const CStringA& sState) : m_pStates(pStates) {
    m_pStates->push_back(sState);
  }
  ~CApplyingState() { m_pStates->pop_back(); }
  CApplyingState(const CApplyingState&) = delete;
  CApplyingState& operator=(const CApplyingState&) = delete;

 private:
  std::vector<CStringA>* m_pStates;
};

}  // namespace

HRESULT CKivUIPanel::GetDefinedState(std::vector<CStringA>* pStates) {
  KIV_METHOD(CKivUIPanel, GetDefinedState);
  try {
    KIV_ASSERT_POINTER(pStates);
    for (const auto& entry : m_StateProperties) pStates->push_back(entry.first);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

bool CKivUIPanel::IsStateBeingApplied(const CStringA& sState) const {
  return std::find(m_ApplyingStates.begin(), m_ApplyingStates.end(), sState) != m_ApplyingStates.end();
}

HRESULT CKivUIPanel::SetState(const char* pcState) {
  KIV_METHOD(CKivUIPanel, SetState);
  try {
    KIV_ASSERT_POINTER(pcState);
    const CStringA sState(pcState);
    if (sState == m_sState) return hr = S_OK;
    // Sets that set each other's state would otherwise recurse without end.
    KIV_ASSERT(!IsStateBeingApplied(sState), KIV_E_INVALID_STATE, u"\"%hs\" state is already being applied.", pcState);
    KIV_ASSERT(m_ApplyingStates.size() < kMaxNestedStates, KIV_E_INVALID_STATE, u"\"%hs\" state is nested too deeply.",
               pcState);
    // A receiver of the event may release the panel's last owner.
    const auto pKeepAlive = SharedOuter();
    const CApplyingState applying(&m_ApplyingStates, sState);
    m_sState = sState;
    CPanelEvent_StateChanged event(Outer(), sState);
    Outer()->NotifyEvent(&event);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetStateProperties(const char* pcState, PropertyMap* pProperties) {
  KIV_METHOD(CKivUIPanel, GetStateProperties);
  try {
    KIV_ASSERT_POINTER(pcState);
    KIV_ASSERT_POINTER(pProperties);
    const auto it = m_StateProperties.find(CStringA(pcState));
    if (it == m_StateProperties.end()) KIV_THROW_EXCEPTION(KIV_E_NOT_FOUND, u"\"%hs\" state is not found.", pcState);
    *pProperties = it->second;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::SetStateProperties(const char* pcState, const PropertyMap& properties) {
  KIV_METHOD(CKivUIPanel, SetStateProperties);
  try {
    KIV_ASSERT_POINTER(pcState);
    m_StateProperties[CStringA(pcState)] = properties;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::OnStateChange(const char* pcState) {
  KIV_METHOD(CKivUIPanel, OnStateChange);
  try {
    PropertyMap properties;
    KIV_JUDGE_HR(GetStateProperties(pcState, &properties));
    KIV_ASSERT_HR(SetProperties(properties), u"SetProperties() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
