#include "panel/core/KivUIPanelChildList.h"

#include <algorithm>
#include <iterator>

namespace Kiv::UX::UI::Panel {

void CKivUIPanelChildList::CopyTo(IKivUIPanel::PanelList* pList) const {
  if (m_pItems)
    pList->assign(m_pItems->begin(), m_pItems->end());
  else
    pList->clear();
}

size_t CKivUIPanelChildList::Find(const IKivUIPanel* pPanel) const {
  if (!m_pItems) return 0;
  const auto it =
      std::find_if(m_pItems->begin(), m_pItems->end(), [pPanel](const Item& p) { return p.get() == pPanel; });
  return static_cast<size_t>(std::distance(m_pItems->begin(), it));
}

void CKivUIPanelChildList::InsertAt(size_t nIndex, Item pPanel) {
  Items& items = Writable();
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(nIndex), std::move(pPanel));
}

void CKivUIPanelChildList::EraseAt(size_t nIndex) {
  Items& items = Writable();
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

CKivUIPanelChildList::Items& CKivUIPanelChildList::Writable() {
  if (!m_pItems)
    m_pItems = std::make_shared<Items>();
  else if (m_pItems.use_count() > 1)
    m_pItems = std::make_shared<Items>(*m_pItems);
  return *m_pItems;
}

}  // namespace Kiv::UX::UI::Panel
