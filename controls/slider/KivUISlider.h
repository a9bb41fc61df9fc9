#pragma once
// CKivUISlider: the slider on the control wrapper; its one child is the drag
// bar, whose events it recognises by panel id.

#include <memory>

#include "controls/IKivUISlider.h"
#include "panel/core/KivUIPanelT.h"

namespace Kiv::UX::UI::Panel {

class CKivUISlider : public CKivUIPanelT<IKivUISlider> {
 public:
  CKivUISlider(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, UINT eSliderType);
  ~CKivUISlider();

  // The second construction step: the drag bar.
  HRESULT Initialize();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUISlider"; }
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT SetRect(const RECT* prc) override;

  // IKivUISlider
  HRESULT GetSliderType(UINT* pnType) override;
  HRESULT SetMinMax(int nMin, int nMax) override;
  HRESULT GetMinMax(int* pnMin, int* pnMax) override;
  HRESULT SetPageSize(UINT nPageSize) override;
  HRESULT GetPageSize(UINT* pnPageSize) override;
  HRESULT SetPosition(int nPosition) override;
  HRESULT GetPosition(int* pnPosition) override;
  HRESULT SetDragBar(std::shared_ptr<IKivUIButton> pButton) override;

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;

  // The part under a point of the client area (ScrollBarPart without buttons).
  int ScrollBarHitTest(const POINT& pt);

 private:
  HRESULT UpdateUI();
  int AxisLength();
  RECT AxisRect(int nStart, int nLength);
  int Along(const POINT& pt) const;
  long long MaxPosition() const;
  void ClampPosition();
  void MoveTo(long long nPosition);
  void PageToward(int nPart);
  void OnTimer(UINT nTimerId);
  void OnDragEvent(CPanelEvent* pEvent);

  UINT m_eSliderType;
  int m_nMin = 0;
  int m_nMax = 1;
  int m_nPosition = 0;
  int m_nPage = 1;
  int m_nDragBarLength = 10;
  std::shared_ptr<IKivUIButton> m_pDragBar;
  POINT m_ptDragStart = {0, 0};
  bool m_bDragging = false;
  int m_nDragStartPosition = 0;
  bool m_bTrackPressed = false;
  UINT m_nTrackTimerId = 0;
};

}  // namespace Kiv::UX::UI::Panel
