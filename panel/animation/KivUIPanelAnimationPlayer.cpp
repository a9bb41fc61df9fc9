#include "panel/animation/KivUIPanelAnimationPlayer.h"

#include <algorithm>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimation.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/animation/KivUIPanelAnimationMath.h"
#include "platform/sys/Clock.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelAnimationPlayer::SetUp(std::shared_ptr<IKivUIWindowFramePanel> pWindowFramePanel,
                                          std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario,
                                          IKivUIPanel* pDefaultTargetPanel) {
  KIV_METHOD(CKivUIPanelAnimationPlayer, SetUp);
  try {
    KIV_ASSERT(!m_bRunning, KIV_E_INVALID_STATE, u"m_bRunning is true.");
    KIV_ASSERT(pWindowFramePanel, KIV_E_INVALID_STATE, u"pWindowFramePanel is null.");
    KIV_ASSERT(pAnimationScenario, KIV_E_INVALID_STATE, u"pAnimationScenario is null.");
    m_pWindowFramePanel = std::move(pWindowFramePanel);
    SetUpDefaultTarget(pAnimationScenario.get(), pDefaultTargetPanel);
    KIV_ASSERT_HR(pAnimationScenario->GetPriority(&m_nPriority), u"pAnimationScenario->GetPriority() failed.[0x%08X]");
    KIV_ASSERT_HR(pAnimationScenario->GetRepeat(&m_bRepeat), u"pAnimationScenario->GetRepeat() failed.[0x%08X]");
    CopyEntries(pAnimationScenario.get());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanelAnimationPlayer::SetUpDefaultTarget(IKivUIPanelAnimationScenario* pAnimationScenario,
                                                    IKivUIPanel* pDefaultTargetPanel) {
  KIV_FUNCTION(CKivUIPanelAnimationPlayer, SetUp);
  if (pDefaultTargetPanel) {
    m_pDefaultTargetPanel = pDefaultTargetPanel->shared_from_this();
    return;
  }
  // Id 0 finds the first panel without a name.
  int nPanelId = 0;
  KIV_ASSERT_HR(pAnimationScenario->GetDefaultTargetPanelId(&nPanelId),
                u"pAnimationScenario->GetDefaultTargetPanelId() failed.[0x%08X]");
  KIV_ASSERT_HR(m_pWindowFramePanel->FindUIPanel(nPanelId, &m_pDefaultTargetPanel),
                u"m_pWindowFramePanel->FindUIPanel() failed.[0x%08X]");
}

void CKivUIPanelAnimationPlayer::CopyEntries(IKivUIPanelAnimationScenario* pAnimationScenario) {
  KIV_FUNCTION(CKivUIPanelAnimationPlayer, SetUp);
  UINT nCount = 0;
  KIV_ASSERT_HR(pAnimationScenario->GetCount(&nCount), u"pAnimationScenario->GetCount() failed.[0x%08X]");
  for (UINT nIndex = 0; nIndex < nCount; ++nIndex) {
    AnimationInfo info;
    KIV_ASSERT_HR(pAnimationScenario->Get(nIndex, &info.m_pAnimation, &info.m_nTargetPanelId, &info.m_nStartTime,
                                          &info.m_nDuration, &info.m_nTransitionType),
                  u"pAnimationScenario->Get() failed.[0x%08X]");
    KIV_ASSERT_MEMBER(info.m_pAnimation);
    m_AnimationInfos.push_back(std::move(info));
  }
}

HRESULT CKivUIPanelAnimationPlayer::Start() {
  KIV_METHOD(CKivUIPanelAnimationPlayer, Start);
  try {
    KIV_ASSERT(!m_bRunning, KIV_E_INVALID_STATE, u"m_bRunning is true.");
    KIV_ASSERT(!m_AnimationInfos.empty(), KIV_E_INVALID_STATE, u"m_AnimationInfos is empty.");
    m_nPosition = 0;
    m_bRunning = true;
    m_nLastTickCount = GetTickCount();
    UnbindEntries();
    KIV_ASSERT_HR(Update(), u"Update() faield.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationPlayer::Stop() {
  KIV_METHOD(CKivUIPanelAnimationPlayer, Stop);
  try {
    KIV_ASSERT(m_bRunning, KIV_E_INVALID_STATE, u"m_bRunning is false.");
    m_bRunning = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationPlayer::Seek(UINT nElapsed) {
  KIV_METHOD(CKivUIPanelAnimationPlayer, Seek);
  try {
    KIV_ASSERT(m_bRunning, KIV_E_INVALID_STATE, u"m_bRunning is false.");
    // Summed wide, so a huge step never moves the position backwards.
    const uint64_t nPosition = static_cast<uint64_t>(m_nPosition) + nElapsed;
    UINT nDuration = 0;
    KIV_ASSERT_HR(GetDuration(&nDuration), u"GetDuration() failed.[0x%08X]");
    if (m_bRepeat) {
      // A new pass begins at the duration; a timeline of length 0 stays at 0.
      if (nDuration <= nPosition) UnbindEntries();
      m_nPosition = nDuration == 0 ? 0 : static_cast<UINT>(nPosition % nDuration);
    } else {
      m_nPosition = static_cast<UINT>(std::min<uint64_t>(nPosition, nDuration));
    }
    for (AnimationInfo& rAnimationInfo : m_AnimationInfos) StepEntry(rAnimationInfo);
    m_nLastTickCount = GetTickCount();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanelAnimationPlayer::StepEntry(AnimationInfo& rAnimationInfo) {
  KIV_FUNCTION(CKivUIPanelAnimationPlayer, Seek);
  if (rAnimationInfo.m_bFinished || rAnimationInfo.m_nStartTime > m_nPosition) return;
  if (!rAnimationInfo.m_bSetup) BindEntry(rAnimationInfo);
  const UINT nEndTime = rAnimationInfo.m_nStartTime + rAnimationInfo.m_nDuration;
  double dPercent = 100.0;
  if (nEndTime <= m_nPosition) {
    rAnimationInfo.m_bFinished = true;
  } else {
    // The entry is running, so its duration is not 0.
    const double dLinear = static_cast<double>(m_nPosition - rAnimationInfo.m_nStartTime) * 100.0 /
                           static_cast<double>(rAnimationInfo.m_nDuration);
    dPercent = ApplyAnimationTransition(rAnimationInfo.m_nTransitionType, dLinear);
  }
  KIV_ASSERT_HR(rAnimationInfo.m_pAnimation->Update(dPercent),
                u"rAnimationInfo.m_pAnimation->Update() failed.[0x%08X]");
}

void CKivUIPanelAnimationPlayer::BindEntry(AnimationInfo& rAnimationInfo) {
  KIV_FUNCTION(CKivUIPanelAnimationPlayer, Seek);
  std::shared_ptr<IKivUIPanel> pTarget = m_pDefaultTargetPanel;
  if (rAnimationInfo.m_nTargetPanelId != 0) {
    KIV_ASSERT_HR(m_pWindowFramePanel->FindUIPanel(rAnimationInfo.m_nTargetPanelId, &pTarget),
                  u"pWindowFrame->FindUIPanel() failed.[0x%08X]");
  }
  KIV_ASSERT_HR(rAnimationInfo.m_pAnimation->Setup(std::move(pTarget)),
                u"rAnimationInfo.m_pAnimation->Setup() failed.[0x%08X]");
  KIV_ASSERT_HR(rAnimationInfo.m_pAnimation->Update(0.0), u"rAnimationInfo.m_pAnimation->Update() failed.[0x%08X]");
  rAnimationInfo.m_bSetup = true;
}

void CKivUIPanelAnimationPlayer::UnbindEntries() {
  for (AnimationInfo& rAnimationInfo : m_AnimationInfos) {
    rAnimationInfo.m_bSetup = false;
    rAnimationInfo.m_bFinished = false;
  }
}

HRESULT CKivUIPanelAnimationPlayer::Update() {
  KIV_METHOD(CKivUIPanelAnimationPlayer, Update);
  try {
    KIV_ASSERT(m_bRunning, KIV_E_INVALID_STATE, u"m_bRunning is false.");
    const UINT nTickCount = GetTickCount();
    // Unsigned, so a wrap of the tick count is harmless.
    KIV_ASSERT_HR(Seek(nTickCount - m_nLastTickCount), u"(*it)->Seek() failed.[0x%08X]");
    m_nLastTickCount = nTickCount;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationPlayer::GetProgress(UINT* pnDuration, UINT* pnPosition) {
  KIV_METHOD(CKivUIPanelAnimationPlayer, GetProgress);
  try {
    KIV_ASSERT_POINTER(pnDuration);
    KIV_ASSERT_POINTER(pnPosition);
    KIV_ASSERT(m_bRunning, KIV_E_INVALID_STATE, u"m_bRunning is false.");
    KIV_ASSERT_HR(GetDuration(pnDuration), u"GetDuration() failed.[0x%08X]");
    *pnPosition = m_nPosition;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationPlayer::GetPriority(int* pnPriority) {
  KIV_METHOD(CKivUIPanelAnimationPlayer, GetPriority);
  try {
    KIV_ASSERT_POINTER(pnPriority);
    *pnPriority = m_nPriority;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationPlayer::GetDuration(UINT* pnDuration) {
  KIV_METHOD(CKivUIPanelAnimationPlayer, GetDuration);
  try {
    KIV_ASSERT_POINTER(pnDuration);
    UINT nDuration = 0;
    for (const AnimationInfo& rInfo : m_AnimationInfos)
      nDuration = std::max(nDuration, rInfo.m_nStartTime + rInfo.m_nDuration);
    *pnDuration = nDuration;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
