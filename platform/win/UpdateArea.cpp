#include "platform/win/UpdateArea.h"

#include <algorithm>

namespace kiv::platform::win {
namespace {

constexpr int kCellShift = 6;              // cells of 64 x 64
constexpr uint32_t kBucketCount = 1024;    // a power of two
constexpr int64_t kMaxIndexedCells = 64;   // wider pieces are always visited
constexpr int64_t kMaxQueriedCells = 256;  // a wider query visits every piece
constexpr size_t kBucketsFrom = 32;        // smaller regions are scanned
constexpr size_t kCompactFrom = 64;        // dead slots tolerated before compacting

struct Cells {
  int64_t x0, y0, x1, y1;  // inclusive
  int64_t Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
};

Cells CellsOf(const RECT& rc) {
  return Cells{int64_t{rc.left} >> kCellShift, int64_t{rc.top} >> kCellShift, (int64_t{rc.right} - 1) >> kCellShift,
               (int64_t{rc.bottom} - 1) >> kCellShift};
}

uint32_t BucketOf(int64_t cx, int64_t cy) {
  const auto x = static_cast<uint32_t>(cx), y = static_cast<uint32_t>(cy);
  return ((x * 73856093u) ^ (y * 19349663u)) & (kBucketCount - 1);
}

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsNormal(const RECT& rc) { return rc.left < rc.right && rc.top < rc.bottom; }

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

}  // namespace

template <class Fn>
void UpdateArea::ForEachNear(const RECT& rc, Fn fn) const {
  const Cells cells = CellsOf(rc);
  if (m_Buckets.empty() || !IsNormal(rc) || cells.Count() > kMaxQueriedCells) {
    for (uint32_t i = 0; i < m_Slots.size(); ++i)
      if (IsNormal(m_Slots[i])) fn(i);
    return;
  }
  if (++m_nQuery == 0) {  // the stamps wrapped: none may look met
    std::fill(m_Stamp.begin(), m_Stamp.end(), 0);
    m_nQuery = 1;
  }
  const auto visit = [&](uint32_t i) {
    if (m_Stamp[i] == m_nQuery || !IsNormal(m_Slots[i])) return;
    m_Stamp[i] = m_nQuery;
    fn(i);
  };
  for (uint32_t i : m_Wide) visit(i);
  for (int64_t cy = cells.y0; cy <= cells.y1; ++cy)
    for (int64_t cx = cells.x0; cx <= cells.x1; ++cx)
      for (uint32_t i : m_Buckets[BucketOf(cx, cy)]) visit(i);
}

void UpdateArea::Index(uint32_t nSlot) {
  const Cells cells = CellsOf(m_Slots[nSlot]);
  if (cells.Count() > kMaxIndexedCells) {
    m_Wide.push_back(nSlot);
    return;
  }
  for (int64_t cy = cells.y0; cy <= cells.y1; ++cy)
    for (int64_t cx = cells.x0; cx <= cells.x1; ++cx) m_Buckets[BucketOf(cx, cy)].push_back(nSlot);
}

// Drops the dead slots and indexes the live ones again (or none, for a small region).
void UpdateArea::Rebuild() {
  std::erase_if(m_Slots, [](const RECT& rc) { return !IsNormal(rc); });
  m_Stamp.assign(m_Slots.size(), 0);
  m_nQuery = 0;
  m_Wide.clear();
  if (m_nLive < kBucketsFrom) {
    m_Buckets.clear();
    return;
  }
  for (auto& bucket : m_Buckets) bucket.clear();
  if (m_Buckets.empty()) m_Buckets.resize(kBucketCount);
  for (uint32_t i = 0; i < m_Slots.size(); ++i) Index(i);
}

void UpdateArea::Append(const RECT& rc) {
  m_Slots.push_back(rc);
  m_Stamp.push_back(0);
  ++m_nLive;
  if (!m_Buckets.empty())
    Index(static_cast<uint32_t>(m_Slots.size() - 1));
  else if (m_nLive >= kBucketsFrom)
    Rebuild();
}

void UpdateArea::Kill(uint32_t nSlot) {
  SetRectEmpty(&m_Slots[nSlot]);
  --m_nLive;
}

void UpdateArea::Add(const RECT& rc) {
  if (!IsNormal(rc)) return;
  std::vector<uint32_t>& near = m_Near;
  near.clear();
  ForEachNear(rc, [&](uint32_t i) {
    if (Overlaps(m_Slots[i], rc)) near.push_back(i);
  });
  if (near.empty()) {  // the common case of scattered invalidations
    Append(rc);
    LimitPieces();
    return;
  }
  std::vector<RECT> outside{rc}, next;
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
  if (!IsNormal(rc)) return;
  std::vector<uint32_t>& near = m_Near;
  near.clear();
  ForEachNear(rc, [&](uint32_t i) {
    if (Overlaps(m_Slots[i], rc)) near.push_back(i);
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
  m_Stamp.clear();
  m_nLive = 0;
  m_nQuery = 0;
  for (auto& bucket : m_Buckets) bucket.clear();
  m_Wide.clear();
}

RECT UpdateArea::Bounds() const {
  RECT b{0, 0, 0, 0};
  for (const RECT& r : m_Slots)
    if (IsNormal(r)) UnionRect(&b, &b, &r);
  return b;
}

std::vector<RECT> UpdateArea::Pieces() const {
  std::vector<RECT> out;
  out.reserve(m_nLive);
  for (const RECT& r : m_Slots)
    if (IsNormal(r)) out.push_back(r);
  return out;
}

}  // namespace kiv::platform::win
