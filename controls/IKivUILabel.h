#pragma once
// The label control: a panel that draws its text in a named colour, laid out
// by a text format, a starting point and a margin, over whatever its inner
// panel draws.

#include "panel/IKivUIPanel.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUILabel : public IKivUIPanel {
 public:
  // TextFormat bits.
  virtual HRESULT SetTextFormat(UINT nTextFormat) = 0;
  virtual HRESULT GetTextFormat(UINT* pnTextFormat) = 0;
  // TextStartingPoint bits; right and bottom swap the text rectangle's edges.
  virtual HRESULT SetTextStartingPoint(UINT nTextStartingPoint) = 0;
  virtual HRESULT GetTextStartingPoint(UINT* pnTextStartingPoint) = 0;
  // A colour of the resource manager; null stores an empty name.
  virtual HRESULT SetTextColorName(const char* psColorName) = 0;
  virtual const char* GetTextColorName() = 0;
  virtual HRESULT SetTextMargin(const RECT* prcMargin) = 0;
  virtual HRESULT GetTextMargin(RECT* prcMargin) = 0;
  // The rectangle the text needs, in the label's client coordinates.
  virtual HRESULT CalculationRect(RECT* prc) = 0;

 protected:
  ~IKivUILabel() = default;
};

}  // namespace Kiv::UX::UI::Panel
