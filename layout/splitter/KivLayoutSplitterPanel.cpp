// CKivLayoutSplitterPanel: its orientation and border width, which lay it
// out again, and what it adds to the shared line: the axis, the weights and
// the lengths a pass starts from.
#include "layout/splitter/KivLayoutSplitterPanel.h"

#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutSplitterPanel");

namespace Kiv::UX::UI::Layout {

CKivLayoutSplitterPanel::CKivLayoutSplitterPanel() : CKivLayoutLinePanel(6, ELayoutLineShare::Ratio) {}

HRESULT CKivLayoutSplitterPanel::SetType(UINT eSplitterType) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetType);
  try {
    if (eSplitterType == m_eSplitterType) return hr = S_OK;
    KIV_ASSERT(eSplitterType <= SPLITTER_TYPE_VERTICAL, E_INVALIDARG, u"eSplitterType is invalid.(%u)", eSplitterType);
    m_eSplitterType = eSplitterType;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::SetBorderWidth(UINT nBorderWidth) {
  KIV_METHOD(CKivLayoutSplitterPanel, SetBorderWidth);
  try {
    if (nBorderWidth == m_nBorderWidth) return hr = S_OK;
    m_nBorderWidth = nBorderWidth;
    hr = RunLayoutAfterChange();
  }
  KIV_CATCH(hr)
  return hr;
}

SLayoutLineAxis CKivLayoutSplitterPanel::Axis() const {
  return {m_eSplitterType <= SPLITTER_TYPE_VERTICAL, m_eSplitterType == SPLITTER_TYPE_VERTICAL, false};
}

int64_t CKivLayoutSplitterPanel::WeightAtAdd(const PanelInfo& info) const { return Axis().MainOf(info.m_Rect); }

int64_t CKivLayoutSplitterPanel::PassLengthOf(const PanelInfo& info) const {
  return IsDragging() ? info.m_nDragLength : Axis().MainOf(info.m_Rect);
}

}  // namespace Kiv::UX::UI::Layout
