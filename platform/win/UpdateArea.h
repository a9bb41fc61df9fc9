#pragma once
// A window's update region as disjoint rectangles in client coordinates,
// with buckets over the plane once it holds many, so that adding or cutting
// a rectangle costs the pieces near it, not all of them. Past kMaxPieces it
// is kept as its bounding box. Internal to platform/win.

#include <cstdint>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/RectGrid.h"

namespace kiv::platform::win {

class UpdateArea {
 public:
  // Far above what a window's scattered invalidations between two paints need.
  static constexpr size_t kMaxPieces = 16384;

  // Adds what of rc no piece covers yet (nothing for an empty rc).
  void Add(const RECT& rc);
  // Removes rc from every piece it overlaps.
  void Subtract(const RECT& rc);
  void Clear();

  bool Empty() const { return m_nLive == 0; }
  size_t Count() const { return m_nLive; }
  RECT Bounds() const;
  // The pieces from the top down (by their top edge): copying them in this
  // order walks a window's buffers forward instead of jumping about them.
  std::vector<RECT> Pieces() const;

 private:
  // Calls fn(slot) once for each live piece that may overlap rc.
  template <class Fn>
  void ForEachNear(const RECT& rc, Fn fn) const;
  void Append(const RECT& rc);
  void LimitPieces();
  void Kill(uint32_t nSlot);
  void Rebuild();

  std::vector<RECT> m_Slots;  // dead slots hold an empty rectangle
  size_t m_nLive = 0;
  CRectGrid m_Grid;              // built while the region is large
  std::vector<uint32_t> m_Near;  // scratch: the pieces a rectangle overlaps
  std::vector<RECT> m_Outside;   // scratch: what of a rectangle no piece covers yet
  std::vector<RECT> m_Next;      // scratch: the same after one more cut
};

}  // namespace kiv::platform::win
