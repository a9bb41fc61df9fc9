#pragma once
// The layout interfaces that the window-bound container and item implement
// and use. The layer's own interface headers are taken where they exist;
// until they land, the same declarations stand here.

#if __has_include("layout/IKivLayoutPanelContainer.h")
#include "layout/IKivLayoutPanel.h"
#include "layout/IKivLayoutPanelContainer.h"
#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/IKivPanelMouseEventReceivable.h"
#include "layout/IKivPanelSystemObject.h"
#include "layout/KivLayoutTypes.h"
#else
#include <list>
#include <memory>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutPanel : public std::enable_shared_from_this<IKivLayoutPanel> {
 public:
  using LayoutPanelList = std::list<std::shared_ptr<IKivLayoutPanel> >;
  virtual void* GetTargetObject() = 0;
  virtual HRESULT GetRect(RECT* prc) = 0;
  virtual HRESULT SetRect(const RECT* prc) = 0;
  virtual HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) = 0;
  virtual HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) = 0;
  virtual HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) = 0;
  virtual HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> pParent) = 0;
  virtual HRESULT SetVisible(bool bVisible) = 0;
  virtual HRESULT IsVisible(bool* pbVisible) = 0;
  virtual HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) = 0;
  virtual HRESULT GetChildItems(LayoutPanelList* pChildItems) = 0;
  virtual HRESULT FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) = 0;

 protected:
  IKivLayoutPanel() = default;
  IKivLayoutPanel(const IKivLayoutPanel&) = delete;
  IKivLayoutPanel& operator=(const IKivLayoutPanel&) = delete;
  ~IKivLayoutPanel() = default;
};
using LayoutPanelPtr = std::shared_ptr<IKivLayoutPanel>;

class IKivLayoutPanelContainer : public IKivLayoutPanel {
 public:
  virtual HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, DWORD dwAnchorType) = 0;
  virtual HRESULT Remove(IKivLayoutPanel* pPanel) = 0;

 protected:
  ~IKivLayoutPanelContainer() = default;
};

class IKivLayoutPanelNotifyPropertyChange {
 public:
  virtual void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) = 0;

 protected:
  ~IKivLayoutPanelNotifyPropertyChange() = default;
};

class IKivPanelSystemObject {
 public:
  virtual HRESULT SetMouseCapture(std::shared_ptr<IKivLayoutPanel> pPanel) = 0;
  virtual HRESULT ReleaseMouseCapture() = 0;

 protected:
  ~IKivPanelSystemObject() = default;
};

class IKivPanelMouseEventReceivable {
 public:
  virtual void OnMouseMove(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) = 0;
  virtual void OnLButtonDown(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) = 0;
  virtual void OnLButtonUp(UINT nFlags, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) = 0;

 protected:
  ~IKivPanelMouseEventReceivable() = default;
};

enum LayoutProperty : UINT {
  LAYOUT_PROPERTY_RECT = 0,
  LAYOUT_PROPERTY_VISIBLE = 1,
};
enum AnchorType : DWORD {
  ANCHOR_TYPE_LEFT = 0x01,
  ANCHOR_TYPE_RIGHT = 0x02,
  ANCHOR_TYPE_TOP = 0x04,
  ANCHOR_TYPE_BOTTOM = 0x08,
  ANCHOR_TYPE_VCENTER = 0x10,
  ANCHOR_TYPE_HCENTER = 0x20,
};

}  // namespace Kiv::UX::UI::Layout
#endif
