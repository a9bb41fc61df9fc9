#pragma once
// The slider: a drag bar of fixed length that keeps an integer position
// inside [min, max - page]; dragging and track presses move it, every change
// raises SliderPositionChanged.

#include <memory>

#include "controls/IKivUIButton.h"
#include "panel/IKivUIPanel.h"
#include "panel/event/PanelEvent.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

enum SliderType : UINT {
  SLIDER_TYPE_HORIZONTAL = 0,
  SLIDER_TYPE_VERTICAL = 1,
};

// Raised by the slider, bubbling, with the new position.
class CPanelEvent_SliderPositionChanged : public CPanelEvent {
 public:
  CPanelEvent_SliderPositionChanged(IKivUIPanel* pSource, int nPosition);
  CPanelEvent* Clone() const override;

  int m_nPosition;
};

class IKivUISlider : public IKivUIPanel {
 public:
  virtual HRESULT GetSliderType(UINT* pnType) = 0;
  // nMin > nMax fails; the page shrinks to the range, the position is
  // clamped into the new range.
  virtual HRESULT SetMinMax(int nMin, int nMax) = 0;
  virtual HRESULT GetMinMax(int* pnMin, int* pnMax) = 0;
  // A page larger than the range fails; the position is clamped.
  virtual HRESULT SetPageSize(UINT nPageSize) = 0;
  virtual HRESULT GetPageSize(UINT* pnPageSize) = 0;
  // A position outside [min, max - page] fails with E_INVALIDARG.
  virtual HRESULT SetPosition(int nPosition) = 0;
  virtual HRESULT GetPosition(int* pnPosition) = 0;
  // An empty drag bar fails with E_POINTER and keeps the old one.
  virtual HRESULT SetDragBar(std::shared_ptr<IKivUIButton> pButton) = 0;

 protected:
  ~IKivUISlider() = default;
};

}  // namespace Kiv::UX::UI::Panel
