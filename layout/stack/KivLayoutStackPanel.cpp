// CKivLayoutStackPanel: its direction and the children's weights, which lay
// it out again, and the axis it gives the shared line.
#include "layout/stack/KivLayoutStackPanel.h"

#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutStackPanel");

namespace Kiv::UX::UI::Layout {

// No borders; the free length goes out in whole pixels per unit of weight.
CKivLayoutStackPanel::CKivLayoutStackPanel() : CKivLayoutLinePanel(0, ELayoutLineShare::Unit) {}

HRESULT CKivLayoutStackPanel::SetAdjustType(UINT eAdjustType) {
  KIV_METHOD(CKivLayoutStackPanel, SetAdjustType);
  try {
    if (eAdjustType == m_eAdjustType) return hr = S_OK;
    KIV_ASSERT(eAdjustType <= ADJUST_TYPE_BOTTOM, E_INVALIDARG, u"eAdjustType is invalid.(%u)", eAdjustType);
    m_eAdjustType = eAdjustType;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutStackPanel::SetWeight(IKivLayoutPanel* pPanel, UINT nWeight) {
  KIV_METHOD(CKivLayoutStackPanel, SetWeight);
  try {
    KIV_ASSERT(nWeight != 0, E_INVALIDARG, u"nWeight is 0.");
    const PanelInfoPtr pInfo = FindPanelInfo(pPanel);
    KIV_ASSERT(pInfo, KIV_E_NOT_FOUND, u"item not found.");
    pInfo->m_nWeight = nWeight;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

SLayoutLineAxis CKivLayoutStackPanel::Axis() const {
  return {m_eAdjustType <= ADJUST_TYPE_BOTTOM, m_eAdjustType == ADJUST_TYPE_LEFT || m_eAdjustType == ADJUST_TYPE_RIGHT,
          m_eAdjustType == ADJUST_TYPE_RIGHT || m_eAdjustType == ADJUST_TYPE_BOTTOM};
}

int64_t CKivLayoutStackPanel::WeightAtAdd(const PanelInfo&) const { return 1; }

}  // namespace Kiv::UX::UI::Layout
