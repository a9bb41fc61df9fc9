#pragma once
// The stack: children one after another from one edge (top, left, right or
// bottom). Relative children share the free length in whole pixels per unit
// of weight and never get less than their minimum; fixed children keep the
// length they had when added until the space runs out.

#include "layout/IKivLayoutStackPanel.h"
#include "layout/line/KivLayoutLinePanel.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutStackPanel final : public CKivLayoutLinePanel<IKivLayoutStackPanel, u"CKivLayoutStackPanel"> {
 public:
  CKivLayoutStackPanel();

  // A direction other than top, left, right and bottom is refused.
  HRESULT SetAdjustType(UINT eAdjustType) override;
  HRESULT SetWeight(IKivLayoutPanel* pPanel, UINT nWeight) override;

 private:
  SLayoutLineAxis Axis() const override;
  // 1: every child starts with the same share; SetWeight never sets 0.
  int64_t WeightAtAdd(const PanelInfo& info) const override;

  UINT m_eAdjustType = 0;
};

}  // namespace Kiv::UX::UI::Layout
