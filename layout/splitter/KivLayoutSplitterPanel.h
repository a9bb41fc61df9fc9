#pragma once
// The splitter: children along one axis, one after another, with a border
// of fixed width between every two displayed ones. Relative children share
// the free length by weight, fixed ones keep theirs until the space runs
// out; dragging a border with the left button moves length between the
// children next to it, and the lengths reached become the new weights.

#include <list>
#include <memory>
#include <vector>

#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/IKivLayoutSplitterPanel.h"
#include "layout/IKivPanelMouseEventReceivable.h"
#include "layout/item/KivLayoutPassScope.h"
#include "layout/line/KivLayoutLineAxis.h"
#include "layout/line/KivLayoutLineShare.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutSplitterPanel : public IKivLayoutSplitterPanel,
                                public IKivLayoutPanelNotifyPropertyChange,
                                public IKivPanelMouseEventReceivable {
 public:
  static constexpr UINT kNoBorder = 0xFFFFFFFFu;

  CKivLayoutSplitterPanel();

  void* GetTargetObject() override;
  HRESULT GetRect(RECT* prc) override;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override;
  HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) override;
  HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) override;
  HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> pParent) override;
  HRESULT SetVisible(bool bVisible) override;
  HRESULT IsVisible(bool* pbVisible) override;
  HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;
  HRESULT GetChildItems(LayoutPanelList* pChildItems) override;
  HRESULT FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;

  // An orientation other than horizontal and vertical is refused.
  HRESULT SetType(UINT eSplitterType) override;
  HRESULT SetBorderWidth(UINT nBorderWidth) override;
  HRESULT SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) override;
  HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, const RECT* prcMargin, UINT ePanelType) override;
  HRESULT Remove(IKivLayoutPanel* pPanel) override;

  // A child's Visible lays the children out again; its Rect does nothing.
  void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) override;

  void OnMouseMove(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) override;
  void OnLButtonDown(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) override;
  void OnLButtonUp(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) override;

  bool IsDragging() const { return m_DragBorderIndex != kNoBorder; }

 private:
  struct PanelInfo {
    std::shared_ptr<IKivLayoutPanel> m_pPanel;
    UINT m_ePanelType;
    RECT m_Rect;    // read at Add and at the end of every drag
    RECT m_Margin;  // left, top, right, bottom
    int64_t m_nWeight;
    int64_t m_nDragLength;  // the main-axis length when the running drag began
  };
  using PanelInfoPtr = std::shared_ptr<PanelInfo>;
  // One entry per displayed child whose minimum could be read, in list order.
  struct WorkPanelInfos {
    std::vector<PanelInfoPtr> m_PanelInfos;
    std::vector<SLayoutLineLength> m_Lengths;
  };

  SLayoutLineAxis Axis() const;
  HRESULT UpdateLayoutPanel();
  std::vector<PanelInfoPtr> GetDisplayedPanelInfos();
  WorkPanelInfos GetDisplayedWorkPanelInfos();
  void CheckPanelTypes(const WorkPanelInfos& work);
  void PlacePanels(const WorkPanelInfos& work);
  int64_t BordersOf(size_t nDisplayed) const;
  void ComputeMinMaxSize(SIZE* pMin, SIZE* pMax);
  void HitTestChild(const PanelInfo& info, const POINT* pt, std::shared_ptr<IKivLayoutPanel>* ppPanel);
  PanelInfoPtr FindPanelInfo(IKivLayoutPanel* pPanel) const;
  HRESULT RunLayoutAfterChange();

  UINT GetBorderIndexByPoint(const POINT* pt);
  HRESULT BeginDragBorder(UINT nBorderIndex, const POINT* pt);
  HRESULT MoveDragBorder(int64_t nMove);
  HRESULT EndDragBorder();
  void AbandonDragBorder();
  void SetResizeCursor() const;

  std::shared_ptr<IKivLayoutPanel> m_pInner;
  UINT m_eSplitterType = 0;
  UINT m_nBorderWidth = 6;
  // Passes walk a snapshot of these: a child's SetRect may add or remove children.
  std::list<PanelInfoPtr> m_PanelInfos;
  UINT m_DragBorderIndex = kNoBorder;
  POINT m_DragStartPoint = {0, 0};
  CKivLayoutMinMaxCache m_MinMaxCache;
};

}  // namespace Kiv::UX::UI::Layout
