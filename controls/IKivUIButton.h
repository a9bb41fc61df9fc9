#pragma once
// The push button: one image of the selected image set per state, fades
// between its normal and hot images, a caption, an offset while pressed, a
// focus image and a tooltip; a left click, Space or Return raise Command.

#include "panel/IKivUIPanel.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

// The state whose image the button shows; 0 before its first drawing.
enum ButtonState : int {
  BUTTON_STATE_NONE = 0,
  BUTTON_STATE_NORMAL = 1,
  BUTTON_STATE_HOT = 2,
  BUTTON_STATE_DOWN = 3,
  BUTTON_STATE_DISABLE = 4,
};

class IKivUIButton : public IKivUIPanel {
 public:
  // The caption's layout and colour, kept by the inner label.
  virtual HRESULT SetTextFormat(UINT nTextFormat) = 0;
  virtual HRESULT GetTextFormat(UINT* pnTextFormat) = 0;
  virtual HRESULT SetTextStartingPoint(UINT nTextStartingPoint) = 0;
  virtual HRESULT GetTextStartingPoint(UINT* pnTextStartingPoint) = 0;
  virtual HRESULT SetTextColorName(const char* psColorName) = 0;
  virtual const char* GetTextColorName() = 0;
  // Adds an image set of four frame-image names, replacing the set whose
  // name equals psName without regard to case; null names are empty.
  virtual HRESULT SetImage(const WCHAR* psName, const char* psNormal, const char* psHot, const char* psDown,
                           const char* psDisable) = 0;
  // Selects a set by its exact name.
  virtual HRESULT SetImageName(const WCHAR* psName) = 0;
  virtual const WCHAR* GetImageName() = 0;
  virtual HRESULT SetToolTip(const WCHAR* psToolTip) = 0;
  virtual HRESULT SetDownOffset(const POINT* pptOffset) = 0;
  virtual HRESULT GetDownOffset(POINT* pptOffset) = 0;
  virtual HRESULT SetClientMargin(const RECT* prcMargin) = 0;
  virtual HRESULT GetClientMargin(RECT* prcMargin) = 0;
  virtual HRESULT SetFocusImageName(const char* psImageName) = 0;
  virtual const char* GetFocusImageName() = 0;

 protected:
  ~IKivUIButton() = default;
};

}  // namespace Kiv::UX::UI::Panel
