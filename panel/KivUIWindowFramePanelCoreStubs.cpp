// Temporary bodies of the frame core until each has its own file.
#include "panel/KivUIPanelSystemObject.h"
#include "panel/KivUIWindowFramePanel.h"
#include "panel/KivUIWindowFramePanelMethod.h"

namespace Kiv::UX::UI::Panel {

std::shared_ptr<IKivUIPanelSystemObject> CKivUIWindowFramePanel::CreateChildSystemObject(
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject) {
  return std::make_shared<CKivUIPanelSystemObject>(std::move(pSystemObject));
}

CKivUIWindowFramePanel::CKivUIWindowFramePanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject)
    : CKivUIPanelT<IKivUIWindowFramePanel>(CreateChildSystemObject(std::move(pSystemObject)), 0), m_DropTarget(this) {
  (void)m_pInner->SetHasOffscreenImage(true);
}

CKivUIWindowFramePanel::~CKivUIWindowFramePanel() { DetachWindow(); }

const char* CKivUIWindowFramePanel::GetClassName() { return "CKivUIWindowFramePanel"; }
HRESULT CKivUIWindowFramePanel::UpdateOffscreenImage() { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::InvalidateRect(const RECT*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::Invalidate() { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::SetRect(const RECT*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::HitTest(const POINT*, int*, std::shared_ptr<IKivUIPanel>*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::GetFont(HFONT*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::SetWindow(HWND, bool, bool) { return E_NOTIMPL; }
HWND CKivUIWindowFramePanel::GetWindow() { return m_hWnd; }
HRESULT CKivUIWindowFramePanel::SetMouseCapture(std::shared_ptr<IKivUIPanel>) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::ReleaseMouseCapture() { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::GetMouseCursorPos(POINT*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::SetKeyFocus(std::shared_ptr<IKivUIPanel>) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::GetKeyFocus(std::shared_ptr<IKivUIPanel>*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::LockKeyForcus(std::shared_ptr<IKivUIPanel>) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::UnlockKeyFocus() { return E_NOTIMPL; }

#define KIV_FRAME_STUB_HANDLER(name)                                     \
  LRESULT CKivUIWindowFramePanel::name(UINT, WPARAM, LPARAM, BOOL& bHandled) { \
    bHandled = FALSE;                                                    \
    return 0;                                                            \
  }
KIV_FRAME_STUB_HANDLER(OnSize)
KIV_FRAME_STUB_HANDLER(OnMouseMove)
KIV_FRAME_STUB_HANDLER(OnButtonDown)
KIV_FRAME_STUB_HANDLER(OnButtonUp)
KIV_FRAME_STUB_HANDLER(OnMouseLeave)
KIV_FRAME_STUB_HANDLER(OnMouseWheel)
KIV_FRAME_STUB_HANDLER(OnEraseBkgnd)
KIV_FRAME_STUB_HANDLER(OnPaint)
KIV_FRAME_STUB_HANDLER(OnGetMinMaxInfo)
KIV_FRAME_STUB_HANDLER(OnTimer)
KIV_FRAME_STUB_HANDLER(OnKeyDown)
KIV_FRAME_STUB_HANDLER(OnKeyUp)
KIV_FRAME_STUB_HANDLER(OnSetFocus)
KIV_FRAME_STUB_HANDLER(OnKillFocus)
KIV_FRAME_STUB_HANDLER(OnDestroy)
KIV_FRAME_STUB_HANDLER(OnCommand)
KIV_FRAME_STUB_HANDLER(OnActivateApp)
KIV_FRAME_STUB_HANDLER(OnActive)
KIV_FRAME_STUB_HANDLER(OnNcHitTest)

void CKivUIWindowFramePanel::DetachWindow() {}
HRESULT CKivUIWindowFramePanel::AttachWindow(HWND, bool, bool) { return E_NOTIMPL; }
void CKivUIWindowFramePanel::HandMenuToMenuBar(HWND) {}
void CKivUIWindowFramePanel::CenterOnWorkArea(HWND) {}
HRESULT CKivUIWindowFramePanel::DrawOverlappedPanels(Bitmap::IKivImageStream*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::PaintWindow(HDC, const RECT&) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::FindMouseEventReceivable(std::shared_ptr<IKivUIPanel>, std::shared_ptr<IKivUIPanel>*) {
  return E_NOTIMPL;
}
HRESULT CKivUIWindowFramePanel::FindKeyEventReceivable(std::shared_ptr<IKivUIPanel>, std::shared_ptr<IKivUIPanel>*) {
  return E_NOTIMPL;
}
HRESULT CKivUIWindowFramePanel::FindDragTarget(std::shared_ptr<IKivUIPanel>, std::shared_ptr<IKivUIPanel>*) {
  return E_NOTIMPL;
}
HRESULT CKivUIWindowFramePanel::ConvertPoint(std::shared_ptr<IKivUIPanel>, POINT*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::SetMouseHoverPanel(std::shared_ptr<IKivUIPanel>) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::UpdateMouseOverPanels(const POINT*) { return E_NOTIMPL; }
HRESULT CKivUIWindowFramePanel::UpdateToolTip(const POINT*) { return E_NOTIMPL; }
bool CKivUIWindowFramePanel::DeliverMouseInput(IKivUIPanel*, const SMouseInput&, const POINT&) { return false; }
bool CKivUIWindowFramePanel::RouteToCapturePanel(const SMouseInput&) { return false; }
bool CKivUIWindowFramePanel::RouteThroughTree(const SMouseInput&) { return false; }
void CKivUIWindowFramePanel::MoveKeyFocus(bool) {}
void CKivUIWindowFramePanel::ChangeKeyFocus(std::shared_ptr<IKivUIPanel>) {}

}  // namespace Kiv::UX::UI::Panel
