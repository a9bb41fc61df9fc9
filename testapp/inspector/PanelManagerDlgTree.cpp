// The panel inspector's tree: items that own their data, filled lazily the
// first time each one opens, and the selection that picks the listed panel.

#include "diagnostics/KivMethod.h"
#include "testapp/inspector/InspectorText.h"
#include "testapp/inspector/PanelManagerDlg.h"

KIV_LOG_FILE(TestKivUI, "PanelManagerDlg");

using Kiv::UX::UI::Panel::IKivUIPanel;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;

namespace {

// Shows the wait cursor while it lives.
class CWaitCursorScope {
 public:
  CWaitCursorScope() : m_hPrevious(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
  ~CWaitCursorScope() { ::SetCursor(m_hPrevious); }
  // A copy would put the previous cursor back a second time.
  CWaitCursorScope(const CWaitCursorScope&) = delete;
  CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

 private:
  HCURSOR m_hPrevious;
};

// "name [ class ]"; a panel without a name is "< no name >".
CStringW PanelItemText(IKivUIPanel& panel, IKivUIPanelSystemObject* pSystemObject) {
  // Without a system object no name can be looked up, and the panel is shown as unnamed. A name
  // "Title" with class "Text" gives "Title [ Text ]".
  const char* pcName = pSystemObject ? pSystemObject->GetPanelName(panel.GetPanelId()) : nullptr;
  CStringW sText = pcName && *pcName ? kiv::testapp::ToWide(pcName) : CStringW(u"< no name >");
  sText += u" [ ";
  sText += kiv::testapp::ToWide(panel.GetClassName());
  sText += u" ]";
  return sText;
}

// The panel an item stands for: the root item's frame, a panel item's
// panel; none for the placeholder.
std::shared_ptr<IKivUIPanel> ItemPanel(const CPanelManagerDlg::CChildItemData* pData) {
  // The kind is tested before the cast, because static_cast does not check which derived type the
  // data really has.
  if (pData && pData->m_nKind == CPanelManagerDlg::CChildItemData::KIND_ROOT)
    return static_cast<const CPanelManagerDlg::CChildItemData_RootItem*>(pData)->m_pWindowFramePanel;
  if (pData && pData->m_nKind == CPanelManagerDlg::CChildItemData::KIND_PANEL)
    return static_cast<const CPanelManagerDlg::CChildItemData_PanelItem*>(pData)->m_pPanel;
  return nullptr;
}

}  // namespace

CPanelManagerDlg::CChildItemData* CPanelManagerDlg::ItemData(HTREEITEM hItem) const {
  // A null item, such as the missing child of an empty item or no selection, gives null data, so
  // callers test the result and not the handle.
  return hItem ? reinterpret_cast<CChildItemData*>(m_treePanel.GetItemData(hItem)) : nullptr;
}

// Takes ownership of pData in any case: if the insertion fails it is freed here, otherwise the
// item owns it until OnDeleteItem. An item other than a placeholder gets a "..." child, so it can
// be opened before its children are known; the placeholder gets none, which ends the recursion.
HTREEITEM CPanelManagerDlg::InsertItem(const CStringW& sText, HTREEITEM hParent, CChildItemData* pData) {
  std::unique_ptr<CChildItemData> pOwned(pData);
  HTREEITEM hItem = m_treePanel.InsertItem(TVIF_TEXT | TVIF_PARAM, sText, 0, 0, 0, 0,
                                           reinterpret_cast<LPARAM>(pOwned.get()), hParent, TVI_LAST);
  if (!hItem) return nullptr;
  pOwned.release();
  if (pData->m_nKind != CChildItemData::KIND_PLACEHOLDER)
    InsertItem(u"...", hItem, new CChildItemData(CChildItemData::KIND_PLACEHOLDER));
  return hItem;
}

void CPanelManagerDlg::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  HTREEITEM hItem = reinterpret_cast<NMTREEVIEWW*>(pNMHDR)->itemNew.hItem;
  const CChildItemData* pFirst = ItemData(m_treePanel.GetChildItem(hItem));
  // Only an unfilled item has a placeholder as its first child, so opening an item again keeps the
  // children it has.
  if (!pFirst || pFirst->m_nKind != CChildItemData::KIND_PLACEHOLDER) return;
  CWaitCursorScope wait;
  FillChildren(hItem);
}

// Clears the item, placeholder included, before adding the owner's child panels. If they can't be
// read, the item stays without children, and with no placeholder left it is not filled again until
// Refresh rebuilds the tree.
void CPanelManagerDlg::FillChildren(HTREEITEM hItem) {
  KIV_TRACE(CPanelManagerDlg, FillChildren);
  while (HTREEITEM hChild = m_treePanel.GetChildItem(hItem)) m_treePanel.DeleteItem(hChild);
  const std::shared_ptr<IKivUIPanel> pOwner = ItemPanel(ItemData(hItem));
  IKivUIPanel::PanelList children;
  if (!pOwner || FAILED(pOwner->GetChildItems(&children))) return;
  for (const auto& pChild : children)
    if (pChild) InsertItem(PanelItemText(*pChild, m_pSystemObject.get()), hItem, new CChildItemData_PanelItem(pChild));
}

void CPanelManagerDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // The data may be of a derived type; the virtual destructor makes deleting it through the base
  // release the panel or frame it holds.
  delete reinterpret_cast<CChildItemData*>(reinterpret_cast<NMTREEVIEWW*>(pNMHDR)->itemOld.lParam);
}

void CPanelManagerDlg::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // When nothing is selected any more, itemNew has no handle, the panel becomes empty and the
  // rebuild just clears the list.
  m_pSelectedPanel = ItemPanel(ItemData(reinterpret_cast<NMTREEVIEWW*>(pNMHDR)->itemNew.hItem));
  RebuildPropertyList();
}

// Differs from m_pSelectedPanel, which holds the frame when the root is selected: the root's
// properties can be listed and edited, but OnHighlight gets no panel for it.
std::shared_ptr<IKivUIPanel> CPanelManagerDlg::SelectedPanelItem() const {
  const CChildItemData* pData = ItemData(m_treePanel.GetSelectedItem());
  if (!pData || pData->m_nKind != CChildItemData::KIND_PANEL) return nullptr;
  return static_cast<const CChildItemData_PanelItem*>(pData)->m_pPanel;
}
