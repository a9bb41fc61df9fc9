// CKivUIWindowFramePanel: letting go of the key focus, capture, hover and
// mouse-over panels that a removal took out of the frame's tree, so that
// they receive no more input.
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

namespace Kiv::UX::UI::Panel {

void CKivUIWindowFramePanel::OnPanelRemoved() {
  ReleaseKeyFocusOutsideTree();
  ReleaseMousePanelsOutsideTree();
}

bool CKivUIWindowFramePanel::IsInTree(const std::shared_ptr<IKivUIPanel>& pPanel) {
  const IKivUIPanel* pFrame = this;
  for (std::shared_ptr<IKivUIPanel> pCurrent = pPanel; pCurrent;) {
    if (pCurrent.get() == pFrame) return true;
    std::shared_ptr<IKivUIPanel> pParent;
    if (FAILED(pCurrent->GetParent(&pParent))) return false;
    pCurrent = std::move(pParent);
  }
  return false;
}

// As SetKeyFocus(nullptr) would, even under the lock, which held the focus
// on the panel that left.
void CKivUIWindowFramePanel::ReleaseKeyFocusOutsideTree() {
  if (!m_pKeyFocusPanel || IsInTree(m_pKeyFocusPanel)) return;
  const std::shared_ptr<IKivUIPanel> pOldFocus = std::move(m_pKeyFocusPanel);
  m_pKeyFocusPanel.reset();
  m_bLockedKeyFocus = false;
  if (auto* pReceiver = dynamic_cast<IKivUIPanelKeyEventReceivable*>(pOldFocus.get())) pReceiver->OnKillKeyFocus();
  CPanelEvent_KeyFocusChanged event(pOldFocus, nullptr, this);
  (void)NotifyEvent(&event);
}

// The hover panel hears its leave and the mouse-over panels their out, as
// when the cursor moves off them.
void CKivUIWindowFramePanel::ReleaseMousePanelsOutsideTree() {
  if (m_pMouseCapturePanel && !IsInTree(m_pMouseCapturePanel)) {
    m_pMouseCapturePanel.reset();
    if (m_hWnd) ::ReleaseCapture();
  }
  if (m_pMouseHoverPanel && !IsInTree(m_pMouseHoverPanel)) (void)SetMouseHoverPanel(nullptr);
  std::list<std::shared_ptr<IKivUIPanel>> gone;
  for (auto it = m_MouseOverPanels.begin(); it != m_MouseOverPanels.end();) {
    if (IsInTree(*it)) {
      ++it;
    } else {
      gone.push_back(std::move(*it));
      it = m_MouseOverPanels.erase(it);
    }
  }
  for (const auto& pPanel : gone) {
    if (auto* pReceiver = dynamic_cast<IKivUIPanelMouseEventReceivable*>(pPanel.get())) (void)pReceiver->OnMouseOut();
  }
}

}  // namespace Kiv::UX::UI::Panel
