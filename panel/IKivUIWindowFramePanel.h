#pragma once
// The root panel of a tree bound to a host window: the panel interface plus
// the frame's own services (window, mouse capture, animations, key focus,
// timers, global states, posted events, idle receiver).

#include <memory>

#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CPanelEvent;
class IKivUIPanelAnimationScenario;

class IKivUIWindowFramePanel : public IKivUIPanel {
 public:
  virtual HRESULT SetWindow(HWND hWnd, bool bResize, bool bCenter) = 0;
  virtual HWND GetWindow() = 0;
  virtual HRESULT SetMouseCapture(std::shared_ptr<IKivUIPanel> pPanel) = 0;
  virtual HRESULT ReleaseMouseCapture() = 0;
  virtual HRESULT GetMouseCursorPos(POINT* pPoint) = 0;  // window client coordinates
  virtual HRESULT StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario,
                                 IKivUIPanel* pDefaultTarget, UINT* pnAnimationId) = 0;
  virtual HRESULT StopAnimation(UINT nAnimationId) = 0;
  virtual HRESULT SetKeyFocus(std::shared_ptr<IKivUIPanel> pPanel) = 0;
  virtual HRESULT GetKeyFocus(std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  virtual HRESULT LockKeyForcus(std::shared_ptr<IKivUIPanel> pPanel) = 0;
  virtual HRESULT UnlockKeyFocus() = 0;
  virtual HRESULT StartTimer(UINT nElapse, std::shared_ptr<IKivUIPanel> pPanel, UINT* pnTimerId) = 0;
  virtual HRESULT StopTimer(UINT nTimerId) = 0;
  // The value, or null when the global state has none.
  virtual const char* GetGlobalState(const char* pcStateName) = 0;
  virtual HRESULT SetGlobalState(const char* pcStateName, const char* pcState) = 0;
  virtual HRESULT PostEvent(std::shared_ptr<IKivUIPanel> pTarget, CPanelEvent* pEvent) = 0;
  virtual HRESULT SetIdleEventReceiver(std::shared_ptr<IKivUIPanel> pPanel) = 0;
  virtual HRESULT ReleaseIdleEventReceiver() = 0;

 protected:
  ~IKivUIWindowFramePanel() = default;
};

}  // namespace Kiv::UX::UI::Panel
