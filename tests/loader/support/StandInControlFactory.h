#pragma once
// A stand-in for a control that consists of sub-panels, until the controls
// land: class "CStandInControl", element "StandInPanel". Created by class
// name it makes one sub-panel, "standin.part", through the system object's
// CreatePanel with class "CKivUIPanel" and an empty template name, as the
// controls make theirs; its element reads the common properties and the
// child panels.

#include <memory>

#include "panel/IKivUIPanelFactory.h"

namespace kiv::test {

std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelFactory> MakeStandInControlFactory();

}  // namespace kiv::test
