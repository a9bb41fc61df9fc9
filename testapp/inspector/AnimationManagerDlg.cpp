/*
 * Fills a list with the names of a frame's animation scenarios and starts the one whose row is
 * selected. Refresh takes the frame, reaches the animation manager through the frame's system
 * object and keeps these pointers for OnStart, which looks the scenario up again by name. The
 * dialog's window must exist before Refresh is called, because OnInitDialog binds the list control
 * that Refresh fills.
 */
#include "testapp/inspector/AnimationManagerDlg.h"

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "testapp/inspector/InspectorLayout.h"
#include "testapp/inspector/InspectorResources.h"
#include "testapp/inspector/InspectorText.h"

KIV_LOG_FILE(TestKivUI, "AnimationManagerDlg");

using Kiv::UX::UI::Layout::ANCHOR_TYPE_BOTTOM;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_LEFT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_RIGHT;
using Kiv::UX::UI::Layout::ANCHOR_TYPE_TOP;
using Kiv::UX::UI::Panel::IKivUIPanelAnimationScenario;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;

CAnimationManagerDlg::CAnimationManagerDlg() : CDialogEx(IDD) { kiv::testapp::RegisterInspectorResources(); }

BEGIN_MESSAGE_MAP(CAnimationManagerDlg, CDialogEx)
ON_BN_CLICKED(IDC_BUTTON_START, OnStart)
END_MESSAGE_MAP()

BOOL CAnimationManagerDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_listAnimation.Attach(::GetDlgItem(m_hWnd, IDC_LIST_ANIMATION));
  m_listAnimation.InsertColumn(0, u"アニメーション名", LVCFMT_LEFT, 200);
  m_listAnimation.SetExtendedStyle(m_listAnimation.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_pLayout = kiv::testapp::CreateInspectorLayout(m_hWnd);
  kiv::testapp::AnchorInspectorControl(*m_pLayout, m_hWnd, IDC_LIST_ANIMATION,
                                       ANCHOR_TYPE_LEFT | ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_TOP | ANCHOR_TYPE_BOTTOM);
  kiv::testapp::AnchorInspectorControl(*m_pLayout, m_hWnd, IDC_BUTTON_START, ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_BOTTOM);
  return TRUE;
}

void CAnimationManagerDlg::Refresh(const std::shared_ptr<IKivUIWindowFramePanel>& pWindowFramePanel) {
  KIV_TRACE(CAnimationManagerDlg, Refresh);
  // Everything taken from the previous frame goes first, so an empty frame leaves a blank list and
  // OnStart with nothing to act on.
  m_listAnimation.DeleteAllItems();
  m_pAnimationManager.reset();
  m_pSystemObject.reset();
  m_pWindowFramePanel.reset();
  m_vecAnimationNames.clear();
  if (!pWindowFramePanel) return;
  m_pWindowFramePanel = pWindowFramePanel;
  m_pWindowFramePanel->GetSystemObject(&m_pSystemObject);
  if (m_pSystemObject) m_pSystemObject->GetAnimationManager(&m_pAnimationManager);
  if (!m_pAnimationManager) return;
  m_pAnimationManager->GetAnimationNameList(&m_vecAnimationNames);
  for (const CStringA& sName : m_vecAnimationNames) {
    std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
    // Stays 0 when the lookup fails or gives no scenario, so such a name gets no row either.
    int nTargetId = 0;
    if (SUCCEEDED(m_pAnimationManager->Get(sName, &pScenario)) && pScenario)
      pScenario->GetDefaultTargetPanelId(&nTargetId);
    // Rows are appended at the current count: with names A, B and C where B has no target, C is
    // row 1 although its index among the names is 2.
    if (nTargetId != 0) m_listAnimation.InsertItem(m_listAnimation.GetItemCount(), kiv::testapp::ToWide(sName));
  }
}

// The row's own text names the scenario: the rows leave out the names whose
// scenario has no default target, so a row's index is no index of the names.
void CAnimationManagerDlg::OnStart() {
  KIV_TRACE(CAnimationManagerDlg, OnStart);
  // Searching from -1 starts at the top, so the first selected row counts; without a selection the
  // result is -1.
  int nRow = m_listAnimation.GetNextItem(-1, LVNI_SELECTED);
  if (nRow < 0 || !m_pAnimationManager || !m_pWindowFramePanel) return;
  std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
  if (FAILED(m_pAnimationManager->Get(kiv::testapp::ToNarrow(m_listAnimation.GetItemText(nRow, 0)), &pScenario)))
    return;
  UINT nAnimationId = 0;
  m_pWindowFramePanel->StartAnimation(pScenario, nullptr, &nAnimationId);
}
