#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Base.h"
#include "platform/Gdi.h"
#include "platform/gdi/PixelMemory.h"
#include "platform/gdi/Surface.h"
#include "tests/platform/support/GdiTestUtil.h"

namespace {

using kiv::platform::HugeBlockBytes;
using kiv::platform::HugePagesOnAdvice;
using kiv::test::DibInfo;

constexpr size_t kMB = size_t{1} << 20;
// A window-size composition image: 1280 x 800 at 32 bits.
constexpr LONG kWide = 1280, kHigh = 800;

TEST(PixelMemory, HugePagesOnAdviceReadsTheBracketedChoice) {
  const struct {
    const char* psSetting;
    bool bExpected;
  } cases[] = {
      {"always [madvise] never", true},
      {"[always] madvise never", true},
      {"always madvise [never]", false},
      {"", false},
      {"madvise", false},
      {"always [madvise", false},
      {"[] madvise", false},
      {"[madvisex] never", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HugePagesOnAdvice(c.psSetting), c.bExpected) << c.psSetting;
}

TEST(PixelMemory, HugeBlockBytesRoundsUpOnlyWhenLittleIsWasted) {
  const struct {
    size_t nBytes, nPage, nExpected;
  } cases[] = {
      {4096000, 2 * kMB, 4 * kMB},        // 1280 x 800 x 4: 96 KB of tail
      {2 * kMB, 2 * kMB, 2 * kMB},        // exactly one page
      {2 * kMB - 1, 2 * kMB, 0},          // smaller than one page
      {2 * kMB + 1, 2 * kMB, 0},          // nearly a page of tail
      {40 * kMB + 1, 2 * kMB, 42 * kMB},  // a large tail, but a small share
      {4096000, 0, 0},                    // no huge pages
      {17 * 4096, 4096, 17 * 4096},       // a page size given by the system
  };
  for (const auto& c : cases)
    EXPECT_EQ(HugeBlockBytes(c.nBytes, c.nPage), c.nExpected) << c.nBytes << " in pages of " << c.nPage;
}

bool AllZero(const BYTE* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

HBITMAP WindowSizeDib(void** ppv) {
  const BITMAPINFO bmi = DibInfo(kWide, -kHigh, 32);
  return CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, ppv, nullptr, 0);
}

// A freed large block is handed out again to the next image of its size:
// that image must still start from zeros, and two live images never share.
TEST(PixelMemory, LargeSectionsAreZeroAndDistinctAfterReuse) {
  constexpr size_t kBytes = size_t{kWide} * kHigh * 4;
  for (int nRound = 0; nRound < 3; ++nRound) {
    void* pvA = nullptr;
    void* pvB = nullptr;
    const HBITMAP hA = WindowSizeDib(&pvA);
    const HBITMAP hB = WindowSizeDib(&pvB);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    ASSERT_NE(pvA, pvB);
    EXPECT_TRUE(AllZero(static_cast<BYTE*>(pvA), kBytes)) << "round " << nRound;
    EXPECT_TRUE(AllZero(static_cast<BYTE*>(pvB), kBytes)) << "round " << nRound;
    std::memset(pvA, 0xA5, kBytes);
    std::memset(pvB, 0x5A, kBytes);
    EXPECT_EQ(static_cast<BYTE*>(pvA)[kBytes - 1], 0xA5);
    EXPECT_TRUE(DeleteObject(hA));
    EXPECT_TRUE(DeleteObject(hB));
  }
}

TEST(PixelMemory, LargeSurfaceIsZeroAfterADirtyOne) {
  for (int nRound = 0; nRound < 2; ++nRound) {
    kiv::platform::Surface surface;
    surface.Resize(kWide, kHigh);
    ASSERT_EQ(surface.pixels.size(), size_t{kWide} * kHigh);
    EXPECT_TRUE(AllZero(reinterpret_cast<const BYTE*>(surface.pixels.data()), surface.pixels.size() * 4));
    std::fill(surface.pixels.begin(), surface.pixels.end(), 0xFFFFFFFFu);
  }
}

// Images are made and released on more than one thread (the band workers'
// scratch images, the GUI thread's panels).
TEST(PixelMemory, LargeSectionsFromSeveralThreads) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (size_t t = 0; t < failures.size(); ++t) {
    threads.emplace_back([&failures, t] {
      for (int i = 0; i < 3; ++i) {
        void* pv = nullptr;
        const HBITMAP h = WindowSizeDib(&pv);
        if (!h || static_cast<BYTE*>(pv)[0] != 0 || static_cast<BYTE*>(pv)[size_t{kWide} * 4 * (kHigh - 1)] != 0) {
          ++failures[t];
        } else {
          std::memset(pv, 0xFF, size_t{kWide} * kHigh * 4);
        }
        if (h) DeleteObject(h);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < failures.size(); ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace
