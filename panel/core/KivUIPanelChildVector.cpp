/*
 * Moves the entries on the shorter side of a change, using the room before m_nFirst for the front
 * half. Rebuild renews that room when it runs out.
 */
#include "panel/core/KivUIPanelChildVector.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Kiv::UX::UI::Panel {

namespace {

constexpr size_t kMinRoom = 4;

}  // namespace

void CKivUIPanelChildVector::Insert(size_t nIndex, Item pItem) {
  // With four entries, index 1 shifts the front and index 2 the back. An empty vector takes the
  // back path.
  if (nIndex * 2 < size()) {
    if (m_nFirst == 0) Rebuild();
    Item* pFirst = m_Slots.data() + m_nFirst;
    std::move(pFirst, pFirst + nIndex, pFirst - 1);
    --m_nFirst;
    m_Slots[m_nFirst + nIndex] = std::move(pItem);
    return;
  }
  // Without room at the front, the vector grows as any does.
  if (m_nFirst != 0 && m_Slots.size() == m_Slots.capacity()) Rebuild();
  m_Slots.insert(m_Slots.begin() + static_cast<std::ptrdiff_t>(m_nFirst + nIndex), std::move(pItem));
}

void CKivUIPanelChildVector::Erase(size_t nIndex) {
  const Item pGone = std::move(m_Slots[m_nFirst + nIndex]);
  if (nIndex * 2 < size()) {
    Item* pFirst = m_Slots.data() + m_nFirst;
    // The slot given up at the front is left an empty pointer, as the room requires.
    std::move_backward(pFirst, pFirst + nIndex, pFirst + nIndex + 1);
    ++m_nFirst;
  } else {
    m_Slots.erase(m_Slots.begin() + static_cast<std::ptrdiff_t>(m_nFirst + nIndex));
  }
  if (empty()) {
    m_Slots.clear();
    m_nFirst = 0;
  }
}

void CKivUIPanelChildVector::Rebuild() {
  const size_t nSize = size();
  // Ten entries get five places at either end, three entries get the minimum of four.
  const size_t nRoom = std::max(nSize / 2, kMinRoom);
  std::vector<Item> slots;
  slots.reserve(nRoom + nSize + nRoom);
  slots.resize(nRoom);
  slots.insert(slots.end(), std::make_move_iterator(m_Slots.begin() + static_cast<std::ptrdiff_t>(m_nFirst)),
               std::make_move_iterator(m_Slots.end()));
  m_Slots.swap(slots);
  m_nFirst = nRoom;
}

}  // namespace Kiv::UX::UI::Panel
