// CKivUICheckBox: the names of its parts, the toggling Command and the event
// of a changed check state.
#include "controls/checkbox/KivUICheckBox.h"

#include <utility>

#include "panel/event/PanelEvents.h"

namespace Kiv::UX::UI::Panel {

CKivUICheckBox::CKivUICheckBox(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIToggleT(std::move(pSystemObject), nPanelId, "checkbox", 3) {}

CKivUICheckBox::~CKivUICheckBox() = default;

HRESULT CKivUICheckBox::SetIndeterminateImage(const char* psNormal, const char* psHot, const char* psDown,
                                              const char* psDisable) {
  return SetStateImage(CHECK_STATE_INDETERMINATE, psNormal, psHot, psDown, psDisable);
}

// Unchecked and indeterminate become checked, checked becomes unchecked; any
// other stored value stays.
void CKivUICheckBox::OnCheckMarkCommand() {
  if (m_eCheckState == CHECK_STATE_UNCHECKED || m_eCheckState == CHECK_STATE_INDETERMINATE)
    SetCheckState(CHECK_STATE_CHECKED);
  else if (m_eCheckState == CHECK_STATE_CHECKED)
    SetCheckState(CHECK_STATE_UNCHECKED);
}

void CKivUICheckBox::OnCheckStateChanged() {
  CPanelEvent event(PANEL_EVENT_CHECK_STATE_CHANGED, PANEL_EVENT_ROUTE_BUBBLE, this);
  NotifyEvent(&event);
}

}  // namespace Kiv::UX::UI::Panel
