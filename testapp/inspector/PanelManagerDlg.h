#pragma once
// CPanelManagerDlg: the modeless inspector that lists the panel tree of the shown definition and the properties of a
// panel.

#include <memory>

#include "layout/IKivLayoutSplitterPanel.h"
#include "layout/window/KivLayoutPanelContainerForWnd.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Dlg.h"
#include "platform/controls/ListCtrl.h"
#include "platform/controls/TreeCtrl.h"
#include "testapp/inspector/InspectorResource.h"

class CPanelManagerDlg : public CDialogEx {
 public:
  enum { IDD = IDD_PANEL_MANAGER };

  // What a tree item stands for; each item owns one, freed with the item.
  class CChildItemData {
   public:
    enum { KIND_ROOT = 0, KIND_PANEL = 1, KIND_PLACEHOLDER = 2 };
    explicit CChildItemData(int nKind) : m_nKind(nKind) {}
    virtual ~CChildItemData() = default;
    int m_nKind;
  };
  class CChildItemData_RootItem : public CChildItemData {
   public:
    explicit CChildItemData_RootItem(std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> pWindowFramePanel)
        : CChildItemData(KIND_ROOT), m_pWindowFramePanel(std::move(pWindowFramePanel)) {}
    std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> m_pWindowFramePanel;
  };
  class CChildItemData_PanelItem : public CChildItemData {
   public:
    explicit CChildItemData_PanelItem(std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> pPanel)
        : CChildItemData(KIND_PANEL), m_pPanel(std::move(pPanel)) {}
    std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> m_pPanel;
  };

  CPanelManagerDlg();
  ~CPanelManagerDlg() override;

  // Rebuilds the dialog's contents for the frame; the frame must not be empty.
  void Refresh(const std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel>& pWindowFramePanel);

  BOOL OnInitDialog() override;
  afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeRClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPropertyDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnHighlight();

  DECLARE_MESSAGE_MAP()

 private:
  CChildItemData* ItemData(HTREEITEM hItem) const;
  // Inserts an item that owns the data, with a "..." child when bPlaceholder.
  HTREEITEM InsertItem(const CStringW& sText, HTREEITEM hParent, CChildItemData* pData);
  void FillChildren(HTREEITEM hItem);
  void RebuildPropertyList();
  void EditProperty(int nRow);
  void EditFlag(size_t nIndex);
  void EditState();
  void ShowContextMenu();
  // The panel of the selected panel item; empty for the root or no selection.
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> SelectedPanelItem() const;

  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> m_pWindowFramePanel;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemObject> m_pSystemObject;
  CTreeCtrl m_treePanel;
  CListCtrl m_listProperty;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> m_pSelectedPanel;
  std::shared_ptr<Kiv::UX::UI::Layout::CKivLayoutPanelContainerForWnd> m_pLayout;
  std::shared_ptr<Kiv::UX::UI::Layout::IKivLayoutSplitterPanel> m_pSplitter;
};
