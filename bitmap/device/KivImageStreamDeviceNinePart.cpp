/*
 * Cuts both rectangles at four x and four y boundaries and pairs neighbouring boundaries into
 * parts, row by row.
 */
#include "bitmap/device/KivImageStreamDeviceNinePart.h"

namespace Kiv::UX::UI::Bitmap {

int CutNineParts(const RECT& rcDes, const RECT& rcImage, const RECT& rcClient, bool bCentre,
                 SDevicePart (&parts)[kNineParts]) {
  const SDeviceRect d = ToDeviceRect(rcDes), i = ToDeviceRect(rcImage), c = ToDeviceRect(rcClient);
  const LONGLONG nL = c.left - i.left, nT = c.top - i.top, nR = i.right - c.right, nB = i.bottom - c.bottom;
  const LONGLONG srcX[4] = {i.left, c.left, c.right, i.right};
  const LONGLONG srcY[4] = {i.top, c.top, c.bottom, i.bottom};
  // Margins keep their source size: image 0 to 30, client 10 to 20 and destination 100 to 200 give
  // 100, 110, 190, 200, so the middle column stretches from 10 to 80.
  const LONGLONG desX[4] = {d.left, d.left + nL, d.right - nR, d.right};
  const LONGLONG desY[4] = {d.top, d.top + nT, d.bottom - nB, d.bottom};
  int nCount = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Skipping does not advance nCount, so the frame's eight parts lie without a gap.
      if (!bCentre && row == 1 && col == 1) continue;
      parts[nCount++] = SDevicePart{SDeviceRect{desX[col], desY[row], desX[col + 1], desY[row + 1]},
                                    SDeviceRect{srcX[col], srcY[row], srcX[col + 1], srcY[row + 1]}};
    }
  }
  return nCount;
}

}  // namespace Kiv::UX::UI::Bitmap
