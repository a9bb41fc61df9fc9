// CKivUILayoutContainerPanel: the anchored children and the limits it shares
// with its anchor container.
#include "controls/layout/KivUILayoutContainerPanel.h"

#include <algorithm>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "layout/anchor/KivLayoutPanelContainer.h"

// Keeps two parallel records of each child, one in the inner panel and one in the anchor layout.
// Add feeds both, and the size limits are written to both and merged again when read. SetRect and
// Remove come from the base template.
KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

CKivUILayoutContainerPanel::CKivUILayoutContainerPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject,
                                                       int nPanelId)
    : CKivUILayoutPanelT(std::move(pSystemObject), nPanelId, std::make_shared<Layout::CKivLayoutPanelContainer>()) {}

HRESULT CKivUILayoutContainerPanel::Add(std::shared_ptr<IKivUIPanel> pPanel, DWORD dwAnchorType) {
  KIV_METHOD(CKivUILayoutContainerPanel, Add);
  try {
    KIV_ASSERT_POINTER(pPanel);
    // The inner panel gets a copy of the pointer, because the next step moves pPanel away. Unlike
    // AddItem, this does not grow the panel afterwards.
    KIV_ASSERT_HR(m_pInner->Add(pPanel), u"__super::Add() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pLayout->Add(MakeItem(std::move(pPanel)), dwAnchorType), u"m_pLayout->Add() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutContainerPanel::GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutContainerPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_POINTER(pMinSize);
    KIV_ASSERT_POINTER(pMaxSize);
    // Own limits of 100x50 to 800x600 and layout limits of 120x40 to 700x900 give 120x50 to
    // 700x600. The outputs are written only after both reads succeed.
    SIZE szOwnMin = {}, szOwnMax = {}, szLayoutMin = {}, szLayoutMax = {};
    KIV_ASSERT_HR(m_pInner->GetMinMaxSize(&szOwnMin, &szOwnMax), u"__super::GetMinMaxSize() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pLayout->GetMinMaxSize(&szLayoutMin, &szLayoutMax), u"m_pLayout->GetMinMaxSize() failed.[0x%08X].");
    *pMinSize = {std::max(szOwnMin.cx, szLayoutMin.cx), std::max(szOwnMin.cy, szLayoutMin.cy)};
    *pMaxSize = {std::min(szOwnMax.cx, szLayoutMax.cx), std::min(szOwnMax.cy, szLayoutMax.cy)};
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutContainerPanel::SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) {
  KIV_METHOD(CKivUILayoutContainerPanel, SetMinMaxSize);
  try {
    // The base template sets the layout alone; here both sides need the limits, since
    // GetMinMaxSize merges both.
    KIV_ASSERT_HR(m_pInner->SetMinMaxSize(pMinSize, pMaxSize), u"__super::SetMinMaxSize() failed.[0x%08X].");
    KIV_ASSERT_HR(m_pLayout->SetMinMaxSize(pMinSize, pMaxSize), u"m_pLayout->SetMinMaxSize() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
