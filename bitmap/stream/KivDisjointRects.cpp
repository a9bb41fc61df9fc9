/*
 * Keeps a list of rectangles free of overlaps by merging: a newcomer absorbs the entries it
 * overlaps, and the union is appended. Absorbed entries are just marked dead, so slot numbers stay
 * valid for m_Grid until Compact closes the gaps. Callers see list positions, which count live
 * entries; MakeLive caches that view, and changes to the list reset m_bLiveMade.
 */
#include "bitmap/stream/KivDisjointRects.h"

#include <algorithm>
#include <cstdint>

namespace Kiv::UX::UI::Bitmap {

namespace {

constexpr size_t kBucketsFrom = 24;  // shorter lists are scanned

bool Holds(const RECT& s, const RECT& rc) {
  return s.left <= rc.left && s.top <= rc.top && s.right >= rc.right && s.bottom >= rc.bottom;
}

}  // namespace

void CKivDisjointRects::BuildBuckets() {
  m_Grid.Build();
  for (uint32_t i = 0; i < m_Rects.size(); ++i)
    if (m_Alive[i]) m_Grid.Add(i, m_Rects[i]);
}

// Live entries keep their order but get new slot numbers, so a grid in use has to be rebuilt.
void CKivDisjointRects::Compact() {
  if (m_nDead == 0) return;
  m_bLiveMade = false;
  size_t n = 0;
  for (size_t i = 0; i < m_Rects.size(); ++i)
    if (m_Alive[i]) m_Rects[n++] = m_Rects[i];
  m_Rects.resize(n);
  m_Alive.assign(n, 1);
  m_nDead = 0;
  if (m_Grid.IsBuilt()) BuildBuckets();
}

void CKivDisjointRects::MakeLive() const {
  if (m_bLiveMade) return;
  m_Live.clear();
  m_Position.resize(m_Rects.size());
  for (size_t i = 0; i < m_Rects.size(); ++i) {
    if (!m_Alive[i]) continue;
    // With slots alive, dead, alive, slot 2 gets position 1. Dead slots keep a meaningless value,
    // which is not read because searches skip them.
    m_Position[i] = static_cast<uint32_t>(m_Live.size());
    m_Live.push_back(m_Rects[i]);
  }
  m_bLiveMade = true;
}

const std::vector<RECT>& CKivDisjointRects::Rects() const {
  if (m_nDead == 0) return m_Rects;
  MakeLive();
  return m_Live;
}

template <class Fn>
bool CKivDisjointRects::ForEachCandidate(const RECT& rc, Fn fn) const {
  if (!m_Grid.CanQuery(rc)) {
    for (uint32_t i = 0; i < m_Rects.size(); ++i)
      if (m_Alive[i] && fn(i)) return true;
    return false;
  }
  // Absorbed entries are not taken out of the grid, so the liveness test is needed here too.
  return m_Grid.ForEachNear(rc, [&](uint32_t i) { return m_Alive[i] && fn(i); });
}

inline uint32_t CKivDisjointRects::FirstOverlapping(const RECT& rc) const {
  // The first in list order, as a scan from the start would meet it.
  uint32_t nFound = UINT32_MAX;
  ForEachCandidate(rc, [&](uint32_t i) {
    if (RectsOverlap(m_Rects[i], rc)) nFound = std::min(nFound, i);
    return false;
  });
  return nFound;
}

void CKivDisjointRects::Merge(RECT rc) {
  m_bLiveMade = false;
  // Searches again after each union, which may reach entries the newcomer missed: (8, 8, 14, 12)
  // absorbs (0, 0, 10, 10), and the resulting (0, 0, 14, 12) now overlaps (12, 0, 20, 4).
  for (;;) {
    const uint32_t nFound = FirstOverlapping(rc);
    if (nFound == UINT32_MAX) break;
    Absorb(nFound, &rc);
  }
  Append(rc);
}

bool CKivDisjointRects::MergeUncovered(RECT rc) {
  const uint32_t nFound = FirstOverlapping(rc);
  // Testing the first hit is enough: entries are disjoint, so one that holds rc leaves no other to
  // overlap it.
  if (nFound != UINT32_MAX && Holds(m_Rects[nFound], rc)) return false;
  // An entry that holds a non-empty rc overlaps it; an empty or inverted
  // rc overlaps nothing, yet an entry may hold it.
  if (nFound == UINT32_MAX && !RectHasArea(rc) && AnyContains(rc)) return false;
  if (nFound == UINT32_MAX) {
    m_bLiveMade = false;
    Append(rc);
  } else {
    Absorb(nFound, &rc);
    Merge(rc);  // goes on from the grown union, as Merge's own loop would
  }
  return true;
}

void CKivDisjointRects::Absorb(uint32_t nSlot, RECT* prc) {
  m_bLiveMade = false;
  RECT rcUnion;
  UnionRect(&rcUnion, &m_Rects[nSlot], prc);
  *prc = rcUnion;
  m_Alive[nSlot] = 0;
  ++m_nDead;
}

void CKivDisjointRects::Append(const RECT& rc) {
  // Compacts before the push, since the new slot number is taken from the final size.
  if (m_nDead > 64 && m_nDead > Size()) Compact();
  m_Rects.push_back(rc);
  m_Alive.push_back(1);
  if (m_Grid.IsBuilt())
    m_Grid.Add(static_cast<uint32_t>(m_Rects.size() - 1), rc);
  else if (Size() >= kBucketsFrom)
    BuildBuckets();
}

void CKivDisjointRects::Clear() {
  m_Rects.clear();
  m_Alive.clear();
  m_nDead = 0;
  m_Grid.Clear();
  m_bLiveMade = false;
}

// Takes the caller's word that the rectangles are disjoint; nothing is merged.
void CKivDisjointRects::AssignDisjoint(const RECT* pRects, size_t nCount) {
  Clear();
  m_Rects.assign(pRects, pRects + nCount);
  m_Alive.assign(nCount, 1);
  if (nCount >= kBucketsFrom) BuildBuckets();
}

bool CKivDisjointRects::AnyOverlaps(const RECT& rc) const {
  return ForEachCandidate(rc, [&](uint32_t i) { return RectsOverlap(m_Rects[i], rc); });
}

bool CKivDisjointRects::AnyContains(const RECT& rc) const {
  return ForEachCandidate(rc, [&](uint32_t i) { return Holds(m_Rects[i], rc); });
}

void CKivDisjointRects::Overlapping(const RECT& rc, std::vector<int>* pIndices) const {
  pIndices->clear();
  if (m_nDead != 0) MakeLive();  // slots are list positions only without dead ones
  ForEachCandidate(rc, [&](uint32_t i) {
    if (RectsOverlap(m_Rects[i], rc)) pIndices->push_back(static_cast<int>(m_nDead == 0 ? i : m_Position[i]));
    return false;
  });
  // A scan meets the slots in list order already; the buckets do not.
  if (m_Grid.CanQuery(rc)) std::sort(pIndices->begin(), pIndices->end());
}

}  // namespace Kiv::UX::UI::Bitmap
