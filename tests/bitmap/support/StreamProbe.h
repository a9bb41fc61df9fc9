#pragma once
// Looking into a stream after a decode: its image and pixels, whether it was
// left unlocked, and the messages an operation wrote to the error log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bitmap/stream/KivImageStream.h"
#include "tests/diagnostics/support/LogCapture.h"

namespace kiv::test {

struct StreamImage {
  Kiv::UX::UI::Bitmap::SImageStreamInfo info{};
  std::vector<uint8_t> pixels;  // stride x height bytes, top row first
};

// The image of a stream that holds one (locks and unlocks it).
inline ::testing::AssertionResult ReadStreamImage(Kiv::UX::UI::Bitmap::IKivImageStream& stream, StreamImage* pImage) {
  if (FAILED(stream.GetImageInfo(&pImage->info))) return ::testing::AssertionFailure() << "no image";
  BYTE* pPixel = nullptr;
  Kiv::UX::UI::Bitmap::HIMAGELOCK hLock = nullptr;
  if (FAILED(stream.LockImage(&pPixel, &hLock))) return ::testing::AssertionFailure() << "not lockable";
  const size_t nBytes = static_cast<size_t>(pImage->info.m_nStride) * static_cast<size_t>(pImage->info.m_nHeight);
  pImage->pixels.assign(pPixel, pPixel + nBytes);
  if (FAILED(stream.UnlockImage(hLock))) return ::testing::AssertionFailure() << "not unlockable";
  return ::testing::AssertionSuccess();
}

// Nothing holds the stream's pixels: a new DIB section can replace them
// (CreateDIB refuses while a lock or a device context is out).
inline bool IsLeftFree(Kiv::UX::UI::Bitmap::CKivImageStream& stream) { return SUCCEEDED(stream.CreateDIB(1, 1, 32)); }

// The messages of the error-log records, without their prefix.
inline std::vector<std::string> ErrorMessages(const kiv::test::CLogCapture& capture) {
  std::vector<std::string> messages;
  for (const std::string& record : capture.ErrorRecords()) {
    const size_t nEnd = record.find(")] ");
    messages.push_back(nEnd == std::string::npos ? record : record.substr(nEnd + 3));
  }
  return messages;
}

}  // namespace kiv::test
