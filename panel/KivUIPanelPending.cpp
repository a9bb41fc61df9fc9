// CKivUIPanel: the operations whose services are not part of the framework
// yet (drawing into image streams, fonts from the resource manager, states
// and property sets). Each answers E_NOTIMPL until its service lands.
#include "panel/KivUIPanel.h"
#include "panel/KivUIPanelMethod.h"

namespace Kiv::UX::UI::Panel {

#define KIV_PANEL_NOT_IMPLEMENTED(method) \
  KIV_METHOD(CKivUIPanel, method);        \
  hr = E_NOTIMPL;                         \
  return hr

HRESULT CKivUIPanel::Draw(Bitmap::IKivImageStream*) { KIV_PANEL_NOT_IMPLEMENTED(Draw); }
HRESULT CKivUIPanel::DrawPanel(Bitmap::IKivImageStream*) { KIV_PANEL_NOT_IMPLEMENTED(DrawPanel); }
HRESULT CKivUIPanel::UpdateOffscreenImage() { KIV_PANEL_NOT_IMPLEMENTED(UpdateOffscreenImage); }
HRESULT CKivUIPanel::GetOffscreenImage(std::shared_ptr<Bitmap::IKivImageStream>*) {
  KIV_PANEL_NOT_IMPLEMENTED(GetOffscreenImage);
}
HRESULT CKivUIPanel::SetOffscreenImageBpp(int) { KIV_PANEL_NOT_IMPLEMENTED(SetOffscreenImageBpp); }
HRESULT CKivUIPanel::DrawChildPanels(Bitmap::IKivImageStream*) { KIV_PANEL_NOT_IMPLEMENTED(DrawChildPanels); }

#undef KIV_PANEL_NOT_IMPLEMENTED

}  // namespace Kiv::UX::UI::Panel
