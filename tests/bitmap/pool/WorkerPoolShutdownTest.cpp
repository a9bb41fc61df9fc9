// Shut-down order at process exit: the process-wide pool is destroyed in
// reverse order of construction like every static, after any static that
// made it (as a device's construction does) and before any static made
// earlier; its destructor joins every worker.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "bitmap/pool/KivImageBandOperations.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;
using CExecuter = CKivImageStreamDevice::CAsyncExecuter::CExecuter;

HRESULT g_hrSplitAtExit = E_FAIL;  // until the static's destructor has split

HRESULT SplitFill(ModelImage& image) {
  const BlendInfo copy{BLENDOP_COPY, 255, 0};
  const RECT rc{0, 0, image.info.m_nWidth, image.info.m_nHeight};
  return FillImageBands(SImageBandContext{&CExecuter::GetProcessExecuter(), 4, 1}, image.info, image.bytes.data(), rc,
                        0xFFFFFFFFu, copy);
}

// A static that uses the pool: it makes the pool while it is being made, as
// a device does, so the pool outlives it and its destructor may still split.
class CPoolUser {
 public:
  CPoolUser() {
    CExecuter::GetProcessExecuter();
    std::mt19937 rng(1);
    m_Image = MakeImage(Fmt::F32, 300, 100, rng);
  }
  ~CPoolUser() { g_hrSplitAtExit = SplitFill(m_Image); }
  ModelImage m_Image;
};

// Registered before the pool exists, so it runs after the pool is gone.
void CheckAfterThePool() {
  if (g_hrSplitAtExit != S_OK) _exit(2);
  if (CExecuter::GetRunningWorkerCount() != 0) _exit(3);
}

void SplitThenExit() {
  std::atexit(CheckAfterThePool);
  static CPoolUser s_User;
  if (SplitFill(s_User.m_Image) != S_OK) _exit(4);
  if (CExecuter::GetRunningWorkerCount() != CExecuter::kWorkerCount) _exit(5);
  std::exit(0);
}

TEST(WorkerPoolShutdownDeathTest, ExitJoinsTheWorkersAfterTheStaticsThatUseThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SplitThenExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kiv::test
