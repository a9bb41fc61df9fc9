#pragma once
// CKivLayoutPanelForWnd: a leaf layout item that stands for one native
// window, as a rule a child control of a window-bound container's window.
// Setting its rectangle moves the window, setting its visibility shows or
// hides it; the window is never subclassed.

#include <memory>

#include "layout/window/KivLayoutWindowInterfaces.h"
#include "platform/Atl.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutPanelForWnd : public CWindowImpl<CKivLayoutPanelForWnd, CWindow, CControlWinTraits>,
                              public IKivLayoutPanel {
 public:
  explicit CKivLayoutPanelForWnd(HWND hWnd);
  ~CKivLayoutPanelForWnd() override;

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

  BEGIN_MSG_MAP(CKivLayoutPanelForWnd)
  END_MSG_MAP()

 private:
  std::shared_ptr<IKivLayoutPanel> m_pInner;
};

}  // namespace Kiv::UX::UI::Layout
