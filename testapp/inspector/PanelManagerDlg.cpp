/*
 * Shows a frame's panel tree beside the properties of the selected panel, with a splitter between
 * them. Refresh inserts a single root item for the frame; the levels below are filled as items
 * open, a selection change picks the panel whose properties are listed, and a double click on a
 * property edits it. OnInitDialog must have run before Refresh, since it binds the tree and list
 * controls.
 */
#include "testapp/inspector/PanelManagerDlg.h"

#include "diagnostics/KivMethod.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "layout/window/KivLayoutPanelForWnd.h"
#include "testapp/inspector/InspectorLayout.h"
#include "testapp/inspector/InspectorResources.h"

KIV_LOG_FILE(TestKivUI, "PanelManagerDlg");

using Kiv::UX::UI::Layout::ANCHOR_TYPE_BOTTOM;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_LEFT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_RIGHT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_TOP;
using Kiv::UX::UI::Layout::CKivLayoutPanelForWnd;
using Kiv::UX::UI::Layout::CKivLayoutSplitterPanel;
using Kiv::UX::UI::Layout::PANEL_TYPE_RELATIVE;
using Kiv::UX::UI::Layout::SPLITTER_TYPE_VERTICAL;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;

CPanelManagerDlg::CPanelManagerDlg() : CDialogEx(IDD) { kiv::testapp::RegisterInspectorResources(); }

// The items' data goes while this class's handlers still answer: the base
// class destroys the window after this object's own part is gone.
CPanelManagerDlg::~CPanelManagerDlg() {
  // Each deletion sends TVN_DELETEITEM, and OnDeleteItem frees the data. A dialog that was never
  // created has no tree handle and skips this.
  if (m_treePanel.m_hWnd && ::IsWindow(m_treePanel.m_hWnd)) m_treePanel.DeleteAllItems();
}

BEGIN_MESSAGE_MAP(CPanelManagerDlg, CDialogEx)
ON_NOTIFY(TVN_ITEMEXPANDING, IDC_TREE_PANEL, OnItemExpanding)
ON_NOTIFY(TVN_DELETEITEM, IDC_TREE_PANEL, OnDeleteItem)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE_PANEL, OnSelChanged)
ON_NOTIFY(NM_RCLICK, IDC_TREE_PANEL, OnTreeRClick)
ON_NOTIFY(NM_DBLCLK, IDC_LIST_PROPERTY, OnPropertyDblClk)
ON_COMMAND(ID_PANELEDIT_HIGHLIGHT, OnHighlight)
END_MESSAGE_MAP()

BOOL CPanelManagerDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_treePanel.Attach(::GetDlgItem(m_hWnd, IDC_TREE_PANEL));
  m_listProperty.Attach(::GetDlgItem(m_hWnd, IDC_LIST_PROPERTY));
  m_listProperty.InsertColumn(0, u"名前", LVCFMT_LEFT, 150);
  m_listProperty.InsertColumn(1, u"値", LVCFMT_LEFT, 200);
  m_listProperty.SetExtendedStyle(m_listProperty.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

  m_pLayout = kiv::testapp::CreateInspectorLayout(m_hWnd);
  RECT rc{0, 0, 0, 0};
  m_pLayout->GetRect(&rc);
  auto pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  m_pSplitter = pSplitter;
  // The splitter starts out covering the container's rectangle, and the four anchors then tie it
  // to the dialog's size.
  m_pSplitter->SetRect(&rc);
  m_pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
  m_pLayout->Add(m_pSplitter, ANCHOR_TYPE_LEFT | ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_TOP | ANCHOR_TYPE_BOTTOM);
  const RECT rcMargin{0, 0, 0, 0};
  // The order matters: the tree is added first and the list second.
  for (HWND hControl : {m_treePanel.m_hWnd, m_listProperty.m_hWnd})
    m_pSplitter->Add(std::make_shared<CKivLayoutPanelForWnd>(hControl), &rcMargin, PANEL_TYPE_RELATIVE);
  return TRUE;
}

void CPanelManagerDlg::Refresh(const std::shared_ptr<IKivUIWindowFramePanel>& pWindowFramePanel) {
  KIV_TRACE(CPanelManagerDlg, Refresh);
  m_pSystemObject.reset();
  m_pWindowFramePanel.reset();
  // The items hold shared pointers to the old frame and its panels, so clearing the tree drops
  // those references too.
  m_treePanel.DeleteAllItems();
  if (!pWindowFramePanel) return;
  m_pWindowFramePanel = pWindowFramePanel;
  m_pWindowFramePanel->GetSystemObject(&m_pSystemObject);
  HTREEITEM hRoot = InsertItem(u"WindowFrameRoot", TVI_ROOT, new CChildItemData_RootItem(m_pWindowFramePanel));
  // The first expansion sends TVN_ITEMEXPANDING, so OnItemExpanding replaces the root's
  // placeholder with the frame's children right away.
  m_treePanel.Expand(hRoot, TVE_EXPAND);
}
