#pragma once
// CKivUIScrollBar: the scroll bar on the control wrapper. Its children are
// button 1 (left or up), button 2 (right or down) and the drag bar, in that
// order; it recognises their events by panel id.

#include <memory>

#include "controls/IKivUIScrollBar.h"
#include "controls/track/KivUITrackT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIScrollBar final : public Track::CKivUITrackT<IKivUIScrollBar> {
 public:
  CKivUIScrollBar(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, UINT eScrollBarType);
  ~CKivUIScrollBar();

  // The second construction step: the three buttons.
  HRESULT Initialize();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIScrollBar"; }
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;

  // IKivUIScrollBar
  HRESULT GetScrollBarType(UINT* pnType) override;
  HRESULT SetMoveScale(UINT nMoveScale) override;
  HRESULT GetMoveScale(UINT* pnMoveScale) override;
  HRESULT SetPosition(int nPosition) override;
  HRESULT SetButton1(std::shared_ptr<IKivUIButton> pButton) override;
  HRESULT SetButton2(std::shared_ptr<IKivUIButton> pButton) override;
  HRESULT SetDragBar(std::shared_ptr<IKivUIButton> pButton) override;

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) override;

  int ScrollBarHitTest(const POINT& pt) override;

 private:
  HRESULT UpdateUI() override;
  long long TrackLength() override;
  void OnArrowDown(bool bForward);
  void OnArrowUp(UINT* pnTimerId);
  void OnTimer(UINT nTimerId);

  int m_nButtonSize = 20;
  int m_nMinDragBarLength = 10;
  int m_nMoveScale = 1;
  std::shared_ptr<IKivUIButton> m_pButton1;
  std::shared_ptr<IKivUIButton> m_pButton2;
  UINT m_nButton1TimerId = 0;
  UINT m_nButton2TimerId = 0;
};

}  // namespace Kiv::UX::UI::Panel
