// CKivUIWindowFramePanel: starting and stopping animation players, the
// animation step and the animation timer.
#include <vector>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/animation/KivUIPanelAnimationPlayer.h"
#include "panel/event/PanelEvents.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kNormalElapse = 40;  // ms between steps
constexpr UINT kHighElapse = 1;     // while a "high" player runs
constexpr DWORD kHighestPace = 16;  // at most one pass per this many ms for "highest" players

}  // namespace

HRESULT CKivUIWindowFramePanel::StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario,
                                               IKivUIPanel* pDefaultTarget, UINT* pnAnimationId) {
  KIV_METHOD(CKivUIWindowFramePanel, StartAnimation);
  try {
    KIV_ASSERT_POINTER(pAnimationScenario);
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    KIV_ASSERT_POINTER(pnAnimationId);
    std::shared_ptr<IKivUIWindowFramePanel> pThis;
    GetWindowFrame(&pThis);
    auto pAnimationPlayer = std::make_shared<CKivUIPanelAnimationPlayer>();
    KIV_ASSERT_HR(pAnimationPlayer->SetUp(pThis, pAnimationScenario, pDefaultTarget),
                  u"pAnimationPlayer->SetUp() faield.[0x%08X]");
    // The player copied the flag at SetUp; one that cannot be read counts as
    // repeating, so it never holds the thread in the paced loop.
    bool bRepeat = true;
    if (FAILED(pAnimationScenario->GetRepeat(&bRepeat))) bRepeat = true;
    const UINT nAnimationId = m_nNextAnimationId++;
    m_AnimationPlayers[nAnimationId] = pAnimationPlayer;
    if (bRepeat) m_RepeatingAnimationIds.insert(nAnimationId);
    const HRESULT hrStart = pAnimationPlayer->Start();
    if (FAILED(hrStart)) {
      // Its id stays spent; the player goes, and with the last one the timer.
      pAnimationPlayer->Stop();
      ForgetAnimation(nAnimationId);
      UpdateAnimationTimer();
      KIV_ASSERT_HR(hrStart, u"pAnimationPlayer->Start() faield.[0x%08X]");
    }
    UpdateAnimationTimer();
    *pnAnimationId = nAnimationId;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::StopAnimation(UINT nAnimationId) {
  KIV_METHOD(CKivUIWindowFramePanel, StopAnimation);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    // The player may hold the last reference to this frame.
    const auto pKeepAlive = weak_from_this().lock();
    if (const auto it = m_AnimationPlayers.find(nAnimationId); it != m_AnimationPlayers.end()) {
      const auto pAnimationPlayer = it->second;
      pAnimationPlayer->Stop();
      ForgetAnimation(nAnimationId);
      UpdateAnimationTimer();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIWindowFramePanel::ForgetAnimation(UINT nAnimationId) {
  m_AnimationPlayers.erase(nAnimationId);
  m_RepeatingAnimationIds.erase(nAnimationId);
}

// Detaching drops every player, whether or not the animation timer runs, so
// that no player keeps a detached frame alive. No Stop, no event.
void CKivUIWindowFramePanel::DropAnimationPlayers() {
  if (m_bAnimationTimer) {
    ::KillTimer(m_hWnd, ANIMATION_TIMER_ID);
    m_bAnimationTimer = false;
  }
  const auto players = std::move(m_AnimationPlayers);
  m_AnimationPlayers.clear();
  m_RepeatingAnimationIds.clear();
}

// One step; re-entry (a nested message loop inside a handler) is refused.
// While a non-repeating "highest" player remains, passes follow each other
// within this message, paced and painted at once; repeating ones are
// stepped once per timer message, so the loop always ends.
void CKivUIWindowFramePanel::UpdateAnimation() {
  KIV_FUNCTION(CKivUIWindowFramePanel, UpdateAnimation);
  if (m_bUpdatingAnimation) return;
  m_bUpdatingAnimation = true;
  const auto pKeepAlive = weak_from_this().lock();
  [[maybe_unused]] HRESULT hr = S_OK;  // the failure is logged where it happened
  try {
    for (;;) {
      const DWORD dwPassStart = ::GetTickCount();
      StepAnimationPlayers();
      if (m_hWnd) ::UpdateWindow(m_hWnd);
      if (!HasPacedAnimation()) break;
      const DWORD dwElapsed = ::GetTickCount() - dwPassStart;
      if (dwElapsed < kHighestPace) ::Sleep(kHighestPace - dwElapsed);
    }
  }
  KIV_CATCH(hr)
  m_bUpdatingAnimation = false;
}

// Over a snapshot of the ids, each looked up again: completion handlers
// start and stop animations.
void CKivUIWindowFramePanel::StepAnimationPlayers() {
  KIV_FUNCTION(CKivUIWindowFramePanel, UpdateAnimation);
  std::vector<UINT> ids;
  ids.reserve(m_AnimationPlayers.size());
  for (const auto& entry : m_AnimationPlayers) ids.push_back(entry.first);
  for (const UINT nAnimationId : ids) {
    const auto it = m_AnimationPlayers.find(nAnimationId);
    if (it == m_AnimationPlayers.end()) continue;
    const auto pAnimationPlayer = it->second;
    if (FAILED(pAnimationPlayer->Update())) {
      ForgetAnimation(nAnimationId);
      continue;
    }
    int nPriority = ANIMATION_PRIORITY_NORMAL;
    KIV_ASSERT_HR(pAnimationPlayer->GetPriority(&nPriority), u"(*it).second->GetPriority() failed.[0x%08X]");
    UINT nDuration = 0, nPosition = 0;
    if (SUCCEEDED(pAnimationPlayer->GetProgress(&nDuration, &nPosition)) && nPosition < nDuration) continue;
    // Forgotten before the event, so a handler's StopAnimation of this id does nothing.
    pAnimationPlayer->Stop();
    ForgetAnimation(nAnimationId);
    CPanelEvent_AnimationCompleted event(this, nAnimationId);
    KIV_WARNING_HR(NotifyEvent(&event), u"NotifyEvent() failed.[0x%08X]");
  }
}

bool CKivUIWindowFramePanel::HasPacedAnimation() {
  for (const auto& [nAnimationId, pAnimationPlayer] : m_AnimationPlayers) {
    if (m_RepeatingAnimationIds.count(nAnimationId)) continue;
    int nPriority = ANIMATION_PRIORITY_NORMAL;
    if (SUCCEEDED(pAnimationPlayer->GetPriority(&nPriority)) && nPriority == ANIMATION_PRIORITY_HIGHEST) return true;
  }
  return false;
}

// 1 ms while a "high" player runs, else 40 ms; killed when no player runs.
void CKivUIWindowFramePanel::UpdateAnimationTimer() {
  KIV_FUNCTION(CKivUIWindowFramePanel, UpdateAnimationTimer);
  if (m_AnimationPlayers.empty()) {
    if (m_bAnimationTimer) {
      ::KillTimer(m_hWnd, ANIMATION_TIMER_ID);
      m_nAnimationTimerElapse = 0;
      m_bAnimationTimer = false;
    }
    return;
  }
  bool bHigh = false;
  for (const auto& entry : m_AnimationPlayers) {
    int nPriority = ANIMATION_PRIORITY_NORMAL;
    const HRESULT hrPriority = entry.second->GetPriority(&nPriority);
    KIV_WARNING_HR(hrPriority, u"it->second->GetPriority() failed.[0x%08X]");
    if (SUCCEEDED(hrPriority) && nPriority == ANIMATION_PRIORITY_HIGH) {
      bHigh = true;
      break;
    }
  }
  if (bHigh) {
    if (!m_bAnimationTimer || m_nAnimationTimerElapse != kHighElapse) SetAnimationTimer(kHighElapse);
  } else if (!m_bAnimationTimer || m_nAnimationTimerElapse == kHighElapse) {
    SetAnimationTimer(kNormalElapse);
  }
}

void CKivUIWindowFramePanel::SetAnimationTimer(UINT nElapse) {
  if (!m_hWnd) return;
  ::SetTimer(m_hWnd, ANIMATION_TIMER_ID, nElapse, nullptr);
  m_nAnimationTimerElapse = nElapse;
  m_bAnimationTimer = true;
}

}  // namespace Kiv::UX::UI::Panel
