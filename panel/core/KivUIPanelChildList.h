#pragma once
// The children of a panel in drawing order, shared with the walks that read
// them. A walk holds the list as it was when the walk began: a change while
// some walk holds it gives the panel a new list and leaves the walk's alone,
// so that what the walk's calls do to the children changes neither its steps
// nor its results, without a copy per walk. A list no walk holds changes in
// place, at either end without moving the other entries
// (CKivUIPanelChildVector), and Find looks from both ends at once, so that
// a change at an end costs the same at any length.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "panel/IKivUIPanel.h"
#include "panel/core/KivUIPanelChildVector.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelChildList {
 public:
  using Item = CKivUIPanelChildVector::Item;
  using Items = CKivUIPanelChildVector;

  // The list as a walk holds it; an empty view has no storage.
  class CView {
   public:
    using const_iterator = const Item*;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CView() = default;
    explicit CView(std::shared_ptr<const Items> pItems) : m_pItems(std::move(pItems)) {}

    const_iterator begin() const { return m_pItems ? m_pItems->begin() : nullptr; }
    const_iterator end() const { return m_pItems ? m_pItems->end() : nullptr; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    bool empty() const { return !m_pItems || m_pItems->empty(); }

    // For a walk at it, forward or backward: asks the processor for the
    // panel a few entries on, which over a long list lies beyond what the
    // caches keep, so that the walk does not wait for each panel in turn.
    void PrefetchForward(const_iterator it) const {
      if (end() - it > kPrefetchDistance) PrefetchPanel(it[kPrefetchDistance].get());
    }
    void PrefetchBackward(const_iterator it) const {
      if (it - begin() >= kPrefetchDistance) PrefetchPanel(it[-kPrefetchDistance].get());
    }

   private:
    static constexpr std::ptrdiff_t kPrefetchDistance = 8;
    // The start of the object: its table pointer and the fields the walks read first.
    static void PrefetchPanel(const IKivUIPanel* pPanel) {
      const char* p = reinterpret_cast<const char*>(pPanel);
      __builtin_prefetch(p);
      __builtin_prefetch(p + 64);
    }

    std::shared_ptr<const Items> m_pItems;
  };

  CView Share() const { return CView(m_pItems); }
  void CopyTo(IKivUIPanel::PanelList* pList) const;

  // While a panel just put in the list is told of its new parent (Add,
  // Insert): the list may then hold it twice, and when its former parent is
  // the owner, the first entry is the one to go. Outside, a panel is held
  // once.
  class CEntering {
   public:
    explicit CEntering(CKivUIPanelChildList& list) : m_List(list) { ++m_List.m_nEntering; }
    ~CEntering() { --m_List.m_nEntering; }
    CEntering(const CEntering&) = delete;
    CEntering& operator=(const CEntering&) = delete;

   private:
    CKivUIPanelChildList& m_List;
  };

  // The place of the entry that holds pPanel, the first while a panel
  // enters; Size() when none does.
  size_t Find(const IKivUIPanel* pPanel) const;
  size_t Size() const { return m_pItems ? m_pItems->size() : 0; }
  const Item& At(size_t nIndex) const { return (*m_pItems)[nIndex]; }

  void Append(Item pPanel) { InsertAt(Size(), std::move(pPanel)); }
  void InsertAt(size_t nIndex, Item pPanel);
  void EraseAt(size_t nIndex);

 private:
  // The list to change: a new one while a walk holds the current one.
  Items& Writable();

  std::shared_ptr<Items> m_pItems;  // none before the first child
  int m_nEntering = 0;              // the CEntering that live
};

}  // namespace Kiv::UX::UI::Panel
