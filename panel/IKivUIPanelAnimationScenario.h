#pragma once
// A timeline of animation entries (animation, target panel-name id, start
// time, duration, transition curve) with a default target, a repeat flag and
// a priority. Entries are kept in ascending order of end time. Players copy
// the timeline when they are set up, so later changes reach only later players.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelAnimation;

// Transition curves; any other value behaves as linear.
enum AnimationTransitionType : int {
  ANIMATION_TRANSITION_LINER = 0,
  ANIMATION_TRANSITION_SIN_CURVE = 1,
  ANIMATION_TRANSITION_SLOW_TO_FAST = 2,
  ANIMATION_TRANSITION_FAST_TO_SLOW = 3,
};

// Priorities: the window frame steps "high" players every 1 ms instead of
// every 40 ms and runs "highest" non-repeating players to their end at once.
enum AnimationPriority : int {
  ANIMATION_PRIORITY_NORMAL = 0,
  ANIMATION_PRIORITY_HIGH = 1,
  ANIMATION_PRIORITY_HIGHEST = 2,
};

class IKivUIPanelAnimationScenario : public std::enable_shared_from_this<IKivUIPanelAnimationScenario> {
 public:
  // 0: none given; a player then uses its own default target or the first
  // panel without a name in the frame's tree.
  virtual HRESULT SetDefaultTargetPanelId(int nPanelId) = 0;
  virtual HRESULT GetDefaultTargetPanelId(int* pnPanelId) = 0;
  virtual HRESULT SetRepeat(bool bRepeat) = 0;
  virtual HRESULT GetRepeat(bool* pbRepeat) = 0;
  // Times in milliseconds; target id 0 means the default target.
  virtual HRESULT Register(std::shared_ptr<IKivUIPanelAnimation> pAnimation, int nTargetPanelId, UINT nStartTime,
                           UINT nDuration, int nTransitionType) = 0;
  virtual HRESULT GetCount(UINT* pnCount) = 0;
  // The entry at that index in end-time order, its animation as a new clone.
  virtual HRESULT Get(UINT nIndex, std::shared_ptr<IKivUIPanelAnimation>* ppAnimation, int* pnTargetPanelId,
                      UINT* pnStartTime, UINT* pnDuration, int* pnTransitionType) = 0;
  virtual HRESULT SetPriority(int nPriority) = 0;
  virtual HRESULT GetPriority(int* pnPriority) = 0;

 protected:
  IKivUIPanelAnimationScenario() = default;
  IKivUIPanelAnimationScenario(const IKivUIPanelAnimationScenario&) = delete;
  IKivUIPanelAnimationScenario& operator=(const IKivUIPanelAnimationScenario&) = delete;
  ~IKivUIPanelAnimationScenario() = default;
};

}  // namespace Kiv::UX::UI::Panel
