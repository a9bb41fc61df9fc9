#pragma once
// The player of one scenario on one window frame: a copy of the scenario's
// timeline with clones of its animations, a position and the tick count of
// the last step. It owns its frame while it exists; the frame breaks that
// cycle when it drops the player.

#include <memory>
#include <vector>

#include "panel/IKivUIPanelAnimationPlayer.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;
class IKivUIPanelAnimation;
class IKivUIPanelAnimationScenario;
class IKivUIWindowFramePanel;

class CKivUIPanelAnimationPlayer final : public IKivUIPanelAnimationPlayer {
 public:
  struct AnimationInfo {
    std::shared_ptr<IKivUIPanelAnimation> m_pAnimation;  // the player's own clone
    int m_nTargetPanelId = 0;
    UINT m_nStartTime = 0;
    UINT m_nDuration = 0;
    int m_nTransitionType = 0;
    bool m_bSetup = false;     // bound to its target in the current pass
    bool m_bFinished = false;  // given 100 percent in the current pass
  };

  CKivUIPanelAnimationPlayer() = default;
  ~CKivUIPanelAnimationPlayer() = default;

  // Copies the scenario's timeline. A null default target means the
  // scenario's default target id, looked up in the frame's tree.
  HRESULT SetUp(std::shared_ptr<IKivUIWindowFramePanel> pWindowFramePanel,
                std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario, IKivUIPanel* pDefaultTargetPanel);

  HRESULT Start() override;
  HRESULT Stop() override;
  HRESULT Seek(UINT nElapsed) override;
  HRESULT Update() override;
  HRESULT GetProgress(UINT* pnDuration, UINT* pnPosition) override;
  HRESULT GetPriority(int* pnPriority) override;
  HRESULT GetDuration(UINT* pnDuration) override;

 private:
  // The steps of SetUp and Seek; each failure is reported and thrown.
  void SetUpDefaultTarget(IKivUIPanelAnimationScenario* pAnimationScenario, IKivUIPanel* pDefaultTargetPanel);
  void CopyEntries(IKivUIPanelAnimationScenario* pAnimationScenario);
  void StepEntry(AnimationInfo& rAnimationInfo);
  void BindEntry(AnimationInfo& rAnimationInfo);
  void UnbindEntries();

  std::shared_ptr<IKivUIWindowFramePanel> m_pWindowFramePanel;
  std::shared_ptr<IKivUIPanel> m_pDefaultTargetPanel;
  std::vector<AnimationInfo> m_AnimationInfos;
  bool m_bRepeat = false;
  bool m_bRunning = false;
  UINT m_nPosition = 0;
  UINT m_nLastTickCount = 0;
  int m_nPriority = 0;
};

}  // namespace Kiv::UX::UI::Panel
