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

namespace Kiv::UX::UI::Bitmap {

class CKivDisjointRects {
 public:
  // While a live entry overlaps rc, that entry leaves the list and rc grows
  // to their union; then rc is appended. An empty rc is appended as it is
  // (it overlaps nothing).
  void Merge(RECT rc);
  void Clear();

  size_t Size() const { return m_Rects.size() - m_nDead; }
  bool IsEmpty() const { return Size() == 0; }
  // The live entries, contiguous and in list order.
  const std::vector<RECT>& Rects() const;

  bool AnyOverlaps(const RECT& rc) const;
  bool AnyContains(const RECT& rc) const;
  // The list positions of the entries that overlap rc, ascending.
  void Overlapping(const RECT& rc, std::vector<int>* pIndices) const;

 private:
  struct SCells {
    int64_t x0, y0, x1, y1;  // inclusive
    int64_t Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
  };
  static SCells CellsOf(const RECT& rc);
  static uint32_t BucketOf(int64_t cx, int64_t cy);
  void Index(uint32_t nSlot) const;
  void BuildBuckets() const;
  void Compact() const;
  // Calls fn(slot) once for each live slot that may overlap rc (nonempty).
  template <class Fn>
  bool ForEachCandidate(const RECT& rc, Fn fn) const;

  mutable std::vector<RECT> m_Rects;      // slots in list order, dead ones among them
  mutable std::vector<uint8_t> m_Alive;   // per slot
  mutable std::vector<uint32_t> m_Stamp;  // per slot: the query that last met it
  mutable size_t m_nDead = 0;
  mutable uint32_t m_nQuery = 0;
  mutable std::vector<std::vector<uint32_t>> m_Buckets;  // empty until the list grows
  mutable std::vector<uint32_t> m_Wide;                  // slots over too many cells
  mutable std::vector<uint32_t> m_Touched;               // buckets holding slots
};

}  // namespace Kiv::UX::UI::Bitmap
