#pragma once
// The basic layout item: rectangle, size limits, parent and visible flag. The
// other layout classes keep one as their inner object; its outer object is
// the one it clamps with, names as sender and reports from its hit test.

#include <climits>
#include <memory>

#include "layout/IKivLayoutPanel.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutPanel : public IKivLayoutPanel {
 public:
  // A null outer makes the item its own outer.
  CKivLayoutPanel(IKivLayoutPanel* pOuter, void* pTargetObject);
  virtual ~CKivLayoutPanel() = default;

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

 private:
  IKivLayoutPanel* Outer() { return m_pOuter ? m_pOuter : this; }
  void NotifyPropertyChange(UINT eProperty);

  IKivLayoutPanel* m_pOuter;
  void* m_pTargetObject;
  RECT m_Rect = {0, 0, 0, 0};
  SIZE m_MinSize = {0, 0};
  SIZE m_MaxSize = {INT_MAX, INT_MAX};
  std::weak_ptr<IKivLayoutPanel> m_pParent;
  bool m_bVisible = true;
};

}  // namespace Kiv::UX::UI::Layout
