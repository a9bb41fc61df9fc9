#pragma once
// CKivUISlider: the slider on the control wrapper; its one child is the drag
// bar, whose events it recognises by panel id.

#include <memory>

#include "controls/IKivUISlider.h"
#include "controls/track/KivUITrackT.h"

namespace Kiv::UX::UI::Panel {

class CKivUISlider final : public Track::CKivUITrackT<IKivUISlider> {
 public:
  CKivUISlider(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, UINT eSliderType);
  ~CKivUISlider();

  // The second construction step: the drag bar.
  HRESULT Initialize();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUISlider"; }
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;

  // IKivUISlider
  HRESULT GetSliderType(UINT* pnType) override;
  HRESULT SetPosition(int nPosition) override;
  HRESULT SetDragBar(std::shared_ptr<IKivUIButton> pButton) override;

  // ScrollBarPart without the buttons.
  int ScrollBarHitTest(const POINT& pt) override;

 private:
  HRESULT UpdateUI() override;
  long long TrackLength() override;

  int m_nDragBarLength = 10;
};

}  // namespace Kiv::UX::UI::Panel
