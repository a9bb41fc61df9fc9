// Through the device API with the processor count overridden: every split
// operation draws exactly what the unsplit one draws, and two threads that
// use devices at once neither deadlock nor disturb each other.

#include <thread>

#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"
#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

// Destination size for all cases. The sources of half and twice this size, 160 x 100 and 640 x
// 400, give exact stretches by 2 and by 0.5.
constexpr LONG kWidth = 320;
constexpr LONG kHeight = 200;

struct SplitCase {
  const char* name;
  // Takes the device and destination as arguments, so the same drawing can be repeated under each
  // processor count.
  std::function<HRESULT(IKivImageStreamDevice&, IKivImageStream* pDes)> run;
};

// Owns the source images. The cases keep raw pointers or a reference into it, so it has to outlive
// the vector that Cases returns.
struct Sources {
  std::shared_ptr<CKivImageStream> p32 = MakeRandomStream(kWidth, kHeight, 32, 11);
  std::shared_ptr<CKivImageStream> p24 = MakeRandomStream(kWidth, kHeight, 24, 12);
  std::shared_ptr<CKivImageStream> pHalf = MakeRandomStream(kWidth / 2, kHeight / 2, 32, 13);
  std::shared_ptr<CKivImageStream> pTwice = MakeRandomStream(kWidth * 2, kHeight * 2, 32, 14);
  std::shared_ptr<CKivImageStream> pOneRow = MakeRandomStream(57, 1, 32, 15);
  std::shared_ptr<CKivImageStream> pThreeRows = MakeRandomStream(90, 3, 24, 16);
  std::shared_ptr<CKivImageStream> pSecond = MakeRandomStream(kWidth, kHeight, 32, 17);
};

RECT Whole(IKivImageStream& stream) {
  const SImageStreamInfo info = InfoOf(stream);
  return RECT{0, 0, info.m_nWidth, info.m_nHeight};
}

std::vector<SplitCase> Cases(Sources& s) {
  auto blend = [](const char* name, IKivImageStream* pSrc, BlendInfo bi) {
    // Captures by value because name, pSrc and bi are parameters that are gone once blend returns,
    // while the case runs later. Only the pointer is copied, not the image.
    return SplitCase{name, [=](IKivImageStreamDevice& d, IKivImageStream* pDes) {
                       // Both rectangles cover their whole image, so a source of another size is
                       // stretched: the 57 x 1 row is spread over all 320 x 200 pixels.
                       const RECT rcDes = Whole(*pDes), rcSrc = Whole(*pSrc);
                       return d.ImageStreamBlend(pDes, &rcDes, pSrc, &rcSrc, &bi);
                     }};
  };
  const BlendInfo copy{BLENDOP_COPY, 255, 0}, normal{BLENDOP_ALPHABLEND_NORMAL, 255, 0};
  const BlendInfo layer{BLENDOP_ALPHABLEND_LAYER, 255, 0}, normal200{BLENDOP_ALPHABLEND_NORMAL, 200, 0};
  std::vector<SplitCase> cases = {
      blend("copy", s.p32.get(), copy),
      blend("normal 32<-32", s.p32.get(), normal),
      blend("layer 32<-32", s.p32.get(), layer),
      blend("normal 32<-24", s.p24.get(), normal200),
      blend("stretch x2", s.pHalf.get(), copy),
      blend("stretch x0.5", s.pTwice.get(), normal),
      blend("1-row source over the whole image", s.pOneRow.get(), normal200),
      blend("3-row source, layered", s.pThreeRows.get(), layer),
      {"nine-part",
       [&s](IKivImageStreamDevice& d, IKivImageStream* pDes) {
         // The client area leaves borders of 7 left, 9 right, 9 top and 10 bottom in the 60 x 40
         // image. The destination is 316 x 193 and stops short of every side of the image, so
         // pixels outside it are compared too.
         const RECT rcDes{3, 2, kWidth - 1, kHeight - 5}, rcImage{0, 0, 60, 40}, rcClient{7, 9, 51, 30};
         const BlendInfo bi{BLENDOP_ALPHABLEND_NORMAL, 255, 0};
         return d.ImageStreamBlend(pDes, &rcDes, s.p32.get(), &rcImage, &rcClient, &bi);
       }},
      {"fill",
       [](IKivImageStreamDevice& d, IKivImageStream* pDes) {
         // Leaves out the first and last row. The 198 rows that remain cannot be shared out
         // equally among 4 or 16.
         const RECT rc{0, 1, kWidth, kHeight - 1};
         const DWORD color = 0x80336699u;
         const BlendInfo bi{BLENDOP_ALPHABLEND_NORMAL, 255, 0};
         return d.ImageStreamRegionFill(pDes, &rc, &color, &bi);
       }},
      {"merge normal",
       [&s](IKivImageStreamDevice& d, IKivImageStream* pDes) {
         return d.MergeImageStream(pDes, s.p32.get(), s.pSecond.get(), MERGEOP_NORMAL, 37.5);
       }},
      {"merge layer, scaled",
       [&s](IKivImageStreamDevice& d, IKivImageStream* pDes) {
         // Neither source has the destination's size: one is 160 x 100, the other 57 x 1, so both
         // are scaled during the merge.
         return d.MergeImageStream(pDes, s.pHalf.get(), s.pOneRow.get(), MERGEOP_LAYER_BLEND, 62.0);
       }},
  };
  return cases;
}

TEST(DeviceSplit, EqualsUnsplitForEveryProcessorCount) {
  Sources sources;
  for (const SplitCase& c : Cases(sources)) {
    SCOPED_TRACE(c.name);
    ModelImage expected;
    {
      // The reference result. The override must exist before MakeDevice, since the device takes
      // its count when it is made, and the block keeps it apart from the counts set below.
      CProcessorCount one(1);
      auto pDevice = MakeDevice();
      auto pDes = MakeRandomStream(kWidth, kHeight, 32, 1);
      ASSERT_EQ(c.run(*pDevice, pDes.get()), S_OK);
      expected = Snapshot(*pDes);
    }
    for (DWORD p : {2u, 4u, 16u}) {
      SCOPED_TRACE(std::to_string(p) + " processors");
      CProcessorCount count(p);
      auto pDevice = MakeDevice();
      EXPECT_EQ(pDevice->GetProcessorCount(), p);
      // The same seed as the reference run: blends and fills mix with what is already in the
      // destination, so results compare only from equal starting pixels.
      auto pDes = MakeRandomStream(kWidth, kHeight, 32, 1);
      EXPECT_EQ(c.run(*pDevice, pDes.get()), S_OK);
      EXPECT_TRUE(StreamIs(expected, *pDes));
    }
  }
  // Checked after runs with up to 16 processors: the process-wide executer still has its fixed
  // number of workers, however many processors a device was told of.
  EXPECT_EQ(CKivImageStreamDevice::CAsyncExecuter::CExecuter::GetProcessExecuter().GetWorkerCount(),
            CKivImageStreamDevice::CAsyncExecuter::CExecuter::kWorkerCount);
}

// The count is read when a device is made and kept for its life.
TEST(DeviceSplit, ProcessorCountIsFixedPerDevice) {
  std::shared_ptr<CKivImageStreamDevice> pDevice;
  {
    CProcessorCount count(3);
    pDevice = MakeDevice();
  }
  EXPECT_EQ(pDevice->GetProcessorCount(), 3u);
}

// Two threads, each with its own device and streams, blend and fill split
// work at the same time; both finish with the unsplit result.
TEST(DeviceSplit, TwoThreadsAtOnce) {
  // Held for the whole test, so it is in force when each thread makes its device inside run. The
  // reference runs below nest an override of 1 in it.
  CProcessorCount count(4);
  auto pSrc1 = MakeRandomStream(kWidth, kHeight, 32, 21);
  auto pSrc2 = MakeRandomStream(kWidth, kHeight, 32, 22);
  // Captures nothing, so the two threads share no state through it; each call makes its own
  // device.
  auto run = [](IKivImageStream* pSrc, IKivImageStream* pDes) {
    auto pDevice = MakeDevice();
    const RECT rc{0, 0, kWidth, kHeight};
    const BlendInfo bi{BLENDOP_ALPHABLEND_LAYER, 230, 0};
    const DWORD color = 0x40FFFFFFu;
    // Each round draws on the result of the last, so a blend must be finished when it returns: a
    // part still running would mix with the fill that follows and change the outcome.
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(pDevice->ImageStreamBlend(pDes, &rc, pSrc, &rc, &bi), S_OK);
      EXPECT_EQ(pDevice->ImageStreamRegionFill(pDes, &rc, &color, &bi), S_OK);
    }
  };
  std::vector<ModelImage> expected;
  // Keeps the order of the sources: expected[0] belongs to pSrc1 and expected[1] to pSrc2.
  for (const auto& pSrc : {pSrc1, pSrc2}) {
    CProcessorCount one(1);
    auto pDes = MakeRandomStream(kWidth, kHeight, 32, 23);
    run(pSrc.get(), pDes.get());
    expected.push_back(Snapshot(*pDes));
  }
  auto pDes1 = MakeRandomStream(kWidth, kHeight, 32, 23);
  auto pDes2 = MakeRandomStream(kWidth, kHeight, 32, 23);
  // The threads get raw pointers, so the streams must stay owned here until both joins, and the
  // destinations may be read only after them.
  std::thread a(run, pSrc1.get(), pDes1.get()), b(run, pSrc2.get(), pDes2.get());
  a.join();
  b.join();
  EXPECT_TRUE(StreamIs(expected[0], *pDes1));
  EXPECT_TRUE(StreamIs(expected[1], *pDes2));
}

}  // namespace
}  // namespace kiv::test
