// CKivUIWindowFramePanel: the services that are not built yet (panel timers,
// tooltip, global states, posted events, idle receiver, animations, drop
// target). Each reports E_NOTIMPL or does nothing.
#include "panel/KivUIWindowFramePanel.h"
#include "panel/KivUIWindowFramePanelMethod.h"

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIWindowFramePanel::StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario>, IKivUIPanel*, UINT*) {
  return E_NOTIMPL;
}
HRESULT CKivUIWindowFramePanel::StopAnimation(UINT) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::StartTimer(UINT, std::shared_ptr<IKivUIPanel>, UINT*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::StopTimer(UINT) { return E_NOTIMPL; }
const char* CKivUIWindowFramePanel::GetGlobalState(const char*) { return nullptr; }
HRESULT CKivUIWindowFramePanel::SetGlobalState(const char*, const char*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::PostEvent(std::shared_ptr<IKivUIPanel>, CPanelEvent*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::SetIdleEventReceiver(std::shared_ptr<IKivUIPanel>) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::ReleaseIdleEventReceiver() { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::ShowToolTip() { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::HideToolTip() { return E_NOTIMPL; }

HRESULT CKivUIWindowFramePanel::DropTarget_OnDragEnter(IDataObject*, DWORD, POINTL, DWORD*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::DropTarget_OnDragOver(DWORD, POINTL, DWORD*) { return E_NOTIMPL; }
void CKivUIWindowFramePanel::DropTarget_OnDragLeave() {}
HRESULT CKivUIWindowFramePanel::DropTarget_OnDrop(IDataObject*, DWORD, POINTL, DWORD*) { return E_NOTIMPL; }

HRESULT CKivUIWindowFramePanel::CDropTarget::QueryInterface(REFIID, void** ppvObject) {
  if (ppvObject) *ppvObject = nullptr;
  return E_NOINTERFACE;
}
ULONG CKivUIWindowFramePanel::CDropTarget::AddRef() { return 1; }
ULONG CKivUIWindowFramePanel::CDropTarget::Release() { return 0; }
HRESULT CKivUIWindowFramePanel::CDropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::CDropTarget::DragOver(DWORD, POINTL, DWORD*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::CDropTarget::DragLeave() { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::CDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD*) { return E_NOTIMPL; }
// Not registered: a window without drop support.
HRESULT CKivUIWindowFramePanel::CDropTarget::Register(HWND) { return S_OK; }
HRESULT CKivUIWindowFramePanel::CDropTarget::UnRegister() { return S_OK; }

LRESULT CKivUIWindowFramePanel::OnEnterIdle(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}
LRESULT CKivUIWindowFramePanel::OnExecutePostEvent(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

void CKivUIWindowFramePanel::DeliverPanelTimer(UINT_PTR) {}
void CKivUIWindowFramePanel::UpdateAnimation() {}
void CKivUIWindowFramePanel::UpdateAnimationTimer() {}
void CKivUIWindowFramePanel::SendGlobalStates() {}

// Detaching drops every player, whether or not the animation timer runs.
void CKivUIWindowFramePanel::DropAnimationPlayers() {
  if (m_bAnimationTimer) {
    KillTimer(ANIMATION_TIMER_ID);
    m_bAnimationTimer = false;
  }
  m_AnimationPlayers.clear();
}

void CKivUIWindowFramePanel::ReleaseToolTipWindow(HWND) {}

}  // namespace Kiv::UX::UI::Panel
