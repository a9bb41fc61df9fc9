#pragma once
// The entries of a child list, contiguous for the walks that read them, in
// a vector that keeps room before the first entry as well as after the last:
// an entry put at the front takes a place of that room and one taken from
// the front gives it back, so that a change at either end moves no other
// entry, and one inside moves the entries of the shorter side.

#include <cstddef>
#include <memory>
#include <vector>

#include "panel/IKivUIPanel.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelChildVector {
 public:
  using Item = std::shared_ptr<IKivUIPanel>;

  CKivUIPanelChildVector() = default;
  template <typename It>
  CKivUIPanelChildVector(It first, It last) : m_Slots(first, last) {}
  // The entries only, without room.
  CKivUIPanelChildVector(const CKivUIPanelChildVector& other) : m_Slots(other.begin(), other.end()) {}
  CKivUIPanelChildVector& operator=(const CKivUIPanelChildVector&) = delete;

  const Item* begin() const { return m_Slots.data() + m_nFirst; }
  const Item* end() const { return m_Slots.data() + m_Slots.size(); }
  size_t size() const { return m_Slots.size() - m_nFirst; }
  bool empty() const { return m_Slots.size() == m_nFirst; }
  const Item& operator[](size_t nIndex) const { return m_Slots[m_nFirst + nIndex]; }

  void Insert(size_t nIndex, Item pItem);
  // The entry's reference goes only once the vector is whole again, so
  // that the end of the panel it held finds the vector in order.
  void Erase(size_t nIndex);

 private:
  // Room at either end for half as many entries as there are (a few at
  // least), in new storage, for an end that has none left: the other end
  // then keeps room too, so that changes alternating between the ends do
  // not move every entry each time.
  void Rebuild();

  std::vector<Item> m_Slots;  // [0, m_nFirst) is the room: empty pointers
  size_t m_nFirst = 0;
};

}  // namespace Kiv::UX::UI::Panel
