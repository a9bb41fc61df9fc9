#pragma once
// The inspectors' child windows follow the dialog's size: a window-bound
// container over the dialog and an anchored item per control.

#include <memory>

#include "layout/window/KivLayoutPanelContainerForWnd.h"
#include "platform/base/Types.h"

namespace kiv::testapp {

std::shared_ptr<Kiv::UX::UI::Layout::CKivLayoutPanelContainerForWnd> CreateInspectorLayout(HWND hDialog);

// Adds the dialog's control with that id under the anchors.
void AnchorInspectorControl(Kiv::UX::UI::Layout::CKivLayoutPanelContainerForWnd& layout, HWND hDialog, int nId,
                            DWORD dwAnchorType);

}  // namespace kiv::testapp
