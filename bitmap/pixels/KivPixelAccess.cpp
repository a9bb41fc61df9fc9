/*
 * Converts between a pixel's stored bytes and four 8-bit channels, using a mask and a signed shift
 * per channel. The bytes are joined with the lowest first, whatever the machine's byte order.
 */
#include "bitmap/pixels/KivPixelAccess.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

// A shift of 32 or more either way moves every bit out.
DWORD ShiftDown(DWORD dwValue, LONG nShift) {
  // A negative shift moves the other way, for channels whose top bit lies below bit 7: mask 0x1F
  // with shift -3 turns 0x1F into 0xF8.
  if (nShift >= 0) return nShift < 32 ? dwValue >> nShift : 0u;
  return nShift > -32 ? dwValue << -nShift : 0u;
}

DWORD ShiftUp(DWORD dwValue, LONG nShift) {
  if (nShift >= 0) return nShift < 32 ? dwValue << nShift : 0u;
  return nShift > -32 ? dwValue >> -nShift : 0u;
}

}  // namespace

PixelChannels UnpackPixelChannels(const SPixelFormat& format, const BYTE* pPixel) {
  const int nBytes = GetPixelBytes(format);
  DWORD dwValue = 0;
  for (int i = 0; i < nBytes; ++i) dwValue |= static_cast<DWORD>(pPixel[i]) << (8 * i);
  PixelChannels channels{};
  for (int c = 0; c < 4; ++c) {
    // A channel the format lacks reads as 0.
    if (format.m_dwMask[c] == 0) continue;
    channels[c] = static_cast<BYTE>(ShiftDown(dwValue & format.m_dwMask[c], format.m_nShift[c]));
  }
  return channels;
}

void PackPixelChannels(const SPixelFormat& format, const PixelChannels& channels, BYTE* pPixel) {
  DWORD dwValue = 0;
  // The mask drops the low bits a narrow channel cannot hold and keeps channels from spilling into
  // each other.
  for (int c = 0; c < 4; ++c) dwValue |= ShiftUp(channels[c], format.m_nShift[c]) & format.m_dwMask[c];
  const int nBytes = GetPixelBytes(format);
  for (int i = 0; i < nBytes; ++i) pPixel[i] = static_cast<BYTE>(dwValue >> (8 * i));
}

}  // namespace Kiv::UX::UI::Bitmap
