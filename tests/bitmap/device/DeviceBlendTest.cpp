// The plain blend through the device: the model's pixels where the clipped
// rectangles say, clipping against both images' enable rectangles and
// viewport origins, and clipped views that reach beyond their parent.

#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

struct BlendCase {
  const char* name;
  LONG desBpp, srcBpp;
  BlendInfo bi;
  RECT rcDes, rcSrc;
};

// Equal sizes and stretched, for the fast-path pairs and the generic path.
const BlendCase kBlends[] = {
    {"copy 32<-32", 32, 32, kCopy, {3, 4, 43, 34}, {10, 8, 50, 38}},
    {"normal 32<-32", 32, 32, {BLENDOP_ALPHABLEND_NORMAL, 200, 0}, {0, 0, 60, 40}, {4, 8, 64, 48}},
    {"layer 32<-32", 32, 32, {BLENDOP_ALPHABLEND_LAYER, 255, 0}, {1, 1, 61, 41}, {0, 0, 60, 40}},
    {"normal 32<-24", 32, 24, {BLENDOP_ALPHABLEND_NORMAL, 128, 0}, {2, 3, 52, 43}, {5, 5, 55, 45}},
    {"layer 24<-32", 24, 32, {BLENDOP_ALPHABLEND_LAYER, 90, 0}, {0, 0, 64, 48}, {0, 0, 64, 48}},
    {"mask 16<-32", 16, 32, {BLENDOP_MASK, 255, 0x00112233u}, {0, 0, 30, 30}, {1, 1, 31, 31}},
    {"stretch x2 copy", 32, 32, kCopy, {0, 0, 64, 48}, {5, 5, 37, 29}},
    {"stretch x0.5 normal", 32, 32, {BLENDOP_ALPHABLEND_NORMAL, 255, 0}, {4, 4, 36, 28}, {0, 0, 64, 48}},
    {"stretch layer 32<-24", 32, 24, {BLENDOP_ALPHABLEND_LAYER, 200, 0}, {0, 0, 64, 48}, {3, 2, 20, 45}},
    {"stretch add 16<-24", 16, 24, {BLENDOP_ADD, 255, 0}, {0, 0, 50, 40}, {0, 0, 64, 48}},
};

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

void ModelBlendOrStretch(ModelImage& des, const RECT& rcDes, const ModelImage& src, const RECT& rcSrc,
                         const BlendInfo& bi) {
  if (SameSize(rcDes, rcSrc))
    kiv::test::ModelBlendRect(des, rcDes, src, rcSrc, bi);
  else
    kiv::test::ModelStretchRect(des, rcDes, src, rcSrc, bi);
}

TEST(DeviceBlend, MatchesTheModel) {
  auto pDevice = MakeDevice();
  for (const BlendCase& c : kBlends) {
    SCOPED_TRACE(c.name);
    auto pDes = MakeRandomStream(64, 48, c.desBpp, 1);
    auto pSrc = MakeRandomStream(64, 48, c.srcBpp, 2);
    ModelImage expected = Snapshot(*pDes);
    ModelBlendOrStretch(expected, c.rcDes, Snapshot(*pSrc), c.rcSrc, c.bi);
    EXPECT_EQ(pDevice->ImageStreamBlend(pDes.get(), &c.rcDes, pSrc.get(), &c.rcSrc, &c.bi), S_OK);
    EXPECT_TRUE(StreamIs(expected, *pDes));
  }
}

struct ClipCase {
  const char* name;
  std::vector<RECT> desEnable;  // empty: the whole image
  RECT srcEnable;               // {0, 0, 0, 0}: the whole image
  POINT desOrg, srcOrg;
  RECT rcDes, rcSrc;                         // given, logical
  std::vector<std::pair<RECT, RECT>> drawn;  // expected pairs, buffer coordinates
};

const ClipCase kClips[] = {
    {"partly outside the destination enable rectangle",
     {{10, 5, 30, 25}},
     {},
     {0, 0},
     {0, 0},
     {5, 0, 35, 20},
     {0, 0, 30, 20},
     {{{10, 5, 30, 20}, {5, 5, 25, 20}}}},
    {"stretched: the source trimmed by the ratio",
     {{10, 6, 30, 24}},
     {},
     {0, 0},
     {0, 0},
     {0, 0, 40, 30},
     {0, 0, 20, 15},
     {{{10, 6, 30, 24}, {5, 3, 15, 12}}}},
    {"stretched: trimmed amounts truncated toward zero",
     {{11, 7, 29, 23}},
     {},
     {0, 0},
     {0, 0},
     {0, 0, 40, 30},
     {0, 0, 20, 15},
     {{{11, 7, 29, 23}, {5, 3, 15, 12}}}},
    {"stretched: the source enable area trims the destination by the ratio",
     {},
     {3, 0, 20, 15},
     {0, 0},
     {0, 0},
     {0, 0, 40, 30},
     {0, 0, 20, 15},
     {{{6, 0, 40, 30}, {3, 0, 20, 15}}}},
    {"the source enable area trims the destination",
     {},
     {4, 4, 20, 20},
     {0, 0},
     {0, 0},
     {0, 0, 30, 30},
     {0, 0, 30, 30},
     {{{4, 4, 20, 20}, {4, 4, 20, 20}}}},
    {"three enable rectangles, three blends",
     {{0, 0, 5, 5}, {10, 0, 20, 8}, {2, 20, 38, 28}},
     {},
     {0, 0},
     {0, 0},
     {0, 0, 40, 30},
     {0, 0, 40, 30},
     {{{0, 0, 5, 5}, {0, 0, 5, 5}}, {{10, 0, 20, 8}, {10, 0, 20, 8}}, {{2, 20, 38, 28}, {2, 20, 38, 28}}}},
    {"both viewport origins",
     {},
     {},
     {5, 3},
     {2, -1},
     {0, 0, 10, 10},
     {1, 2, 11, 12},
     {{{5, 3, 15, 13}, {3, 1, 13, 11}}}},
    {"an enable rectangle set under an origin stays in the buffer",
     {{0, 0, 10, 10}},
     {},
     {-4, -4},
     {0, 0},
     {0, 0, 40, 30},
     {0, 0, 40, 30},
     {{{0, 0, 10, 10}, {4, 4, 14, 14}}}},
    {"beyond the images' edges",
     {},
     {},
     {0, 0},
     {0, 0},
     {-5, -6, 50, 40},
     {-5, -6, 50, 40},
     {{{0, 0, 40, 30}, {0, 0, 40, 30}}}},
    {"wholly outside", {{0, 0, 10, 10}}, {}, {0, 0}, {0, 0}, {20, 20, 30, 30}, {0, 0, 10, 10}, {}},
    {"zero width", {}, {}, {0, 0}, {0, 0}, {5, 5, 5, 25}, {0, 0, 10, 10}, {}},
    {"empty source", {}, {}, {0, 0}, {0, 0}, {0, 0, 10, 10}, {3, 3, 3, 3}, {}},
};

TEST(DeviceBlend, ClipsAgainstEnableRectanglesAndOrigins) {
  auto pDevice = MakeDevice();
  const BlendInfo normal{BLENDOP_ALPHABLEND_NORMAL, 180, 0};
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    auto pDes = MakeRandomStream(40, 30, 32, 3);
    auto pSrc = MakeRandomStream(40, 30, 32, 4);
    // Enable rectangles are given at origin (0, 0), then the origins move.
    ASSERT_EQ(pDes->SetEnableRectList(c.desEnable.data(), static_cast<int>(c.desEnable.size())), S_OK);
    if (c.srcEnable.right > 0) {
      ASSERT_EQ(pSrc->SetEnableRect(&c.srcEnable), S_OK);
    }
    ASSERT_EQ(pDes->SetViewportOrg(&c.desOrg), S_OK);
    ASSERT_EQ(pSrc->SetViewportOrg(&c.srcOrg), S_OK);
    ModelImage expected = Snapshot(*pDes);
    const ModelImage src = Snapshot(*pSrc);
    for (const auto& [rcDes, rcSrc] : c.drawn) ModelBlendOrStretch(expected, rcDes, src, rcSrc, normal);
    EXPECT_EQ(pDevice->ImageStreamBlend(pDes.get(), &c.rcDes, pSrc.get(), &c.rcSrc, &normal), S_OK);
    EXPECT_TRUE(StreamIs(expected, *pDes));
  }
}

// A clipped destination that starts left of its parent: its enable area,
// its parent's, keeps every write inside the parent.
TEST(DeviceBlend, ClippedDestinationBeyondItsParent) {
  auto pDevice = MakeDevice();
  auto pParent = MakeRandomStream(40, 30, 32, 5);
  auto pSrc = MakeRandomStream(30, 20, 32, 6);
  auto pClipped = MakeClipped(pParent, RECT{-10, 5, 20, 25});
  ASSERT_EQ(InfoOf(*pClipped).m_nWidth, 30);
  ModelImage expected = Snapshot(*pParent);
  kiv::test::ModelBlendRect(expected, RECT{0, 5, 20, 25}, Snapshot(*pSrc), RECT{10, 0, 30, 20}, kCopy);
  const RECT rc{0, 0, 30, 20};
  EXPECT_EQ(pDevice->ImageStreamBlend(pClipped.get(), &rc, pSrc.get(), &rc, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

// A clipped source above and left of its parent is read only inside it.
TEST(DeviceBlend, ClippedSourceBeyondItsParent) {
  auto pDevice = MakeDevice();
  auto pParent = MakeRandomStream(40, 30, 32, 7);
  auto pDes = MakeRandomStream(40, 30, 32, 8);
  auto pClipped = MakeClipped(pParent, RECT{-5, -8, 25, 22});
  ModelImage expected = Snapshot(*pDes);
  kiv::test::ModelBlendRect(expected, RECT{5, 8, 30, 30}, Snapshot(*pParent), RECT{0, 0, 25, 22}, kCopy);
  const RECT rc{0, 0, 30, 30};
  EXPECT_EQ(pDevice->ImageStreamBlend(pDes.get(), &rc, pClipped.get(), &rc, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pDes));
}

// The destination is locked first, so a stream blended onto itself, or two
// views of one stream, fail at the source's lock and draw nothing.
TEST(DeviceBlend, OneStreamAsBothFailsAtTheSourceLock) {
  auto pDevice = MakeDevice();
  auto pStream = MakeRandomStream(20, 20, 32, 9);
  auto pView1 = MakeClipped(pStream, RECT{0, 0, 10, 10});
  auto pView2 = MakeClipped(pStream, RECT{10, 10, 20, 20});
  const ModelImage original = Snapshot(*pStream);
  const RECT rc{0, 0, 10, 10};
  const std::vector<std::pair<IKivImageStream*, IKivImageStream*>> pairs = {{pStream.get(), pStream.get()},
                                                                            {pView1.get(), pView2.get()}};
  for (const auto& [pDes, pSrc] : pairs) {
    kiv::test::CLogCapture capture;
    EXPECT_EQ(pDevice->ImageStreamBlend(pDes, &rc, pSrc, &rc, &kCopy), E_FAIL);
    const std::vector<std::string> records = BitmapRecords(capture);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), D("ImageStreamBlend: pSrcImageStream->LockImage() failed.[0x80004005]"));
    EXPECT_TRUE(StreamIs(original, *pStream));  // and unlocked again
  }
}

}  // namespace
}  // namespace kiv::test
