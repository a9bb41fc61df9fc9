#pragma once
// CKivUIScrollBar: the scroll bar on the control wrapper. Its children are
// button 1 (left or up), button 2 (right or down) and the drag bar, in that
// order; it recognises their events by panel id.

#include <memory>

#include "controls/IKivUIScrollBar.h"
#include "panel/core/KivUIPanelT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIScrollBar : public CKivUIPanelT<IKivUIScrollBar> {
 public:
  CKivUIScrollBar(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, UINT eScrollBarType);
  ~CKivUIScrollBar();

  // The second construction step: the three buttons.
  HRESULT Initialize();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIScrollBar"; }
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT SetRect(const RECT* prc) override;

  // IKivUIScrollBar
  HRESULT GetScrollBarType(UINT* pnType) override;
  HRESULT SetMinMax(int nMin, int nMax) override;
  HRESULT GetMinMax(int* pnMin, int* pnMax) override;
  HRESULT SetPageSize(UINT nPageSize) override;
  HRESULT GetPageSize(UINT* pnPageSize) override;
  HRESULT SetMoveScale(UINT nMoveScale) override;
  HRESULT GetMoveScale(UINT* pnMoveScale) override;
  HRESULT SetPosition(int nPosition) override;
  HRESULT GetPosition(int* pnPosition) override;
  HRESULT SetButton1(std::shared_ptr<IKivUIButton> pButton) override;
  HRESULT SetButton2(std::shared_ptr<IKivUIButton> pButton) override;
  HRESULT SetDragBar(std::shared_ptr<IKivUIButton> pButton) override;

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) override;

  // The part under a point of the client area.
  int ScrollBarHitTest(const POINT& pt);

 private:
  HRESULT UpdateUI();
  // The client length along the axis; 0 for an unknown orientation.
  int AxisLength();
  // The rectangle that starts at nStart along the axis and is nLength long.
  RECT AxisRect(int nStart, int nLength);
  int Along(const POINT& pt) const;
  // The largest position: max - page, in 64 bits.
  long long MaxPosition() const;
  // Clamps into the position range and sets it; failures are warnings.
  void MoveTo(long long nPosition);
  HRESULT ReplacePart(std::shared_ptr<IKivUIButton>* ppPart, std::shared_ptr<IKivUIButton> pButton,
                      const WCHAR* psRemoveFailed, const WCHAR* psAddFailed);
  HRESULT CreatePart(IKivUIPanelSystemObject* pSystemObject, const char* psName, std::shared_ptr<IKivUIButton>* ppPart,
                     const WCHAR* psNull);
  bool IsPart(const std::shared_ptr<IKivUIButton>& pPart, const CPanelEvent* pEvent) const;
  void OnArrowDown(bool bForward);
  void OnArrowUp(UINT* pnTimerId);
  void OnTimer(UINT nTimerId);
  void OnDragEvent(CPanelEvent* pEvent);
  void PageToward(int nPart);
  void StartTimer(UINT* pnTimerId);

  UINT m_eScrollBarType;
  int m_nMin = 0;
  int m_nMax = 1;
  int m_nPosition = 0;
  int m_nPage = 1;
  int m_nButtonSize = 20;
  int m_nMinDragBarLength = 10;
  int m_nMoveScale = 1;
  std::shared_ptr<IKivUIButton> m_pButton1;
  std::shared_ptr<IKivUIButton> m_pButton2;
  std::shared_ptr<IKivUIButton> m_pDragBar;
  POINT m_ptDragStart = {0, 0};
  bool m_bDragging = false;
  int m_nDragStartPosition = 0;
  bool m_bTrackPressed = false;
  UINT m_nTrackTimerId = 0;
  UINT m_nButton1TimerId = 0;
  UINT m_nButton2TimerId = 0;
};

}  // namespace Kiv::UX::UI::Panel
