/*
 * Turns one ImageInfo element into a FrameImageInfo. Make reads the three geometry attributes,
 * checks the cell against the size the image reports, and only then wraps the image in a clipped
 * stream.
 */
#include "loader/resource/KivUIImageCell.h"

#include <cstdint>

#include "bitmap/IKivImageStream.h"
#include "bitmap/stream/KivClippedImageStream.h"
#include "diagnostics/KivMethod.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> CKivUIImageCell::Make(
    TiXmlElement* pImageInfoElement, const std::shared_ptr<Bitmap::IKivImageStream>& pImage, const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  const POINT pt = CKivUIPanelLoadHelper::ConvertPointTextToValue(pImageInfoElement->Attribute("image-position"));
  const POINT size = CKivUIPanelLoadHelper::ConvertPointTextToValue(pImageInfoElement->Attribute("image-size"));
  const RECT rcClient = CKivUIPanelLoadHelper::ConvertRectTextToValue(pImageInfoElement->Attribute("client-rect"));
  Bitmap::SImageStreamInfo info{};
  KIV_ASSERT_HR(pImage->GetImageInfo(&info), u"pImageStream->GetImageInfo() failed.[0x%08X]");
  // The sums are made in 64 bits because x = 2147483647 with a width of 1 would overflow a LONG.
  // Touching the far edge is allowed: x = 96 and width 32 fit an image 128 wide.
  const bool bInside = pt.x >= 0 && pt.y >= 0 && size.x >= 0 && size.y >= 0 &&
                       int64_t{pt.x} + size.x <= info.m_nWidth && int64_t{pt.y} + size.y <= info.m_nHeight;
  KIV_ASSERT(bInside, E_INVALIDARG, u"the cell {%d,%d,%d,%d} does not lie inside the image of %d x %d.", pt.x, pt.y,
             size.x, size.y, info.m_nWidth, info.m_nHeight);
  // These LONG sums cannot overflow, since the check above bounds them by the image's size.
  // Position 32,0 and size 16,16 give rcClip {32,0,48,16} and rcImage {0,0,16,16}.
  const RECT rcClip{pt.x, pt.y, pt.x + size.x, pt.y + size.y};
  const RECT rcImage{0, 0, size.x, size.y};
  auto pCell = std::make_shared<Bitmap::CKivClippedImageStream>(pImage, &rcClip);
  return std::make_shared<IKivUIPanelResourceManager::FrameImageInfo>(std::move(pCell), &rcImage, &rcClient);
}

}  // namespace Kiv::UX::UI::Panel
