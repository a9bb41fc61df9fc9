/*
 * Keeps the entries of an animation timeline and hands them out by rank, along with a default
 * target, a repeat flag and a priority that are stored here without being acted on. Register
 * appends to the tail of the vector and leaves m_nPlacedEntries behind; Get has
 * PlaceRegisteredEntries catch up before it looks an entry up, so an index is applied to a vector
 * in order. A reader takes GetCount and then Get for the indices below it, with no Register in
 * between, since a new entry can shift the ranks of the others.
 */
#include "panel/animation/KivUIPanelAnimationScenario.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimation.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelAnimationScenario::SetDefaultTargetPanelId(int nPanelId) {
  KIV_METHOD(CKivUIPanelAnimationScenario, SetDefaultTargetPanelId);
  m_nDefaultTargetPanelId = nPanelId;
  hr = S_OK;
  return hr;
}

HRESULT CKivUIPanelAnimationScenario::GetDefaultTargetPanelId(int* pnPanelId) {
  KIV_METHOD(CKivUIPanelAnimationScenario, GetDefaultTargetPanelId);
  try {
    KIV_ASSERT_POINTER(pnPanelId);
    *pnPanelId = m_nDefaultTargetPanelId;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationScenario::SetRepeat(bool bRepeat) {
  KIV_METHOD(CKivUIPanelAnimationScenario, SetRepeat);
  m_bRepeat = bRepeat;
  hr = S_OK;
  return hr;
}

HRESULT CKivUIPanelAnimationScenario::GetRepeat(bool* pbRepeat) {
  KIV_METHOD(CKivUIPanelAnimationScenario, GetRepeat);
  try {
    KIV_ASSERT_POINTER(pbRepeat);
    *pbRepeat = m_bRepeat;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Keeps the caller's pointer, not a clone: settings changed on the animation afterwards still show
// in what Get clones later. Times are taken unchecked, and registering one animation twice gives
// two entries.
HRESULT CKivUIPanelAnimationScenario::Register(std::shared_ptr<IKivUIPanelAnimation> pAnimation, int nTargetPanelId,
                                               UINT nStartTime, UINT nDuration, int nTransitionType) {
  KIV_METHOD(CKivUIPanelAnimationScenario, Register);
  try {
    KIV_ASSERT_POINTER(pAnimation);
    m_AnimationEntries.push_back({std::move(pAnimation), nTargetPanelId, nStartTime, nDuration, nTransitionType});
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The entries registered since the last read go in at their places all at
// once: sorted among themselves, stably, then merged after the entries of
// the same end time that were there. That is the order one insertion after
// another gives, without moving the array's tail once per entry.
void CKivUIPanelAnimationScenario::PlaceRegisteredEntries() {
  if (m_nPlacedEntries == m_AnimationEntries.size()) return;
  const auto byEndTime = [](const AnimationEntry& a, const AnimationEntry& b) { return a.EndTime() < b.EndTime(); };
  // Everything before this iterator is already in order, everything from it on is in registration
  // order; both calls below rely on that split.
  const auto itFirstNew = m_AnimationEntries.begin() + static_cast<std::ptrdiff_t>(m_nPlacedEntries);
  std::stable_sort(itFirstNew, m_AnimationEntries.end(), byEndTime);
  // Both steps keep equal elements in sequence. With end times 100 and 300 placed and 300 and 100
  // registered since, the tail becomes 100, 300 and the merge gives old 100, new 100, old 300, new
  // 300.
  std::inplace_merge(m_AnimationEntries.begin(), itFirstNew, m_AnimationEntries.end(), byEndTime);
  m_nPlacedEntries = m_AnimationEntries.size();
}

// Entries still waiting for their places count too, so this needs no sorting.
HRESULT CKivUIPanelAnimationScenario::GetCount(UINT* pnCount) {
  KIV_METHOD(CKivUIPanelAnimationScenario, GetCount);
  try {
    KIV_ASSERT_POINTER(pnCount);
    *pnCount = static_cast<UINT>(m_AnimationEntries.size());
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// nIndex is a rank by end time, not the order of registration.
HRESULT CKivUIPanelAnimationScenario::Get(UINT nIndex, std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                          int* pnTargetPanelId, UINT* pnStartTime, UINT* pnDuration,
                                          int* pnTransitionType) {
  KIV_METHOD(CKivUIPanelAnimationScenario, Get);
  try {
    KIV_ASSERT_POINTER(ppAnimation);
    KIV_ASSERT_POINTER(pnTargetPanelId);
    KIV_ASSERT_POINTER(pnStartTime);
    KIV_ASSERT_POINTER(pnDuration);
    KIV_ASSERT_POINTER(pnTransitionType);
    // Placing reorders entries but never changes their number, so the index checked here stays in
    // range below. An empty scenario refuses every index.
    KIV_ASSERT(nIndex < m_AnimationEntries.size(), E_INVALIDARG, u"nIndex is invalid.(%d)", nIndex);
    PlaceRegisteredEntries();
    const AnimationEntry& rEntry = m_AnimationEntries[nIndex];
    rEntry.m_pAnimation->Clone(ppAnimation);
    *pnTargetPanelId = rEntry.m_nTargetPanelId;
    *pnStartTime = rEntry.m_nStartTime;
    *pnDuration = rEntry.m_nDuration;
    *pnTransitionType = rEntry.m_nTransitionType;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelAnimationScenario::SetPriority(int nPriority) {
  KIV_METHOD(CKivUIPanelAnimationScenario, SetPriority);
  m_nPriority = nPriority;
  hr = S_OK;
  return hr;
}

HRESULT CKivUIPanelAnimationScenario::GetPriority(int* pnPriority) {
  KIV_METHOD(CKivUIPanelAnimationScenario, GetPriority);
  try {
    KIV_ASSERT_POINTER(pnPriority);
    *pnPriority = m_nPriority;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
