#pragma once
// The layout item: a rectangle in the coordinates that the whole layout tree
// shares, size limits, a weak parent, a visible flag, a hit test and, for
// containers, children. Items are owned by shared pointers and released
// through the pointer that created them.

#include <list>
#include <memory>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutPanel : public std::enable_shared_from_this<IKivLayoutPanel> {
 public:
  using LayoutPanelList = std::list<std::shared_ptr<IKivLayoutPanel>>;

  // The object the item stands for; null for every item but a UI panel's.
  virtual void* GetTargetObject() = 0;
  virtual HRESULT GetRect(RECT* prc) = 0;
  // S_FALSE when the rectangle equals the stored one.
  virtual HRESULT SetRect(const RECT* prc) = 0;
  virtual HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) = 0;
  virtual HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) = 0;
  virtual HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) = 0;
  virtual HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> pParent) = 0;  // empty: no parent
  virtual HRESULT SetVisible(bool bVisible) = 0;
  virtual HRESULT IsVisible(bool* pbVisible) = 0;
  virtual HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) = 0;
  // Appends the children in order.
  virtual HRESULT GetChildItems(LayoutPanelList* pChildItems) = 0;
  // The descendant whose GetTargetObject equals the key.
  virtual HRESULT FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) = 0;

 protected:
  IKivLayoutPanel() = default;
  IKivLayoutPanel(const IKivLayoutPanel&) = delete;
  IKivLayoutPanel& operator=(const IKivLayoutPanel&) = delete;
  ~IKivLayoutPanel() = default;
};

using LayoutPanelPtr = std::shared_ptr<IKivLayoutPanel>;

}  // namespace Kiv::UX::UI::Layout
