// Every operation of the stream classes runs in a result trace scope named
// by its qualified name, nested as the calls nest; single pixels of a plain
// stream and the clipped stream's device context are not traced.

#include "tests/bitmap/support/StreamTestUtil.h"

namespace kiv::test {
namespace {

// Compares the complete trace of a few stream calls with an expected list of lines. Each test
// makes its streams first and starts the capture afterwards, so the setup calls stay out of it.
// Open and Close build the two lines of a scope at a given depth, and Untagged strips the prefix
// from the captured lines. As whole vectors are compared, an extra, missing or reordered line
// fails the test.
std::vector<std::string> Untagged(const kiv::test::CLogCapture& capture) {
  std::vector<std::string> lines;
  // The prefix is cut by its length of 11 characters, without a look at what it holds.
  for (const std::string& line : capture.TraceLines()) lines.push_back(line.substr(std::string("[TID][TIME]").size()));
  return lines;
}

const char* const kOk = " : return 0 [0x00000000]";

std::string Open(const char* pszMethod, int nDepth) {
  std::string s;
  // One bar for each enclosing scope: depth 0 starts with the corner itself, depth 1 with one bar
  // before it.
  for (int i = 0; i < nDepth; ++i) s += "\u2502";
  return s + "\u250C Kiv::UX::UI::Bitmap::" + pszMethod + "()";
}
std::string Close(const char* pszMethod, int nDepth, const std::string& result = kOk) {
  std::string s;
  for (int i = 0; i < nDepth; ++i) s += "\u2502";
  return s + "\u2514 Kiv::UX::UI::Bitmap::" + pszMethod + "()" + result;
}

TEST(ImageStreamTrace, CloneNestsTheCallsItMakes) {
  auto pStream = MakeStream(1, 1, 32);
  kiv::test::CLogCapture capture(kiv::test::CLogCapture::TraceSettings({"CKivImageStream"}));
  std::shared_ptr<IKivImageStream> pClone;
  ASSERT_EQ(pStream->Clone(&pClone), S_OK);
  std::vector<std::string> expected = {Open("CKivImageStream::Clone", 0)};
  // The lines name the class and not the object. As a stream refuses a second lock, the two
  // LockImage calls in a row must be on two different streams.
  for (const char* pszInner :
       {"CKivImageStream::GetImageInfo", "CKivImageStream::CreateDIB", "CKivImageStream::GetImageInfo",
        "CKivImageStream::LockImage", "CKivImageStream::LockImage", "CKivImageStream::UnlockImage",
        "CKivImageStream::UnlockImage"}) {
    // Each inner scope closes before the next one opens, so none of these calls nests another
    // traced call.
    expected.push_back(Open(pszInner, 1));
    expected.push_back(Close(pszInner, 1));
  }
  expected.push_back(Close("CKivImageStream::Clone", 0));
  EXPECT_EQ(Untagged(capture), expected);
}

TEST(ImageStreamTrace, FailuresCloseWithTheirCodeAndUntracedCallsWriteNothing) {
  auto pParent = MakeStream(4, 4, 32);
  auto pClipped = MakeClipped(pParent, RECT{1, 1, 3, 3});
  kiv::test::CLogCapture capture(kiv::test::CLogCapture::TraceSettings({"CKivImageStream", "CKivClippedImageStream"}));
  DWORD dwColor = 0;
  // Fails because the parent is unlocked, and has no line in the expected list.
  EXPECT_EQ(pParent->GetPixel(0, 0, &dwColor), E_FAIL);
  EXPECT_EQ(pClipped->GetPixel(0, 0, &dwColor), E_FAIL);
  HDC hDC = nullptr;
  ASSERT_EQ(pClipped->GetDC(&hDC), S_OK);
  ASSERT_EQ(pClipped->ReleaseDC(hDC), S_OK);
  // The clipped GetPixel asks its parent for the origin, then for the pixel. The parent's GetPixel
  // opens no scope, so its failure shows just as the message at depth 1. The closing line gives
  // E_FAIL twice, as a signed decimal and in hex.
  const std::vector<std::string> expected = {
      Open("CKivClippedImageStream::GetPixel", 0),
      Open("CKivImageStream::GetViewportOrg", 1),
      Close("CKivImageStream::GetViewportOrg", 1),
      "\u2502 m_pImageStream->GetPixel() failed.[0x80004005]",
      Close("CKivClippedImageStream::GetPixel", 0, " : return -2147467259 [0x80004005]"),
      // GetDC of the clipped stream: only the calls it makes are traced.
      Open("CKivImageStream::GetDC", 0),
      Close("CKivImageStream::GetDC", 0),
      Open("CKivClippedImageStream::GetEnableRect", 0),
      Open("CKivImageStream::GetEnableRect", 1),
      Close("CKivImageStream::GetEnableRect", 1),
      Open("CKivImageStream::GetViewportOrg", 1),
      Close("CKivImageStream::GetViewportOrg", 1),
      Close("CKivClippedImageStream::GetEnableRect", 0),
      Open("CKivImageStream::ReleaseDC", 0),
      Close("CKivImageStream::ReleaseDC", 0),
  };
  EXPECT_EQ(Untagged(capture), expected);
}

}  // namespace
}  // namespace kiv::test
