#pragma once
// The scroll bar: two arrow buttons and a drag bar that keep an integer
// position inside [min, max - page]; arrows, track presses, dragging and the
// wheel move it, every change raises ScrollPositionChanged.

#include <memory>

#include "controls/IKivUIButton.h"
#include "panel/IKivUIPanel.h"
#include "panel/event/PanelEvent.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

enum ScrollBarType : UINT {
  SCROLLBAR_TYPE_HORIZONTAL = 0,
  SCROLLBAR_TYPE_VERTICAL = 1,
};

// The part of a scroll bar or slider under a point.
enum ScrollBarPart : int {
  SCROLLBAR_PART_NONE = 0,
  SCROLLBAR_PART_BUTTON1 = 1,
  SCROLLBAR_PART_TRACK_BEFORE = 2,
  SCROLLBAR_PART_DRAGBAR = 3,
  SCROLLBAR_PART_TRACK_AFTER = 4,
  SCROLLBAR_PART_BUTTON2 = 5,
};

// Raised by the scroll bar, bubbling, with the new position.
class CPanelEvent_ScrollPositionChanged : public CPanelEvent {
 public:
  CPanelEvent_ScrollPositionChanged(IKivUIPanel* pSource, int nPosition);
  CPanelEvent* Clone() const override;

  int m_nPosition;
};

class IKivUIScrollBar : public IKivUIPanel {
 public:
  virtual HRESULT GetScrollBarType(UINT* pnType) = 0;
  // nMin > nMax fails; a page larger than the new range shrinks to it.
  virtual HRESULT SetMinMax(int nMin, int nMax) = 0;
  virtual HRESULT GetMinMax(int* pnMin, int* pnMax) = 0;
  // A page larger than the range fails.
  virtual HRESULT SetPageSize(UINT nPageSize) = 0;
  virtual HRESULT GetPageSize(UINT* pnPageSize) = 0;
  // The step of the arrow buttons and the wheel.
  virtual HRESULT SetMoveScale(UINT nMoveScale) = 0;
  virtual HRESULT GetMoveScale(UINT* pnMoveScale) = 0;
  // Clamped into [min, max - page].
  virtual HRESULT SetPosition(int nPosition) = 0;
  virtual HRESULT GetPosition(int* pnPosition) = 0;
  // An empty button fails with E_POINTER and keeps the old one.
  virtual HRESULT SetButton1(std::shared_ptr<IKivUIButton> pButton) = 0;
  virtual HRESULT SetButton2(std::shared_ptr<IKivUIButton> pButton) = 0;
  virtual HRESULT SetDragBar(std::shared_ptr<IKivUIButton> pButton) = 0;

 protected:
  ~IKivUIScrollBar() = default;
};

}  // namespace Kiv::UX::UI::Panel
