#pragma once
// The check box: a check-mark button and a caption; a click, Space or Return
// toggle its check state, every change raises CheckStateChanged.

#include <memory>

#include "controls/IKivUIButton.h"
#include "controls/IKivUILabel.h"
#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

enum CheckState : UINT {
  CHECK_STATE_UNCHECKED = 0,
  CHECK_STATE_CHECKED = 1,
  CHECK_STATE_INDETERMINATE = 2,
};

class IKivUICheckBox : public IKivUIPanel {
 public:
  // Any value is stored; 0 to 2 also select the check mark's image set.
  virtual HRESULT SetCheckState(UINT nCheckState) = 0;
  virtual HRESULT GetCheckState(UINT* pnCheckState) = 0;
  virtual HRESULT SetUnCheckedImage(const char* psNormal, const char* psHot, const char* psDown,
                                    const char* psDisable) = 0;
  virtual HRESULT SetCheckedImage(const char* psNormal, const char* psHot, const char* psDown,
                                  const char* psDisable) = 0;
  virtual HRESULT SetIndeterminateImage(const char* psNormal, const char* psHot, const char* psDown,
                                        const char* psDisable) = 0;
  virtual HRESULT SetCheckButton(std::shared_ptr<IKivUIButton> pButton) = 0;
  virtual HRESULT SetLabel(std::shared_ptr<IKivUILabel> pLabel) = 0;
  virtual HRESULT SetFocusImageName(const char* psImageName) = 0;
  virtual const char* GetFocusImageName() = 0;

 protected:
  ~IKivUICheckBox() = default;
};

}  // namespace Kiv::UX::UI::Panel
