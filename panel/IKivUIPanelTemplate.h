#pragma once
// A panel template from a definition file, applied to new panels.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;

class IKivUIPanelTemplate {
 public:
  // Builds the template into the panel *ppPanel holds, or into a new one
  // when it is empty.
  virtual HRESULT Reflect(std::shared_ptr<IKivUIPanel>* ppPanel) = 0;

 protected:
  ~IKivUIPanelTemplate() = default;
};

}  // namespace Kiv::UX::UI::Panel
