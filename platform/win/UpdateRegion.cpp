// A window's update region: disjoint rectangles in client coordinates, so
// that partial validation is exact and rcPaint is their bounding box.

#include "platform/gdi/Rect64.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

RECT ClientBounds(const WindowPtr& w) {
  return RECT{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
}

}  // namespace

void AddUpdate(const WindowPtr& w, const RECT* pRect, bool bErase, bool bChildren) {
  if (w->bDead) return;
  // Inline clipping: a frame invalidates thousands of small rectangles between two paints.
  const Rect64 bounds = ToRect64(ClientBounds(w));
  const Rect64 clipped = pRect ? Intersect(ToRect64(*pRect), bounds) : bounds;
  if (clipped.Empty()) return;
  const RECT rc = ToRect(clipped);
  w->update.Add(rc);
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
  if (!pRect)
    w->update.Clear();
  else
    w->update.Subtract(*pRect);
  if (w->update.Empty()) w->bErasePending = false;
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

RECT UpdateBounds(const WindowPtr& w) { return w->update.Bounds(); }

bool NeedsPaint(const WindowPtr& w) { return !w->update.Empty() || w->bInternalPaint; }

}  // namespace kiv::platform::win
