/*
 * Lists the global states of a window frame panel in a two-column list and changes the selected
 * one through a modal dialog. Refresh fills the list and a vector of names in the same order, so
 * OnChange can go from the selected row's index back to a state name. OnInitDialog has to run
 * before Refresh, because it attaches the list control that Refresh fills.
 */
#include "testapp/inspector/StateManagerDlg.h"

#include "diagnostics/KivMethod.h"
#include "testapp/inspector/EditGlobalStateDlg.h"
#include "testapp/inspector/InspectorLayout.h"
#include "testapp/inspector/InspectorResources.h"
#include "testapp/inspector/InspectorText.h"

KIV_LOG_FILE(TestKivUI, "StateManagerDlg");

using kiv::testapp::ToWide;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_BOTTOM;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_LEFT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_RIGHT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_TOP;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;

CStateManagerDlg::CStateManagerDlg() : CDialogEx(IDD) { kiv::testapp::RegisterInspectorResources(); }

BEGIN_MESSAGE_MAP(CStateManagerDlg, CDialogEx)
ON_BN_CLICKED(IDC_BUTTON_CHANGE, OnChange)
END_MESSAGE_MAP()

BOOL CStateManagerDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The control must be attached before the column and style calls below use it.
  m_listState.Attach(::GetDlgItem(m_hWnd, IDC_LIST_STATE));
  m_listState.InsertColumn(0, u"状態名", LVCFMT_LEFT, 200);
  m_listState.InsertColumn(1, u"状態", LVCFMT_LEFT, 100);
  m_listState.SetExtendedStyle(m_listState.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_pLayout = kiv::testapp::CreateInspectorLayout(m_hWnd);
  kiv::testapp::AnchorInspectorControl(*m_pLayout, m_hWnd, IDC_LIST_STATE,
                                       ANCHOR_TYPE_LEFT | ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_TOP | ANCHOR_TYPE_BOTTOM);
  kiv::testapp::AnchorInspectorControl(*m_pLayout, m_hWnd, IDC_BUTTON_CHANGE, ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_TOP);
  return TRUE;
}

void CStateManagerDlg::Refresh(const std::shared_ptr<IKivUIWindowFramePanel>& pWindowFramePanel) {
  KIV_TRACE(CStateManagerDlg, Refresh);
  // Everything from the former frame is dropped first, so an empty pointer leaves an empty list
  // and OnChange with nothing to act on.
  m_listState.DeleteAllItems();
  m_pSystemObject.reset();
  m_pWindowFramePanel.reset();
  m_mapGlobalState.clear();
  m_vecGlobalStateNames.clear();
  if (!pWindowFramePanel) return;
  m_pWindowFramePanel = pWindowFramePanel;
  m_pWindowFramePanel->GetSystemObject(&m_pSystemObject);
  m_pWindowFramePanel->GetDefinedGlobalState(&m_mapGlobalState);
  for (const auto& [sName, values] : m_mapGlobalState) {
    // Inserting at the current count appends, which keeps row n in step with entry n of
    // m_vecGlobalStateNames.
    int nRow = m_listState.InsertItem(m_listState.GetItemCount(), ToWide(sName));
    m_listState.SetItemText(nRow, 1, ToWide(m_pWindowFramePanel->GetGlobalState(sName)));
    m_vecGlobalStateNames.push_back(sName);
  }
}

void CStateManagerDlg::OnChange() {
  KIV_TRACE(CStateManagerDlg, OnChange);
  int nRow = m_listState.GetNextItem(-1, LVNI_SELECTED);
  // GetNextItem gives -1 when no row is selected; the range check guards the vector access below.
  if (nRow < 0 || static_cast<size_t>(nRow) >= m_vecGlobalStateNames.size() || !m_pWindowFramePanel) return;
  // A copy, so the name does not depend on the vector while the modal dialog runs its message
  // loop.
  const CStringA sName = m_vecGlobalStateNames[static_cast<size_t>(nRow)];
  const char* pcCurrent = m_pWindowFramePanel->GetGlobalState(sName);
  CEditGlobalStateDlg dlg(this);
  // Any result but IDOK leaves both the panel and the row as they were.
  if (dlg.DoModal(sName, CStringA(pcCurrent ? pcCurrent : ""), m_mapGlobalState[sName]) != IDOK) return;
  m_pWindowFramePanel->SetGlobalState(sName, dlg.m_sState);
  m_listState.SetItemText(nRow, 1, ToWide(dlg.m_sState));
}
