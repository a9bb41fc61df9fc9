// The device's failures: null streams, and each call on a stream failing in
// turn. Every failure is one "Assert" record naming the failed call with its
// code, and every stream that was locked is unlocked again.

#include <functional>
#include <string>

#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

// Runs device operations from a table of lambdas with one shape, so null arguments and failing
// stream calls are tried the same way for all of them. CFailingStream wraps a real stream and
// refuses one call by name; the device's return value and log records are then compared with the
// expected ones. The real streams are kept beside their wrappers, so a test can lock them
// afterwards and learn whether the device released them. Two further tests cover a failed unlock,
// which does not fail the operation, and the trace output.
constexpr HRESULT kFailure = E_UNEXPECTED;  // what the failing call returns
// Has to stay the text of kFailure, since E_UNEXPECTED is 0x8000FFFF: EachFailedStreamCall appends
// it to every message it expects.
constexpr const char* kCode = "[0x8000FFFF]";

// A stream that passes every call to a real one, except the one named,
// which fails with kFailure without logging.
class CFailingStream : public IKivImageStream {
 public:
  // sFailing must be spelled exactly like the method. An empty string equals no method name, so
  // that wrapper passes everything on.
  CFailingStream(std::shared_ptr<CKivImageStream> pStream, std::string sFailing)
      : m_pStream(std::move(pStream)), m_sFailing(std::move(sFailing)) {}
  virtual ~CFailingStream() = default;

// #name turns the method name into the string compared with m_sFailing, and the parentheses around
// params and args keep their commas from splitting the macro's arguments. The failing branch
// returns without reaching the real stream: a refused LockImage leaves it unlocked, a refused
// UnlockImage leaves it locked.
#define KIV_PASS(name, params, args) \
  HRESULT name params override { return m_sFailing == #name ? kFailure : m_pStream->name args; }
  // The wrapper offers no IKivEnableRectIndex, so the device has to walk the destination's
  // rectangles with GetEnableRectCount and GetEnableRectByIndex, and both can be made to fail.
  KIV_PASS(GetImageInfo, (SImageStreamInfo * p), (p))
  KIV_PASS(LockImage, (BYTE * *pp, HIMAGELOCK* ph), (pp, ph))
  KIV_PASS(UnlockImage, (HIMAGELOCK h), (h))
  KIV_PASS(GetPixel, (int x, int y, DWORD* p), (x, y, p))
  KIV_PASS(SetPixel, (int x, int y, const DWORD* p), (x, y, p))
  KIV_PASS(SetEnableRect, (const RECT* p), (p))
  KIV_PASS(GetEnableRect, (RECT * p), (p))
  KIV_PASS(SetEnableRectList, (const RECT* p, int n), (p, n))
  KIV_PASS(GetEnableRectCount, (int* p), (p))
  KIV_PASS(GetEnableRectByIndex, (int n, RECT* p), (n, p))
  KIV_PASS(SetViewportOrg, (const POINT* p), (p))
  KIV_PASS(GetViewportOrg, (POINT * p), (p))
  KIV_PASS(GetDC, (HDC * p), (p))
  KIV_PASS(ReleaseDC, (HDC h), (h))
  KIV_PASS(Clone, (std::shared_ptr<IKivImageStream> * p), (p))
  KIV_PASS(SetDisjointEnableRectList, (const RECT* p, int n), (p, n))
#undef KIV_PASS

 private:
  // Shared with the test, which locks the same stream directly once the device call is over.
  std::shared_ptr<CKivImageStream> m_pStream;
  std::string m_sFailing;
};

// The whole of the 8 x 8 streams the tables use, so the operations have pixels to work on and get
// as far as the call that fails.
const RECT kRect{0, 0, 8, 8};
const DWORD kColor = 0xFF00FF00u;
const POINT kStart{0, 0}, kEnd{7, 7};

// One device call over three streams: the destination and two sources.
using DeviceCall = std::function<HRESULT(IKivImageStreamDevice&, IKivImageStream*, IKivImageStream*, IKivImageStream*)>;

// The name is the prefix of the expected log record, not a unique key: kBlend and kNinePart both
// carry "ImageStreamBlend" because they call two overloads of it.
struct Operation {
  const char* name;
  DeviceCall call;
};

const Operation kBlend{"ImageStreamBlend",
                       [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream* pSrc, IKivImageStream*) {
                         return d.ImageStreamBlend(pDes, &kRect, pSrc, &kRect, &kCopy);
                       }};
const Operation kNinePart{"ImageStreamBlend",
                          [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream* pSrc, IKivImageStream*) {
                            // Margins of 2 on each side cut the 8 x 8 image into columns and rows
                            // of 2, 4 and 2, so no part is empty. A client rectangle equal to the
                            // image would give the plain blend instead.
                            const RECT rcClient{2, 2, 6, 6};
                            return d.ImageStreamBlend(pDes, &kRect, pSrc, &kRect, &rcClient, &kCopy);
                          }};
const Operation kFrame{"ImageStreamFrameBlend",
                       [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream* pSrc, IKivImageStream*) {
                         const RECT rcClient{2, 2, 6, 6};
                         return d.ImageStreamFrameBlend(pDes, &kRect, pSrc, &kRect, &rcClient, &kCopy);
                       }};
const Operation kFill{"ImageStreamRegionFill",
                      [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream*, IKivImageStream*) {
                        return d.ImageStreamRegionFill(pDes, &kRect, &kColor, &kCopy);
                      }};
const Operation kInvert{"ImageStreamRegionInvertAlpha",
                        [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream*, IKivImageStream*) {
                          return d.ImageStreamRegionInvertAlpha(pDes, &kRect);
                        }};
const Operation kLine{"ImageStreamDrawLine",
                      [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream*, IKivImageStream*) {
                        return d.ImageStreamDrawLine(pDes, &kStart, &kEnd, &kColor);
                      }};
const Operation kLayered{"ConvertToLayeredWindowImage",
                         [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream*, IKivImageStream*) {
                           return d.ConvertToLayeredWindowImage(pDes);
                         }};
const Operation kMerge{"MergeImageStream",
                       [](IKivImageStreamDevice& d, IKivImageStream* pDes, IKivImageStream* p1, IKivImageStream* p2) {
                         // A known operation and a percent within 0 to 100, as bad values are
                         // refused before the streams are locked.
                         return d.MergeImageStream(pDes, p1, p2, MERGEOP_NORMAL, 50.0);
                       }};

struct NullCase {
  Operation op;
  int nNull;  // 0 the destination, 1 the first source, 2 the second
  const char* message;
};

TEST(DeviceFailure, NullStreams) {
  auto pDevice = MakeDevice();
  // Each operation is listed only with the slots its lambda uses. A null in a slot it ignores,
  // such as slot 1 for kFill, would not be noticed and the call would succeed.
  const NullCase cases[] = {
      {kBlend, 0, "pDesImageStream is null."},    {kBlend, 1, "pSrcImageStream is null."},
      {kNinePart, 0, "pDesImageStream is null."}, {kNinePart, 1, "pSrcImageStream is null."},
      {kFrame, 0, "pDesImageStream is null."},    {kFrame, 1, "pSrcImageStream is null."},
      {kFill, 0, "pDesImageStream is null."},     {kInvert, 0, "pDesImageStream is null."},
      {kLine, 0, "pDesImageStream is null."},     {kLayered, 0, "pImageStream is null."},
      {kMerge, 0, "pDesImageStream is null."},    {kMerge, 1, "pImageStream1 is null."},
      {kMerge, 2, "pImageStream2 is null."},
  };
  for (const NullCase& c : cases) {
    SCOPED_TRACE(std::string(c.op.name) + ": " + c.message);
    const std::vector<std::shared_ptr<CKivImageStream>> streams = {MakeStream(8, 8, 32), MakeStream(8, 8, 32),
                                                                   MakeStream(8, 8, 32)};
    // Raw pointers for the call; the vector above keeps the streams alive.
    std::vector<IKivImageStream*> p;
    for (const auto& pStream : streams) p.push_back(pStream.get());
    p[c.nNull] = nullptr;
    kiv::test::CLogCapture capture;
    EXPECT_EQ(c.op.call(*pDevice, p[0], p[1], p[2]), E_POINTER);
    // Comparing the whole list also proves that there is one record and no more.
    EXPECT_EQ(BitmapRecords(capture), std::vector<std::string>{D(std::string(c.op.name) + ": " + c.message)});
  }
}

// The message holds neither the operation's name nor the code; the test puts the first before it
// and kCode after it.
struct CallFailure {
  Operation op;
  int nStream;       // which stream fails the call
  const char* call;  // the stream operation that fails
  std::string message;
};

// The rows show what each operation asks of its streams. Blends read the destination's rectangles
// one by one but only a single rectangle from the source, and a merge asks for no rectangles or
// origins, so it has no such rows. UnlockImage is left to the test after this one, because its
// failure is not returned.
std::vector<CallFailure> CallFailures() {
  std::vector<CallFailure> failures;
  for (const Operation& op : {kBlend, kNinePart, kFrame}) {
    failures.push_back({op, 0, "LockImage", "pDesImageStream->LockImage() failed."});
    failures.push_back({op, 1, "LockImage", "pSrcImageStream->LockImage() failed."});
    failures.push_back({op, 0, "GetImageInfo", "pDesImageStream->GetImageInfo() failed."});
    failures.push_back({op, 1, "GetImageInfo", "pSrcImageStream->GetImageInfo() failed."});
    failures.push_back({op, 0, "GetEnableRectCount", "pDesImageStream->GetEnableRectCount() failed."});
    // The index is part of the message. A new stream has no list and reports the whole image as
    // rectangle 0, so the first read is the one that fails.
    failures.push_back({op, 0, "GetEnableRectByIndex", "pDesImageStream->GetEnableRectByIndex( 0 ) failed."});
    failures.push_back({op, 1, "GetEnableRect", "pSrcImageStream->GetEnableRect() failed."});
    failures.push_back({op, 0, "GetViewportOrg", "pDesImageStream->GetViewportOrg() failed."});
    failures.push_back({op, 1, "GetViewportOrg", "pSrcImageStream->GetViewportOrg() failed."});
  }
  for (const Operation& op : {kFill, kInvert}) {
    failures.push_back({op, 0, "LockImage", "pDesImageStream->LockImage() failed."});
    failures.push_back({op, 0, "GetImageInfo", "pDesImageStream->GetImageInfo() failed."});
    failures.push_back({op, 0, "GetEnableRectCount", "pDesImageStream->GetEnableRectCount() failed."});
    failures.push_back({op, 0, "GetEnableRectByIndex", "pDesImageStream->GetEnableRectByIndex( 0 ) failed."});
    failures.push_back({op, 0, "GetViewportOrg", "pDesImageStream->GetViewportOrg() failed."});
  }
  failures.push_back({kLine, 0, "LockImage", "pDesImageStream->LockImage() failed."});
  failures.push_back({kLine, 0, "GetImageInfo", "pDesImageStream->GetImageInfo() failed."});
  // A line is clipped to the union of the rectangles, so GetEnableRect is asked here and not the
  // count and the single rectangles.
  failures.push_back({kLine, 0, "GetEnableRect", "pDesImageStream->GetEnableRect() failed."});
  failures.push_back({kLine, 0, "GetViewportOrg", "pDesImageStream->GetViewportOrg() failed."});
  failures.push_back({kLayered, 0, "GetImageInfo", "pImageStream->GetImageInfo() failed."});
  failures.push_back({kLayered, 0, "LockImage", "pImageStream->LockImage() failed."});
  failures.push_back({kMerge, 0, "LockImage", "pDesImageStream->LockImage() failed."});
  failures.push_back({kMerge, 1, "LockImage", "pImageStream1->LockImage() failed."});
  failures.push_back({kMerge, 2, "LockImage", "pImageStream2->LockImage() failed."});
  failures.push_back({kMerge, 0, "GetImageInfo", "pDesImageStream->GetImageInfo() failed."});
  failures.push_back({kMerge, 1, "GetImageInfo", "pImageStream1->GetImageInfo() failed."});
  failures.push_back({kMerge, 2, "GetImageInfo", "pImageStream2->GetImageInfo() failed."});
  return failures;
}

TEST(DeviceFailure, EachFailedStreamCall) {
  auto pDevice = MakeDevice();
  for (const CallFailure& f : CallFailures()) {
    SCOPED_TRACE(std::string(f.op.name) + ": " + f.message);
    std::vector<std::shared_ptr<CKivImageStream>> real = {MakeStream(8, 8, 32), MakeStream(8, 8, 32),
                                                          MakeStream(8, 8, 32)};
    std::vector<std::unique_ptr<CFailingStream>> streams;
    // Only stream nStream gets the failing name; the other two work normally, so the failure has
    // one possible source.
    for (int i = 0; i < 3; ++i)
      streams.push_back(std::make_unique<CFailingStream>(real[i], i == f.nStream ? f.call : ""));
    kiv::test::CLogCapture capture;
    // The stream's own code has to come back unchanged, not replaced by one of the device's.
    EXPECT_EQ(f.op.call(*pDevice, streams[0].get(), streams[1].get(), streams[2].get()), kFailure);
    EXPECT_EQ(BitmapRecords(capture), std::vector<std::string>{D(std::string(f.op.name) + ": " + f.message + kCode)});
    // Checks all three real streams, because those locked before the failure must be released too.
    // The lock goes straight to the real stream, past the wrapper that may still refuse LockImage,
    // and relies on a locked stream refusing a second lock.
    for (const auto& pStream : real) {
      BYTE* pPixel = nullptr;
      HIMAGELOCK hLock = nullptr;
      EXPECT_EQ(pStream->LockImage(&pPixel, &hLock), S_OK) << "left locked";
      // Gives back the lock taken for the check, so the stream is not destroyed while locked.
      pStream->UnlockImage(hLock);
    }
  }
}

// A failed unlock after the conversion is only a warning.
TEST(DeviceFailure, LayeredConversionWarnsOfAFailedUnlock) {
  auto pDevice = MakeDevice();
  auto pReal = MakeStream(4, 4, 32);
  // The refused unlock never reaches pReal, which therefore stays locked; this test does not try
  // to lock it again.
  CFailingStream stream(pReal, "UnlockImage");
  kiv::test::CLogCapture capture;
  // The pixels are already converted when the unlock fails, so the result is still S_OK and the
  // failure shows only in the log.
  EXPECT_EQ(pDevice->ConvertToLayeredWindowImage(&stream), S_OK);
  EXPECT_EQ(
      BitmapRecords(capture),
      std::vector<std::string>{D("ConvertToLayeredWindowImage: pImageStream->UnlockImage() failed.[0x8000FFFF]")});
}

// The traced operation: its scope closes with the result, and the calls it
// makes on the streams nest inside it.
TEST(DeviceFailure, OperationsAreTraced) {
  auto pDevice = MakeDevice();
  auto pDes = MakeStream(4, 4, 32);
  // Only the device class is named, and the successful call below is expected to give just its
  // opening and closing lines.
  kiv::test::CLogCapture capture(kiv::test::CLogCapture::TraceSettings({"CKivImageStreamDevice"}));
  const RECT rc{0, 0, 4, 4};
  EXPECT_EQ(pDevice->ImageStreamRegionInvertAlpha(pDes.get(), &rc), S_OK);
  EXPECT_EQ(pDevice->ImageStreamRegionInvertAlpha(nullptr, &rc), E_POINTER);
  std::vector<std::string> lines;
  // Drops the 11 characters of the thread and time prefix, which would otherwise differ between
  // runs. substr throws if a line is shorter than that.
  for (const std::string& line : capture.TraceLines()) lines.push_back(line.substr(std::string("[TID][TIME]").size()));
  const std::string name = "Kiv::UX::UI::Bitmap::CKivImageStreamDevice::ImageStreamRegionInvertAlpha()";
  // The corner characters open and close a scope, and the vertical bar marks a record inside it.
  // Results appear as signed decimal and as hex: E_POINTER, 0x80004003, reads as -2147467261.
  EXPECT_EQ(lines, (std::vector<std::string>{"\u250C " + name, "\u2514 " + name + " : return 0 [0x00000000]",
                                             "\u250C " + name, "\u2502 pDesImageStream is null.",
                                             "\u2514 " + name + " : return -2147467261 [0x80004003]"}));
}

}  // namespace
}  // namespace kiv::test
