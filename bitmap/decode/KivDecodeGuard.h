#pragma once
// Closes a stream whose decode failed after its DIB section was made, so that
// a failed load never leaves a half-filled image behind.

#include "bitmap/stream/KivImageStream.h"

namespace Kiv::UX::UI::Bitmap {

class CKivDecodeGuard {
 public:
  explicit CKivDecodeGuard(CKivImageStream& stream) : m_stream(stream) {}
  ~CKivDecodeGuard() {
    if (m_bArmed) m_stream.Close();
  }
  CKivDecodeGuard(const CKivDecodeGuard&) = delete;
  CKivDecodeGuard& operator=(const CKivDecodeGuard&) = delete;

  // The DIB section exists: from now on a failure closes the stream.
  void Arm() { m_bArmed = true; }
  // The image is complete.
  void Dismiss() { m_bArmed = false; }

 private:
  CKivImageStream& m_stream;
  bool m_bArmed = false;
};

}  // namespace Kiv::UX::UI::Bitmap
