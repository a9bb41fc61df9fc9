#pragma once
// Plays one scenario on one window frame. The frame steps it with Update
// (which advances by the tick count elapsed since the last step) and reads
// GetProgress after each step: a non-repeating player has completed when its
// position has reached its duration. Times are milliseconds.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelAnimationPlayer : public std::enable_shared_from_this<IKivUIPanelAnimationPlayer> {
 public:
  // Restarts the timeline at 0 with every entry unbound and applies time 0.
  virtual HRESULT Start() = 0;
  // The panels stay as the last step left them. Not running: KIV_E_INVALID_STATE.
  virtual HRESULT Stop() = 0;
  // Advances the position by nElapsed ms. Not running: KIV_E_INVALID_STATE.
  virtual HRESULT Seek(UINT nElapsed) = 0;
  // Seeks by the tick count elapsed since the last step. Not running: KIV_E_INVALID_STATE.
  virtual HRESULT Update() = 0;
  // Not running: KIV_E_INVALID_STATE.
  virtual HRESULT GetProgress(UINT* pnDuration, UINT* pnPosition) = 0;
  virtual HRESULT GetPriority(int* pnPriority) = 0;
  // The largest end time over the entries; 0 without entries.
  virtual HRESULT GetDuration(UINT* pnDuration) = 0;

 protected:
  IKivUIPanelAnimationPlayer() = default;
  IKivUIPanelAnimationPlayer(const IKivUIPanelAnimationPlayer&) = delete;
  IKivUIPanelAnimationPlayer& operator=(const IKivUIPanelAnimationPlayer&) = delete;
  ~IKivUIPanelAnimationPlayer() = default;
};

}  // namespace Kiv::UX::UI::Panel
