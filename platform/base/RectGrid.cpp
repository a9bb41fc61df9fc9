#include "platform/base/RectGrid.h"

#include <algorithm>

namespace kiv::platform {

void CRectGrid::Build() {
  if (m_Head.empty()) {
    m_Head.assign(kBucketCount, kNone);
    m_Tail.assign(kBucketCount, kNone);
  }
  Clear();
}

void CRectGrid::Drop() {
  Clear();
  m_Head = {};
  m_Tail = {};
  m_Nodes = {};
}

void CRectGrid::Clear() {
  for (uint32_t b : m_Touched) m_Head[b] = kNone;
  m_Touched.clear();
  m_Nodes.clear();
  m_Wide.clear();
  m_Stamp.clear();
  m_nQuery = 0;
}

void CRectGrid::Add(uint32_t nSlot, const RECT& rc) {
  // Grown by doubling: slots arrive one by one. A stamp past the last slot
  // stays 0, which no query uses.
  if (nSlot >= m_Stamp.size()) m_Stamp.resize(std::max<size_t>(nSlot + 1, m_Stamp.size() * 2), 0);
  const SCells cells = CellsOf(rc);
  if (!RectHasArea(rc) || cells.Count() > kMaxIndexedCells) {
    m_Wide.push_back(nSlot);
    return;
  }
  for (int64_t cy = cells.y0; cy <= cells.y1; ++cy) {
    for (int64_t cx = cells.x0; cx <= cells.x1; ++cx) {
      const uint32_t b = BucketOf(cx, cy);
      const auto n = static_cast<uint32_t>(m_Nodes.size());
      m_Nodes.push_back(SNode{nSlot, kNone});
      if (m_Head[b] == kNone) {
        m_Touched.push_back(b);
        m_Head[b] = n;
      } else {
        m_Nodes[m_Tail[b]].nNext = n;
      }
      m_Tail[b] = n;
    }
  }
}

uint32_t CRectGrid::NextQuery() const {
  if (++m_nQuery == 0) {  // the stamps wrapped: none may look met
    std::fill(m_Stamp.begin(), m_Stamp.end(), 0);
    m_nQuery = 1;
  }
  return m_nQuery;
}

}  // namespace kiv::platform
