#pragma once
// The stack: children one after another from one edge (top, left, right or
// bottom). Relative children share the free length in whole pixels per unit
// of weight and never get less than their minimum; fixed children keep the
// length they had when added until the space runs out.

#include <list>
#include <memory>
#include <vector>

#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/IKivLayoutStackPanel.h"
#include "layout/item/KivLayoutPassScope.h"
#include "layout/line/KivLayoutLineAxis.h"
#include "layout/line/KivLayoutLineShare.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutStackPanel : public IKivLayoutStackPanel, public IKivLayoutPanelNotifyPropertyChange {
 public:
  CKivLayoutStackPanel();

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

  // A direction other than top, left, right and bottom is refused.
  HRESULT SetAdjustType(UINT eAdjustType) override;
  HRESULT SetMargin(IKivLayoutPanel* pPanel, const RECT* prcMargin) override;
  HRESULT SetWeight(IKivLayoutPanel* pPanel, UINT nWeight) override;
  HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, const RECT* prcMargin, UINT ePanelType) override;
  HRESULT Remove(IKivLayoutPanel* pPanel) override;

  // A child's Visible lays the children out again; its Rect does nothing.
  void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) override;

 private:
  struct PanelInfo {
    std::shared_ptr<IKivLayoutPanel> m_pPanel;
    UINT m_ePanelType;
    RECT m_Rect;  // read at Add and never again
    RECT m_Margin;
    UINT m_nWeight;  // never 0
  };
  using PanelInfoPtr = std::shared_ptr<PanelInfo>;
  // One entry per displayed child whose minimum could be read, in list order.
  struct WorkPanelInfos {
    std::vector<PanelInfoPtr> m_PanelInfos;
    std::vector<SLayoutLineLength> m_Lengths;
  };

  SLayoutLineAxis Axis() const;
  HRESULT UpdateLayoutPanel();
  HRESULT RunLayoutAfterChange();
  std::vector<PanelInfoPtr> GetDisplayedPanelInfos();
  WorkPanelInfos GetDisplayedWorkPanelInfos();
  void CheckPanelTypes(const WorkPanelInfos& work);
  void PlacePanels(const WorkPanelInfos& work);
  void ComputeMinMaxSize(SIZE* pMin, SIZE* pMax);
  void HitTestChild(const PanelInfo& info, const POINT* pt, std::shared_ptr<IKivLayoutPanel>* ppPanel);
  PanelInfoPtr FindPanelInfo(IKivLayoutPanel* pPanel) const;

  std::shared_ptr<IKivLayoutPanel> m_pInner;
  UINT m_eAdjustType = 0;
  // Passes walk a snapshot of these: a child's SetRect may add or remove children.
  std::list<PanelInfoPtr> m_PanelInfos;
  CKivLayoutMinMaxCache m_MinMaxCache;
};

}  // namespace Kiv::UX::UI::Layout
