// A window's update region: disjoint rectangles in client coordinates, so
// that partial validation is exact and rcPaint is their bounding box.

#include <algorithm>

#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

constexpr size_t kMaxPieces = 64;  // past this the region is kept as its bounding box

RECT ClientBounds(const WindowPtr& w) {
  return RECT{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
}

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

std::vector<RECT> Minus(const std::vector<RECT>& pieces, const RECT& b) {
  std::vector<RECT> out;
  for (const RECT& p : pieces) Cut(p, b, out);
  return out;
}

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Appends what of rc no piece covers. Only the pieces that overlap rc can
// cut it, so the others cost a comparison and no copy; the pieces come out
// as cutting by every piece in turn gives them.
void AddOutside(std::vector<RECT>& update, const RECT& rc) {
  std::vector<RECT> pieces{rc}, next;
  for (const RECT& e : update) {
    if (!Overlaps(e, rc)) continue;
    next.clear();
    for (const RECT& p : pieces) Cut(p, e, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  update.insert(update.end(), pieces.begin(), pieces.end());
}

}  // namespace

void AddUpdate(const WindowPtr& w, const RECT* pRect, bool bErase, bool bChildren) {
  if (w->bDead) return;
  RECT bounds = ClientBounds(w);
  RECT rc = bounds;
  if (pRect && !IntersectRect(&rc, pRect, &bounds)) return;
  if (IsRectEmpty(&rc)) return;
  AddOutside(w->update, rc);
  if (w->update.size() > kMaxPieces) w->update = {UpdateBounds(w)};
  if (bErase) w->bErasePending = true;
  if (!bChildren) return;
  // The parent's paint covers its children, so they are painted again after it.
  for (HWND h : w->children) {
    auto c = PeekWindow(h);
    if (!c || !c->IsVisibleSelf()) continue;
    RECT inChild = rc;
    OffsetRect(&inChild, -(c->rcWindow.left + c->rcClient.left), -(c->rcWindow.top + c->rcClient.top));
    AddUpdate(c, &inChild, bErase, true);
  }
}

void SubtractUpdate(const WindowPtr& w, const RECT* pRect, bool bChildren) {
  if (!pRect) {
    w->update.clear();
    w->bErasePending = false;
  } else {
    w->update = Minus(w->update, *pRect);
    if (w->update.empty()) w->bErasePending = false;
  }
  if (!bChildren) return;
  for (HWND h : w->children)
    if (auto c = PeekWindow(h)) {
      if (!pRect) {
        SubtractUpdate(c, nullptr, true);
        continue;
      }
      RECT inChild = *pRect;
      OffsetRect(&inChild, -(c->rcWindow.left + c->rcClient.left), -(c->rcWindow.top + c->rcClient.top));
      SubtractUpdate(c, &inChild, true);
    }
}

RECT UpdateBounds(const WindowPtr& w) {
  RECT b{0, 0, 0, 0};
  for (const RECT& r : w->update) UnionRect(&b, &b, &r);
  return b;
}

bool NeedsPaint(const WindowPtr& w) { return !w->update.empty() || w->bInternalPaint; }

}  // namespace kiv::platform::win
