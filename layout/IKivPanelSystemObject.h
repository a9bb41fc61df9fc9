#pragma once
// The services a host lends to a layout item while it handles the mouse.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutPanel;

class IKivPanelSystemObject {
 public:
  // Routes all further mouse input to the item until released.
  virtual HRESULT SetMouseCapture(std::shared_ptr<IKivLayoutPanel> pPanel) = 0;
  virtual HRESULT ReleaseMouseCapture() = 0;

 protected:
  ~IKivPanelSystemObject() = default;
};

}  // namespace Kiv::UX::UI::Layout
