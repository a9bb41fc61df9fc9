#pragma once
// CKivUILayoutPanelT: what the UI layout panels share. Each child panel is
// added to the panel tree and, in an adapter, to a layout object of the
// interface ILayout, which lies at the origin of the client area and sets
// the children's rectangles. The panel itself draws nothing. Within an
// update batch its Adds wait for the batch's end, which grows the panel once
// and lays the children out once.

#include <memory>
#include <utility>

#include "controls/IKivUILayoutUpdateBatch.h"
#include "controls/layout/KivUILayoutGeometry.h"
#include "diagnostics/KivMethod.h"
#include "layout/IKivLayoutPanel.h"
#include "layout/IKivLayoutUpdateBatch.h"
#include "layout/panel/KivLayoutPanelForUIPanel.h"
#include "panel/core/KivUIPanelT.h"

namespace Kiv::UX::UI::Panel {
namespace UILayout {

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUILayoutPanel");

template <class I, class ILayout>
class CKivUILayoutPanelT : public CKivUIPanelT<I>, public IKivUILayoutUpdateBatch {
 public:
  CKivUILayoutPanelT(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId,
                     std::shared_ptr<ILayout> pLayout)
      : CKivUIPanelT<I>(std::move(pSystemObject), nPanelId), m_pLayout(std::move(pLayout)) {
    this->m_pInner->SetHasOffscreenImage(false);
    this->m_pInner->SetDrawable(false);
  }

  // IKivUIPanel
  HRESULT SetRect(const RECT* prc) override {
    KIV_METHOD(CKivUILayoutPanelT, SetRect);
    try {
      KIV_ASSERT_POINTER(prc);
      KIV_ASSERT_HR(this->m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X].");
      const RECT rcLayout = LayoutRectAtOrigin(*prc);
      KIV_ASSERT_HR(m_pLayout->SetRect(&rcLayout), u"m_pLayout->SetRect() failed.[0x%08X].");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // The layout's own limits.
  HRESULT GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) override {
    KIV_METHOD(CKivUILayoutPanelT, GetMinMaxSize);
    try {
      KIV_ASSERT_HR(m_pLayout->GetMinMaxSize(pMinSize, pMaxSize), u"m_pLayout->GetMinMaxSize() failed.[0x%08X].");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) override {
    KIV_METHOD(CKivUILayoutPanelT, SetMinMaxSize);
    try {
      KIV_ASSERT_HR(m_pLayout->SetMinMaxSize(pMinSize, pMaxSize), u"m_pLayout->SetMinMaxSize() failed.[0x%08X].");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // A layout that takes no batches makes the batch change nothing.
  void BeginUpdate() override {
    auto* pBatch = dynamic_cast<Layout::IKivLayoutUpdateBatch*>(m_pLayout.get());
    if (!pBatch) return;
    if (m_nBatchDepth++ == 0) {
      m_nBatchFirst = pBatch->GetChildCount();
      m_bBatchAdded = false;
    }
    pBatch->BeginUpdate();
  }

  HRESULT EndUpdate() override {
    KIV_METHOD(CKivUILayoutPanelT, EndUpdate);
    try {
      auto* pBatch = dynamic_cast<Layout::IKivLayoutUpdateBatch*>(m_pLayout.get());
      if (!pBatch) return hr = S_OK;
      KIV_ASSERT(m_nBatchDepth > 0, KIV_E_INVALID_STATE, u"no update batch runs.");
      // Grown while the layout still waits, so that its SetRect lays out once.
      const HRESULT hrGrow =
          m_nBatchDepth == 1 && m_bBatchAdded ? GrowToLargestMinimumSince(*pBatch, m_nBatchFirst) : S_OK;
      --m_nBatchDepth;
      KIV_ASSERT_HR(pBatch->EndUpdate(), u"m_pLayout->EndUpdate() failed.[0x%08X].");
      KIV_ASSERT_HR(hrGrow, u"GrowToLargestMinimumSince() failed.[0x%08X].");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT Remove(IKivUIPanel* pPanel) override {
    KIV_METHOD(CKivUILayoutPanelT, Remove);
    try {
      const auto pItem = FindItem(pPanel, kivFunction_);
      KIV_ASSERT_HR(m_pLayout->Remove(pItem.get()), u"m_pLayout->Remove() failed.[0x%08X].");
      KIV_ASSERT_HR(this->m_pInner->Remove(pPanel), u"__super::Remove() failed.[0x%08X].");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

 protected:
  // A child with its margin and type, for layouts that take them.
  HRESULT AddItem(std::shared_ptr<IKivUIPanel> pPanel, const RECT* prcMargin, UINT ePanelType) {
    KIV_METHOD(CKivUILayoutPanelT, Add);
    try {
      KIV_ASSERT_POINTER(pPanel);
      KIV_ASSERT_POINTER(prcMargin);
      KIV_ASSERT_HR(this->m_pInner->Add(pPanel), u"__super::Add() failed.[0x%08X].");
      KIV_ASSERT_HR(m_pLayout->Add(MakeItem(std::move(pPanel)), prcMargin, ePanelType),
                    u"m_pLayout->Add() failed.[0x%08X].");
      if (m_nBatchDepth > 0)
        m_bBatchAdded = true;
      else
        GrowToLayoutMinimum();
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // The adapter that stands for pPanel in the layout, found by the panel.
  static std::shared_ptr<Layout::IKivLayoutPanel> MakeItem(std::shared_ptr<IKivUIPanel> pPanel) {
    IKivUIPanel* pKey = pPanel.get();
    return std::make_shared<Layout::CKivLayoutPanelForUIPanel>(std::move(pPanel), pKey);
  }

  // Reports in the name of the operation that asks.
  std::shared_ptr<Layout::IKivLayoutPanel> FindItem(IKivUIPanel* pPanel, const WCHAR* pszFunction) {
    KIV_REPORTS_AS(pszFunction);
    std::shared_ptr<Layout::IKivLayoutPanel> pItem;
    KIV_ASSERT_HR(m_pLayout->FindLayoutPanel(pPanel, &pItem), u"m_pLayout->FindLayoutPanel() failed.[0x%08X].");
    return pItem;
  }

  // Transparent to the mouse off the children.
  HRESULT HitTestChildren(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) {
    KIV_METHOD(CKivUILayoutPanelT, HitTest);
    try {
      KIV_ASSERT_HR(this->m_pInner->HitTest(pPoint, pnSurfaceType, ppPanel), u"__super::HitTest() failed.[0x%08X].");
      if (ppPanel->get() == static_cast<IKivUIPanel*>(this)) {
        ppPanel->reset();
        *pnSurfaceType = 0;
      }
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  std::shared_ptr<ILayout> m_pLayout;

 private:
  // Only a panel that falls short of its layout's minimum is set again.
  void GrowToLayoutMinimum() {
    KIV_FUNCTION(CKivUILayoutPanelT, Add);
    SIZE szMin = {}, szMax = {};
    KIV_ASSERT_HR(this->GetMinMaxSize(&szMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");
    GrowTo(szMin, kivFunction_);
  }

  // Reports in the name of the operation that asks.
  void GrowTo(const SIZE& szMin, const WCHAR* pszFunction) {
    KIV_REPORTS_AS(pszFunction);
    RECT rc = {};
    KIV_ASSERT_HR(this->GetRect(&rc), u"GetRect() failed.[0x%08X]");
    if (GrowToMinimum(&rc, szMin)) KIV_ASSERT_HR(this->SetRect(&rc), u"SetRect() failed.[0x%08X]");
  }

  // What growing after each Add from child nFirst on would have reached.
  HRESULT GrowToLargestMinimumSince(Layout::IKivLayoutUpdateBatch& rBatch, size_t nFirst) {
    KIV_METHOD(CKivUILayoutPanelT, GrowToLargestMinimumSince);
    try {
      SIZE szMin = {};
      KIV_ASSERT_HR(rBatch.GetLargestMinSizeSince(nFirst, &szMin),
                    u"m_pLayout->GetLargestMinSizeSince() failed.[0x%08X]");
      GrowTo(szMin, kivFunction_);
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  int m_nBatchDepth = 0;
  size_t m_nBatchFirst = 0;    // the layout's first child added in the batch
  bool m_bBatchAdded = false;  // an Add in the batch waits to grow the panel
};

}  // namespace UILayout
}  // namespace Kiv::UX::UI::Panel
