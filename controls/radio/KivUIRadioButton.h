#pragma once
// CKivUIRadioButton: the radio button on the control wrapper. Its first
// child is the check-mark button, its second the caption label to the right;
// the check mark's Command checks it, and checking it unchecks the other
// members of its group.

#include <memory>

#include "controls/IKivUIRadioButton.h"
#include "controls/toggle/KivUIToggleT.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIRadioButton final : public Toggle::CKivUIToggleT<IKivUIRadioButton> {
 public:
  CKivUIRadioButton(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUIRadioButton();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIRadioButton"; }
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;

  // IKivUIRadioButton
  HRESULT SetGroupName(const char* psGroupName) override;
  const char* GetGroupName() override { return m_sGroupName; }

 private:
  void OnCheckMarkCommand() override;
  void OnCheckStateChanged() override;
  // Unchecks this radio button when pEvent names another checked member of
  // its group.
  void OnRadioButtonChecked(CPanelEvent* pEvent);

  CStringA m_sGroupName;
};

}  // namespace Kiv::UX::UI::Panel
