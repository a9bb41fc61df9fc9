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

}  // namespace

bool ClipBlendPart(SDevicePart* pPart, const SDeviceRect& rcDesEnable, const SDeviceRect& rcSrcEnable) {
  SDeviceRect& d = pPart->m_rcDes;
  SDeviceRect& s = pPart->m_rcSrc;
  if (IsEmptyDeviceRect(d) || IsEmptyDeviceRect(s)) return false;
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
