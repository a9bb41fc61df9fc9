#pragma once
// The splitter: children along one axis, one after another, with a border
// of fixed width between every two displayed ones. Relative children share
// the free length by weight, fixed ones keep theirs until the space runs
// out; dragging a border with the left button moves length between the
// children next to it, and the lengths reached become the new weights.

#include <memory>

#include "layout/IKivLayoutSplitterPanel.h"
#include "layout/IKivPanelMouseEventReceivable.h"
#include "layout/line/KivLayoutLinePanel.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutSplitterPanel final : public CKivLayoutLinePanel<IKivLayoutSplitterPanel, u"CKivLayoutSplitterPanel">,
                                      public IKivPanelMouseEventReceivable {
 public:
  static constexpr UINT kNoBorder = 0xFFFFFFFFu;

  CKivLayoutSplitterPanel();

  // An orientation other than horizontal and vertical is refused.
  HRESULT SetType(UINT eSplitterType) override;
  HRESULT SetBorderWidth(UINT nBorderWidth) override;

  void OnMouseMove(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) override;
  void OnLButtonDown(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) override;
  void OnLButtonUp(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) override;

  bool IsDragging() const { return m_DragBorderIndex != kNoBorder; }

 private:
  SLayoutLineAxis Axis() const override;
  // The length at Add: the children share by the lengths they came with.
  int64_t WeightAtAdd(const PanelInfo& info) const override;
  // While a drag runs, every pass starts from the lengths the drag began with.
  int64_t PassLengthOf(const PanelInfo& info) const override;

  UINT GetBorderIndexByPoint(const POINT* pt);
  HRESULT BeginDragBorder(UINT nBorderIndex, const POINT* pt);
  HRESULT MoveDragBorder(int64_t nMove);
  HRESULT EndDragBorder();
  void AbandonDragBorder();
  void SetResizeCursor() const;

  UINT m_eSplitterType = 0;
  UINT m_DragBorderIndex = kNoBorder;
  POINT m_DragStartPoint = {0, 0};
};

}  // namespace Kiv::UX::UI::Layout
