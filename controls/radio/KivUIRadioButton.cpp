// CKivUIRadioButton: the names of its parts, the checking Command and the
// exclusion inside a group.
#include "controls/radio/KivUIRadioButton.h"

#include <memory>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIRadioButton");

namespace Kiv::UX::UI::Panel {

namespace {

// Group names compare in ASCII without case, whatever the locale.
bool EqualNoCaseAscii(const char* psA, const char* psB) {
  const auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
  for (; *psA && *psB; ++psA, ++psB)
    if (lower(static_cast<unsigned char>(*psA)) != lower(static_cast<unsigned char>(*psB))) return false;
  return *psA == *psB;
}

}  // namespace

// A radio button has no indeterminate image set.
CKivUIRadioButton::CKivUIRadioButton(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIToggleT(std::move(pSystemObject), nPanelId, "radio-button", 2) {}

CKivUIRadioButton::~CKivUIRadioButton() = default;

// Joining a group unchecks nobody: exclusion happens when one gets checked.
HRESULT CKivUIRadioButton::SetGroupName(const char* psGroupName) {
  KIV_METHOD(CKivUIRadioButton, SetGroupName);
  try {
    m_sGroupName = psGroupName ? psGroupName : "";
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The check mark's Command only ever checks.
void CKivUIRadioButton::OnCheckMarkCommand() {
  if (m_eCheckState == CHECK_STATE_UNCHECKED) SetCheckState(CHECK_STATE_CHECKED);
}

// Outside a frame's tree there is nobody to exclude.
void CKivUIRadioButton::OnCheckStateChanged() {
  std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
  if (m_eCheckState == CHECK_STATE_CHECKED && SUCCEEDED(GetWindowFrame(&pWindowFrame)) && pWindowFrame) {
    CPanelEvent event(PANEL_EVENT_RADIO_BUTTON_CHECKED, PANEL_EVENT_ROUTE_BROADCAST, this);
    pWindowFrame->NotifyEvent(&event);
  }
}

HRESULT CKivUIRadioButton::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIRadioButton, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    if (pEvent->m_nId == PANEL_EVENT_RADIO_BUTTON_CHECKED) OnRadioButtonChecked(pEvent);
    hr = CKivUIToggleT::NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

// Identity is the panel id, so a radio button never unchecks itself nor one
// of the same name.
void CKivUIRadioButton::OnRadioButtonChecked(CPanelEvent* pEvent) {
  IKivUIPanel* pSource = pEvent->m_pSource;
  if (!pSource || pSource->GetPanelId() == GetPanelId() || m_eCheckState != CHECK_STATE_CHECKED) return;
  auto* pRadio = dynamic_cast<IKivUIRadioButton*>(pSource);
  const char* psGroup = pRadio ? pRadio->GetGroupName() : nullptr;
  if (psGroup && EqualNoCaseAscii(psGroup, m_sGroupName)) SetCheckState(CHECK_STATE_UNCHECKED);
}

}  // namespace Kiv::UX::UI::Panel
