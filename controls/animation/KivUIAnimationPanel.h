#pragma once
// CKivUIAnimationPanel: a plain panel on the control wrapper that plays its
// named scenario, repeating, while it is visible in an attached frame: the
// frame's attach and the panel's showing start it, hiding it or an ancestor
// and the frame's detach stop it.

#include <memory>

#include "controls/IKivUIAnimationPanel.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIAnimationPanel final : public CKivUIPanelT<IKivUIAnimationPanel> {
 public:
  CKivUIAnimationPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUIAnimationPanel();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIAnimationPanel"; }
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;

  // IKivUIAnimationPanel
  HRESULT SetAnimationScenarioName(const char* psName) override;
  HRESULT Start() override;
  HRESULT Stop() override;

  // The id of the playing animation on the frame; 0 while idle.
  UINT GetAnimationId() const { return m_nAnimationId; }

 private:
  CStringA m_sAnimationScenarioName;
  UINT m_nAnimationId = 0;
};

}  // namespace Kiv::UX::UI::Panel
