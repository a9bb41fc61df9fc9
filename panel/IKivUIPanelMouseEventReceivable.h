#pragma once
// The mouse input that the window frame hands to a panel; points are in the
// panel's client coordinates.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelMouseEventReceivable {
 public:
  virtual HRESULT OnMouseOver() = 0;
  virtual HRESULT OnMouseOut() = 0;
  virtual HRESULT OnMouseEnter() = 0;
  virtual HRESULT OnMouseLeave() = 0;
  virtual HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) = 0;
  // nButton: 1 left, 2 middle, 3 right.
  virtual HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) = 0;
  virtual HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) = 0;
  virtual HRESULT OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) = 0;

 protected:
  ~IKivUIPanelMouseEventReceivable() = default;
};

}  // namespace Kiv::UX::UI::Panel
