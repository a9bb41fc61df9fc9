#pragma once
// A panel that plays one named scenario of its system object's animation
// manager, over and over, while it is shown inside an attached window frame.

#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIAnimationPanel : public IKivUIPanel {
 public:
  // A running animation goes on with the scenario it was started with.
  virtual HRESULT SetAnimationScenarioName(const char* psName) = 0;
  // Starts the scenario again from its beginning, repeating.
  virtual HRESULT Start() = 0;
  virtual HRESULT Stop() = 0;

 protected:
  ~IKivUIAnimationPanel() = default;
};

}  // namespace Kiv::UX::UI::Panel
