#pragma once
// CKivLayoutPanelForWnd: a leaf layout item that stands for one native
// window, as a rule a child control of a window-bound container's window.
// Setting its rectangle moves the window, setting its visibility shows or
// hides it; the window is never subclassed.

#include <memory>

#include "layout/item/KivLayoutInnerForward.h"
#include "layout/window/KivLayoutWindowInterfaces.h"
#include "platform/Atl.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutPanelForWnd : public CWindowImpl<CKivLayoutPanelForWnd, CWindow, CControlWinTraits>,
                              public CKivLayoutInnerForward<IKivLayoutPanel, u"CKivLayoutPanelForWnd"> {
  using CInnerForward = CKivLayoutInnerForward<IKivLayoutPanel, u"CKivLayoutPanelForWnd">;

 public:
  explicit CKivLayoutPanelForWnd(HWND hWnd);
  ~CKivLayoutPanelForWnd() override;

  // The rest goes to the inner item as it is. The window's own GetParent
  // and SetParent stay hidden behind the item's.
  using CInnerForward::GetParent;
  using CInnerForward::SetParent;
  HRESULT GetRect(RECT* prc) override;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMin, SIZE* pMax) override;
  HRESULT SetVisible(bool bVisible) override;
  HRESULT IsVisible(bool* pbVisible) override;

  BEGIN_MSG_MAP(CKivLayoutPanelForWnd)
  END_MSG_MAP()
};

}  // namespace Kiv::UX::UI::Layout
