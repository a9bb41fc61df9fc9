#include "platform/text/DrawFrameControl.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Errors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"

namespace kiv::platform {
namespace {

using text::RenderTarget;

COLORREF Mix(COLORREF a, COLORREF b, int percentB) {
  auto ch = [&](int ca, int cb) { return static_cast<BYTE>((ca * (100 - percentB) + cb * percentB + 50) / 100); };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// Draws in logical coordinates on the target, inside its clip.
class Painter {
 public:
  Painter(const RenderTarget& t) : m_t(t) {}
  void Fill(LONG l, LONG t, LONG r, LONG b, COLORREF c) const {
    text::FillDeviceRect(m_t, text::ToDevice(m_t, RECT{l, t, r, b}), m_t.raster.rcClip, c);
  }
  void Pixel(LONG x, LONG y, COLORREF c) const { Fill(x, y, x + 1, y + 1, c); }
  // A one-pixel frame just inside rc: top and left in tl, bottom and right in br.
  void Edge(const RECT& rc, COLORREF tl, COLORREF br) const {
    if (rc.right - rc.left < 1 || rc.bottom - rc.top < 1) return;
    Fill(rc.left, rc.top, rc.right, rc.top + 1, tl);
    Fill(rc.left, rc.top, rc.left + 1, rc.bottom, tl);
    Fill(rc.left, rc.bottom - 1, rc.right, rc.bottom, br);
    Fill(rc.right - 1, rc.top + 1, rc.right, rc.bottom, br);
  }

 private:
  const RenderTarget& m_t;
};

RECT Shrink(RECT rc, int n) { return RECT{rc.left + n, rc.top + n, rc.right - n, rc.bottom - n}; }

// The square of the largest side that fits, centred in rc.
RECT Square(const RECT& rc) {
  const LONG s = std::min(rc.right - rc.left, rc.bottom - rc.top);
  const LONG l = rc.left + (rc.right - rc.left - s) / 2, t = rc.top + (rc.bottom - rc.top - s) / 2;
  return RECT{l, t, l + s, t + s};
}

// The raised, flat or sunken frame of a push or scroll button, then its face.
void DrawButtonFrame(const Painter& p, const FramePalette& c, const RECT& rc, UINT state) {
  COLORREF face = c.crFace;
  if (state & DFCS_HOT) face = Mix(face, c.crHighlight, 45);
  if (state & DFCS_INACTIVE) face = Mix(face, c.crHighlight, 30);
  const COLORREF frame = (state & DFCS_INACTIVE) ? Mix(c.crShadow, c.crFace, 50) : c.crShadow;
  RECT inner = rc;
  if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
    p.Edge(rc, c.crDarkShadow, c.crHighlight);
    p.Edge(Shrink(rc, 1), c.crShadow, c.crLight);
    inner = Shrink(rc, 2);
    face = Mix(face, c.crShadow, 20);
  } else if (state & (DFCS_FLAT | DFCS_INACTIVE)) {
    p.Edge(rc, frame, frame);
    inner = Shrink(rc, 1);
  } else {
    p.Edge(rc, c.crHighlight, c.crDarkShadow);
    p.Edge(Shrink(rc, 1), c.crLight, c.crShadow);
    inner = Shrink(rc, 2);
  }
  p.Fill(inner.left, inner.top, inner.right, inner.bottom, face);
}

COLORREF WellColor(const FramePalette& c, UINT state) {
  if (state & (DFCS_PUSHED | DFCS_INACTIVE)) return c.crFace;
  if (state & DFCS_HOT) return Mix(c.crWindow, c.crFace, 40);
  return c.crWindow;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void DrawCheckBox(const Painter& p, const FramePalette& c, const RECT& rcAll, UINT state) {
  const RECT rc = Square(rcAll);
  RECT well = Shrink(rc, 2);
  if (state & DFCS_FLAT) {
    p.Edge(rc, c.crShadow, c.crShadow);
    well = Shrink(rc, 1);
  } else {
    p.Edge(rc, c.crShadow, c.crHighlight);
    p.Edge(Shrink(rc, 1), c.crDarkShadow, c.crLight);
  }
  p.Fill(well.left, well.top, well.right, well.bottom, WellColor(c, state));
  if (!(state & DFCS_CHECKED)) return;
  const COLORREF mark = (state & (DFCS_INACTIVE | DFCS_BUTTON3STATE)) ? c.crGrayText : c.crWindowText;
  const double n = well.right - well.left;
  const double half = std::max(1.0, n / 9.0);
  for (LONG y = well.top; y < well.bottom; ++y)
    for (LONG x = well.left; x < well.right; ++x) {
      const double u = x - well.left + 0.5, v = y - well.top + 0.5;
      const double d = std::min(SegmentDistance(u, v, 0.22 * n, 0.5 * n, 0.42 * n, 0.72 * n),
                                SegmentDistance(u, v, 0.42 * n, 0.72 * n, 0.8 * n, 0.26 * n));
      if (d <= half) p.Pixel(x, y, mark);
    }
}

// Radio buttons are discs in the square: a two-pixel rim lit from the
// bottom right, a well, and a dot when checked; the mask is the disc.
void DrawRadio(const Painter& p, const FramePalette& c, const RECT& rcAll, UINT state, bool bMask) {
  const RECT rc = Square(rcAll);
  const double r = (rc.right - rc.left) / 2.0;
  const double cx = rc.left + r, cy = rc.top + r;
  if (bMask) p.Fill(rcAll.left, rcAll.top, rcAll.right, rcAll.bottom, RGB(255, 255, 255));
  const bool flat = (state & DFCS_FLAT) != 0;
  const COLORREF dot = (state & DFCS_INACTIVE) ? c.crGrayText : c.crWindowText;
  for (LONG y = rc.top; y < rc.bottom; ++y)
    for (LONG x = rc.left; x < rc.right; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::hypot(dx, dy);
      if (d > r) continue;
      if (bMask) {
        p.Pixel(x, y, RGB(0, 0, 0));
        continue;
      }
      const bool lit = dx + dy > 0;
      COLORREF color;
      if (d > r - 1)
        color = flat ? c.crShadow : (lit ? c.crHighlight : c.crShadow);
      else if (d > r - 2 && !flat)
        color = lit ? c.crLight : c.crDarkShadow;
      else
        color = ((state & DFCS_CHECKED) && d <= r / 2.6) ? dot : WellColor(c, state);
      p.Pixel(x, y, color);
    }
}

// A solid triangle pointing in the direction, its tip row one pixel wide.
void DrawArrow(const Painter& p, const RECT& rc, UINT kind, LONG dx, LONG dy, COLORREF color) {
  const LONG s = std::min(rc.right - rc.left, rc.bottom - rc.top);
  const LONG a = std::max<LONG>(2, (s + 2) / 5);
  const LONG cx = rc.left + (rc.right - rc.left) / 2 + dx, cy = rc.top + (rc.bottom - rc.top) / 2 + dy;
  for (LONG i = 0; i < a; ++i) {
    // Row i from the tip is 2i + 1 wide.
    const LONG offset = i - a / 2;
    switch (kind) {
      case DFCS_SCROLLUP: p.Fill(cx - i, cy + offset, cx + i + 1, cy + offset + 1, color); break;
      case DFCS_SCROLLDOWN: p.Fill(cx - i, cy - offset, cx + i + 1, cy - offset + 1, color); break;
      case DFCS_SCROLLLEFT: p.Fill(cx + offset, cy - i, cx + offset + 1, cy + i + 1, color); break;
      default: p.Fill(cx - offset, cy - i, cx - offset + 1, cy + i + 1, color); break;
    }
  }
}

bool DrawScroll(const Painter& p, const FramePalette& c, const RECT& rc, UINT state) {
  const UINT kind = state & 0xFF;
  if (kind > DFCS_SCROLLRIGHT) return false;
  DrawButtonFrame(p, c, rc, state);
  const LONG shift = (state & DFCS_PUSHED) ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    DrawArrow(p, rc, kind, 1, 1, c.crHighlight);
    DrawArrow(p, rc, kind, 0, 0, c.crGrayText);
  } else {
    DrawArrow(p, rc, kind, shift, shift, c.crButtonText);
  }
  return true;
}

}  // namespace

bool PaintFrameControl(const RenderTarget& target, const FramePalette& palette, const RECT& rc, UINT uType,
                       UINT uState) {
  const Painter p(target);
  if (uType == DFC_SCROLL) return DrawScroll(p, palette, rc, uState);
  if (uType != DFC_BUTTON) return false;
  const UINT kind = uState & 0xFF;
  if (kind & DFCS_BUTTONPUSH)
    DrawButtonFrame(p, palette, rc, uState);
  else if (kind & DFCS_BUTTONRADIOMASK)
    DrawRadio(p, palette, rc, uState, true);
  else if (kind & (DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIO))
    DrawRadio(p, palette, rc, uState, false);
  else
    DrawCheckBox(p, palette, rc, uState);
  return true;
}

}  // namespace kiv::platform

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return FALSE;
  if (!lprc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const FramePalette palette{
      GetSysColor(COLOR_BTNFACE),    GetSysColor(COLOR_BTNSHADOW),    GetSysColor(COLOR_3DDKSHADOW),
      GetSysColor(COLOR_3DLIGHT),    GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_WINDOW),
      GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_GRAYTEXT),     GetSysColor(COLOR_BTNTEXT)};
  if (!PaintFrameControl(text::TargetOf(*pDC), palette, *lprc, uType, uState)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  return TRUE;
}
