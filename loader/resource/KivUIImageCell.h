#pragma once
// The entry of an ImageInfo element: a clipped stream over the shared image
// at "image-position" and "image-size", the cell rectangle in the clipped
// stream's own coordinates and "client-rect" as written. A cell that is
// negative or reaches outside its image is refused, so that nothing locked
// or cloned through it reads outside the image.

#include <tinyxml.h>

#include <memory>

#include "panel/IKivUIPanelResourceManager.h"

namespace Kiv::UX::UI::Panel {

class CKivUIImageCell {
 public:
  CKivUIImageCell() = delete;

  // Throws E_INVALIDARG after a record in the name of pszFunction.
  static std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> Make(
      TiXmlElement* pImageInfoElement, const std::shared_ptr<Bitmap::IKivImageStream>& pImage,
      const WCHAR* pszFunction);
};

}  // namespace Kiv::UX::UI::Panel
