#pragma once
// The mouse input of a layout item; points are in the layout's coordinates,
// flags are MK_* bits.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

class IKivPanelSystemObject;

class IKivPanelMouseEventReceivable {
 public:
  virtual void OnMouseMove(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) = 0;
  virtual void OnLButtonDown(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) = 0;
  virtual void OnLButtonUp(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) = 0;

 protected:
  ~IKivPanelMouseEventReceivable() = default;
};

}  // namespace Kiv::UX::UI::Layout
