#pragma once
// Rectangles, points and sizes in pixels, with the platform's rectangle
// functions. A rectangle's right and bottom edges are exclusive.

#include "platform/base/Types.h"

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct POINTS {
  SHORT x;
  SHORT y;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using PRECT = RECT*;
using PPOINT = POINT*;

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Strict overlap: rectangles that only touch do not overlap. Inline: every
// merge and every query of the rectangle lists asks it. An empty or inverted
// rectangle can pass it too, so the lists keep those out of what they test.
inline bool RectsOverlap(const RECT& a, const RECT& b) {
  return a.left < b.right && a.top < b.bottom && b.left < a.right && b.top < a.bottom;
}
// Width and height above zero: the rectangles the lists keep. Inline for
// the same reason; IsRectEmpty is its negation, with a null pointer empty.
inline bool RectHasArea(const RECT& rc) { return rc.left < rc.right && rc.top < rc.bottom; }
// The same width and the same height, wherever they stand.
inline bool RectsSameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
// Empty when the width or the height is zero or negative.
BOOL IsRectEmpty(const RECT* lprc);
// Left and top inclusive, right and bottom exclusive.
BOOL PtInRect(const RECT* lprc, POINT pt);
// An empty intersection leaves (0,0,0,0) and returns FALSE.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// An empty operand is ignored; two empty operands give (0,0,0,0) and FALSE.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// Subtracts only when the second rectangle covers the first completely in
// one direction; FALSE when the result is empty.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
