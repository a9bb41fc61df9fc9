#include "platform/base/RectGrid.h"

#include <algorithm>

namespace kiv::platform {
namespace {

constexpr int kCellShift = 6;              // cells of 64 x 64
constexpr uint32_t kBucketCount = 1024;    // a power of two
constexpr int64_t kMaxIndexedCells = 64;   // wider slots are met by every query
constexpr int64_t kMaxQueriedCells = 256;  // a wider query scans the list

bool IsNormal(const RECT& rc) { return rc.left < rc.right && rc.top < rc.bottom; }

}  // namespace

CRectGrid::SCells CRectGrid::CellsOf(const RECT& rc) {
  return SCells{int64_t{rc.left} >> kCellShift, int64_t{rc.top} >> kCellShift, (int64_t{rc.right} - 1) >> kCellShift,
                (int64_t{rc.bottom} - 1) >> kCellShift};
}

uint32_t CRectGrid::BucketOf(int64_t cx, int64_t cy) {
  const auto x = static_cast<uint32_t>(cx), y = static_cast<uint32_t>(cy);
  return ((x * 73856093u) ^ (y * 19349663u)) & (kBucketCount - 1);
}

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
  if (nSlot >= m_Stamp.size()) m_Stamp.resize(nSlot + 1, 0);
  const SCells cells = CellsOf(rc);
  if (!IsNormal(rc) || cells.Count() > kMaxIndexedCells) {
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

bool CRectGrid::CanQuery(const RECT& rc) const {
  return IsBuilt() && IsNormal(rc) && CellsOf(rc).Count() <= kMaxQueriedCells;
}

uint32_t CRectGrid::NextQuery() const {
  if (++m_nQuery == 0) {  // the stamps wrapped: none may look met
    std::fill(m_Stamp.begin(), m_Stamp.end(), 0);
    m_nQuery = 1;
  }
  return m_nQuery;
}

}  // namespace kiv::platform
