#pragma once
// The anchor container: each child keeps its distance to the container edges
// it is anchored to, is centred, or stays where it was added, each axis on
// its own. Used alone, or as the inner object of a wrapper that passes
// itself as the outer. Within an update batch an Add waits for the batch's
// end, which places the children once.

#include <list>
#include <memory>

#include "layout/IKivLayoutPanelContainer.h"
#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/IKivLayoutUpdateBatch.h"
#include "layout/item/KivLayoutInnerForward.h"
#include "layout/item/KivLayoutPanel.h"
#include "layout/item/KivLayoutPassScope.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutPanelContainer final
    : public CKivLayoutInnerForward<IKivLayoutPanelContainer, u"CKivLayoutPanelContainer", CKivLayoutPanel>,
      public IKivLayoutPanelNotifyPropertyChange,
      public IKivLayoutUpdateBatch {
 public:
  CKivLayoutPanelContainer();
  explicit CKivLayoutPanelContainer(IKivLayoutPanel* pOuter);

  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override;
  HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;
  HRESULT GetChildItems(LayoutPanelList* pChildItems) override;
  HRESULT FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;
  HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, DWORD dwAnchorType) override;
  HRESULT Remove(IKivLayoutPanel* pPanel) override;

  // A child's change lays out nothing here.
  void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) override;

  void BeginUpdate() override { ++m_nBatchDepth; }
  HRESULT EndUpdate() override;
  size_t GetChildCount() const override { return m_PanelInfos.size(); }
  // The largest of the children's minimums only grows as they are added.
  HRESULT GetLargestMinSizeSince(size_t nFirst, SIZE* pMin) override;

 private:
  struct PanelInfo {
    std::shared_ptr<IKivLayoutPanel> m_pPanel;
    DWORD m_eAnchorType;
    RECT m_PanelRect;      // the child's rectangle when it was added
    RECT m_ContainerRect;  // the container's rectangle then
  };

  IKivLayoutPanel* Outer() { return m_pOuter ? m_pOuter : this; }
  HRESULT UpdateLayout();
  void PlaceChild(const PanelInfo& info, const RECT& rcContainer);
  void ComputeMinMaxSize(SIZE* pMin, SIZE* pMax);

  IKivLayoutPanel* m_pOuter = nullptr;
  // Passes walk a copy: a child's SetRect may run code that adds or removes children.
  std::list<PanelInfo> m_PanelInfos;
  CKivLayoutMinMaxCache m_MinMaxCache;
  int m_nBatchDepth = 0;
  bool m_bLayoutPending = false;  // an Add in the batch waits for a pass
};

}  // namespace Kiv::UX::UI::Layout
