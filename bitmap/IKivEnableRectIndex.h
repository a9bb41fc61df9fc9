#pragma once
// What an image stream may offer besides IKivImageStream: which of its
// enable rectangles can meet a rectangle, found without reading every one,
// so that a device operation on a stream with a long list of scattered
// rectangles visits only those near what it draws. The device reads each
// rectangle it is given as usual; the ones left out meet nothing it draws.

#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

class IKivEnableRectIndex {
 public:
  virtual ~IKivEnableRectIndex() = default;
  // The indices (as GetEnableRectByIndex takes them, ascending) of every
  // enable rectangle that may overlap rcLogical, in the stream's logical
  // coordinates; a stream without a list gives index 0.
  virtual HRESULT GetEnableRectIndicesNear(const RECT& rcLogical, std::vector<int>* pIndices) = 0;
  // The rectangles of those indices as GetEnableRectByIndex gives them, in
  // the same order: one call for all of them.
  virtual HRESULT GetEnableRectsNear(const RECT& rcLogical, std::vector<RECT>* pRects) = 0;
};

}  // namespace Kiv::UX::UI::Bitmap
