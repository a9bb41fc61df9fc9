#pragma once
// CKivLayoutPanelContainerForWnd: an anchor container whose rectangle is the
// client area of an existing window. It subclasses the window: size changes
// re-lay the anchored children, the tracking sizes follow the container's
// limits, and left-button mouse messages go to the item under the mouse or
// to the item that holds the capture the container lends.

#include <memory>

#include "layout/item/KivLayoutInnerForward.h"
#include "layout/window/KivLayoutWindowInterfaces.h"
#include "platform/Atl.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutPanelContainerForWnd
    : public CWindowImpl<CKivLayoutPanelContainerForWnd, CWindow, CControlWinTraits>,
      public CKivLayoutInnerForward<IKivLayoutPanelContainer, u"CKivLayoutPanelContainerForWnd",
                                    IKivLayoutPanelContainer>,
      public IKivLayoutPanelNotifyPropertyChange,
      public IKivPanelSystemObject {
  using CInnerForward =
      CKivLayoutInnerForward<IKivLayoutPanelContainer, u"CKivLayoutPanelContainerForWnd", IKivLayoutPanelContainer>;

 public:
  explicit CKivLayoutPanelContainerForWnd(HWND hWnd);
  ~CKivLayoutPanelContainerForWnd() override;

  // IKivLayoutPanel: the rest goes to the inner container as it is. The
  // window's own GetParent and SetParent stay hidden behind the item's.
  using CInnerForward::GetParent;
  using CInnerForward::SetParent;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override;
  HRESULT SetVisible(bool bVisible) override;
  HRESULT IsVisible(bool* pbVisible) override;
  // IKivLayoutPanelContainer
  HRESULT Add(const std::shared_ptr<IKivLayoutPanel>& rpPanel, DWORD dwAnchorType) override;
  HRESULT Remove(IKivLayoutPanel* pPanel) override;
  // IKivLayoutPanelNotifyPropertyChange: the children's notices lay nothing out.
  void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) override;
  // IKivPanelSystemObject
  HRESULT SetMouseCapture(std::shared_ptr<IKivLayoutPanel> pPanel) override;
  HRESULT ReleaseMouseCapture() override;

  BEGIN_MSG_MAP(CKivLayoutPanelContainerForWnd)
  MESSAGE_HANDLER(WM_SIZE, OnSize)
  MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
  MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
  MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
  MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
  END_MSG_MAP()

 private:
  LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

  // The window's tracking sizes (outer window sizes, 0 read as INT_MAX).
  HRESULT GetTrackSizes(SIZE* pMin, SIZE* pMax);
  // The tracking sizes turned into client sizes for the window's frame.
  HRESULT GetClientLimits(SIZE* pMin, SIZE* pMax);
  // The inner container's SetRect, which clamps with client-space limits.
  HRESULT SetInnerRect(const RECT* prc);
  // Hands a mouse message to its target; true when the target handled it.
  bool DeliverMouse(UINT uMsg, WPARAM wParam, LPARAM lParam);

  std::shared_ptr<IKivLayoutPanel> m_pMouseCapturePanel;
  bool m_bInnerClamping = false;  // the inner container is asking for the limits
};

}  // namespace Kiv::UX::UI::Layout
