#pragma once
// Pending update rectangles, kept merged: no empty rectangle and no two that
// overlap (rectangles that only touch stay apart). The queries and merges
// cost what lies near the rectangle, not the length of the list, so that
// many scattered invalidations stay cheap.

#include "bitmap/stream/KivDisjointRects.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CUpdateRectList {
 public:
  // Ignores an empty rectangle; absorbs every stored one that the growing
  // union overlaps. Always S_OK.
  HRESULT Add(const RECT& rc);
  // Add, unless one stored rectangle contains rc: the list then stays as it
  // is and the answer is false, as Contains would have said, for the price
  // of one query instead of two. An empty rc is never stored.
  bool AddUncovered(const RECT& rc);
  // E_FAIL when the index is out of range.
  HRESULT Get(int nIndex, RECT* prc) const;
  int GetCount() const { return static_cast<int>(m_Rects.Size()); }
  bool IsEmpty() const { return m_Rects.IsEmpty(); }
  void Clear() { m_Rects.Clear(); }
  const RECT* GetData() const { return m_Rects.Rects().data(); }

  // Whether any stored rectangle overlaps rc.
  bool IsOverlapped(const RECT& rc) const;
  // Whether one stored rectangle contains rc.
  bool Contains(const RECT& rc) const;

 private:
  Bitmap::CKivDisjointRects m_Rects;
};

}  // namespace Kiv::UX::UI::Panel
