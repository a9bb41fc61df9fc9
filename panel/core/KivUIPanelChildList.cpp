/*
 * Implements the shared child list with copy on write. Changes go through Writable, which replaces
 * the storage when a view also holds it, so a walk's entries stay put.
 */
#include "panel/core/KivUIPanelChildList.h"

#include <algorithm>

namespace Kiv::UX::UI::Panel {

namespace {

bool Holds(const CKivUIPanelChildList::Item& pEntry, const IKivUIPanel* pPanel) { return pEntry.get() == pPanel; }

}  // namespace

void CKivUIPanelChildList::CopyTo(IKivUIPanel::PanelList* pList) const {
  if (m_pItems)
    pList->assign(m_pItems->begin(), m_pItems->end());
  else
    pList->clear();
}

size_t CKivUIPanelChildList::Find(const IKivUIPanel* pPanel) const {
  if (!m_pItems) return 0;
  const Item* pBegin = m_pItems->begin();
  const Item* pEnd = m_pItems->end();
  if (m_nEntering > 0)
    return static_cast<size_t>(std::find_if(pBegin, pEnd, [pPanel](const Item& p) { return Holds(p, pPanel); }) -
                               pBegin);
  // Checks front and back in turn: with three entries the order is 0, 2, 1, 1, the middle one
  // twice without harm. This may return either of two duplicates, hence the plain forward search
  // above while a panel enters.
  for (const Item *pFront = pBegin, *pBack = pEnd; pFront < pBack; ++pFront) {
    if (Holds(*pFront, pPanel)) return static_cast<size_t>(pFront - pBegin);
    if (Holds(*--pBack, pPanel)) return static_cast<size_t>(pBack - pBegin);
  }
  return Size();
}

void CKivUIPanelChildList::InsertAt(size_t nIndex, Item pPanel) { Writable().Insert(nIndex, std::move(pPanel)); }

void CKivUIPanelChildList::EraseAt(size_t nIndex) { Writable().Erase(nIndex); }

CKivUIPanelChildList::Items& CKivUIPanelChildList::Writable() {
  if (!m_pItems)
    m_pItems = std::make_shared<Items>();
  else if (m_pItems.use_count() > 1)
    m_pItems = std::make_shared<Items>(*m_pItems);
  return *m_pItems;
}

}  // namespace Kiv::UX::UI::Panel
