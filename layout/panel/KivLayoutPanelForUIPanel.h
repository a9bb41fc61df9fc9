#pragma once
// The layout item that stands for a UI panel: what the layout sets goes to
// the panel, what the panel reports is what the layout reads, and an event
// callback copies the panel's own Resize and VisibleChanged into the inner
// item, so that hit tests and visibility passes see changes made elsewhere.

#include <memory>

#include "layout/IKivLayoutPanel.h"
#include "layout/item/KivLayoutPanel.h"
#include "panel/IKivUIEventCallback.h"
#include "panel/IKivUIPanel.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutPanelForUIPanel final : public IKivLayoutPanel {
 public:
  // pTargetObject: the key FindLayoutPanel finds the adapter by.
  CKivLayoutPanelForUIPanel(std::shared_ptr<Panel::IKivUIPanel> pUIPanel, void* pTargetObject);
  ~CKivLayoutPanelForUIPanel();
  CKivLayoutPanelForUIPanel(const CKivLayoutPanelForUIPanel&) = delete;
  CKivLayoutPanelForUIPanel& operator=(const CKivLayoutPanelForUIPanel&) = delete;

  void* GetTargetObject() override;
  HRESULT GetRect(RECT* prc) override;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override;
  HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) override;
  HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) override;
  HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> pParent) override;
  HRESULT SetVisible(bool bVisible) override;
  // The panel's own flag, not the one that includes its ancestors.
  HRESULT IsVisible(bool* pbVisible) override;
  HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;
  HRESULT GetChildItems(LayoutPanelList* pChildItems) override;
  HRESULT FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) override;

 private:
  class CUIPanelEventCallback final : public Panel::IKivUIEventCallback {
   public:
    explicit CUIPanelEventCallback(CKivLayoutPanelForUIPanel* pOwner) : m_pOwner(pOwner) {}
    HRESULT OnUIEvent(Panel::CPanelEvent* pEvent) override;
    // A delivery already under way may still hold the callback after its owner is gone.
    void Detach() { m_pOwner = nullptr; }

   private:
    CKivLayoutPanelForUIPanel* m_pOwner;
  };

  std::shared_ptr<CKivLayoutPanel> m_pInner;
  std::shared_ptr<Panel::IKivUIPanel> m_pUIPanel;
  std::shared_ptr<CUIPanelEventCallback> m_pEventCallback;
};

}  // namespace Kiv::UX::UI::Layout
