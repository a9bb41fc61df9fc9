// CKivUIPanel: the operations whose services are not part of the framework
// yet (drawing into image streams, fonts from the resource manager, states
// and property sets). Each answers E_NOTIMPL until its service lands.
#include "panel/KivUIPanel.h"
#include "panel/KivUIPanelMethod.h"

namespace Kiv::UX::UI::Panel {

#define KIV_PANEL_NOT_IMPLEMENTED(method) \
  KIV_METHOD(CKivUIPanel, method);        \
  hr = E_NOTIMPL;                         \
  return hr

HRESULT CKivUIPanel::GetFont(HFONT*) { KIV_PANEL_NOT_IMPLEMENTED(GetFont); }

HRESULT CKivUIPanel::GetDefinedState(std::vector<CStringA>*) { KIV_PANEL_NOT_IMPLEMENTED(GetDefinedState); }
HRESULT CKivUIPanel::SetState(const char*) { KIV_PANEL_NOT_IMPLEMENTED(SetState); }
HRESULT CKivUIPanel::GetStateProperties(const char*, PropertyMap*) { KIV_PANEL_NOT_IMPLEMENTED(GetStateProperties); }
HRESULT CKivUIPanel::SetStateProperties(const char*, const PropertyMap&) {
  KIV_PANEL_NOT_IMPLEMENTED(SetStateProperties);
}
HRESULT CKivUIPanel::GetDefinedGlobalState(GlobalStateValuesMap*) { KIV_PANEL_NOT_IMPLEMENTED(GetDefinedGlobalState); }
HRESULT CKivUIPanel::GetGlobalStateProperties(const char*, const char*, PropertyMap*) {
  KIV_PANEL_NOT_IMPLEMENTED(GetGlobalStateProperties);
}
HRESULT CKivUIPanel::SetGlobalStateProperties(const char*, const char*, const PropertyMap&) {
  KIV_PANEL_NOT_IMPLEMENTED(SetGlobalStateProperties);
}
HRESULT CKivUIPanel::GetDefinedCombinationGlobalStates(std::vector<GlobalStateMap>*) {
  KIV_PANEL_NOT_IMPLEMENTED(GetDefinedCombinationGlobalStates);
}
HRESULT CKivUIPanel::GetCombinationGlobalStateProperties(const GlobalStateMap&, PropertyMap*) {
  KIV_PANEL_NOT_IMPLEMENTED(GetCombinationGlobalStateProperties);
}
HRESULT CKivUIPanel::SetCombinationGlobalStateProperties(const GlobalStateMap&, const PropertyMap&) {
  KIV_PANEL_NOT_IMPLEMENTED(SetCombinationGlobalStateProperties);
}
HRESULT CKivUIPanel::OnStateChange(const char*) { KIV_PANEL_NOT_IMPLEMENTED(OnStateChange); }
HRESULT CKivUIPanel::OnGlobalStateChange(const char*, const char*) { KIV_PANEL_NOT_IMPLEMENTED(OnGlobalStateChange); }
HRESULT CKivUIPanel::SetProperties(const PropertyMap&) { KIV_PANEL_NOT_IMPLEMENTED(SetProperties); }

#undef KIV_PANEL_NOT_IMPLEMENTED

}  // namespace Kiv::UX::UI::Panel
