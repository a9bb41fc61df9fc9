// The pixel lock and single pixels of a plain stream: one lock at a time,
// the handle that ends it, and pixels read and written through the viewport
// origin in each depth.

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

// Exercises the lock that guards a stream's pixels and the pixel calls that depend on it.
// LockImage yields a pointer and a handle, UnlockImage takes that handle back, and GetPixel and
// SetPixel work between the two. Pixel calls add the viewport origin to their point and check it
// against the buffer; writes must also fall inside an enable rectangle. The pixel tests compare
// these calls with the raw buffer, reached through CLocked, which ignores the origin.
TEST(ImageStreamLock, OneLockAtATimeEndedOnlyByItsHandle) {
  auto pStream = MakeStream(4, 3, 32);
  const HIMAGELOCK hNone = nullptr;
  // A non-null value that LockImage did not hand out. It is passed as a handle and not
  // dereferenced here.
  const HIMAGELOCK hWrong = reinterpret_cast<HIMAGELOCK>(pStream.get() + 1);
  EXPECT_EQ(pStream->UnlockImage(hNone), S_OK) << "0 ends the lock that an unlocked stream has";

  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  ASSERT_EQ(pStream->LockImage(&pPixel, &hLock), S_OK);
  EXPECT_NE(hLock, nullptr);
  EXPECT_NE(pPixel, nullptr);

  struct Step {
    const char* name;
    HRESULT hr;
  };
  BYTE* pAgain = nullptr;
  HIMAGELOCK hAgain = nullptr;
  // The calls run while the array is initialised, and a braced list is evaluated from left to
  // right, so all three act on the held lock in this order.
  const Step steps[] = {
      {"second lock", pStream->LockImage(&pAgain, &hAgain)},
      {"unlock with another handle", pStream->UnlockImage(hWrong)},
      {"unlock with 0", pStream->UnlockImage(hNone)},
  };
  EXPECT_EQ(steps[0].hr, E_FAIL) << steps[0].name;
  EXPECT_EQ(steps[1].hr, E_INVALIDARG) << steps[1].name;
  EXPECT_EQ(steps[2].hr, E_INVALIDARG) << steps[2].name;
  EXPECT_EQ(pAgain, nullptr);
  DWORD dwColor = 0;
  // GetPixel needs a lock, so its success shows that none of the three calls ended the first one.
  EXPECT_EQ(pStream->GetPixel(0, 0, &dwColor), S_OK) << "the failed calls left the lock in place";

  EXPECT_EQ(pStream->UnlockImage(hLock), S_OK);
  EXPECT_EQ(pStream->GetPixel(0, 0, &dwColor), E_FAIL);
  ASSERT_EQ(pStream->LockImage(&pAgain, &hAgain), S_OK);
  // Unlocking does not move the pixels: a new lock gives the same address.
  EXPECT_EQ(pAgain, pPixel);
  EXPECT_EQ(pStream->UnlockImage(hAgain), S_OK);
}

// Locks are not tied to a thread: another thread may end one.
TEST(ImageStreamLock, AnotherThreadMayUnlock) {
  auto pStream = MakeStream(2, 2, 24);
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  ASSERT_EQ(pStream->LockImage(&pPixel, &hLock), S_OK);
  HRESULT hrUnlock = E_FAIL;
  // The join comes before hrUnlock is read, because the thread writes it through a reference.
  std::thread([&] { hrUnlock = pStream->UnlockImage(hLock); }).join();
  EXPECT_EQ(hrUnlock, S_OK);
  // A fresh lock succeeds only if the other thread really ended the first, since a second lock is
  // refused.
  ASSERT_EQ(pStream->LockImage(&pPixel, &hLock), S_OK);
  EXPECT_EQ(pStream->UnlockImage(hLock), S_OK);
}

// Per depth: a stored value and the colour it reads as, a colour written and
// the value it stores, through the viewport origin (10, 5).
TEST(ImageStreamPixel, ReadAndWriteThroughTheOriginInEachDepth) {
  // At 16 bits the channels hold 5, 6 and 5 bits and are cut, not rounded: blue 0x07 >> 3 and
  // green 0x03 >> 2 both give 0, and red 0xFF >> 3 is 0x1F, stored as 0xF800. Reading shifts back
  // without filling the low bits, so 0xFFFF reads as F8, FC, F8. Alpha survives at 32 bits and
  // reads 0 at the other two depths.
  struct Case {
    LONG nBpp;
    DWORD dwStored;
    DWORD dwRead;
    DWORD dwWritten;
    DWORD dwStoredAfter;
  } cases[] = {
      {16, 0xFFFF, Bgra(0xF8, 0xFC, 0xF8, 0), Bgra(0xFF, 0, 0, 0xFF), 0x001F},
      {16, 0x07E0, Bgra(0, 0xFC, 0, 0), Bgra(0x07, 0x03, 0xFF, 0x80), 0xF800},
      {24, 0x112233, Bgra(0x33, 0x22, 0x11, 0), Bgra(1, 2, 3, 4), 0x030201},
      {32, 0x80112233, Bgra(0x33, 0x22, 0x11, 0x80), Bgra(1, 2, 3, 4), 0x04030201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nBpp) + " bits, stored 0x" + std::to_string(c.dwStored));
    auto pStream = MakeStream(20, 10, c.nBpp);
    const POINT ptOrg{10, 5};
    ASSERT_EQ(pStream->SetViewportOrg(&ptOrg), S_OK);
    CLocked locked(*pStream);
    locked.SetRaw(10, 5, c.dwStored);
    locked.SetRaw(0, 0, c.dwStored);

    DWORD dwColor = 0;
    ASSERT_EQ(pStream->GetPixel(0, 0, &dwColor), S_OK);
    EXPECT_EQ(dwColor, c.dwRead) << "logical (0, 0) is buffer (10, 5)";
    ASSERT_EQ(pStream->GetPixel(-10, -5, &dwColor), S_OK);
    EXPECT_EQ(dwColor, c.dwRead) << "logical (-10, -5) is buffer (0, 0)";

    // Logical (9, 4) plus the origin (10, 5) is (19, 9), the last pixel of the 20 x 10 buffer.
    ASSERT_EQ(pStream->SetPixel(9, 4, &c.dwWritten), S_OK);
    EXPECT_EQ(locked.Raw(19, 9), c.dwStoredAfter) << "the last buffer pixel";
    // The left neighbour must stay 0, which catches a write that is too wide or starts too early.
    EXPECT_EQ(locked.Raw(18, 9), 0u);
  }
}

TEST(ImageStreamPixel, PointsOutsideTheImageOrTheLock) {
  // With the origin (10, 5) in a 16 x 8 buffer, logical x runs from -10 to 5 and y from -5 to 2,
  // so -11, -6, 6 and 3 are each one step outside. In the far case INT32_MAX + 10 does not fit in
  // an int, and the point must still be refused instead of wrapping around.
  struct Case {
    const char* name;
    int x, y;
    bool bLocked;
    HRESULT hr;
  } cases[] = {
      {"inside", 0, 0, true, S_OK},
      {"left of the buffer", -11, 0, true, E_INVALIDARG},
      {"above the buffer", 0, -6, true, E_INVALIDARG},
      {"right edge", 6, 0, true, E_INVALIDARG},
      {"bottom edge", 0, 3, true, E_INVALIDARG},
      {"far away", INT32_MAX, INT32_MIN, true, E_INVALIDARG},
      {"unlocked", 0, 0, false, E_FAIL},
  };
  auto pStream = MakeStream(16, 8, 32);
  const POINT ptOrg{10, 5};
  ASSERT_EQ(pStream->SetViewportOrg(&ptOrg), S_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kiv::test::CLogCapture capture;
    BYTE* pPixel = nullptr;
    HIMAGELOCK hLock = nullptr;
    // Locked by hand rather than with CLocked, as one case has to run without a lock.
    if (c.bLocked) {
      ASSERT_EQ(pStream->LockImage(&pPixel, &hLock), S_OK);
    }
    DWORD dwColor = 0;
    EXPECT_EQ(pStream->GetPixel(c.x, c.y, &dwColor), c.hr);
    EXPECT_EQ(pStream->SetPixel(c.x, c.y, &dwColor), c.hr);
    if (c.bLocked) {
      ASSERT_EQ(pStream->UnlockImage(hLock), S_OK);
    }
    EXPECT_TRUE(BitmapRecords(capture).empty()) << "single pixels write no error-log record";
  }
  DWORD dwColor = 0;
  // The stream is unlocked here, which alone would give E_FAIL, so E_POINTER shows that the null
  // check comes first.
  EXPECT_EQ(pStream->GetPixel(0, 0, nullptr), E_POINTER);
  EXPECT_EQ(pStream->SetPixel(0, 0, nullptr), E_POINTER);
  EXPECT_EQ(std::make_shared<CKivImageStream>()->GetPixel(0, 0, &dwColor), E_FAIL) << "no pixels";
}

TEST(ImageStreamPixel, SetPixelOnlyInsideTheEnableRectangles) {
  auto pStream = MakeStream(10, 10, 24);
  // Right and bottom edges are exclusive: (1, 1) lies in the first rectangle, (2, 1) and (1, 2) do
  // not, and (4, 4) falls in the gap between the two.
  const RECT rcs[] = {{0, 0, 2, 2}, {5, 5, 7, 7}};
  ASSERT_EQ(pStream->SetEnableRectList(rcs, 2), S_OK);
  CLocked locked(*pStream);
  const DWORD dwColor = Bgra(9, 9, 9, 9);
  struct Case {
    int x, y;
    HRESULT hr;
  } cases[] = {{0, 0, S_OK}, {1, 1, S_OK}, {2, 1, E_FAIL}, {1, 2, E_FAIL},
               {5, 5, S_OK}, {6, 6, S_OK}, {7, 6, E_FAIL}, {4, 4, E_FAIL}};
  for (const Case& c : cases) {
    EXPECT_EQ(pStream->SetPixel(c.x, c.y, &dwColor), c.hr) << c.x << ", " << c.y;
    DWORD dwRead = 0;
    EXPECT_EQ(pStream->GetPixel(c.x, c.y, &dwRead), S_OK) << "reading ignores the enable rectangles";
    // An accepted write reads back with alpha 0, as 24 bits store none; a refused one leaves the
    // zero of the new stream.
    EXPECT_EQ(dwRead, c.hr == S_OK ? Bgra(9, 9, 9, 0) : 0u);
  }
}

// A depth without a pixel format: pixels read 0 and writes change nothing.
TEST(ImageStreamPixel, EightBitsHaveNoFormat) {
  auto pStream = MakeStream(4, 2, 8);
  CLocked locked(*pStream);
  locked.Pixel()[1] = 0x7F;
  // Preset to a non-zero value, so that the 0 read below must have been written by GetPixel.
  DWORD dwColor = 0x12345678;
  EXPECT_EQ(pStream->GetPixel(1, 0, &dwColor), S_OK);
  EXPECT_EQ(dwColor, 0u);
  const DWORD dwWhite = 0xFFFFFFFF;
  // The write reports success although byte 2 stays 0, so a caller cannot tell from the result
  // that nothing was stored.
  EXPECT_EQ(pStream->SetPixel(2, 0, &dwWhite), S_OK);
  EXPECT_EQ(locked.Pixel()[1], 0x7F);
  EXPECT_EQ(locked.Pixel()[2], 0);
}

}  // namespace
}  // namespace kiv::test
