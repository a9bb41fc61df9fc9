#include "platform/win/UpdateArea.h"

#include <algorithm>
#include <limits>

namespace kiv::platform::win {
namespace {

constexpr size_t kBucketsFrom = 32;  // smaller regions are scanned
constexpr size_t kCompactFrom = 64;  // dead slots tolerated before compacting

// a minus b as up to four disjoint rectangles.
void Cut(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  RECT i;
  if (!IntersectRect(&i, &a, &b)) {
    out.push_back(a);
    return;
  }
  if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

// Pieces are counted into rows by their top while the region is no taller
// than this; a sparse, tall region is sorted instead.
constexpr uint64_t kCountedRowsPerPiece = 8, kCountedRowsAlways = 4096;

// The pieces in order of their top edge, pieces with the same top in the
// order given; nRows covers every top from nTop.
std::vector<RECT> SortedByTop(const std::vector<RECT>& pieces, LONG nTop, size_t nRows) {
  std::vector<uint32_t> start(nRows + 1, 0);
  for (const RECT& r : pieces) ++start[static_cast<size_t>(r.top - nTop) + 1];
  for (size_t i = 1; i <= nRows; ++i) start[i] += start[i - 1];
  std::vector<RECT> out(pieces.size());
  for (const RECT& r : pieces) out[start[static_cast<size_t>(r.top - nTop)]++] = r;
  return out;
}

}  // namespace

template <class Fn>
void UpdateArea::ForEachNear(const RECT& rc, Fn fn) const {
  if (!m_Grid.CanQuery(rc)) {
    for (uint32_t i = 0; i < m_Slots.size(); ++i)
      if (RectHasArea(m_Slots[i])) fn(i);
    return;
  }
  m_Grid.ForEachNear(rc, [&](uint32_t i) {
    if (RectHasArea(m_Slots[i])) fn(i);
    return false;
  });
}

// Drops the dead slots and files the live ones again (or none, for a small region).
void UpdateArea::Rebuild() {
  std::erase_if(m_Slots, [](const RECT& rc) { return !RectHasArea(rc); });
  if (m_nLive < kBucketsFrom) {
    m_Grid.Drop();
    return;
  }
  m_Grid.Build();
  for (uint32_t i = 0; i < m_Slots.size(); ++i) m_Grid.Add(i, m_Slots[i]);
}

void UpdateArea::Append(const RECT& rc) {
  m_Slots.push_back(rc);
  ++m_nLive;
  if (m_Grid.IsBuilt())
    m_Grid.Add(static_cast<uint32_t>(m_Slots.size() - 1), rc);
  else if (m_nLive >= kBucketsFrom)
    Rebuild();
}

void UpdateArea::Kill(uint32_t nSlot) {
  SetRectEmpty(&m_Slots[nSlot]);
  --m_nLive;
}

void UpdateArea::Add(const RECT& rc) {
  if (!RectHasArea(rc)) return;
  std::vector<uint32_t>& near = m_Near;
  near.clear();
  ForEachNear(rc, [&](uint32_t i) {
    if (RectsOverlap(m_Slots[i], rc)) near.push_back(i);
  });
  if (near.empty()) {  // the common case of scattered invalidations
    Append(rc);
    LimitPieces();
    return;
  }
  std::vector<RECT>& outside = m_Outside;
  std::vector<RECT>& next = m_Next;
  outside.assign(1, rc);
  for (uint32_t i : near) {
    next.clear();
    for (const RECT& p : outside) Cut(p, m_Slots[i], next);
    outside.swap(next);
    if (outside.empty()) return;
  }
  for (const RECT& p : outside) Append(p);
  LimitPieces();
}

void UpdateArea::LimitPieces() {
  if (m_nLive <= kMaxPieces) return;
  const RECT bounds = Bounds();
  Clear();
  Append(bounds);
}

void UpdateArea::Subtract(const RECT& rc) {
  if (!RectHasArea(rc)) return;
  std::vector<uint32_t>& near = m_Near;
  near.clear();
  ForEachNear(rc, [&](uint32_t i) {
    if (RectsOverlap(m_Slots[i], rc)) near.push_back(i);
  });
  std::vector<RECT> rest;
  for (uint32_t i : near) {
    const RECT piece = m_Slots[i];
    Kill(i);
    Cut(piece, rc, rest);
  }
  for (const RECT& p : rest) Append(p);
  const size_t nDead = m_Slots.size() - m_nLive;
  if (nDead > kCompactFrom && nDead > m_nLive) Rebuild();
}

void UpdateArea::Clear() {
  m_Slots.clear();
  m_nLive = 0;
  m_Grid.Clear();
}

RECT UpdateArea::Bounds() const {
  if (m_nLive == 0) return RECT{0, 0, 0, 0};
  constexpr LONG kMax = std::numeric_limits<LONG>::max(), kMin = std::numeric_limits<LONG>::min();
  RECT b{kMax, kMax, kMin, kMin};
  for (const RECT& r : m_Slots) {
    if (!RectHasArea(r)) continue;
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

std::vector<RECT> UpdateArea::Pieces() const {
  std::vector<RECT> live;
  live.reserve(m_nLive);
  for (const RECT& r : m_Slots)
    if (RectHasArea(r)) live.push_back(r);
  if (live.size() < 2) return live;
  const RECT b = Bounds();
  const auto rows = static_cast<uint64_t>(int64_t{b.bottom} - b.top);
  if (rows > kCountedRowsPerPiece * live.size() + kCountedRowsAlways) {
    std::stable_sort(live.begin(), live.end(), [](const RECT& p, const RECT& q) { return p.top < q.top; });
    return live;
  }
  return SortedByTop(live, b.top, static_cast<size_t>(rows));
}

}  // namespace kiv::platform::win
