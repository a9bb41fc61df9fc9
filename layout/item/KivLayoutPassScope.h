#pragma once
// One layout pass, from the outermost SetRect down through every nested
// container, and the size limits that containers remember while it runs.
// A nested container asks for its children's limits several times in one
// pass (its own clamp, its work list, each child's clamp); the limits cannot
// change in between unless something is added, removed, shown, hidden or
// given new limits, and each of those starts a new generation.

#include <cstdint>

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Layout {

class CKivLayoutPassScope {
 public:
  CKivLayoutPassScope();
  ~CKivLayoutPassScope();
  CKivLayoutPassScope(const CKivLayoutPassScope&) = delete;
  CKivLayoutPassScope& operator=(const CKivLayoutPassScope&) = delete;

  // The generation of the running pass; 0 while none runs.
  static uint64_t Generation();
  // Something that limits depend on changed: what was remembered is void.
  static void Invalidate();
};

// The limits a container computed, valid within one generation.
class CKivLayoutMinMaxCache {
 public:
  bool Get(SIZE* pMin, SIZE* pMax) const;
  void Put(const SIZE& szMin, const SIZE& szMax);

 private:
  uint64_t m_nGeneration = 0;
  SIZE m_szMin = {};
  SIZE m_szMax = {};
};

}  // namespace Kiv::UX::UI::Layout
