// A destination with a long list of scattered enable rectangles: the device
// visits only the rectangles its stream finds near what it draws, and draws
// exactly what it draws when it visits every one (a stream that cannot
// tell), for plain, clipped and moved destinations and every kind of blend.

#include <memory>
#include <random>
#include <vector>

#include "bitmap/IKivEnableRectIndex.h"
#include "bitmap/stream/KivClippedImageStream.h"
#include "tests/bitmap/support/DeviceTestUtil.h"
#include "tests/bitmap/support/ForwardingStream.h"

namespace kiv::test {
namespace {

std::vector<RECT> ScatteredRects(unsigned nSeed) {
  std::mt19937 rng(nSeed);
  std::vector<RECT> rects;
  for (int i = 0; i < 150; ++i) {
    const LONG x = static_cast<LONG>(rng() % 230) - 15, y = static_cast<LONG>(rng() % 170) - 15;
    const LONG w = 1 + static_cast<LONG>(rng() % 12), h = 1 + static_cast<LONG>(rng() % 12);
    rects.push_back({x, y, x + w, y + h});
  }
  return rects;
}

enum class Target { kStream, kClipped, kClippedMoved };
enum class Op { kCopy, kNormal, kStretch, kNinePart, kFrame, kFill };

// Runs op into a fresh copy of the destination, seen as target, through a
// stream that finds its rectangles (bIndexed) or one walked whole (a
// forwarding stream, which is no enable-rectangle index).
ModelImage Draw(Target target, Op op, bool bIndexed) {
  auto pBase = MakeRandomStream(200, 150, 32, 11);
  const std::vector<RECT> rects = ScatteredRects(5);
  const POINT ptOrg = {-7, 4};
  EXPECT_EQ(pBase->SetViewportOrg(&ptOrg), S_OK);
  EXPECT_EQ(pBase->SetEnableRectList(rects.data(), static_cast<int>(rects.size())), S_OK);
  std::shared_ptr<IKivImageStream> pDes = pBase;
  if (target != Target::kStream) {
    const RECT rcClip = {30, 20, 170, 140};
    pDes = std::make_shared<CKivClippedImageStream>(pBase, &rcClip);
    const POINT ptOwn = {5, -3};
    if (target == Target::kClippedMoved) {
      EXPECT_EQ(pDes->SetViewportOrg(&ptOwn), S_OK);
    }
  }
  std::shared_ptr<IKivImageStream> pSeen = bIndexed ? pDes : std::make_shared<CForwardingStream>(pDes);
  const auto pSrc = MakeRandomStream(60, 50, 32, 12);
  auto pDevice = MakeDevice();
  const RECT rcDes = {-10, -5, 150, 120}, rcSrc = {0, 0, 60, 50}, rcSmall = {3, 4, 43, 37};
  const RECT rcClient = {8, 8, 52, 42};
  const BlendInfo copy = {BLENDOP_COPY, 255, 0}, normal = {BLENDOP_ALPHABLEND_NORMAL, 180, 0};
  const DWORD nColor = 0x80336699u;
  HRESULT hr = E_FAIL;
  switch (op) {
    case Op::kCopy: hr = pDevice->ImageStreamBlend(pSeen.get(), &rcSmall, pSrc.get(), &rcSmall, &copy); break;
    case Op::kNormal: hr = pDevice->ImageStreamBlend(pSeen.get(), &rcDes, pSrc.get(), &rcDes, &normal); break;
    case Op::kStretch: hr = pDevice->ImageStreamBlend(pSeen.get(), &rcDes, pSrc.get(), &rcSrc, &normal); break;
    case Op::kNinePart:
      hr = pDevice->ImageStreamBlend(pSeen.get(), &rcDes, pSrc.get(), &rcSrc, &rcClient, &normal);
      break;
    case Op::kFrame:
      hr = pDevice->ImageStreamFrameBlend(pSeen.get(), &rcDes, pSrc.get(), &rcSrc, &rcClient, &copy);
      break;
    case Op::kFill: hr = pDevice->ImageStreamRegionFill(pSeen.get(), &rcDes, &nColor, &normal); break;
  }
  EXPECT_EQ(hr, S_OK);
  return Snapshot(*pBase);
}

TEST(DeviceEnableIndex, DrawsWhatVisitingEveryRectangleDraws) {
  for (Target target : {Target::kStream, Target::kClipped, Target::kClippedMoved}) {
    for (Op op : {Op::kCopy, Op::kNormal, Op::kStretch, Op::kNinePart, Op::kFrame, Op::kFill}) {
      const ModelImage walked = Draw(target, op, false);
      EXPECT_TRUE(SameImage(walked, Draw(target, op, true)))
          << "target " << static_cast<int>(target) << ", op " << static_cast<int>(op);
      EXPECT_FALSE(SameImage(walked, Snapshot(*MakeRandomStream(200, 150, 32, 11))));  // something was drawn
    }
  }
}

TEST(DeviceEnableIndex, FindsOnlyTheRectanglesNearTheQuery) {
  auto pStream = MakeStream(100, 100, 32);
  std::vector<RECT> rects;
  for (LONG i = 0; i < 40; ++i) rects.push_back({(i % 10) * 10, (i / 10) * 10, (i % 10) * 10 + 5, (i / 10) * 10 + 5});
  ASSERT_EQ(pStream->SetEnableRectList(rects.data(), static_cast<int>(rects.size())), S_OK);
  std::vector<int> indices;
  ASSERT_EQ(pStream->GetEnableRectIndicesNear({12, 2, 24, 14}, &indices), S_OK);
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 11, 12}));
  ASSERT_EQ(pStream->GetEnableRectIndicesNear({500, 500, 600, 600}, &indices), S_OK);  // outside the image
  EXPECT_TRUE(indices.empty());
  ASSERT_EQ(pStream->SetEnableRect(nullptr), S_OK);
  ASSERT_EQ(pStream->GetEnableRectIndicesNear({500, 500, 600, 600}, &indices), S_OK);
  EXPECT_EQ(indices, (std::vector<int>{0}));  // no list: the whole image
}

// The rectangles given in one call are those of the indices, read one by
// one, for plain, clipped and moved streams, near and far queries.
TEST(DeviceEnableIndex, RectanglesNearAreThoseOfTheIndicesNear) {
  auto pBase = MakeStream(200, 150, 32);
  const POINT ptOrg = {-7, 4};
  ASSERT_EQ(pBase->SetViewportOrg(&ptOrg), S_OK);
  const std::vector<RECT> rects = ScatteredRects(9);
  ASSERT_EQ(pBase->SetEnableRectList(rects.data(), static_cast<int>(rects.size())), S_OK);
  const RECT rcClip = {30, 20, 170, 140};
  auto pClipped = std::make_shared<CKivClippedImageStream>(pBase, &rcClip);
  auto pMoved = std::make_shared<CKivClippedImageStream>(pBase, &rcClip);
  const POINT ptOwn = {5, -3};
  ASSERT_EQ(pMoved->SetViewportOrg(&ptOwn), S_OK);
  IKivImageStream* streams[] = {pBase.get(), pClipped.get(), pMoved.get()};
  const RECT queries[] = {{0, 0, 40, 30}, {-50, -50, 400, 400}, {60, 60, 61, 61}, {500, 500, 600, 600}};
  for (IKivImageStream* pStream : streams) {
    auto* pIndex = dynamic_cast<IKivEnableRectIndex*>(pStream);
    ASSERT_NE(pIndex, nullptr);
    for (const RECT& rcQuery : queries) {
      std::vector<int> indices;
      std::vector<RECT> near, byIndex;
      ASSERT_EQ(pIndex->GetEnableRectIndicesNear(rcQuery, &indices), S_OK);
      ASSERT_EQ(pIndex->GetEnableRectsNear(rcQuery, &near), S_OK);
      for (int i : indices) {
        RECT rc{};
        ASSERT_EQ(pStream->GetEnableRectByIndex(i, &rc), S_OK);
        byIndex.push_back(rc);
      }
      EXPECT_EQ(near, byIndex) << Str(rcQuery);
    }
  }
}

}  // namespace
}  // namespace kiv::test
