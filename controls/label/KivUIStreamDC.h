#pragma once
// CKivUIStreamDC: an image stream's device context for text drawing, handed
// back on every way out of the drawing.

#include "bitmap/IKivImageStream.h"
#include "platform/Gdi.h"

namespace Kiv::UX::UI::Panel {

class CKivUIStreamDC {
 public:
  explicit CKivUIStreamDC(Bitmap::IKivImageStream* pStream) : m_pStream(pStream) {}
  // A failed hand-back is only a warning: the drawing is done by then.
  ~CKivUIStreamDC();
  CKivUIStreamDC(const CKivUIStreamDC&) = delete;
  CKivUIStreamDC& operator=(const CKivUIStreamDC&) = delete;

  HRESULT Take() { return m_pStream->GetDC(&m_hDC); }
  HDC Get() const { return m_hDC; }

 private:
  Bitmap::IKivImageStream* m_pStream;
  HDC m_hDC = nullptr;
};

}  // namespace Kiv::UX::UI::Panel
