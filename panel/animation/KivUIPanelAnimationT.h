#pragma once
// The common base of the animations: the target panel that Setup binds.
// Setup and Update here do only the common part; the concrete classes
// check their arguments, record start values and apply the percentage.

#include <memory>
#include <utility>

#include "panel/IKivUIPanel.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

// A progress the animations accept: 0 to 100; NaN fails both comparisons.
constexpr bool IsValidAnimationPercent(double dPercent) { return dPercent >= 0.0 && dPercent <= 100.0; }

template <typename I>
class CKivUIPanelAnimationT : public I {
 public:
  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override {
    m_pTargetPanel = std::move(pTargetPanel);
    return S_OK;
  }
  HRESULT Update(double) override { return S_OK; }

 protected:
  CKivUIPanelAnimationT() = default;
  CKivUIPanelAnimationT(const CKivUIPanelAnimationT&) = default;
  CKivUIPanelAnimationT& operator=(const CKivUIPanelAnimationT&) = delete;
  ~CKivUIPanelAnimationT() = default;

  std::shared_ptr<IKivUIPanel> m_pTargetPanel;
};

}  // namespace Kiv::UX::UI::Panel
