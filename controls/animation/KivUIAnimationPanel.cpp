// CKivUIAnimationPanel: starting and stopping its scenario, and the events
// that do it.
#include "controls/animation/KivUIAnimationPanel.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/event/PanelEvents.h"

// Starts and stops one repeating scenario on the window frame and keeps the id the frame returned
// as the only record that something is playing. Frame and visibility events reach NotifyEvent,
// which calls Start or Stop and then hands the event to the inner panel. Start looks the scenario
// up by name through the system object's animation manager, so a name has to be set first. An id
// of 0 means idle, and both methods clear the id before they ask the frame to stop.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIAnimationPanel");

namespace Kiv::UX::UI::Panel {

CKivUIAnimationPanel::CKivUIAnimationPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {}

CKivUIAnimationPanel::~CKivUIAnimationPanel() = default;

HRESULT CKivUIAnimationPanel::SetAnimationScenarioName(const char* psName) {
  KIV_METHOD(CKivUIAnimationPanel, SetAnimationScenarioName);
  try {
    // Null is refused and the previous name stays; an empty string is stored, but Start then fails
    // with KIV_E_INVALID_STATE.
    KIV_ASSERT(psName, E_POINTER, u"pcsName is null.");
    m_sAnimationScenarioName = psName;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Starting while playing starts again from the beginning.
HRESULT CKivUIAnimationPanel::Start() {
  KIV_METHOD(CKivUIAnimationPanel, Start);
  try {
    // Checked before the running animation is touched, so a missing name does not interrupt what
    // is playing.
    KIV_ASSERT(!m_sAnimationScenarioName.IsEmpty(), KIV_E_INVALID_STATE, u"m_sAnimationScenarioName is empty.");
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
    if (m_nAnimationId != 0) {
      // With id 7 playing, the member becomes 0 and then 7 is stopped. If a later step fails, the
      // panel is left idle instead of holding a stale id; a failed stop is only logged and the new
      // start goes ahead.
      const UINT nAnimationId = m_nAnimationId;
      m_nAnimationId = 0;
      const HRESULT hrStop = pWindowFrame->StopAnimation(nAnimationId);
      if (FAILED(hrStop)) KIV_WARNING(u"pWindowFrame->StopAnimation( %u ) failed.[0x%08X]", nAnimationId, hrStop);
    }
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanelAnimationManager> pAnimationManager;
    KIV_ASSERT_HR(pSystemObject->GetAnimationManager(&pAnimationManager),
                  u"pSystemObject->GetAnimationManager() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario;
    KIV_ASSERT_HR(pAnimationManager->Get(m_sAnimationScenarioName, &pAnimationScenario),
                  u"pAnimationManager->Get() failed.[0x%08X]");
    // The manager shares the scenario: both changes stay after the panel stops.
    KIV_ASSERT_HR(pAnimationScenario->SetRepeat(true), u"pAnimationScenario->SetRepeat() failed.[0x%08X]");
    KIV_ASSERT_HR(pAnimationScenario->SetDefaultTargetPanelId(0),
                  u"pAnimationScenario->SetDefaultTargetPanelId() failed.[0x%08X]");
    // Received in a local so that the member changes only once the frame has accepted the
    // animation.
    UINT nAnimationId = 0;
    KIV_ASSERT_HR(pWindowFrame->StartAnimation(pAnimationScenario, this, &nAnimationId),
                  u"pWindowFrame->StartAnimation() failed.[0x%08X]");
    m_nAnimationId = nAnimationId;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIAnimationPanel::Stop() {
  KIV_METHOD(CKivUIAnimationPanel, Stop);
  try {
    // Stopping while idle succeeds without needing a frame, which lets the visibility events below
    // call Stop unconditionally.
    if (m_nAnimationId == 0) return hr = S_OK;
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
    KIV_ASSERT_HR(GetWindowFrame(&pWindowFrame), u"GetWindowFrame() failed.[0x%08X]");
    const UINT nAnimationId = m_nAnimationId;
    m_nAnimationId = 0;
    const HRESULT hrStop = pWindowFrame->StopAnimation(nAnimationId);
    if (FAILED(hrStop)) KIV_WARNING(u"pWindowFrame->StopAnimation( %u ) failed.[0x%08X]", nAnimationId, hrStop);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIAnimationPanel::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIAnimationPanel, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    // A playing scenario may hold the last reference to this panel.
    const auto pKeepAlive = weak_from_this().lock();
    switch (pEvent->m_nId) {
      case PANEL_EVENT_WINDOW_FRAME_INITIALIZED:
        // The result of Start is ignored here and below: a panel without a scenario name must
        // still pass the event on.
        if (IsVisible()) Start();
        break;
      case PANEL_EVENT_WINDOW_FRAME_UNINITIALIZED:
        if (m_nAnimationId != 0) Stop();
        break;
      case PANEL_EVENT_VISIBLE_CHANGED: {
        const auto* pChanged = dynamic_cast<CPanelEvent_VisibleChanged*>(pEvent);
        // Both the event's new value and the panel's current state must say visible; anything else
        // stops the animation.
        if (pChanged && pChanged->m_bNewValue && IsVisible())
          Start();
        else
          Stop();
        break;
      }
      case PANEL_EVENT_VISIBLE_OF_SCREEN_CHANGED:
        if (IsVisible())
          Start();
        else
          Stop();
        break;
      default: break;
    }
    // Runs after Start or Stop and still uses a member, which is why the reference taken above
    // must last until here.
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
