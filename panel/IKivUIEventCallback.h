#pragma once
// An observer of the events that reach a panel.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CPanelEvent;

class IKivUIEventCallback : public std::enable_shared_from_this<IKivUIEventCallback> {
 public:
  // May set the event's handled flag to end its delivery; a failure is only
  // logged by the panel.
  virtual HRESULT OnUIEvent(CPanelEvent* pEvent) = 0;

 protected:
  ~IKivUIEventCallback() = default;
};

}  // namespace Kiv::UX::UI::Panel
