// CKivUIWindowFramePanel: which panel's tooltip is pending after a mouse move.
#include <algorithm>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

// The tooltip panel keeps its tip while it stays under the cursor: two
// nested panels with tips would otherwise take it from each other on every
// move. Once it has gone, the first hovered panel with a text of its own
// takes over and restarts the delay; a panel without one (a check box's
// mark) leaves the tip to the panel around it. The text is read once, now.
HRESULT CKivUIWindowFramePanel::UpdateToolTip(const POINT*) {
  KIV_METHOD(CKivUIWindowFramePanel, UpdateToolTip);
  try {
    if (m_pToolTipPanel &&
        std::find(m_MouseOverPanels.begin(), m_MouseOverPanels.end(), m_pToolTipPanel) != m_MouseOverPanels.end())
      return hr = S_OK;
    for (const auto& pPanel : m_MouseOverPanels) {
      auto* pDisplayable = dynamic_cast<IKivUIPanelToolTipDisplayvable*>(pPanel.get());
      if (!pDisplayable) continue;
      const WCHAR* pcText = pDisplayable->GetToolTipText();
      if (!pcText || !*pcText) continue;
      m_pToolTipPanel = pPanel;
      m_sToolTipText = pcText;
      SetTimer(TOOLTIP_TIMER_ID, 500);
      return hr = S_OK;
    }
    KillTimer(TOOLTIP_TIMER_ID);
    if (m_bToolTipActive) KIV_WARNING_HR(HideToolTip(), u"HideToolTip() failed.[0x%08X]");
    m_pToolTipPanel.reset();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
