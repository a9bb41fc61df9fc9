/*
 * Checks the images a root resource manager creates in its constructor: their names, rectangles,
 * sizes and key pixels, and what is left when a step fails. A wrapping factory and device pass
 * calls on to the real ones but can refuse a chosen operation. Creation runs in a fixed order and
 * stops at the first failure, so the expected state is simply the first so many rows of one table.
 * Fonts and colours must exist whatever happens to the images. Faults have to be arranged before
 * the manager is constructed, because the work is done there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/factory/KivImageStreamFactory.h"
#include "panel/resource/KivUIPanelResourceManager.h"
#include "platform/Gdi.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using namespace Kiv::UX::UI::Bitmap;

using ManagerPtr = std::shared_ptr<IKivUIPanelResourceManager>;
using FrameImageInfo = IKivUIPanelResourceManager::FrameImageInfo;

// Every default image in the order the root manager makes them.
struct SDefaultImage {
  const char* psName;
  // Starts at 0,0, so right and bottom also serve as the expected width and height of the stream.
  RECT rcImage;
  // The inner area in the same coordinates; the button, for example, keeps a margin of 5 on each
  // side. Menu images have none.
  RECT rcClient;
};
// The order matters: ExpectImagesUpTo compares a row's index with the number of images expected to
// exist, so moving a row breaks the failure tests. The four states of a button or box are adjacent
// because they come from one strip and appear or go missing together.
const SDefaultImage kDefaultImages[] = {
    {"button.normal.default", {0, 0, 100, 40}, {5, 5, 95, 35}},
    {"button.hot.default", {0, 0, 100, 40}, {5, 5, 95, 35}},
    {"button.down.default", {0, 0, 100, 40}, {5, 5, 95, 35}},
    {"button.disable.default", {0, 0, 100, 40}, {5, 5, 95, 35}},
    {"menu.item.focus", {0, 0, 32, 32}, {0, 0, 32, 32}},
    {"menu.item.separator", {0, 0, 10, 1}, {0, 0, 10, 1}},
    {"menu.item.arrow", {0, 0, 16, 24}, {0, 0, 16, 24}},
    {"menu.item.default", {0, 0, 32, 32}, {0, 0, 32, 32}},
    {"scroll.button.left.normal.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.left.hot.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.left.down.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.left.disable.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.right.normal.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.right.hot.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.right.down.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.right.disable.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.up.normal.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.up.hot.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.up.down.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.up.disable.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.down.normal.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.down.hot.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.down.down.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"scroll.button.down.disable.default", {0, 0, 20, 20}, {4, 4, 16, 16}},
    {"checkbox.unchecked.normal.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.unchecked.hot.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.unchecked.down.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.unchecked.disable.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.checked.normal.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.checked.hot.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.checked.down.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.checked.disable.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.indeterminate.normal.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.indeterminate.hot.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.indeterminate.down.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"checkbox.indeterminate.disable.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.unchecked.normal.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.unchecked.hot.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.unchecked.down.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.unchecked.disable.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.checked.normal.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.checked.hot.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.checked.down.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
    {"radio-button.checked.disable.default", {0, 0, 16, 16}, {4, 4, 12, 12}},
};
// 44 rows. A case that expects this many images expects no failure record.
constexpr size_t kImageCount = std::size(kDefaultImages);

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The pixels of a stream, read under its lock, row by row.
std::vector<DWORD> Pixels(IKivImageStream* pImage, LONG* pnWidth) {
  SImageStreamInfo info = {};
  // On failure the result is empty and *pnWidth is left alone, so callers set the width first and
  // check the number of pixels.
  if (FAILED(pImage->GetImageInfo(&info))) return {};
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  if (FAILED(pImage->LockImage(&pPixel, &hLock))) return {};
  std::vector<DWORD> pixels;
  for (LONG y = 0; y < info.m_nHeight; ++y) {
    for (LONG x = 0; x < info.m_nWidth; ++x) {
      // Starts at 0, so a pixel that cannot be read shows up as transparent black instead of an
      // indeterminate value.
      DWORD color = 0;
      pImage->GetPixel(x, y, &color);
      pixels.push_back(color);
    }
  }
  // Releases the lock taken above; the pixels were copied, so the result does not depend on the
  // stream any longer.
  pImage->UnlockImage(hLock);
  *pnWidth = info.m_nWidth;
  return pixels;
}

// The real image factory, failing one call of the chosen kind on request,
// and handing out devices that can fail one operation.
class CFailingDevice final : public IKivImageStreamDevice {
 public:
  // Shares ownership of the real device, which therefore lives as long as this wrapper.
  explicit CFailingDevice(std::shared_ptr<IKivImageStreamDevice> pDevice) : m_pDevice(std::move(pDevice)) {}

  HRESULT ImageStreamBlend(IKivImageStream* pDes, const RECT* prcDes, IKivImageStream* pSrc, const RECT* prcImage,
                           const RECT* prcClient, const BlendInfo* pBlend) override {
    // This overload, with separate image and client rectangles, cannot be made to fail;
    // m_bFailBlend affects the one below.
    return m_pDevice->ImageStreamBlend(pDes, prcDes, pSrc, prcImage, prcClient, pBlend);
  }
  HRESULT ImageStreamBlend(IKivImageStream* pDes, const RECT* prcDes, IKivImageStream* pSrc, const RECT* prcSrc,
                           const BlendInfo* pBlend) override {
    // Refuses before the real device is reached, so the target is untouched. E_ACCESSDENIED
    // differs from the factory's error codes, which lets the logged number show where a failure
    // came from.
    if (m_bFailBlend) return E_ACCESSDENIED;
    return m_pDevice->ImageStreamBlend(pDes, prcDes, pSrc, prcSrc, pBlend);
  }
  HRESULT ImageStreamFrameBlend(IKivImageStream* pDes, const RECT* prcDes, IKivImageStream* pSrc, const RECT* prcImage,
                                const RECT* prcClient, const BlendInfo* pBlend) override {
    return m_pDevice->ImageStreamFrameBlend(pDes, prcDes, pSrc, prcImage, prcClient, pBlend);
  }
  HRESULT ImageStreamRegionFill(IKivImageStream* pDes, const RECT* prc, const DWORD* pColor,
                                const BlendInfo* pBlend) override {
    return m_pDevice->ImageStreamRegionFill(pDes, prc, pColor, pBlend);
  }
  HRESULT ImageStreamRegionInvertAlpha(IKivImageStream* pDes, const RECT* prc) override {
    // Inverting alpha is already needed for the first strip, the push buttons, so this failure
    // leaves no images at all.
    if (m_bFailInvertAlpha) return E_ACCESSDENIED;
    return m_pDevice->ImageStreamRegionInvertAlpha(pDes, prc);
  }
  HRESULT ImageStreamDrawLine(IKivImageStream* pDes, const POINT* pStart, const POINT* pEnd,
                              const DWORD* pColor) override {
    return m_pDevice->ImageStreamDrawLine(pDes, pStart, pEnd, pColor);
  }
  HRESULT ConvertToLayeredWindowImage(IKivImageStream* pImage) override {
    return m_pDevice->ConvertToLayeredWindowImage(pImage);
  }
  HRESULT MergeImageStream(IKivImageStream* pDes, IKivImageStream* p1, IKivImageStream* p2, int nOperation,
                           double dPercent) override {
    return m_pDevice->MergeImageStream(pDes, p1, p2, nOperation, dPercent);
  }

  bool m_bFailBlend = false;
  bool m_bFailInvertAlpha = false;

 private:
  std::shared_ptr<IKivImageStreamDevice> m_pDevice;
};

class CFailingFactory final : public IKivImageStreamFactory {
 public:
  // Creates the real factory that the other methods forward to.
  CFailingFactory() { CreateKivImageFactory(&m_pFactory); }

  HRESULT CreateDevice(std::shared_ptr<IKivImageStreamDevice>* ppDevice) override {
    // E_OUTOFMEMORY is the 0x8007000E that the device case expects in the log.
    if (m_bFailDevice) return E_OUTOFMEMORY;
    std::shared_ptr<IKivImageStreamDevice> pDevice;
    const HRESULT hr = m_pFactory->CreateDevice(&pDevice);
    if (FAILED(hr)) return hr;
    auto pFailing = std::make_shared<CFailingDevice>(pDevice);
    // The flags are copied when the device is made. Changing them on the factory later has no
    // effect on a device already handed out.
    pFailing->m_bFailBlend = m_bFailBlend;
    pFailing->m_bFailInvertAlpha = m_bFailInvertAlpha;
    *ppDevice = pFailing;
    return S_OK;
  }
  HRESULT OpenImage(LPCWSTR pszFileName, std::shared_ptr<IKivImageStream>* pp) override {
    return m_pFactory->OpenImage(pszFileName, pp);
  }
  HRESULT LoadImage(const BYTE* pData, int nLength, std::shared_ptr<IKivImageStream>* pp) override {
    // Reached by the menu arrow, which is decoded from data; the other defaults are drawn into
    // images from CreateImage.
    if (m_bFailLoad) return E_INVALIDARG;
    return m_pFactory->LoadImage(pData, nLength, pp);
  }
  HRESULT CreateImage(int nWidth, int nHeight, int nBpp, std::shared_ptr<IKivImageStream>* pp) override {
    // The count goes up before the comparison, so the first call is number 1 and a setting of 0
    // never matches. Equality makes exactly one call fail: if the constructor carried on after it,
    // later images would appear and the test would notice.
    if (++m_nCreateImageCalls == m_nFailCreateImageAt) return E_FAIL;
    return m_pFactory->CreateImage(nWidth, nHeight, nBpp, pp);
  }
  HRESULT LoadFromResourceByName(HMODULE h, LPCWSTR pszName, LPCWSTR pszType,
                                 std::shared_ptr<IKivImageStream>* pp) override {
    return m_pFactory->LoadFromResourceByName(h, pszName, pszType, pp);
  }
  HRESULT LoadFromResourceById(HMODULE h, UINT nId, LPCWSTR pszType, std::shared_ptr<IKivImageStream>* pp) override {
    return m_pFactory->LoadFromResourceById(h, nId, pszType, pp);
  }

  bool m_bFailDevice = false;
  bool m_bFailLoad = false;
  bool m_bFailBlend = false;
  bool m_bFailInvertAlpha = false;
  int m_nFailCreateImageAt = 0;  // 1-based; 0: never
  // Counts failed calls too and is never reset, so each case uses a fresh factory.
  int m_nCreateImageCalls = 0;

 private:
  std::shared_ptr<IKivImageStreamFactory> m_pFactory;
};

ManagerPtr MakeRoot(std::shared_ptr<IKivImageStreamFactory> pFactory = nullptr) {
  // A null argument is replaced by the real factory. A test that wants a manager without one must
  // therefore construct it directly.
  if (!pFactory) CreateKivImageFactory(&pFactory);
  // The null second argument means no parent, which makes this manager a root.
  return std::make_shared<CKivUIPanelResourceManager>(std::move(pFactory), nullptr);
}

std::shared_ptr<FrameImageInfo> Image(const ManagerPtr& pManager, const char* psName) {
  std::shared_ptr<FrameImageInfo> pInfo;
  // Turns a failed lookup into a null pointer, so presence can be tested with a comparison.
  return SUCCEEDED(pManager->GetImageInfo(psName, &pInfo)) ? pInfo : nullptr;
}

TEST(DefaultImages, EveryNameWithItsRectanglesAndSize) {
  // Opened before the manager is built, because the constructor is what would log.
  CLogCapture capture;
  const ManagerPtr pRoot = MakeRoot();
  // The child has no factory either, yet the capture must stay empty: a missing factory is
  // reported for a root, not for a manager with a parent.
  const ManagerPtr pChild = std::make_shared<CKivUIPanelResourceManager>(nullptr, pRoot);
  for (const auto& image : kDefaultImages) {
    const auto pInfo = Image(pChild, image.psName);  // reached through a child as well
    ASSERT_NE(pInfo, nullptr) << image.psName;
    EXPECT_TRUE(SameRect(pInfo->m_rcImage, image.rcImage)) << image.psName;
    EXPECT_TRUE(SameRect(pInfo->m_rcClient, image.rcClient)) << image.psName;
    ASSERT_NE(pInfo->m_pImageStream, nullptr) << image.psName;
    SImageStreamInfo info = {};
    ASSERT_EQ(pInfo->m_pImageStream->GetImageInfo(&info), S_OK) << image.psName;
    // The stream reports the size of one state, such as 100 by 40 for a button, not that of the
    // whole strip.
    EXPECT_EQ(info.m_nWidth, image.rcImage.right) << image.psName;
    EXPECT_EQ(info.m_nHeight, image.rcImage.bottom) << image.psName;
    EXPECT_EQ(info.m_PixelFormat.m_nBpp, 32) << image.psName;
  }
  EXPECT_TRUE(Records(capture).empty());
}

TEST(DefaultImages, PushAndScrollButtonsAndCheckBoxesAreOpaque) {
  const ManagerPtr pRoot = MakeRoot();
  for (const auto& image : kDefaultImages) {
    const std::string sName = image.psName;
    // rfind with position 0 tests for a prefix. Menu images and radio buttons are left out because
    // the arrow's background and the corners around the circle are transparent.
    if (sName.rfind("menu.", 0) == 0 || sName.rfind("radio-", 0) == 0) continue;
    LONG nWidth = 0;
    // The temporary returned by Image lives until the end of the full expression, so the raw
    // stream pointer stays valid during the call.
    const auto pixels = Pixels(Image(pRoot, image.psName)->m_pImageStream.get(), &nWidth);
    // Without this check, an empty result from a failed read would pass as having no transparent
    // pixels.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(image.rcImage.right * image.rcImage.bottom)) << sName;
    size_t nTransparent = 0;
    // The top byte is alpha; the comparison adds 1 for each pixel that is not fully opaque.
    for (DWORD color : pixels) nTransparent += (color >> 24) != 0xFF;
    EXPECT_EQ(nTransparent, 0u) << sName;
  }
  // The cells are the four states, not one drawing four times.
  LONG nWidth = 0;
  EXPECT_NE(Pixels(Image(pRoot, "button.normal.default")->m_pImageStream.get(), &nWidth),
            Pixels(Image(pRoot, "button.down.default")->m_pImageStream.get(), &nWidth));
}

TEST(DefaultImages, RadioButtonsAreOpaqueInsideTheCircleOnly) {
  const ManagerPtr pRoot = MakeRoot();
  for (const char* psFamily : {"radio-button.unchecked", "radio-button.checked"}) {
    for (const char* psState : {".normal.default", ".hot.default", ".down.default", ".disable.default"}) {
      const std::string sName = std::string(psFamily) + psState;
      LONG nWidth = 0;
      const auto pixels = Pixels(Image(pRoot, sName.c_str())->m_pImageStream.get(), &nWidth);
      ASSERT_EQ(pixels.size(), 256u) << sName;
      // Index is y * 16 + x, so this is row 8, column 8. The corners are 0, 15, 240 and 255 in the
      // 16 by 16 image.
      EXPECT_EQ(pixels[8 * 16 + 8] >> 24, 0xFFu) << sName << " centre";
      for (size_t corner : {0u, 15u, 15u * 16u, 255u}) EXPECT_EQ(pixels[corner] >> 24, 0u) << sName << " corner";
    }
  }
}

TEST(DefaultImages, MenuImagesKeyPixels) {
  const ManagerPtr pRoot = MakeRoot();
  LONG nWidth = 0;
  const auto arrow = Pixels(Image(pRoot, "menu.item.arrow")->m_pImageStream.get(), &nWidth);
  ASSERT_EQ(arrow.size(), 16u * 24u);
  for (LONG y = 0; y < 24; ++y) {
    for (LONG x = 0; x < 16; ++x) {
      // The arrow is a triangle pointing right, with its base at x = 6. Row 12 has nHalf = 4 and
      // covers x 6 to 10; rows 8 and 16 have nHalf = 0 and cover x = 6 alone. Everything else is
      // white with zero alpha.
      const LONG nHalf = 4 - (y > 12 ? y - 12 : 12 - y);
      const bool bInside = y >= 8 && y <= 16 && x >= 6 && x <= 6 + nHalf;
      EXPECT_EQ(arrow[y * 16 + x], bInside ? 0xFF000000u : 0x00FFFFFFu) << x << "," << y;
    }
  }
  EXPECT_EQ(arrow[12 * 16 + 10], 0xFF000000u);  // the tip

  const auto separator = Pixels(Image(pRoot, "menu.item.separator")->m_pImageStream.get(), &nWidth);
  EXPECT_EQ(separator, std::vector<DWORD>(10, 0xFFBEBEBEu));

  const auto focus = Pixels(Image(pRoot, "menu.item.focus")->m_pImageStream.get(), &nWidth);
  EXPECT_EQ(focus, std::vector<DWORD>(32 * 32, 0xFFC8DCFFu));

  // Taken from the system at run time, since the menu colour depends on the user's settings.
  const COLORREF cr = GetSysColor(COLOR_MENU);
  // COLORREF keeps red in the low byte and blue in the third, the reverse of the pixel format, so
  // the two are swapped and full alpha is added: 0x00112233 becomes 0xFF332211.
  const DWORD menu = 0xFF000000u | ((cr & 0xFFu) << 16) | (cr & 0xFF00u) | ((cr >> 16) & 0xFFu);
  const auto menuDefault = Pixels(Image(pRoot, "menu.item.default")->m_pImageStream.get(), &nWidth);
  EXPECT_EQ(menuDefault, std::vector<DWORD>(32 * 32, menu));
}

// The default images present after a failure: the first nPresent of the table.
void ExpectImagesUpTo(const ManagerPtr& pRoot, size_t nPresent) {
  // Checks both directions: rows before nPresent must be found and the rest must be missing.
  for (size_t i = 0; i < kImageCount; ++i)
    EXPECT_EQ(Image(pRoot, kDefaultImages[i].psName) != nullptr, i < nPresent) << kDefaultImages[i].psName;
  // Fonts and colours are checked every time, since a failed image must not cost the manager its
  // other defaults.
  HFONT hFont = nullptr;
  EXPECT_EQ(pRoot->GetFont("text.font.default", &hFont), S_OK);
  EXPECT_EQ(pRoot->GetFont("menu.item.font.default", &hFont), S_OK);
  for (const char* psColor : {"text.color.default", "button.background.color.default", "button.text.color.default"}) {
    DWORD color = 0;
    EXPECT_EQ(pRoot->GetColor(psColor, &color), S_OK) << psColor;
  }
}

// The function named in the expected records; failures are reported from the constructor,
// whichever image was being made.
const char kConstructor[] = "CKivUIPanelResourceManager::CKivUIPanelResourceManager";

TEST(DefaultImages, AFailedImageEndsTheImagesAndKeepsTheEarlierOnes) {
  struct Case {
    int nFailAt;  // the CreateImage call that fails
    size_t nPresent;
  };
  // Fifteen CreateImage calls make the full set. The arrow uses none, so call 4 is
  // menu.item.default with seven images before it. A radio button takes two calls, for image and
  // mask, and a failure in either loses its four states: calls 12 and 13 both leave 36.
  const Case cases[] = {
      {1, 0},    // the push-button strip
      {2, 4},    // menu.item.focus
      {3, 5},    // menu.item.separator
      {4, 7},    // menu.item.default, after the arrow
      {5, 8},    // the left scroll button
      {8, 20},   // the down scroll button
      {11, 32},  // the indeterminate check box
      {12, 36},  // the unchecked radio button's image strip
      {13, 36},  // ... and its mask strip
      {15, 40},  // the checked radio button's mask strip
      {16, 44},  // no such call: everything is there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("CreateImage call " + std::to_string(c.nFailAt));
    CLogCapture capture;
    auto pFactory = std::make_shared<CFailingFactory>();
    // Set before MakeRoot, which makes the CreateImage calls.
    pFactory->m_nFailCreateImageAt = c.nFailAt;
    const ManagerPtr pRoot = MakeRoot(pFactory);
    std::vector<SErrorRecord> expected;
    // The record is expected in every case but the last, whose call number 16 is never reached.
    if (c.nPresent < kImageCount)
      expected.push_back(
          {"KivUIPanelResourceManager", kConstructor, "m_pImageStreamFactory->CreateImage() failed.[0x80004005]"});
    EXPECT_EQ(Records(capture), expected);
    CLogCapture lookups;  // the misses below are logged as misses
    ExpectImagesUpTo(pRoot, c.nPresent);
  }
}

TEST(DefaultImages, FailuresOfTheDeviceAndTheArrowDecoder) {
  struct Case {
    const char* psWhat;
    // A plain function pointer is enough because the lambdas capture nothing; each receives the
    // factory it is to change.
    void (*pArrange)(CFailingFactory*);
    size_t nPresent;
    const char* psMessage;
  };
  // The position of the first use decides what is left: the arrow is row 6, so six images precede
  // it, and the mask blend is first needed by the radio buttons at row 36. Device creation comes
  // before the first image.
  const Case cases[] = {
      {"device", [](CFailingFactory* p) { p->m_bFailDevice = true; }, 0,
       "m_pImageStreamFactory->CreateDevice() failed.[0x8007000E]"},
      {"arrow", [](CFailingFactory* p) { p->m_bFailLoad = true; }, 6,
       "m_pImageStreamFactory->LoadImage() failed.[0x80070057]"},
      {"invert", [](CFailingFactory* p) { p->m_bFailInvertAlpha = true; }, 0,
       "pImageStreamDevice->ImageStreamRegionInvertAlpha() failed.[0x80070005]"},
      {"mask", [](CFailingFactory* p) { p->m_bFailBlend = true; }, 36,
       "pImageStreamDevice->ImageStreamBlend() failed.[0x80070005]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psWhat);
    CLogCapture capture;
    auto pFactory = std::make_shared<CFailingFactory>();
    // Has to precede MakeRoot, since the constructor asks for the device and copies of the flags
    // go into it.
    c.pArrange(pFactory.get());
    const ManagerPtr pRoot = MakeRoot(pFactory);
    const std::vector<SErrorRecord> expected = {{"KivUIPanelResourceManager", kConstructor, c.psMessage}};
    EXPECT_EQ(Records(capture), expected);
    CLogCapture lookups;
    ExpectImagesUpTo(pRoot, c.nPresent);
  }
}

TEST(DefaultImages, ARootWithoutImageFactoryHasFontsAndColoursOnly) {
  CLogCapture capture;
  // Constructed directly because MakeRoot would put the real factory in place of the null.
  const ManagerPtr pRoot = std::make_shared<CKivUIPanelResourceManager>(nullptr, nullptr);
  const std::vector<SErrorRecord> expected = {
      {"KivUIPanelResourceManager", kConstructor, "m_pImageStreamFactory is null."}};
  EXPECT_EQ(Records(capture), expected);
  CLogCapture lookups;
  ExpectImagesUpTo(pRoot, 0);
}

TEST(DefaultImages, ImagesOfAFamilyShareOneStripThatOutlivesTheManager) {
  std::shared_ptr<FrameImageInfo> pHot;
  {
    const ManagerPtr pRoot = MakeRoot();
    // The manager is destroyed at the closing brace, and pHot alone keeps the image information.
    pHot = Image(pRoot, "checkbox.checked.hot.default");
  }
  ASSERT_NE(pHot, nullptr);
  LONG nWidth = 0;
  // 256 is 16 * 16. Reading every pixel after the manager has gone shows that the stream keeps the
  // strip's memory alive by itself.
  EXPECT_EQ(Pixels(pHot->m_pImageStream.get(), &nWidth).size(), 256u);
}

}  // namespace
