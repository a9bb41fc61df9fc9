// CKivUILayoutStackPanel: the settings of its layout stack.
#include "controls/layout/KivUILayoutStackPanel.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "layout/stack/KivLayoutStackPanel.h"

// Passes stack settings on to the layout object created in the constructor. Settings for a single
// child name it by its UI panel, which FindItem translates to the adapter the layout knows.
// Adding, removing and growing are left to the base template.
KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

CKivUILayoutStackPanel::CKivUILayoutStackPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUILayoutPanelT(std::move(pSystemObject), nPanelId, std::make_shared<Layout::CKivLayoutStackPanel>()) {}

HRESULT CKivUILayoutStackPanel::SetAdjustType(UINT eAdjustType) {
  KIV_METHOD(CKivUILayoutStackPanel, SetAdjustType);
  try {
    KIV_ASSERT_HR(m_pLayout->SetAdjustType(eAdjustType), u"m_pLayout->SetAdjustType() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::SetMargin(IKivUIPanel* pPanel, const RECT* prcMargin) {
  KIV_METHOD(CKivUILayoutStackPanel, SetMargin);
  try {
    // The layout knows the child only by its adapter, so the child must have been added before. A
    // failed lookup ends the call with the margin unchanged.
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayout->SetMargin(pItem.get(), prcMargin), u"m_pLayout->SetMargin() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILayoutStackPanel::SetWeight(IKivUIPanel* pPanel, UINT nWeight) {
  KIV_METHOD(CKivUILayoutStackPanel, SetWeight);
  try {
    // As in SetMargin, the weight belongs to the adapter and can be set only after the child was
    // added.
    const auto pItem = FindItem(pPanel, kivFunction_);
    KIV_ASSERT_HR(m_pLayout->SetWeight(pItem.get(), nWeight), u"m_pLayout->SetWeight() failed.[0x%08X].");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
