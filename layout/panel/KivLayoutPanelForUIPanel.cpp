// CKivLayoutPanelForUIPanel: the UI panel as a layout item. Without a panel
// every operation fails instead of reaching through an empty pointer.
#include "layout/panel/KivLayoutPanelForUIPanel.h"

#include "diagnostics/KivMethod.h"
#include "layout/item/KivLayoutPassScope.h"
#include "panel/event/PanelEvents.h"

// Joins two objects into one layout item: the UI panel, which answers for rectangle, size limits
// and visibility, and an inner item, which answers for parent, hit test, children and lookup. A
// rectangle or visibility set by the layout goes to the panel first and to the inner item second.
// A change reported by the panel takes the other way, through the event callback, and is written
// to the inner item alone.
KIV_LOG_FILE(Kiv::UX::UI::Layout);

namespace Kiv::UX::UI::Layout {

using Panel::CPanelEvent;
using Panel::CPanelEvent_VisibleChanged;

CKivLayoutPanelForUIPanel::CKivLayoutPanelForUIPanel(std::shared_ptr<Panel::IKivUIPanel> pUIPanel, void* pTargetObject)
    : m_pInner(std::make_shared<CKivLayoutPanel>(this, pTargetObject)),
      m_pUIPanel(std::move(pUIPanel)),
      m_pEventCallback(std::make_shared<CUIPanelEventCallback>(this)) {
  // Registered last, when all three members exist, so an event that arrives during the
  // registration finds a complete owner. A null panel is accepted here and registers nothing.
  if (m_pUIPanel) m_pUIPanel->RegisterEventCallback(m_pEventCallback);
}

CKivLayoutPanelForUIPanel::~CKivLayoutPanelForUIPanel() {
  // The callback is unregistered while the panel pointer is still held, and detached before the
  // members it reaches through its owner are released.
  if (m_pUIPanel) m_pUIPanel->UnregisterEventCallback(m_pEventCallback.get());
  m_pEventCallback->Detach();
  m_pEventCallback.reset();
  m_pUIPanel.reset();
  m_pInner.reset();
}

// The inner item exists from construction, so this works without a panel and makes no check.
void* CKivLayoutPanelForUIPanel::GetTargetObject() { return m_pInner->GetTargetObject(); }

HRESULT CKivLayoutPanelForUIPanel::GetRect(RECT* prc) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, GetRect);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    // The panel's own result becomes the result of this method, failures included.
    hr = m_pUIPanel->GetRect(prc);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::SetRect(const RECT* prc) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, SetRect);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    // If the panel refuses the rectangle, the operation ends here and the inner item keeps its old
    // one, so the two do not drift apart.
    KIV_ASSERT_HR(m_pUIPanel->SetRect(prc), u"m_pUIPanel->SetRect() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"m_pInner->SetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::GetMinMaxSize(SIZE* pMin, SIZE* pMax) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, GetMinMaxSize);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    KIV_ASSERT_HR(m_pUIPanel->GetMinMaxSize(pMin, pMax), u"m_pUIPanel->GetMinMaxSize() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, SetMinMaxSize);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    KIV_ASSERT_HR(m_pUIPanel->SetMinMaxSize(pMin, pMax), u"m_pUIPanel->SetMinMaxSize() failed.[0x%08X]");
    // Reached only when the panel has taken the new limits. OnUIEvent copies no limits, so this
    // call is what tells the layout pass that they changed.
    CKivLayoutPassScope::Invalidate();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, GetParent);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    // The parent is known to the inner item alone; the panel check above only makes an item
    // without a panel fail like the other operations.
    KIV_ASSERT_HR(m_pInner->GetParent(ppParent), u"m_pInner->GetParent() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::SetParent(std::shared_ptr<IKivLayoutPanel> pParent) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, SetParent);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    KIV_ASSERT_HR(m_pInner->SetParent(std::move(pParent)), u"m_pInner->SetParent() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::SetVisible(bool bVisible) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, SetVisible);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    // Same order as SetRect: a refusal by the panel leaves the inner item's flag as it was.
    KIV_ASSERT_HR(m_pUIPanel->SetVisible(bVisible), u"m_pUIPanel->SetVisible() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pInner->SetVisible(bVisible), u"m_pInner->SetVisible() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::IsVisible(bool* pbVisible) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, IsVisible);
  try {
    KIV_ASSERT_POINTER(pbVisible);
    *pbVisible = false;
    // The output is already false at this point, so a caller that ignores the failure of an item
    // without a panel reads it as hidden.
    KIV_ASSERT_MEMBER(m_pUIPanel);
    *pbVisible = m_pUIPanel->GetVisible();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, HitTest);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    // Answered from the inner item, which is why SetRect, SetVisible and OnUIEvent must all keep
    // it up to date.
    KIV_ASSERT_HR(m_pInner->HitTest(pt, pbHit, ppPanel), u"m_pInner->HitTest() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::GetChildItems(LayoutPanelList* pChildItems) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, GetChildItems);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    KIV_ASSERT_HR(m_pInner->GetChildItems(pChildItems), u"m_pInner->GetChildItems() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutPanelForUIPanel::FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) {
  KIV_METHOD(CKivLayoutPanelForUIPanel, FindLayoutPanel);
  try {
    KIV_ASSERT_MEMBER(m_pUIPanel);
    KIV_JUDGE_HR(m_pInner->FindLayoutPanel(pTargetObject, ppPanel));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Writes go straight to the inner item and not through the owner's SetRect or SetVisible, which
// would set the panel again in answer to its own event.
HRESULT CKivLayoutPanelForUIPanel::CUIPanelEventCallback::OnUIEvent(CPanelEvent* pEvent) {
  // The owner is tested before it is used, because Detach sets it to null. Events whose source is
  // another panel are ignored.
  if (!pEvent || !m_pOwner || pEvent->m_pSource != m_pOwner->m_pUIPanel.get()) return S_OK;
  if (pEvent->m_nId == Panel::PANEL_EVENT_RESIZE) {
    RECT rc = {0, 0, 0, 0};
    // The rectangle is read back from the panel, so the inner item gets the current one.
    m_pOwner->m_pUIPanel->GetRect(&rc);
    m_pOwner->m_pInner->SetRect(&rc);
  } else if (pEvent->m_nId == Panel::PANEL_EVENT_VISIBLE_CHANGED) {
    // The id alone does not prove the type: an event with this id but of another class is passed
    // over.
    if (const auto* pVisible = dynamic_cast<const CPanelEvent_VisibleChanged*>(pEvent))
      m_pOwner->m_pInner->SetVisible(pVisible->m_bNewValue);
  }
  return S_OK;
}

}  // namespace Kiv::UX::UI::Layout
