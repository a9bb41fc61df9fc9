#pragma once
// A window frame without a window, for trees in tests and benchmarks that
// need a frame above them but none of its services: every service answers
// E_NOTIMPL, GetWindow and GetGlobalState nothing. Frames made from it
// replace what they need.

#include <memory>

#include "panel/IKivUIWindowFramePanel.h"
#include "panel/core/KivUIPanelT.h"

namespace kiv::test {

class CServicelessFrame : public Kiv::UX::UI::Panel::CKivUIPanelT<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> {
 public:
  using IKivUIPanel = Kiv::UX::UI::Panel::IKivUIPanel;
  using IKivUIPanelAnimationScenario = Kiv::UX::UI::Panel::IKivUIPanelAnimationScenario;
  using CPanelEvent = Kiv::UX::UI::Panel::CPanelEvent;
  using CKivUIPanelT::CKivUIPanelT;

  HRESULT SetWindow(HWND, bool, bool) override { return E_NOTIMPL; }
  HWND GetWindow() override { return nullptr; }
  HRESULT SetMouseCapture(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT ReleaseMouseCapture() override { return E_NOTIMPL; }
  HRESULT GetMouseCursorPos(POINT*) override { return E_NOTIMPL; }
  HRESULT StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario>, IKivUIPanel*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT StopAnimation(UINT) override { return E_NOTIMPL; }
  HRESULT SetKeyFocus(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT GetKeyFocus(std::shared_ptr<IKivUIPanel>*) override { return E_NOTIMPL; }
  HRESULT LockKeyForcus(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT UnlockKeyFocus() override { return E_NOTIMPL; }
  HRESULT StartTimer(UINT, std::shared_ptr<IKivUIPanel>, UINT*) override { return E_NOTIMPL; }
  HRESULT StopTimer(UINT) override { return E_NOTIMPL; }
  const char* GetGlobalState(const char*) override { return nullptr; }
  HRESULT SetGlobalState(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT PostEvent(std::shared_ptr<IKivUIPanel>, CPanelEvent*) override { return E_NOTIMPL; }
  HRESULT SetIdleEventReceiver(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT ReleaseIdleEventReceiver() override { return E_NOTIMPL; }
};

}  // namespace kiv::test
