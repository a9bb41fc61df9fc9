#pragma once
// CKivUICheckBox: the check box on the control wrapper. Its first child is
// the check-mark button, its second the caption label to the right; the
// check mark's Command toggles it.

#include <memory>

#include "controls/IKivUICheckBox.h"
#include "controls/toggle/KivUIToggleT.h"

namespace Kiv::UX::UI::Panel {

class CKivUICheckBox final : public Toggle::CKivUIToggleT<IKivUICheckBox> {
 public:
  CKivUICheckBox(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUICheckBox();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUICheckBox"; }

  // IKivUICheckBox
  HRESULT SetIndeterminateImage(const char* psNormal, const char* psHot, const char* psDown,
                                const char* psDisable) override;

 private:
  void OnCheckMarkCommand() override;
  void OnCheckStateChanged() override;
};

}  // namespace Kiv::UX::UI::Panel
