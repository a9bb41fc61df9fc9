#include "bitmap/device/KivImageStreamDeviceClip.h"

#include <algorithm>
#include <cmath>

namespace Kiv::UX::UI::Bitmap {

namespace {

// The amount by which trimming k pixels of one rectangle moves the other:
// k times (other size / this size), truncated toward zero.
LONGLONG Scaled(LONGLONG k, double dRatio) {
  return static_cast<LONGLONG>(std::trunc(static_cast<double>(k) * dRatio));
}

struct SRatios {
  double m_dSrcPerDesX, m_dSrcPerDesY;
  double m_dDesPerSrcX, m_dDesPerSrcY;
};

SRatios MakeRatios(const SDevicePart& part) {
  const double dDesW = static_cast<double>(part.m_rcDes.right - part.m_rcDes.left);
  const double dDesH = static_cast<double>(part.m_rcDes.bottom - part.m_rcDes.top);
  const double dSrcW = static_cast<double>(part.m_rcSrc.right - part.m_rcSrc.left);
  const double dSrcH = static_cast<double>(part.m_rcSrc.bottom - part.m_rcSrc.top);
  return SRatios{dSrcW / dDesW, dSrcH / dDesH, dDesW / dSrcW, dDesH / dSrcH};
}

// Raises a low edge (left or top) of a to at least its limit and moves b's
// same edge along.
void TrimLow(LONGLONG& a, LONGLONG nLimit, LONGLONG& b, double dRatio) {
  if (a >= nLimit) return;
  b += Scaled(nLimit - a, dRatio);
  a = nLimit;
}

// Lowers a high edge (right or bottom) of a to at most its limit.
void TrimHigh(LONGLONG& a, LONGLONG nLimit, LONGLONG& b, double dRatio) {
  if (a <= nLimit) return;
  b -= Scaled(a - nLimit, dRatio);
  a = nLimit;
}

// With both rectangles of one size every trim moves the other by exactly the
// trimmed amount (a ratio of 1 scales exactly): the destination is cut to
// its enable area and to the source's moved over, and the source follows.
bool ClipSameSizePart(SDevicePart* pPart, const SDeviceRect& rcDesEnable, const SDeviceRect& rcSrcEnable) {
  SDeviceRect& d = pPart->m_rcDes;
  SDeviceRect& s = pPart->m_rcSrc;
  const LONGLONG dx = s.left - d.left, dy = s.top - d.top;
  d.left = std::max({d.left, rcDesEnable.left, rcSrcEnable.left - dx});
  d.top = std::max({d.top, rcDesEnable.top, rcSrcEnable.top - dy});
  d.right = std::min({d.right, rcDesEnable.right, rcSrcEnable.right - dx});
  d.bottom = std::min({d.bottom, rcDesEnable.bottom, rcSrcEnable.bottom - dy});
  s = SDeviceRect{d.left + dx, d.top + dy, d.right + dx, d.bottom + dy};
  return !IsEmptyDeviceRect(d);
}

}  // namespace

bool ClipBlendPart(SDevicePart* pPart, const SDeviceRect& rcDesEnable, const SDeviceRect& rcSrcEnable) {
  SDeviceRect& d = pPart->m_rcDes;
  SDeviceRect& s = pPart->m_rcSrc;
  if (IsEmptyDeviceRect(d) || IsEmptyDeviceRect(s)) return false;
  if (d.right - d.left == s.right - s.left && d.bottom - d.top == s.bottom - s.top)
    return ClipSameSizePart(pPart, rcDesEnable, rcSrcEnable);
  const SRatios r = MakeRatios(*pPart);
  TrimLow(d.left, rcDesEnable.left, s.left, r.m_dSrcPerDesX);
  TrimLow(s.left, rcSrcEnable.left, d.left, r.m_dDesPerSrcX);
  TrimLow(d.top, rcDesEnable.top, s.top, r.m_dSrcPerDesY);
  TrimLow(s.top, rcSrcEnable.top, d.top, r.m_dDesPerSrcY);
  TrimHigh(d.right, rcDesEnable.right, s.right, r.m_dSrcPerDesX);
  TrimHigh(s.right, rcSrcEnable.right, d.right, r.m_dDesPerSrcX);
  TrimHigh(d.bottom, rcDesEnable.bottom, s.bottom, r.m_dSrcPerDesY);
  TrimHigh(s.bottom, rcSrcEnable.bottom, d.bottom, r.m_dDesPerSrcY);
  return !IsEmptyDeviceRect(d) && !IsEmptyDeviceRect(s);
}

}  // namespace Kiv::UX::UI::Bitmap
