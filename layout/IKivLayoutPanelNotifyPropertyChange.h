#pragma once
// What a parent item hears when one of its children changed.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutPanel;

class IKivLayoutPanelNotifyPropertyChange {
 public:
  // eProperty: LayoutProperty.
  virtual void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) = 0;

 protected:
  ~IKivLayoutPanelNotifyPropertyChange() = default;
};

}  // namespace Kiv::UX::UI::Layout
