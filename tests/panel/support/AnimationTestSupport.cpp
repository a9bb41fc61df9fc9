/*
 * Drives real animation players by hand, without a timer. Started players sit in a map under
 * increasing ids until they are stopped, fail or finish, and each Step advances those present when
 * it began.
 */
#include "tests/panel/support/AnimationTestSupport.h"

#include <utility>

#include "panel/event/PanelEventFrame.h"

namespace kiv::test {

// The frame must already be owned by a shared_ptr, since shared_from_this is used. On failure no
// id is used up and *pnAnimationId is not written.
HRESULT CFakeWindowFrame::StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario,
                                         IKivUIPanel* pDefaultTarget, UINT* pnAnimationId) {
  auto pPlayer = std::make_shared<CKivUIPanelAnimationPlayer>();
  HRESULT hr = pPlayer->SetUp(std::static_pointer_cast<IKivUIWindowFramePanel>(shared_from_this()),
                              std::move(pAnimationScenario), pDefaultTarget);
  if (SUCCEEDED(hr)) hr = pPlayer->Start();
  if (FAILED(hr)) return hr;
  *pnAnimationId = m_nNextAnimationId++;
  m_Players[*pnAnimationId] = std::move(pPlayer);
  return S_OK;
}

HRESULT CFakeWindowFrame::StopAnimation(UINT nAnimationId) {
  const auto it = m_Players.find(nAnimationId);
  if (it == m_Players.end()) return KIV_E_NOT_FOUND;
  it->second->Stop();
  m_Players.erase(it);
  return S_OK;
}

void CFakeWindowFrame::Step() {
  // Iterates over a copy of the ids, as an event handler may start or stop animations and change
  // the map meanwhile.
  std::vector<UINT> ids;
  for (const auto& [nId, pPlayer] : m_Players) ids.push_back(nId);
  for (const UINT nId : ids) {
    const auto it = m_Players.find(nId);
    if (it == m_Players.end()) continue;
    const auto pPlayer = it->second;
    if (FAILED(pPlayer->Update())) {
      m_Players.erase(nId);
      continue;
    }
    UINT nDuration = 0, nPosition = 0;
    if (FAILED(pPlayer->GetProgress(&nDuration, &nPosition)) || nPosition >= nDuration) {
      pPlayer->Stop();
      m_Players.erase(nId);
      // Raised after the erase, so a handler calling StopAnimation with this id gets
      // KIV_E_NOT_FOUND.
      CPanelEvent_AnimationCompleted event(this, nId);
      NotifyEvent(&event);
    }
  }
}

std::shared_ptr<CFakeWindowFrame> MakeFakeFrame(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                                RECT rc) {
  auto pFrame = std::make_shared<CFakeWindowFrame>(pSystemObject, 0);
  pFrame->SetRect(&rc);
  return pFrame;
}

}  // namespace kiv::test
