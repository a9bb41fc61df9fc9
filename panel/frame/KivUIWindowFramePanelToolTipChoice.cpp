// CKivUIWindowFramePanel: which panel's tooltip is pending after a mouse move.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

// The first hovered panel with a tooltip that is not already the tooltip
// panel takes over and restarts the delay; its text is read once, now.
HRESULT CKivUIWindowFramePanel::UpdateToolTip(const POINT*) {
  KIV_METHOD(CKivUIWindowFramePanel, UpdateToolTip);
  try {
    bool bDisplayable = false;
    for (const auto& pPanel : m_MouseOverPanels) {
      auto* pDisplayable = dynamic_cast<IKivUIPanelToolTipDisplayvable*>(pPanel.get());
      if (!pDisplayable) continue;
      bDisplayable = true;
      if (pPanel == m_pToolTipPanel) continue;
      m_pToolTipPanel = pPanel;
      const WCHAR* pcText = pDisplayable->GetToolTipText();
      m_sToolTipText = pcText ? pcText : u"";
      SetTimer(TOOLTIP_TIMER_ID, 500);
      return hr = S_OK;
    }
    if (!bDisplayable) {
      KillTimer(TOOLTIP_TIMER_ID);
      if (m_bToolTipActive) KIV_WARNING_HR(HideToolTip(), u"HideToolTip() failed.[0x%08X]");
      m_pToolTipPanel.reset();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
