#pragma once
// The radio button: a check-mark button and a caption; a click, Space or
// Return check it, and checking it unchecks the checked radio buttons of its
// group in the same window frame.

#include <memory>

#include "controls/IKivUIButton.h"
#include "controls/IKivUICheckBox.h"
#include "controls/IKivUILabel.h"
#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIRadioButton : public IKivUIPanel {
 public:
  // Any value is stored; 0 and 1 also select the check mark's image set.
  virtual HRESULT SetCheckState(UINT nCheckState) = 0;
  virtual HRESULT GetCheckState(UINT* pnCheckState) = 0;
  // Names are compared without regard to ASCII letter case.
  virtual HRESULT SetGroupName(const char* psGroupName) = 0;
  virtual const char* GetGroupName() = 0;
  virtual HRESULT SetUnCheckedImage(const char* psNormal, const char* psHot, const char* psDown,
                                    const char* psDisable) = 0;
  virtual HRESULT SetCheckedImage(const char* psNormal, const char* psHot, const char* psDown,
                                  const char* psDisable) = 0;
  virtual HRESULT SetCheckButton(std::shared_ptr<IKivUIButton> pButton) = 0;
  virtual HRESULT SetLabel(std::shared_ptr<IKivUILabel> pLabel) = 0;
  virtual HRESULT SetFocusImageName(const char* psImageName) = 0;
  virtual const char* GetFocusImageName() = 0;

 protected:
  ~IKivUIRadioButton() = default;
};

}  // namespace Kiv::UX::UI::Panel
