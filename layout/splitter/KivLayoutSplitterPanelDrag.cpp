// CKivLayoutSplitterPanel: the mouse over the borders and the border drag.
// Every drag step starts again from the lengths the children had when the
// drag began, so moving the mouse back restores them.
#include <algorithm>
#include <cstdlib>

#include "diagnostics/KivMethod.h"
#include "layout/IKivPanelSystemObject.h"
#include "layout/KivLayoutTypes.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "platform/Win.h"

// Turns mouse input into length moved across one border of the splitter. A press finds the border,
// records the start point and every child's length, and captures the mouse; each move shrinks the
// children on one side and grows the child on the other; the release turns the lengths reached
// into weights. The shared state is m_DragBorderIndex, an index among the displayed children
// during a drag and kNoBorder otherwise, which also decides the lengths a pass starts from.
KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutSplitterPanel");

namespace Kiv::UX::UI::Layout {

namespace {

// Takes up to nRest from the children nearest the border first, none below its minimum.
void ShrinkSide(std::vector<SLayoutLineLength>& lengths, const std::vector<size_t>& side, int64_t nRest) {
  // The side must be listed from the border outward. With lengths 100 and 80, minimums 70 and 20
  // and 50 to take, the first child gives 30 and ends at 70, the second gives the other 20 and
  // ends at 60.
  for (size_t i : side) {
    SLayoutLineLength& l = lengths[i];
    // A child already under its minimum must be skipped: its negative slack would enlarge it and
    // add to what the others have to give.
    if (l.nLength <= l.nMinLength) continue;
    const int64_t nSlack = l.nLength - l.nMinLength;
    if (nSlack >= nRest) {
      l.nNewLength = l.nLength - nRest;
      return;
    }
    l.nNewLength = l.nMinLength;
    nRest -= nSlack;
  }
}

int64_t SlackOf(const std::vector<SLayoutLineLength>& lengths, const std::vector<size_t>& side) {
  int64_t nSlack = 0;
  // Clamped at 0 to match the children ShrinkSide skips, so the sum is exactly what that function
  // can take.
  for (size_t i : side) nSlack += std::max<int64_t>(0, lengths[i].nLength - lengths[i].nMinLength);
  return nSlack;
}

}  // namespace

void CKivLayoutSplitterPanel::SetResizeCursor() const {
  // The borders of a vertical splitter move left and right, those of a horizontal one up and down.
  SetCursor(LoadCursorW(nullptr, m_eSplitterType == SPLITTER_TYPE_VERTICAL ? IDC_SIZEWE : IDC_SIZENS));
}

void CKivLayoutSplitterPanel::OnMouseMove(UINT, const POINT* pt, IKivPanelSystemObject*, bool* pbHandled) {
  KIV_TRACE(CKivLayoutSplitterPanel, OnMouseMove);
  [[maybe_unused]] HRESULT hr = E_FAIL;  // a failure ends the operation after its record
  try {
    KIV_ASSERT_POINTER(pt);
    KIV_ASSERT_POINTER(pbHandled);
    // During a drag the border is not looked up again, so the drag goes on when the pointer leaves
    // it.
    if (IsDragging()) {
      SetResizeCursor();
      const SLayoutLineAxis axis = Axis();
      // The distance counts from the press, not from the last move: pressed at 200, positions 230
      // and then 210 give 30 and then 10.
      KIV_ASSERT_HR(MoveDragBorder(axis.MainOf(*pt) - axis.MainOf(m_DragStartPoint)),
                    u"MoveDragBorder() failed.[0x%08X]");
      *pbHandled = true;
    } else if (GetBorderIndexByPoint(pt) != kNoBorder) {
      SetResizeCursor();
      *pbHandled = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivLayoutSplitterPanel::OnLButtonDown(UINT, const POINT* pt, IKivPanelSystemObject* pSystem, bool* pbHandled) {
  KIV_TRACE(CKivLayoutSplitterPanel, OnLButtonDown);
  [[maybe_unused]] HRESULT hr = E_FAIL;  // a failure ends the operation after its record
  try {
    KIV_ASSERT_POINTER(pt);
    KIV_ASSERT_POINTER(pSystem);
    KIV_ASSERT_POINTER(pbHandled);
    const UINT nBorderIndex = GetBorderIndexByPoint(pt);
    if (nBorderIndex == kNoBorder) return;
    KIV_ASSERT_HR(BeginDragBorder(nBorderIndex, pt), u"BeginDragBorder() failed.[0x%08X]");
    const HRESULT hrCapture = pSystem->SetMouseCapture(weak_from_this().lock());
    if (FAILED(hrCapture)) {
      // Without the capture no release would ever reach the splitter.
      AbandonDragBorder();
      // Raised only after the drag is abandoned, because a failure leaves the block here.
      KIV_ASSERT_HR(hrCapture, u"pSystem->SetMouseCapture() failed.[0x%08X]");
    }
    *pbHandled = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

void CKivLayoutSplitterPanel::OnLButtonUp(UINT, const POINT*, IKivPanelSystemObject* pSystem, bool* pbHandled) {
  KIV_TRACE(CKivLayoutSplitterPanel, OnLButtonUp);
  [[maybe_unused]] HRESULT hr = E_FAIL;  // a failure ends the operation after its record
  try {
    if (!IsDragging()) return;
    KIV_ASSERT_POINTER(pSystem);
    KIV_ASSERT_POINTER(pbHandled);
    // The weights are stored before the capture is released, so a failed release does not lose
    // them. The release point is not used; the lengths are those of the last move.
    KIV_ASSERT_HR(EndDragBorder(), u"EndDragBorder() failed.[0x%08X]");
    KIV_ASSERT_HR(pSystem->ReleaseMouseCapture(), u"pSystem->ReleaseMouseCapture() failed.[0x%08X]");
    *pbHandled = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
}

// Rebuilds the border positions by adding up the children's present lengths and margins along the
// main axis, starting at the splitter's own edge. With children of 100 and 50, no margins and a
// border of 6, the borders cover 100 to 105 and 156 to 161.
UINT CKivLayoutSplitterPanel::GetBorderIndexByPoint(const POINT* pt) {
  KIV_TRACE(CKivLayoutSplitterPanel, GetBorderIndexByPoint);
  const SLayoutLineAxis axis = Axis();
  RECT rcOwn = {};
  HRESULT hrRect = GetRect(&rcOwn);
  if (FAILED(hrRect)) {
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"GetRect() failed.[0x%08X]", hrRect);
    return kNoBorder;
  }
  const int64_t d = axis.MainOf(*pt) - axis.MainOf(POINT{rcOwn.left, rcOwn.top});
  const std::vector<PanelInfoPtr> displayed = GetDisplayedPanelInfos();
  int64_t p = 0;
  // The last displayed child has no border after it; writing i + 1 also keeps an empty list from
  // wrapping below zero.
  for (size_t i = 0; i + 1 < displayed.size(); ++i) {
    RECT rcChild = {};
    hrRect = displayed[i]->m_pPanel->GetRect(&rcChild);
    if (FAILED(hrRect)) {
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"(*it)->m_pPanel->GetRect() failed.[0x%08X]", hrRect);
      // Each later border depends on this child's length, so the search cannot go on without it.
      return kNoBorder;
    }
    const int64_t e = p + axis.MainOf(rcChild) + axis.MainMargins(displayed[i]->m_Margin);
    if (e <= d && d < e + m_nBorderWidth) return static_cast<UINT>(i);
    p = e + m_nBorderWidth;
  }
  return kNoBorder;
}

HRESULT CKivLayoutSplitterPanel::BeginDragBorder(UINT nBorderIndex, const POINT* pt) {
  KIV_METHOD(CKivLayoutSplitterPanel, BeginDragBorder);
  try {
    KIV_ASSERT_POINTER(pt);
    const size_t nDisplayed = GetDisplayedPanelInfos().size();
    // The test for more than 0 keeps nDisplayed - 1 from wrapping. Three displayed children allow
    // the indexes 0 and 1.
    KIV_ASSERT(nBorderIndex != kNoBorder && nDisplayed > 0 && nBorderIndex < nDisplayed - 1, E_INVALIDARG,
               u"nBorderIndex is invalid.(%u)", nBorderIndex);
    KIV_ASSERT(!IsDragging(), KIV_E_INVALID_STATE, u"m_DragBorderIndex != -1.");
    // From here IsDragging() is true and PassLengthOf reads m_nDragLength, so the loop below must
    // fill it before a pass runs.
    m_DragBorderIndex = nBorderIndex;
    m_DragStartPoint = *pt;
    const SLayoutLineAxis axis = Axis();
    // Hidden children are recorded too, so one that is shown during the drag has a length to start
    // from.
    for (const auto& pi : m_PanelInfos) {
      RECT rcChild = {};
      const HRESULT hrChild = pi->m_pPanel->GetRect(&rcChild);
      if (FAILED(hrChild))
        ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"it->m_pPanel->GetRect() faild.[0x%08X]", hrChild);
      else
        pi->m_nDragLength = axis.MainOf(rcChild);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::MoveDragBorder(int64_t nMove) {
  KIV_METHOD(CKivLayoutSplitterPanel, MoveDragBorder);
  try {
    KIV_ASSERT(IsDragging(), KIV_E_INVALID_STATE, u"m_DragBorderIndex == -1.");
    const CKivLayoutPassScope pass;
    WorkPanelInfos work = GetDisplayedWorkPanelInfos();
    const size_t n = work.m_Lengths.size();
    // Children shown, hidden, added or removed since the drag began may leave no such border.
    KIV_ASSERT(m_DragBorderIndex + size_t{1} < n, KIV_E_INVALID_STATE, u"m_DragBorderIndex is out of range.(%u)",
               m_DragBorderIndex);
    std::vector<size_t> shrinking;
    size_t nGrowing = 0;
    if (nMove > 0) {
      nGrowing = m_DragBorderIndex;
      for (size_t i = m_DragBorderIndex + 1; i < n; ++i) shrinking.push_back(i);
    } else {
      nGrowing = m_DragBorderIndex + 1;
      // Counts down from the child before the border to child 0. With four children and border 1,
      // a move back shrinks 1 and then 0 and grows 2; a move forward shrinks 2 and then 3 and
      // grows 1.
      for (size_t i = m_DragBorderIndex + 1; i-- > 0;) shrinking.push_back(i);
    }
    // The border stops when the shrinking side has nothing left: a move of 50 against a slack of
    // 30 moves 30. The same amount is taken and given, so the total length stays the same.
    const int64_t nAmount = std::min<int64_t>(std::llabs(nMove), SlackOf(work.m_Lengths, shrinking));
    ShrinkSide(work.m_Lengths, shrinking, nAmount);
    work.m_Lengths[nGrowing].nNewLength = work.m_Lengths[nGrowing].nLength + nAmount;
    PlacePanels(work);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivLayoutSplitterPanel::EndDragBorder() {
  KIV_METHOD(CKivLayoutSplitterPanel, EndDragBorder);
  try {
    KIV_ASSERT(IsDragging(), KIV_E_INVALID_STATE, u"m_DragBorderIndex == -1.");
    AbandonDragBorder();
    const SLayoutLineAxis axis = Axis();
    for (const auto& pi : m_PanelInfos) {
      RECT rcChild = {};
      const HRESULT hrChild = pi->m_pPanel->GetRect(&rcChild);
      if (FAILED(hrChild)) {
        ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), u"it->m_pPanel->GetRect() faild.[0x%08X]", hrChild);
        // A child that cannot be read keeps its old rectangle and weight; the others are still
        // updated.
        continue;
      }
      // Passes outside a drag start from m_Rect, so it has to be stored together with the weight.
      // Two relative children left at 130 and 70 later share a free length of 400 as 260 and 140.
      pi->m_Rect = rcChild;
      pi->m_nWeight = axis.MainOf(rcChild);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Clears only the drag state; lengths already placed stay, which lets EndDragBorder use it as
// well.
void CKivLayoutSplitterPanel::AbandonDragBorder() {
  m_DragStartPoint = {0, 0};
  m_DragBorderIndex = kNoBorder;
}

}  // namespace Kiv::UX::UI::Layout
