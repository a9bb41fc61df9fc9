// CKivUIPanelResourceManager: the default control images of the root manager.
#include "panel/KivUIPanelResourceManager.h"

namespace Kiv::UX::UI::Panel {

// Drawn once the image stream device is part of the framework.
void CKivUIPanelResourceManager::CreateDefaultImages() {}

}  // namespace Kiv::UX::UI::Panel
