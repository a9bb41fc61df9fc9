#pragma once
// A timeline of configured animations, kept in ascending order of end time
// (start + duration, modulo 2^32), which is the order in which a player
// updates them within one step; an entry registered later follows those of
// its end time. Entries are put in their places when the scenario is next
// read, so that registering many costs no more than sorting them once.

#include <cstddef>
#include <memory>
#include <vector>

#include "panel/IKivUIPanelAnimationScenario.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelAnimationScenario final : public IKivUIPanelAnimationScenario {
 public:
  struct AnimationEntry {
    std::shared_ptr<IKivUIPanelAnimation> m_pAnimation;  // players get clones of it
    int m_nTargetPanelId = 0;                            // 0: the default target
    UINT m_nStartTime = 0;
    UINT m_nDuration = 0;
    int m_nTransitionType = 0;
    UINT EndTime() const { return m_nStartTime + m_nDuration; }
  };

  CKivUIPanelAnimationScenario() = default;
  ~CKivUIPanelAnimationScenario() = default;

  HRESULT SetDefaultTargetPanelId(int nPanelId) override;
  HRESULT GetDefaultTargetPanelId(int* pnPanelId) override;
  HRESULT SetRepeat(bool bRepeat) override;
  HRESULT GetRepeat(bool* pbRepeat) override;
  HRESULT Register(std::shared_ptr<IKivUIPanelAnimation> pAnimation, int nTargetPanelId, UINT nStartTime,
                   UINT nDuration, int nTransitionType) override;
  HRESULT GetCount(UINT* pnCount) override;
  HRESULT Get(UINT nIndex, std::shared_ptr<IKivUIPanelAnimation>* ppAnimation, int* pnTargetPanelId, UINT* pnStartTime,
              UINT* pnDuration, int* pnTransitionType) override;
  HRESULT SetPriority(int nPriority) override;
  HRESULT GetPriority(int* pnPriority) override;

 private:
  void PlaceRegisteredEntries();

  int m_nDefaultTargetPanelId = 0;
  std::vector<AnimationEntry> m_AnimationEntries;
  size_t m_nPlacedEntries = 0;  // the entries in order; those after them wait for a read
  bool m_bRepeat = false;
  int m_nPriority = 0;
};

}  // namespace Kiv::UX::UI::Panel
