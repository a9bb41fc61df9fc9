#include "bitmap/stream/KivDisjointRects.h"

#include <algorithm>
#include <cstdint>

namespace Kiv::UX::UI::Bitmap {

namespace {

constexpr int kCellShift = 6;              // cells of 64 x 64
constexpr uint32_t kBucketCount = 1024;    // a power of two
constexpr int64_t kMaxIndexedCells = 64;   // wider entries are always scanned
constexpr int64_t kMaxQueriedCells = 256;  // a wider query scans the list
constexpr size_t kBucketsFrom = 24;        // shorter lists are scanned

bool IsNormal(const RECT& rc) { return rc.left < rc.right && rc.top < rc.bottom; }

// The overlap of the lists' invariant, for any rectangles (an empty or
// inverted one can satisfy it too, so those are never left to the buckets).
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && a.top < b.bottom && b.left < a.right && b.top < a.bottom;
}

bool Holds(const RECT& s, const RECT& rc) {
  return s.left <= rc.left && s.top <= rc.top && s.right >= rc.right && s.bottom >= rc.bottom;
}

}  // namespace

CKivDisjointRects::SCells CKivDisjointRects::CellsOf(const RECT& rc) {
  return SCells{int64_t{rc.left} >> kCellShift, int64_t{rc.top} >> kCellShift, (int64_t{rc.right} - 1) >> kCellShift,
                (int64_t{rc.bottom} - 1) >> kCellShift};
}

uint32_t CKivDisjointRects::BucketOf(int64_t cx, int64_t cy) {
  const auto x = static_cast<uint32_t>(cx), y = static_cast<uint32_t>(cy);
  return ((x * 73856093u) ^ (y * 19349663u)) & (kBucketCount - 1);
}

void CKivDisjointRects::Index(uint32_t nSlot) const {
  const RECT& rc = m_Rects[nSlot];
  const SCells cells = CellsOf(rc);
  if (!IsNormal(rc) || cells.Count() > kMaxIndexedCells) {
    m_Wide.push_back(nSlot);
    return;
  }
  for (int64_t cy = cells.y0; cy <= cells.y1; ++cy) {
    for (int64_t cx = cells.x0; cx <= cells.x1; ++cx) {
      const uint32_t b = BucketOf(cx, cy);
      if (m_Buckets[b].empty()) m_Touched.push_back(b);
      m_Buckets[b].push_back(nSlot);
    }
  }
}

void CKivDisjointRects::BuildBuckets() const {
  if (m_Buckets.empty()) m_Buckets.resize(kBucketCount);
  for (uint32_t b : m_Touched) m_Buckets[b].clear();
  m_Touched.clear();
  m_Wide.clear();
  for (uint32_t i = 0; i < m_Rects.size(); ++i)
    if (m_Alive[i]) Index(i);
}

void CKivDisjointRects::Compact() const {
  if (m_nDead == 0) return;
  size_t n = 0;
  for (size_t i = 0; i < m_Rects.size(); ++i)
    if (m_Alive[i]) m_Rects[n++] = m_Rects[i];
  m_Rects.resize(n);
  m_Alive.assign(n, 1);
  m_Stamp.assign(n, 0);
  m_nQuery = 0;
  m_nDead = 0;
  if (!m_Buckets.empty()) BuildBuckets();
}

const std::vector<RECT>& CKivDisjointRects::Rects() const {
  Compact();
  return m_Rects;
}

template <class Fn>
bool CKivDisjointRects::ForEachCandidate(const RECT& rc, Fn fn) const {
  const SCells cells = CellsOf(rc);
  if (m_Buckets.empty() || !IsNormal(rc) || cells.Count() > kMaxQueriedCells) {
    for (uint32_t i = 0; i < m_Rects.size(); ++i)
      if (m_Alive[i] && fn(i)) return true;
    return false;
  }
  if (++m_nQuery == 0) {  // the stamps wrapped: none may look met
    std::fill(m_Stamp.begin(), m_Stamp.end(), 0);
    m_nQuery = 1;
  }
  const auto visit = [&](uint32_t i) {
    if (!m_Alive[i] || m_Stamp[i] == m_nQuery) return false;
    m_Stamp[i] = m_nQuery;
    return fn(i);
  };
  for (uint32_t i : m_Wide)
    if (visit(i)) return true;
  for (int64_t cy = cells.y0; cy <= cells.y1; ++cy)
    for (int64_t cx = cells.x0; cx <= cells.x1; ++cx)
      for (uint32_t i : m_Buckets[BucketOf(cx, cy)])
        if (visit(i)) return true;
  return false;
}

void CKivDisjointRects::Merge(RECT rc) {
  for (;;) {
    // The first overlapping entry in list order, as a scan from the start
    // would meet it.
    uint32_t nFound = UINT32_MAX;
    ForEachCandidate(rc, [&](uint32_t i) {
      if (Overlap(m_Rects[i], rc)) nFound = std::min(nFound, i);
      return false;
    });
    if (nFound == UINT32_MAX) break;
    RECT rcUnion;
    UnionRect(&rcUnion, &m_Rects[nFound], &rc);
    rc = rcUnion;
    m_Alive[nFound] = 0;
    ++m_nDead;
  }
  if (m_nDead > 64 && m_nDead > Size()) Compact();
  m_Rects.push_back(rc);
  m_Alive.push_back(1);
  m_Stamp.push_back(0);
  if (!m_Buckets.empty())
    Index(static_cast<uint32_t>(m_Rects.size() - 1));
  else if (Size() >= kBucketsFrom)
    BuildBuckets();
}

void CKivDisjointRects::Clear() {
  m_Rects.clear();
  m_Alive.clear();
  m_Stamp.clear();
  m_nDead = 0;
  m_nQuery = 0;
  if (m_Buckets.empty()) return;
  for (uint32_t b : m_Touched) m_Buckets[b].clear();
  m_Touched.clear();
  m_Wide.clear();
}

bool CKivDisjointRects::AnyOverlaps(const RECT& rc) const {
  return ForEachCandidate(rc, [&](uint32_t i) { return Overlap(m_Rects[i], rc); });
}

bool CKivDisjointRects::AnyContains(const RECT& rc) const {
  return ForEachCandidate(rc, [&](uint32_t i) { return Holds(m_Rects[i], rc); });
}

void CKivDisjointRects::Overlapping(const RECT& rc, std::vector<int>* pIndices) const {
  Compact();  // positions are list positions
  pIndices->clear();
  ForEachCandidate(rc, [&](uint32_t i) {
    if (Overlap(m_Rects[i], rc)) pIndices->push_back(static_cast<int>(i));
    return false;
  });
  std::sort(pIndices->begin(), pIndices->end());
}

}  // namespace Kiv::UX::UI::Bitmap
