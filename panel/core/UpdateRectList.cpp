/*
 * Screens out empty rectangles and bad indexes, then leaves merging and searching to m_Rects.
 */
#include "panel/core/UpdateRectList.h"

#include "platform/base/Errors.h"

namespace Kiv::UX::UI::Panel {

HRESULT CUpdateRectList::Add(const RECT& rc) {
  if (!RectHasArea(rc)) return S_OK;
  m_Rects.Merge(rc);
  return S_OK;
}

bool CUpdateRectList::AddUncovered(const RECT& rc) {
  // An empty rc is not stored, yet the answer is still the opposite of Contains, so callers can
  // read both cases alike.
  if (!RectHasArea(rc)) return !m_Rects.AnyContains(rc);
  return m_Rects.MergeUncovered(rc);
}

HRESULT CUpdateRectList::Get(int nIndex, RECT* prc) const {
  if (!prc || nIndex < 0 || nIndex >= GetCount()) return E_FAIL;
  *prc = m_Rects.Rects()[static_cast<size_t>(nIndex)];
  return S_OK;
}

bool CUpdateRectList::IsOverlapped(const RECT& rc) const { return m_Rects.AnyOverlaps(rc); }

bool CUpdateRectList::Contains(const RECT& rc) const { return m_Rects.AnyContains(rc); }

}  // namespace Kiv::UX::UI::Panel
