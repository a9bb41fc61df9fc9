#pragma once
// Buckets over the plane for rectangles that a list keeps by slot number,
// so that finding the slots near a rectangle costs what lies near it, not
// the length of the list. The list decides when a grid is worth building
// and which of the slots the grid meets are still live.

#include <cstdint>
#include <vector>

#include "platform/base/Rect.h"

namespace kiv::platform {

class CRectGrid {
 public:
  bool IsBuilt() const { return !m_Head.empty(); }
  // Makes the buckets; a built grid is emptied.
  void Build();
  // Forgets the slots and frees the buckets, until the next Build.
  void Drop();
  // Forgets the slots; a built grid stays built.
  void Clear();
  // Files a slot of a built grid under the cells rc covers. An empty
  // rectangle, or one over too many cells, is met by every query.
  void Add(uint32_t nSlot, const RECT& rc);
  // Whether ForEachNear can answer for rc: the grid is built and rc is
  // non-empty and over few enough cells. Otherwise the list scans itself.
  bool CanQuery(const RECT& rc) const {
    return IsBuilt() && RectHasArea(rc) && CellsOf(rc).Count() <= kMaxQueriedCells;
  }
  // Calls fn(slot) once for each slot filed near rc, until fn returns true;
  // true if it did.
  template <class Fn>
  bool ForEachNear(const RECT& rc, Fn fn) const;

 private:
  struct SCells {
    int64_t x0, y0, x1, y1;  // inclusive
    int64_t Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
  };
  // Inline: every query and every filing asks them.
  static SCells CellsOf(const RECT& rc) {
    return SCells{int64_t{rc.left} >> kCellShift, int64_t{rc.top} >> kCellShift, (int64_t{rc.right} - 1) >> kCellShift,
                  (int64_t{rc.bottom} - 1) >> kCellShift};
  }
  static uint32_t BucketOf(int64_t cx, int64_t cy) {
    const auto x = static_cast<uint32_t>(cx), y = static_cast<uint32_t>(cy);
    return ((x * 73856093u) ^ (y * 19349663u)) & (kBucketCount - 1);
  }

  static constexpr int kCellShift = 6;              // cells of 64 x 64
  static constexpr uint32_t kBucketCount = 1024;    // a power of two
  static constexpr int64_t kMaxIndexedCells = 64;   // wider slots are met by every query
  static constexpr int64_t kMaxQueriedCells = 256;  // a wider query scans the list
  // The stamp of a new query: a slot met by it is not visited again.
  uint32_t NextQuery() const;

  // One filing of a slot in a bucket; a bucket chains its filings in the
  // order they were made. Flat chains instead of a vector per bucket: a
  // list made anew for each paint then costs a few allocations, not one
  // per bucket it touches.
  struct SNode {
    uint32_t nSlot;
    uint32_t nNext;
  };
  static constexpr uint32_t kNone = UINT32_MAX;

  std::vector<uint32_t> m_Head;           // per bucket: its first node; empty while not built
  std::vector<uint32_t> m_Tail;           // per bucket: its last node
  std::vector<SNode> m_Nodes;             // the filings
  std::vector<uint32_t> m_Wide;           // slots met by every query
  std::vector<uint32_t> m_Touched;        // buckets holding slots
  mutable std::vector<uint32_t> m_Stamp;  // per slot: the query that last met it
  mutable uint32_t m_nQuery = 0;
};

template <class Fn>
bool CRectGrid::ForEachNear(const RECT& rc, Fn fn) const {
  const uint32_t nQuery = NextQuery();
  const auto visit = [&](uint32_t i) {
    if (m_Stamp[i] == nQuery) return false;
    m_Stamp[i] = nQuery;
    return fn(i);
  };
  for (uint32_t i : m_Wide)
    if (visit(i)) return true;
  const SCells cells = CellsOf(rc);
  for (int64_t cy = cells.y0; cy <= cells.y1; ++cy)
    for (int64_t cx = cells.x0; cx <= cells.x1; ++cx)
      for (uint32_t n = m_Head[BucketOf(cx, cy)]; n != kNone; n = m_Nodes[n].nNext)
        if (visit(m_Nodes[n].nSlot)) return true;
  return false;
}

}  // namespace kiv::platform
