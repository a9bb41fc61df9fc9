#pragma once
// The single-line text field: draws its text, its help text or password dots
// while idle, and takes typing through a native edit box while it holds the
// key focus. Return raises Command, every change of the edit box's text
// InputTextChanged.

#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIInput : public IKivUIPanel {
 public:
  // TextFormat bits of the idle drawing; read at the next drawing.
  virtual HRESULT SetTextFormat(UINT nTextFormat) = 0;
  virtual HRESULT GetTextFormat(UINT* pnTextFormat) = 0;
  // Both take effect at the next edit; an edit in progress keeps its styles.
  virtual HRESULT SetPassword(BOOL bPassword) = 0;
  virtual HRESULT IsPassword(bool* pbPassword) = 0;
  virtual HRESULT SetWantReturn(BOOL bWantReturn) = 0;
  virtual HRESULT IsWantReturn(bool* pbWantReturn) = 0;
  // Drawn in grey while the text is empty.
  virtual HRESULT SetHelpText(const WCHAR* pcText) = 0;
  virtual const WCHAR* GetHelpText() = 0;
  // Frame-image names of the states normal, hot, focused (editing) and
  // disabled; null names are empty ones.
  virtual HRESULT SetImage(const char* psNormal, const char* psHot, const char* psFocus, const char* psDisable) = 0;

 protected:
  ~IKivUIInput() = default;
};

}  // namespace Kiv::UX::UI::Panel
