#include "panel/core/UpdateRectList.h"

#include "platform/base/Errors.h"

namespace Kiv::UX::UI::Panel {

HRESULT CUpdateRectList::Add(const RECT& rc) {
  RECT rcNew = rc;
  if (IsRectEmpty(&rcNew)) return S_OK;
  for (size_t i = 0; i < m_Rects.size();) {
    if (!Overlaps(m_Rects[i], rcNew)) {
      ++i;
      continue;
    }
    RECT rcUnion;
    UnionRect(&rcUnion, &m_Rects[i], &rcNew);
    rcNew = rcUnion;
    m_Rects.erase(m_Rects.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;  // the grown rectangle may now meet one passed before
  }
  m_Rects.push_back(rcNew);
  return S_OK;
}

HRESULT CUpdateRectList::Get(int nIndex, RECT* prc) const {
  if (!prc || nIndex < 0 || nIndex >= GetCount()) return E_FAIL;
  *prc = m_Rects[static_cast<size_t>(nIndex)];
  return S_OK;
}

bool CUpdateRectList::IsOverlapped(const RECT& rc) const {
  for (const RECT& stored : m_Rects)
    if (Overlaps(stored, rc)) return true;
  return false;
}

bool CUpdateRectList::Contains(const RECT& rc) const {
  for (const RECT& s : m_Rects)
    if (s.left <= rc.left && s.top <= rc.top && s.right >= rc.right && s.bottom >= rc.bottom) return true;
  return false;
}

}  // namespace Kiv::UX::UI::Panel
