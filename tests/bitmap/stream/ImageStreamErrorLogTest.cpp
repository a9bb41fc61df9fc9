// The failures of both stream classes: each operation's result and the
// error-log records it writes, in order (a failed inner call logs its own
// record before its caller's).

#include <functional>

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

// One expected failure. The records are the complete list in the order written, so an empty list
// states that the operation fails without logging anything.
struct Failure {
  const char* name;
  std::function<HRESULT()> run;
  HRESULT hr;
  std::vector<std::string> records;
};

// Runs each case under its own capture, so records cannot carry over from one case to the next.
// EXPECT lets the remaining cases run after a mismatch.
void ExpectFailures(const std::vector<Failure>& failures) {
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    // Must exist before run() is called. Setup done inside run() is captured as well, so a case
    // may only use setup steps that log nothing, or must list their records.
    kiv::test::CLogCapture capture;
    EXPECT_EQ(f.run(), f.hr);
    EXPECT_EQ(BitmapRecords(capture), f.records);
  }
}

// The fixed start of a record for each class; S and C append the method and message. S("GetDC:
// m_pPixel is null.") gives "KivImageStream CKivImageStream::GetDC: m_pPixel is null."
constexpr const char* kStream = "KivImageStream CKivImageStream::";
constexpr const char* kClipped = "KivClippedImageStream CKivClippedImageStream::";
std::string S(const char* psz) { return kStream + std::string(psz); }
std::string C(const char* psz) { return kClipped + std::string(psz); }

TEST(ImageStreamErrorLog, CreateDIBRefusals) {
  // Returns a function instead of calling CreateDIB at once, so the failure happens while
  // ExpectFailures is capturing. The sizes are captured by value because the parameters are gone
  // by the time it runs.
  const auto create = [](LONG w, LONG h, LONG bpp) {
    return [=] {
      auto pStream = std::make_shared<CKivImageStream>();
      const HRESULT hr = pStream->CreateDIB(w, h, bpp);
      SImageStreamInfo info;
      // This check is itself a failing call that logs, which is why each case below ends with the
      // `empty` record.
      EXPECT_EQ(pStream->GetImageInfo(&info), E_FAIL) << "the stream stays empty";
      return hr;
    };
  };
  const std::string empty = S("GetImageInfo: m_pPixel is null.");
  // The cases follow the order of the tests in CreateDIB: depth, dimensions, stride, total size,
  // then the system call. INT32_MAX pixels of 4 bytes exceed a 32-bit stride. 65536 x 65536 has a
  // stride of only 262144, but 17179869184 bytes in all. 32768 x 32768 at 2 bytes is exactly
  // 2147483648, which fits 32 unsigned bits and so gets past the overflow test to the separate
  // limit, with E_OUTOFMEMORY. A depth of 12 passes the range test and is refused only by
  // CreateDIBSection, with error 87, ERROR_INVALID_PARAMETER.
  ExpectFailures({
      {"depth tested first", create(0, 0, 0), E_INVALIDARG, {S("CreateDIB: lBpp < 8 || lBpp > 32."), empty}},
      {"7 bits", create(5, 5, 7), E_INVALIDARG, {S("CreateDIB: lBpp < 8 || lBpp > 32."), empty}},
      {"33 bits", create(5, 5, 33), E_INVALIDARG, {S("CreateDIB: lBpp < 8 || lBpp > 32."), empty}},
      {"no width", create(0, 5, 32), E_INVALIDARG, {S("CreateDIB: lWidth <= 0 || lHeight <= 0."), empty}},
      {"negative height", create(5, -1, 32), E_INVALIDARG, {S("CreateDIB: lWidth <= 0 || lHeight <= 0."), empty}},
      {"stride beyond 32 bits",
       create(INT32_MAX, 1, 32),
       E_INVALIDARG,
       {S("CreateDIB: stride overflows.(lWidth 2147483647, lBpp 32)"), empty}},
      {"stride and size beyond 64 bits",
       create(INT32_MAX, INT32_MAX, 32),
       E_INVALIDARG,
       {S("CreateDIB: stride overflows.(lWidth 2147483647, lBpp 32)"), empty}},
      {"size beyond 32 bits",
       create(65536, 65536, 32),
       E_INVALIDARG,
       {S("CreateDIB: image size overflows.(65536 x 65536, lBpp 32)"), empty}},
      {"2 GiB",
       create(32768, 32768, 16),
       E_OUTOFMEMORY,
       {S("CreateDIB: image size is too large.(2147483648 bytes)"), empty}},
      {"a depth without a DIB section",
       create(5, 5, 12),
       E_FAIL,
       {S("CreateDIB: CreateDIBSection() failed.[87]"), empty}},
  });
}

TEST(ImageStreamErrorLog, PlainStream) {
  // A stream on which CreateDIB was never called, so it has no pixels.
  const auto empty = [] { return std::make_shared<CKivImageStream>(); };
  // Hands back a stream that is still locked and drops the handle, so the cases using it cannot
  // unlock it. Checks with EXPECT since the lambda returns a value.
  const auto locked = [] {
    auto pStream = MakeStream(4, 4, 32);
    BYTE* pPixel = nullptr;
    HIMAGELOCK hLock = nullptr;
    EXPECT_EQ(pStream->LockImage(&pPixel, &hLock), S_OK);
    return pStream;
  };
  // Outputs shared by the cases, which capture them by reference. That holds because
  // ExpectFailures runs every case before it returns.
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  RECT rc{};
  std::shared_ptr<IKivImageStream> pClone;
  const RECT rcs[] = {{0, 0, 1, 1}};
  // When one method calls another that fails, the inner record comes first and the outer one ends
  // with the inner result in brackets, which the outer method also returns: 0x80004005 is E_FAIL
  // and 0x80070057 is E_INVALIDARG. The three index cases have three different wordings, one for
  // each path: a negative index, an index other than 0 with no rectangles set, and an index past a
  // list that was set. An 8-bit stream can be created but not cloned, as the CreateDIB call inside
  // Clone rejects the depth it is given.
  ExpectFailures({
      {"GetImageInfo without pixels",
       [&] {
         SImageStreamInfo info;
         return empty()->GetImageInfo(&info);
       },
       E_FAIL,
       {S("GetImageInfo: m_pPixel is null.")}},
      {"GetImageInfo into null",
       [&] { return MakeStream(1, 1, 32)->GetImageInfo(nullptr); },
       E_POINTER,
       {S("GetImageInfo: pInfo is null.")}},
      {"second lock",
       [&] { return locked()->LockImage(&pPixel, &hLock); },
       E_FAIL,
       {S("LockImage: m_LockHandle is not 0.")}},
      {"lock without pixels",
       [&] { return empty()->LockImage(&pPixel, &hLock); },
       E_FAIL,
       {S("LockImage: m_pPixel is null.")}},
      {"unlock with another handle",
       [&] {
         auto pStream = locked();
         // Any value other than the handle given out will do. This one is only compared, never
         // followed as a pointer.
         return pStream->UnlockImage(reinterpret_cast<HIMAGELOCK>(pStream.get() + 1));
       },
       E_INVALIDARG,
       {S("UnlockImage: m_LockHandle != hLock.")}},
      {"negative index",
       [&] { return MakeStream(2, 2, 32)->GetEnableRectByIndex(-1, &rc); },
       E_INVALIDARG,
       {S("GetEnableRectByIndex: nIndex is invalid.")}},
      {"index 1 of no rectangles",
       [&] { return MakeStream(2, 2, 32)->GetEnableRectByIndex(1, &rc); },
       E_INVALIDARG,
       {S("GetEnableRectByIndex: nIndex(1) is invalid.")}},
      {"index past the list",
       [&] {
         auto pStream = MakeStream(2, 2, 32);
         // One rectangle makes 1 the first index past the list. Without this call the same index
         // would take the path of the case before, which logs another message.
         EXPECT_EQ(pStream->SetEnableRectList(rcs, 1), S_OK);
         return pStream->GetEnableRectByIndex(1, &rc);
       },
       E_INVALIDARG,
       {S("GetEnableRectByIndex: nIndex is invalid.(1)")}},
      {"GetDC without pixels",
       [&] {
         HDC hDC;
         return empty()->GetDC(&hDC);
       },
       E_FAIL,
       {S("GetDC: m_pPixel is null.")}},
      {"ReleaseDC with nothing out",
       [&] { return MakeStream(2, 2, 32)->ReleaseDC(nullptr); },
       E_POINTER,
       {S("ReleaseDC: m_hDC != hDC.")}},
      {"ReleaseDC of another context",
       [&] {
         auto pStream = MakeStream(2, 2, 32);
         HDC hDC = nullptr;
         EXPECT_EQ(pStream->GetDC(&hDC), S_OK);
         const HDC hOther = CreateCompatibleDC(nullptr);
         // The result is kept so that the other context can be deleted before returning; the
         // refused release leaves it to the test to delete.
         const HRESULT hr = pStream->ReleaseDC(hOther);
         DeleteDC(hOther);
         return hr;
       },
       E_POINTER,
       {S("ReleaseDC: m_hDC != hDC.")}},
      {"CreateDIB while locked",
       [&] { return locked()->CreateDIB(2, 2, 32); },
       E_UNEXPECTED,
       {S("CreateDIB: m_LockHandle is not 0.")}},
      {"CreateDIB with a context out",
       [&] {
         auto pStream = MakeStream(2, 2, 32);
         HDC hDC = nullptr;
         // The context is left out on purpose, since an outstanding GetDC is what makes CreateDIB
         // refuse.
         EXPECT_EQ(pStream->GetDC(&hDC), S_OK);
         return pStream->CreateDIB(2, 2, 32);
       },
       E_UNEXPECTED,
       {S("CreateDIB: m_hDC is not null.")}},
      {"Clone of a locked stream",
       [&] { return locked()->Clone(&pClone); },
       E_FAIL,
       {S("LockImage: m_LockHandle is not 0."), S("Clone: LockImage() failed.[0x80004005]")}},
      {"Clone of an empty stream",
       [&] { return empty()->Clone(&pClone); },
       E_FAIL,
       {S("GetImageInfo: m_pPixel is null."), S("Clone: GetImageInfo() failed.[0x80004005]")}},
      {"Clone of 8 bits",
       [&] { return MakeStream(2, 2, 8)->Clone(&pClone); },
       E_INVALIDARG,
       {S("CreateDIB: lBpp < 8 || lBpp > 32."), S("Clone: pImageStream->CreateDIB() failed.[0x80070057]")}},
      {"Clone into null",
       [&] { return MakeStream(2, 2, 32)->Clone(nullptr); },
       E_POINTER,
       {S("Clone: ppImageStream is null.")}},
  });
  // The Clone cases that pass &pClone share this one pointer, so a single check at the end shows
  // that none of them handed out a stream.
  EXPECT_EQ(pClone, nullptr);
}

TEST(ImageStreamErrorLog, ClippedStream) {
  // A 2 x 2 window at (1, 1) of the parent. Clipped coordinates are shifted by that offset:
  // SetPixel(5, 0) reaches the parent as (6, 1), outside its 4 x 4 pixels.
  const auto over = [](std::shared_ptr<IKivImageStream> pParent) { return MakeClipped(pParent, RECT{1, 1, 3, 3}); };
  // Without a parent each method tried here returns E_UNEXPECTED and, apart from GetDC, logs a
  // record of its own.
  const auto orphan = [] { return MakeClipped(nullptr, RECT{0, 0, 2, 2}); };
  // Locks the parent directly, not through the clipped stream. For the LockImage and Clone cases
  // this provokes the failure; for SetPixel it is a precondition, so that the coordinates are what
  // is refused and not a missing lock, which gives E_FAIL as in the GetPixel case.
  const auto lockedParent = [] {
    auto pParent = MakeStream(4, 4, 32);
    BYTE* pPixel = nullptr;
    HIMAGELOCK hLock = nullptr;
    EXPECT_EQ(pParent->LockImage(&pPixel, &hLock), S_OK);
    return pParent;
  };
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  DWORD dwColor = 0;
  RECT rc{};
  HDC hDC = nullptr;
  std::shared_ptr<IKivImageStream> pClone;
  // Not every layer logs. The parent's GetPixel and SetPixel fail silently, so only the clipped
  // stream's record appears. GetDC is the reverse: the clipped stream adds nothing, leaving the
  // parent's record for an empty parent and none at all without a parent. ReleaseDC with nothing
  // out is silent too and returns E_INVALIDARG, where the plain stream returns E_POINTER.
  // 0x80004003 in the GetEnableRectCount case is E_POINTER.
  ExpectFailures({
      {"GetImageInfo without parent",
       [&] {
         SImageStreamInfo info;
         return orphan()->GetImageInfo(&info);
       },
       E_UNEXPECTED,
       {C("GetImageInfo: m_pImageStream is null.")}},
      {"LockImage without parent",
       [&] { return orphan()->LockImage(&pPixel, &hLock); },
       E_UNEXPECTED,
       {C("LockImage: m_pImageStream is null.")}},
      {"UnlockImage without parent",
       [&] { return orphan()->UnlockImage(nullptr); },
       E_UNEXPECTED,
       {C("UnlockImage: m_pImageStream is null.")}},
      {"GetPixel without parent",
       [&] { return orphan()->GetPixel(0, 0, &dwColor); },
       E_UNEXPECTED,
       {C("GetPixel: m_pImageStream is null.")}},
      {"SetPixel without parent",
       [&] { return orphan()->SetPixel(0, 0, &dwColor); },
       E_UNEXPECTED,
       {C("SetPixel: m_pImageStream is null.")}},
      {"SetEnableRect without parent",
       [&] { return orphan()->SetEnableRect(nullptr); },
       E_UNEXPECTED,
       {C("SetEnableRect: m_pImageStream is null.")}},
      {"Clone without parent",
       [&] { return orphan()->Clone(&pClone); },
       E_UNEXPECTED,
       {C("Clone: m_pImageStream is null.")}},
      {"GetDC without parent", [&] { return orphan()->GetDC(&hDC); }, E_UNEXPECTED, {}},
      {"GetImageInfo of an empty parent",
       [&] {
         SImageStreamInfo info;
         return over(std::make_shared<CKivImageStream>())->GetImageInfo(&info);
       },
       E_FAIL,
       {S("GetImageInfo: m_pPixel is null."), C("GetImageInfo: m_pImageStream->GetImageInfo() failed.[0x80004005]")}},
      {"LockImage of a locked parent",
       [&] { return over(lockedParent())->LockImage(&pPixel, &hLock); },
       E_FAIL,
       {S("LockImage: m_LockHandle is not 0."), C("LockImage: m_pImageStream->LockImage() failed.[0x80004005]")}},
      {"UnlockImage with another handle",
       [&] { return over(lockedParent())->UnlockImage(reinterpret_cast<HIMAGELOCK>(&rc)); },
       E_INVALIDARG,
       {S("UnlockImage: m_LockHandle != hLock."), C("UnlockImage: m_pImageStream->UnlockImage() failed.[0x80070057]")}},
      {"GetPixel unlocked",
       [&] { return over(MakeStream(4, 4, 32))->GetPixel(0, 0, &dwColor); },
       E_FAIL,
       {C("GetPixel: m_pImageStream->GetPixel() failed.[0x80004005]")}},
      {"SetPixel outside the parent",
       [&] { return over(lockedParent())->SetPixel(5, 0, &dwColor); },
       E_INVALIDARG,
       {C("SetPixel: m_pImageStream->SetPixel() failed.[0x80070057]")}},
      {"GetEnableRectCount into null",
       [&] { return over(MakeStream(4, 4, 32))->GetEnableRectCount(nullptr); },
       E_POINTER,
       {S("GetEnableRectCount: pnCount is null."),
        C("GetEnableRectCount: m_pImageStream->GetEnableRectCount() failed.[0x80004003]")}},
      {"GetEnableRectByIndex past the parent's list",
       [&] { return over(MakeStream(4, 4, 32))->GetEnableRectByIndex(5, &rc); },
       E_INVALIDARG,
       {S("GetEnableRectByIndex: nIndex(5) is invalid."),
        C("GetEnableRectByIndex: m_pImageStream->GetEnableRectByIndex() failed.[0x80070057]")}},
      {"GetEnableRect into null",
       [&] { return over(MakeStream(4, 4, 32))->GetEnableRect(nullptr); },
       E_POINTER,
       {C("GetEnableRect: pRect is null.")}},
      {"GetDC of an empty parent",
       [&] { return over(std::make_shared<CKivImageStream>())->GetDC(&hDC); },
       E_FAIL,
       {S("GetDC: m_pPixel is null.")}},
      {"ReleaseDC of nothing", [&] { return over(MakeStream(4, 4, 32))->ReleaseDC(nullptr); }, E_INVALIDARG, {}},
      {"Clone of an inverted clip",
       [&] {
         // The right edge 1 lies left of the left edge 3, so the width is 1 - 3 = -2. The clip
         // itself is accepted when the stream is made; the failure comes only when Clone asks
         // CreateDIB for that width.
         return MakeClipped(MakeStream(4, 4, 32), RECT{3, 0, 1, 2})->Clone(&pClone);
       },
       E_INVALIDARG,
       {S("CreateDIB: lWidth <= 0 || lHeight <= 0."), C("Clone: pImageStream->CreateDIB() failed.[0x80070057]")}},
      {"Clone over a locked parent",
       [&] { return over(lockedParent())->Clone(&pClone); },
       E_FAIL,
       {S("LockImage: m_LockHandle is not 0."), C("LockImage: m_pImageStream->LockImage() failed.[0x80004005]"),
        C("Clone: LockImage() failed.[0x80004005]")}},
  });
  // Covers the cases above that pass &pClone: without a parent, with an inverted clip and over a
  // locked parent.
  EXPECT_EQ(pClone, nullptr);
}

}  // namespace
}  // namespace kiv::test
