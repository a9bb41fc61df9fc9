/*
 * Creates the layout container bound to a dialog's window and adds the dialog's controls to it,
 * each wrapped in a window panel with its anchors.
 */
#include "testapp/inspector/InspectorLayout.h"

#include "layout/window/KivLayoutPanelForWnd.h"
#include "platform/Win.h"

namespace kiv::testapp {

using Kiv::UX::UI::Layout::CKivLayoutPanelContainerForWnd;
using Kiv::UX::UI::Layout::CKivLayoutPanelForWnd;

std::shared_ptr<CKivLayoutPanelContainerForWnd> CreateInspectorLayout(HWND hDialog) {
  return std::make_shared<CKivLayoutPanelContainerForWnd>(hDialog);
}

void AnchorInspectorControl(CKivLayoutPanelContainerForWnd& layout, HWND hDialog, int nId, DWORD dwAnchorType) {
  HWND hControl = ::GetDlgItem(hDialog, nId);
  // An id the dialog has no control for is skipped without an error.
  if (hControl) layout.Add(std::make_shared<CKivLayoutPanelForWnd>(hControl), dwAnchorType);
}

}  // namespace kiv::testapp
