#pragma once
// A list of rectangles kept in the order they were appended, with buckets
// over the plane so that finding the entries near a rectangle costs what
// lies near it, not the length of the list. Merging leaves the same list,
// in the same order, as scanning from the first entry and starting again
// after each union would.
// Short lists are scanned; the buckets are made once a list grows long.

#include <cstdint>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/RectGrid.h"

namespace Kiv::UX::UI::Bitmap {

class CKivDisjointRects {
 public:
  // While a live entry overlaps rc, that entry leaves the list and rc grows
  // to their union; then rc is appended. An empty rc is appended as it is
  // (it overlaps nothing).
  void Merge(RECT rc);
  // Merge, except that an rc inside one live entry leaves the list as it is
  // (the entries being disjoint, that entry is the only one it meets): one
  // query answers both whether it is covered and where it merges. False
  // when it was covered; an empty rc is merged unless an entry holds it.
  bool MergeUncovered(RECT rc);
  void Clear();
  // Makes the list of these rectangles in this order, as merging them into
  // an empty list would when they are non-empty and no two overlap, which
  // the caller vouches for; without the searches.
  void AssignDisjoint(const RECT* pRects, size_t nCount);

  size_t Size() const { return m_Rects.size() - m_nDead; }
  bool IsEmpty() const { return Size() == 0; }
  // The live entries, contiguous and in list order.
  const std::vector<RECT>& Rects() const;

  bool AnyOverlaps(const RECT& rc) const;
  bool AnyContains(const RECT& rc) const;
  // The list positions of the entries that overlap rc, ascending.
  void Overlapping(const RECT& rc, std::vector<int>* pIndices) const;

 private:
  void BuildBuckets();
  // The first live entry in list order that overlaps rc, UINT32_MAX for none.
  uint32_t FirstOverlapping(const RECT& rc) const;
  // The slot's entry leaves the list and *prc grows to their union.
  void Absorb(uint32_t nSlot, RECT* prc);
  // Appends an entry that overlaps no live one.
  void Append(const RECT& rc);
  void Compact();
  // Fills m_Live and m_Position from the slots, once after each change.
  void MakeLive() const;
  // Calls fn(slot) once for each live slot that may overlap rc, until fn
  // returns true; true if it did.
  template <class Fn>
  bool ForEachCandidate(const RECT& rc, Fn fn) const;

  std::vector<RECT> m_Rects;     // slots in list order, dead ones among them
  std::vector<uint8_t> m_Alive;  // per slot
  size_t m_nDead = 0;
  kiv::platform::CRectGrid m_Grid;  // built once the list grows long
  // Reading a list with dead slots gathers the live entries aside instead
  // of compacting: the buckets stay as they are, not filed again per read.
  mutable std::vector<RECT> m_Live;          // the live entries in list order
  mutable std::vector<uint32_t> m_Position;  // per slot: its list position, while live
  mutable bool m_bLiveMade = false;
};

}  // namespace Kiv::UX::UI::Bitmap
