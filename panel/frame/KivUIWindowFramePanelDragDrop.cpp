// CKivUIWindowFramePanel: OLE drags offered to the panels under the cursor
// that accept them; only plain panels are drop targets.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelDropTarget.h"
#include "panel/frame/KivUIWindowFramePanel.h"

// Holds at most one panel as the drag target during an OLE drag and hands it each call with the
// point in its own coordinates. Enter and over search for a target while none is held, over also
// gives up a target the cursor has left, and leave and drop clear it. The data object is stored on
// enter because OLE passes none to the over call, where a newly found target still needs it. The
// effect stays DROPEFFECT_NONE unless a panel supplies another.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

// OLE gives drag points in screen coordinates, while the frame's hit test works from client
// coordinates of the window.
POINT CKivUIWindowFramePanel::DragPointToClient(POINTL pt) {
  POINT ptClient = {pt.x, pt.y};
  ::ScreenToClient(m_hWnd, &ptClient);
  return ptClient;
}

// From the panel under the point up to (not including) the frame, the first
// drop target that accepts the drag becomes the drag target.
void CKivUIWindowFramePanel::FindDragTargetPanel(IDataObject* pDataObj, DWORD grfKeyState, const POINT& ptClient,
                                                 DWORD* pdwEffect) {
  KIV_FUNCTION(CKivUIWindowFramePanel, FindDragTargetPanel);
  int nSurfaceType = 0;
  std::shared_ptr<IKivUIPanel> pPanel;
  if (FAILED(HitTest(&ptClient, &nSurfaceType, &pPanel))) KIV_JUDGE(E_FAIL);
  while (pPanel) {
    std::shared_ptr<IKivUIPanel> pTarget;
    // Without a target the search ends, and the effect stays at the DROPEFFECT_NONE the callers
    // have set.
    if (FAILED(FindDragTarget(pPanel, &pTarget)) || !pTarget) return;
    auto* pDropTarget = dynamic_cast<IKivUIPanelDropTarget*>(pTarget.get());
    if (!pDropTarget) return;
    // Each candidate starts from a fresh copy of the client point, because ConvertPoint changes it
    // in place.
    POINT ptPanel = ptClient;
    ConvertPoint(pTarget, &ptPanel);
    bool bAccepted = false;
    const DWORD dwEffect = pDropTarget->DropTarget_OnDragEnter(pDataObj, grfKeyState, &ptPanel, &bAccepted);
    if (bAccepted) {
      m_pDragTargetPanel = pTarget;
      *pdwEffect = dwEffect;
      return;
    }
    // This panel refused, so the search goes on from its parent; starting from the panel first hit
    // would ask the same target again.
    pPanel.reset();
    if (FAILED(pTarget->GetParent(&pPanel))) return;
  }
}

HRESULT CKivUIWindowFramePanel::DropTarget_OnDragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                                       DWORD* pdwEffect) {
  KIV_METHOD(CKivUIWindowFramePanel, DropTarget_OnDragEnter);
  try {
    KIV_ASSERT_POINTER(pDataObj);
    KIV_ASSERT_POINTER(pdwEffect);
    *pdwEffect = DROPEFFECT_NONE;
    if (m_pDataObject != pDataObj) m_pDataObject = pDataObj;
    // A panel that still holds the drag keeps it.
    if (!m_pDragTargetPanel) FindDragTargetPanel(pDataObj, grfKeyState, DragPointToClient(pt), pdwEffect);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::DropTarget_OnDragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
  KIV_METHOD(CKivUIWindowFramePanel, DropTarget_OnDragOver);
  try {
    KIV_ASSERT_POINTER(pdwEffect);
    *pdwEffect = DROPEFFECT_NONE;
    const POINT ptClient = DragPointToClient(pt);
    // The local copy keeps the panel alive for the leave call after the member is reset.
    if (const auto pTarget = m_pDragTargetPanel) {
      POINT ptPanel = ptClient;
      ConvertPoint(pTarget, &ptPanel);
      auto* pDropTarget = dynamic_cast<IKivUIPanelDropTarget*>(pTarget.get());
      int nSurfaceType = 0;
      std::shared_ptr<IKivUIPanel> pHit;
      // As long as the target's own hit test finds a surface, no other panel is offered the drag,
      // even one that would accept it.
      if (SUCCEEDED(pTarget->HitTest(&ptPanel, &nSurfaceType, &pHit)) && nSurfaceType != 0) {
        if (pDropTarget) *pdwEffect = pDropTarget->DropTarget_OnDragOver(grfKeyState, &ptPanel);
      } else {
        // Left: the drag is offered anew below, as an enter on the next panel.
        m_pDragTargetPanel.reset();
        if (pDropTarget) pDropTarget->DropTarget_OnDragLeave();
      }
    }
    // Runs after a leave and also when no panel has accepted so far, so a panel that refused is
    // offered the drag again with each move over it.
    if (!m_pDragTargetPanel) FindDragTargetPanel(m_pDataObject, grfKeyState, ptClient, pdwEffect);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIWindowFramePanel::DropTarget_OnDragLeave() {
  KIV_TRACE(CKivUIWindowFramePanel, DropTarget_OnDragLeave);
  if (const auto pTarget = std::move(m_pDragTargetPanel)) {
    m_pDragTargetPanel.reset();
    if (auto* pDropTarget = dynamic_cast<IKivUIPanelDropTarget*>(pTarget.get())) pDropTarget->DropTarget_OnDragLeave();
  }
  m_pDataObject.Release();
}

// The data object stays until the next drag replaces it or leaves.
HRESULT CKivUIWindowFramePanel::DropTarget_OnDrop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                                  DWORD* pdwEffect) {
  KIV_METHOD(CKivUIWindowFramePanel, DropTarget_OnDrop);
  try {
    KIV_ASSERT_POINTER(pdwEffect);
    *pdwEffect = DROPEFFECT_NONE;
    // The member is emptied before the panel is called. The drop ends the drag for the panel, with
    // no OnDragLeave after it; without a target the call succeeds with DROPEFFECT_NONE.
    if (const auto pTarget = std::move(m_pDragTargetPanel)) {
      m_pDragTargetPanel.reset();
      POINT ptPanel = DragPointToClient(pt);
      ConvertPoint(pTarget, &ptPanel);
      if (auto* pDropTarget = dynamic_cast<IKivUIPanelDropTarget*>(pTarget.get()))
        *pdwEffect = pDropTarget->DropTarget_OnDrop(pDataObj, grfKeyState, &ptPanel);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
