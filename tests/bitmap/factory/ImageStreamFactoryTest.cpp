/*
 * Checks the image stream factory through its interface: blank images, decoding from memory, files
 * and resources, and device creation. The fixture makes a new factory for each test, and loaded
 * logos are read back as raw bytes and compared with two small 2 x 2 images. The tables of refused
 * calls start from a non-null out-parameter, then compare the result code, the untouched pointer
 * and the exact log messages in order. Resource calls go through one request type that picks
 * lookup by id or by name, and the keyword test registers a resource table of its own.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/factory/KivImageStreamFactory.h"
#include "kivres/main.h"
#include "platform/Res.h"
#include "platform/base/Utf.h"
#include "tests/bitmap/support/ImageFixtures.h"
#include "tests/bitmap/support/StreamProbe.h"
#include "tests/platform/support/TempDir.h"

namespace {

using namespace Kiv::UX::UI::Bitmap;
using kiv::test::Bytes;
using kiv::test::StreamImage;
using Messages = std::vector<std::string>;
using StreamPtr = std::shared_ptr<IKivImageStream>;

// Two rows of two 32-bit pixels in blue, green, red, alpha order: the PNG's red 255, 0, 0, 255
// reads back as 0, 0, 255, 255. Colours are not multiplied by alpha, as the last pixel keeps 30,
// 20, 10 at alpha 0.
const Bytes kLogoPixels = {0, 0, 255, 255, 0, 255, 0, 128, 255, 0, 0, 64, 30, 20, 10, 0};
// Each row is 6 bytes of pixels and 2 of padding. The row 1 to 6 is handed to MakeBmp first but
// comes back second, because BMP files normally store the bottom row first.
const Bytes kLogoBmpPixels = {7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0};

class ImageStreamFactoryTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use m_pFactory
  // without a null check.
  void SetUp() override { ASSERT_EQ(CreateKivImageFactory(&m_pFactory), S_OK); }

  // A stream that a failed operation must leave in its out-parameter.
  static StreamPtr Sentinel() {
    // Has to be a real object: from a null pointer, a call that cleared the out-parameter before
    // failing would look like one that left it alone.
    auto p = std::make_shared<CKivImageStream>();
    return p;
  }

  static Bytes Pixels(const StreamPtr& p) {
    StreamImage image;
    // ASSERT cannot be used in a function that returns a value, so a failed read is recorded here
    // and the caller's comparison still runs.
    EXPECT_TRUE(kiv::test::ReadStreamImage(*p, &image));
    return image.pixels;
  }

  std::shared_ptr<IKivImageStreamFactory> m_pFactory;
};

TEST_F(ImageStreamFactoryTest, CreateKivImageFactoryReplacesWhatWasThere) {
  // Starts as a second owner of the fixture's factory. As m_pFactory keeps the old object alive,
  // the new one cannot reuse its address, which makes the inequality below meaningful.
  std::shared_ptr<IKivImageStreamFactory> pFactory = m_pFactory;
  ASSERT_EQ(CreateKivImageFactory(&pFactory), S_OK);
  ASSERT_NE(pFactory, nullptr);
  EXPECT_NE(pFactory, m_pFactory);
  EXPECT_EQ(CreateKivImageFactory(nullptr), E_POINTER);
}

TEST_F(ImageStreamFactoryTest, CreateImageIsBlank) {
  StreamPtr p;
  ASSERT_EQ(m_pFactory->CreateImage(3, 2, 24, &p), S_OK);
  SImageStreamInfo info{};
  ASSERT_EQ(p->GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.m_nWidth, 3);
  EXPECT_EQ(info.m_nHeight, 2);
  // Three pixels of 3 bytes make 9, rounded up to a multiple of 4. Two such rows give the 24 zero
  // bytes expected below, padding included.
  EXPECT_EQ(info.m_nStride, 12);
  EXPECT_EQ(info.m_PixelFormat.m_nBpp, 24);
  EXPECT_EQ(Pixels(p), Bytes(24, 0));
}

TEST_F(ImageStreamFactoryTest, CreateImageRefusals) {
  struct Case {
    int w, h, bpp;
    HRESULT hr;
    Messages messages;
  };
  // A bad width or height is refused with E_POINTER and a single message. A bad depth is refused
  // by the stream, so its own message comes first and the factory's, with the result code, second.
  const Case cases[] = {
      {0, 10, 32, E_POINTER, {"Width <= 0."}},
      {-1, 10, 32, E_POINTER, {"Width <= 0."}},
      {10, 0, 32, E_POINTER, {"Height <= 0."}},
      {10,
       10,
       4,
       E_INVALIDARG,
       {"lBpp < 8 || lBpp > 32.", "pImageStream->CreateImage( 10, 10, 4 ) failed.[0x80070057]"}},
  };
  for (const Case& c : cases) {
    // A capture for each case, made before the call, keeps the messages of one case out of the
    // next one's comparison.
    kiv::test::CLogCapture capture;
    StreamPtr p = Sentinel();
    const StreamPtr before = p;
    EXPECT_EQ(m_pFactory->CreateImage(c.w, c.h, c.bpp, &p), c.hr);
    EXPECT_EQ(p, before);
    EXPECT_EQ(kiv::test::ErrorMessages(capture), c.messages);
  }
}

TEST_F(ImageStreamFactoryTest, LoadImageFromBytes) {
  const kiv::test::PngLayout layout{2, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA};
  const Bytes png = kiv::test::MakePng(layout, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 10, 20, 30, 0});
  StreamPtr p;
  ASSERT_EQ(m_pFactory->LoadImage(png.data(), static_cast<int>(png.size()), &p), S_OK);
  EXPECT_EQ(Pixels(p), kLogoPixels);
}

TEST_F(ImageStreamFactoryTest, LoadImageRefusals) {
  const BYTE junk[16] = {1, 2, 3};
  struct Case {
    const BYTE* pData;
    int nLength;
    HRESULT hr;
    Messages messages;
  };
  // Null data and lengths of 0 or less are turned away before decoding. The 16 junk bytes get as
  // far as the format check, and the messages then run from the innermost failure out to the
  // factory.
  const Case cases[] = {
      {nullptr, 16, E_POINTER, {"pData is null."}},
      {junk, 0, E_POINTER, {"nLength <= 0."}},
      {junk, -1, E_POINTER, {"nLength <= 0."}},
      {junk,
       16,
       E_FAIL,
       {"png_sig_cmp() failed.", "Unknown data type.", "pobj->LoadImageOnMemory() failed.[0x80004005]"}},
  };
  for (const Case& c : cases) {
    kiv::test::CLogCapture capture;
    StreamPtr p = Sentinel();
    const StreamPtr before = p;
    EXPECT_EQ(m_pFactory->LoadImage(c.pData, c.nLength, &p), c.hr);
    EXPECT_EQ(p, before);
    EXPECT_EQ(kiv::test::ErrorMessages(capture), c.messages);
  }
}

TEST_F(ImageStreamFactoryTest, OpenImageFromFile) {
  const Bytes bmp = kiv::test::MakeBmp({2, 2, 24}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
  // Must stay in scope until the image has been opened, since the file lies in this folder.
  const kiv::test::CTempDir dir;
  const auto file = dir.Write("logo.bmp", bmp);
  StreamPtr p;
  ASSERT_EQ(m_pFactory->OpenImage(kiv::test::Wide(file).c_str(), &p), S_OK);
  EXPECT_EQ(Pixels(p), kLogoBmpPixels);
}

TEST_F(ImageStreamFactoryTest, OpenImageOfAMissingFile) {
  const std::u16string path = u"/nonexistent-kiv-folder/logo.png";
  const std::string narrow = kiv::platform::Utf16ToUtf8(path);
  kiv::test::CLogCapture capture;
  StreamPtr p = Sentinel();
  const StreamPtr before = p;
  EXPECT_EQ(m_pFactory->OpenImage(path.c_str(), &p), E_FAIL);
  EXPECT_EQ(p, before);
  // The 3 is the Win32 error for a path not found, as the folder itself is missing. The failed
  // open is logged twice before the data type is given up as unknown.
  const std::string open = "CreateFile( \"" + narrow + "\" ) failed.[3]";
  EXPECT_EQ(kiv::test::ErrorMessages(capture),
            (Messages{open, open, "Unknown data type.", "pobj->LoadImage( " + narrow + " ) failed.[0x80004005]"}));
  EXPECT_EQ(m_pFactory->OpenImage(nullptr, &p), E_POINTER);
}

// One resource request: by id when pszName is null, else by name.
struct ResourceRequest {
  HMODULE hModule;
  UINT nId;
  LPCWSTR pszName;
  LPCWSTR pszType;

  HRESULT Load(IKivImageStreamFactory& factory, StreamPtr* pp) const {
    // With a name set, nId is ignored. A null name always leads to the lookup by id, so this type
    // cannot express a by-name call without a name.
    return pszName ? factory.LoadFromResourceByName(hModule, pszName, pszType, pp)
                   : factory.LoadFromResourceById(hModule, nId, pszType, pp);
  }
};

TEST_F(ImageStreamFactoryTest, ResourcesByIdAndByName) {
  struct Case {
    const char* pszWhat;
    ResourceRequest request;
    const Bytes* pExpected;
  };
  // Type texts match in any case, and only the low 16 bits of an id count, so 0x10000 +
  // IDB_LOGO_PNG finds the same logo. A null module finds the same resources as the handle from
  // GetModuleHandleW(nullptr). A name may also be a number wrapped by MAKEINTRESOURCEW.
  const Case cases[] = {
      {"id, custom type", {nullptr, IDB_LOGO_PNG, nullptr, u"PNG"}, &kLogoPixels},
      {"id, keyword in lower case", {nullptr, IDB_LOGO_BMP, nullptr, u"bitmap"}, &kLogoBmpPixels},
      {"id, type number", {GetModuleHandleW(nullptr), IDB_LOGO_BMP, nullptr, RT_BITMAP}, &kLogoBmpPixels},
      {"id, high bits ignored", {nullptr, 0x10000 + IDB_LOGO_PNG, nullptr, u"png"}, &kLogoPixels},
      {"name", {nullptr, 0, u"LOGO", u"Png"}, &kLogoPixels},
      {"name, type number", {nullptr, 0, MAKEINTRESOURCEW(IDB_LOGO_BMP), RT_BITMAP}, &kLogoBmpPixels},
  };
  for (const Case& c : cases) {
    StreamPtr p;
    // Stops the test on failure, because Pixels dereferences the pointer.
    ASSERT_EQ(c.request.Load(*m_pFactory, &p), S_OK) << c.pszWhat;
    EXPECT_EQ(Pixels(p), *c.pExpected) << c.pszWhat;
  }
}

TEST_F(ImageStreamFactoryTest, ResourceRefusals) {
  // An invented handle that should belong to no module; using it must end as an ordinary failed
  // lookup.
  const HMODULE hForeign = reinterpret_cast<HMODULE>(uintptr_t{0x7FFF0000});
  struct Case {
    const char* pszWhat;
    ResourceRequest request;
    HRESULT hr;
    Messages messages;
  };
  // The messages tell how far each request got. An empty resource is found and then refused by the
  // stream with E_INVALIDARG, whereas LoadImage refuses a length of 0 itself with E_POINTER.
  const Case cases[] = {
      {"missing id", {nullptr, 999, nullptr, u"PNG"}, E_FAIL, {"FindResource() is null."}},
      // By name, a type text is a custom type even when it reads like a keyword.
      {"keyword by name", {nullptr, 0, MAKEINTRESOURCEW(IDB_LOGO_BMP), u"BITMAP"}, E_FAIL, {"FindResource() is null."}},
      {"empty",
       {nullptr, IDR_EMPTY_PNG, nullptr, u"PNG"},
       E_INVALIDARG,
       {"nLength is 0.", "pImageStream->LoadImageOnMemory() failed.[0x80070057]"}},
      {"not an image",
       {nullptr, IDR_NOT_IMAGE, nullptr, u"RCDATA"},
       E_FAIL,
       {"png_sig_cmp() failed.", "Unknown data type.", "pImageStream->LoadImageOnMemory() failed.[0x80004005]"}},
      {"foreign module", {hForeign, IDB_LOGO_PNG, nullptr, u"PNG"}, E_FAIL, {"FindResource() is null."}},
      {"null name", {nullptr, 0, nullptr, nullptr}, E_POINTER, {"ResourceType is null."}},
      {"null type by name", {nullptr, 0, u"Logo", nullptr}, E_POINTER, {"ResourceType is null."}},
  };
  for (const Case& c : cases) {
    kiv::test::CLogCapture capture;
    StreamPtr p = Sentinel();
    const StreamPtr before = p;
    EXPECT_EQ(c.request.Load(*m_pFactory, &p), c.hr) << c.pszWhat;
    EXPECT_EQ(p, before) << c.pszWhat;
    EXPECT_EQ(kiv::test::ErrorMessages(capture), c.messages) << c.pszWhat;
  }
  kiv::test::CLogCapture capture;
  StreamPtr p;
  // Called directly, because ResourceRequest would turn a null name into a lookup by id. The type
  // is valid here, so the message has to be about the name.
  EXPECT_EQ(m_pFactory->LoadFromResourceByName(nullptr, nullptr, u"PNG", &p), E_POINTER);
  EXPECT_EQ(kiv::test::ErrorMessages(capture), Messages{"ResourceName is null."});
}

// Each of the 17 keywords stands for its standard type; other standard types
// have no keyword, and the text is then a custom type's name.
TEST_F(ImageStreamFactoryTest, StandardTypeKeywords) {
  // Static, like the entries below, so that the pointers given to RegisterResourceTable stay good
  // after the test returns.
  static const Bytes png = kiv::test::MakePng({1, 1, 8, PNG_COLOR_TYPE_RGB}, {1, 2, 3});
  struct Keyword {
    const char16_t* pszKeyword;
    WORD nType;
  };
  // The standard Windows resource type numbers. The spellings "string" and "Version" also check
  // that case does not matter.
  static const Keyword keywords[] = {
      {u"ACCELERATOR", 9}, {u"ANICURSOR", 21}, {u"ANIICON", 22}, {u"BITMAP", 2},        {u"CURSOR", 1},
      {u"DIALOG", 5},      {u"FONT", 8},       {u"FONTDIR", 7},  {u"GROUP_CURSOR", 12}, {u"GROUP_ICON", 14},
      {u"HTML", 23},       {u"ICON", 3},       {u"MENU", 4},     {u"MESSAGETABLE", 11}, {u"RCDATA", 10},
      {u"string", 6},      {u"Version", 16},
  };
  static std::vector<kiv::platform::SResourceEntry> entries;
  const DWORD cb = static_cast<DWORD>(png.size());
  // Every entry holds the same PNG under id 1 and differs only in its type number. A keyword that
  // is not recognised would be looked up as a text type, which this table lacks, and the load
  // would fail.
  for (const Keyword& k : keywords) entries.push_back({MAKEINTRESOURCEW(k.nType), MAKEINTRESOURCEW(1), png.data(), cb});
  entries.push_back({RT_MANIFEST, MAKEINTRESOURCEW(1), png.data(), cb});
  // Comes after the last push_back, since growing the vector can move its storage and the call
  // takes its address and size.
  ASSERT_TRUE(kiv::platform::RegisterResourceTable(u"KeywordModule", entries.data(), entries.size()));
  HMODULE hModule = kiv::platform::GetResourceModuleHandle(u"KeywordModule");
  for (const Keyword& k : keywords) {
    StreamPtr p;
    EXPECT_EQ(m_pFactory->LoadFromResourceById(hModule, 1, k.pszKeyword, &p), S_OK)
        << kiv::platform::Utf16ToUtf8(k.pszKeyword);
  }
  StreamPtr p;
  // The entry does exist, as the load by number on the next line shows; only the text fails to
  // lead to it.
  EXPECT_EQ(m_pFactory->LoadFromResourceById(hModule, 1, u"MANIFEST", &p), E_FAIL);
  EXPECT_EQ(m_pFactory->LoadFromResourceById(hModule, 1, RT_MANIFEST, &p), S_OK);
}

TEST_F(ImageStreamFactoryTest, CreateDeviceMakesIndependentDevices) {
  std::shared_ptr<IKivImageStreamDevice> pDevice1, pDevice2;
  EXPECT_EQ(m_pFactory->CreateDevice(nullptr), E_POINTER);
  // Both devices are held until the comparison, so equal pointers could only mean one shared
  // device.
  ASSERT_EQ(m_pFactory->CreateDevice(&pDevice1), S_OK);
  ASSERT_EQ(m_pFactory->CreateDevice(&pDevice2), S_OK);
  ASSERT_NE(pDevice1, nullptr);
  EXPECT_NE(pDevice1, pDevice2);
}

}  // namespace
