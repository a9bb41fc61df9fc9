// Repainting a window-sized panel tree: the first paint, a hover-sized
// repaint and one step of a fade. Each repaint composes the root's offscreen
// image as the window frame does before it copies the painted area out.
// Counters: the pending area of the repaint and the pixels the device was
// asked to write for it (destination rectangles cut to their stream and
// its enable rectangles), so redrawing beyond the pending area shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/SplitReport.h"
#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "panel/core/KivUIPanel.h"
#include "panel/system/KivUIPanelSystemObject.h"

namespace {

using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL;
using Kiv::UX::UI::Bitmap::IKivImageStream;
using Kiv::UX::UI::Bitmap::IKivImageStreamDevice;
using Kiv::UX::UI::Bitmap::SImageStreamInfo;
using Kiv::UX::UI::Panel::CKivUIPanel;
using Kiv::UX::UI::Panel::CKivUIPanelSystemObject;
using Kiv::UX::UI::Panel::IKivUIPanel;

// The width is widened to 64 bits before the multiplication, so the product is taken in 64 bits.
// 800 x 600 gives 480000.
int64_t Area(const RECT& rc) { return int64_t{rc.right - rc.left} * (rc.bottom - rc.top); }

// The pixels of rc that lie inside the stream and its enable rectangles.
int64_t WritablePixels(IKivImageStream* pStream, const RECT& rc) {
  // A stream that can't report its size or its enable rectangles counts as 0 pixels, so a failure
  // here lowers the counter and doesn't stop the run.
  SImageStreamInfo info{};
  int nCount = 0;
  if (FAILED(pStream->GetImageInfo(&info)) || FAILED(pStream->GetEnableRectCount(&nCount))) return 0;
  const RECT rcImage = {0, 0, info.m_nWidth, info.m_nHeight};
  int64_t nPixels = 0;
  for (int i = 0; i < nCount; ++i) {
    RECT rcEnable, rcInImage, rcPart;
    if (FAILED(pStream->GetEnableRectByIndex(i, &rcEnable))) continue;
    // Two cuts, first to the image and then to rc; IntersectRect returns FALSE for an empty
    // result, so Area only sees real rectangles. With rc {350, 0, 450, 30} and one enable
    // rectangle {0, 0, 400, 300} in an 800 x 600 image, the part is {350, 0, 400, 30} and adds
    // 1500.
    if (IntersectRect(&rcInImage, &rcEnable, &rcImage) && IntersectRect(&rcPart, &rcInImage, &rc))
      nPixels += Area(rcPart);
  }
  // The parts are summed one by one, so enable rectangles that overlap would have their shared
  // pixels counted twice.
  return nPixels;
}

// Passes every call to the real device and counts what it may write.
class CCountingDevice final : public IKivImageStreamDevice {
 public:
  explicit CCountingDevice(std::shared_ptr<IKivImageStreamDevice> pDevice) : m_pDevice(std::move(pDevice)) {}

  HRESULT ImageStreamBlend(IKivImageStream* pDes, const RECT* pDesRect, IKivImageStream* pSrc, const RECT* pImageRect,
                           const RECT* pClientRect, const BlendInfo* pBlendInfo) override {
    // Counted before the call is passed on and whatever it returns. Only the destination limits
    // the count; the source and client rectangles aren't looked at, so this is an upper bound.
    m_nPixels += WritablePixels(pDes, *pDesRect);
    return m_pDevice->ImageStreamBlend(pDes, pDesRect, pSrc, pImageRect, pClientRect, pBlendInfo);
  }
  HRESULT ImageStreamBlend(IKivImageStream* pDes, const RECT* pDesRect, IKivImageStream* pSrc, const RECT* pSrcRect,
                           const BlendInfo* pBlendInfo) override {
    m_nPixels += WritablePixels(pDes, *pDesRect);
    return m_pDevice->ImageStreamBlend(pDes, pDesRect, pSrc, pSrcRect, pBlendInfo);
  }
  HRESULT ImageStreamFrameBlend(IKivImageStream* pDes, const RECT* pDesRect, IKivImageStream* pSrc,
                                const RECT* pImageRect, const RECT* pClientRect, const BlendInfo* pBlendInfo) override {
    m_nPixels += WritablePixels(pDes, *pDesRect);  // the tree has no frame images
    return m_pDevice->ImageStreamFrameBlend(pDes, pDesRect, pSrc, pImageRect, pClientRect, pBlendInfo);
  }
  HRESULT ImageStreamRegionFill(IKivImageStream* pDes, const RECT* pRect, const DWORD* pColor,
                                const BlendInfo* pBlendInfo) override {
    m_nPixels += WritablePixels(pDes, *pRect);
    return m_pDevice->ImageStreamRegionFill(pDes, pRect, pColor, pBlendInfo);
  }
  // This call and the three below it are passed on without adding to m_nPixels: the counter covers
  // blends and region fills only.
  HRESULT ImageStreamRegionInvertAlpha(IKivImageStream* pDes, const RECT* pRect) override {
    return m_pDevice->ImageStreamRegionInvertAlpha(pDes, pRect);
  }
  HRESULT ImageStreamDrawLine(IKivImageStream* pDes, const POINT* pStart, const POINT* pEnd,
                              const DWORD* pColor) override {
    return m_pDevice->ImageStreamDrawLine(pDes, pStart, pEnd, pColor);
  }
  HRESULT ConvertToLayeredWindowImage(IKivImageStream* pImageStream) override {
    return m_pDevice->ConvertToLayeredWindowImage(pImageStream);
  }
  HRESULT MergeImageStream(IKivImageStream* pDes, IKivImageStream* p1, IKivImageStream* p2, int nMergeOperation,
                           double dPercent) override {
    return m_pDevice->MergeImageStream(pDes, p1, p2, nMergeOperation, dPercent);
  }

  // A running sum that the device itself never clears; SWindowTree::Repaint sets it to 0 before
  // each repaint.
  int64_t m_nPixels = 0;

 private:
  std::shared_ptr<IKivImageStreamDevice> m_pDevice;
};

// Hands the panels a counting device in place of the base class's own, which the counter wraps.
class CCountingSystemObject final : public CKivUIPanelSystemObject {
 public:
  CCountingSystemObject() : CKivUIPanelSystemObject(nullptr) {
    std::shared_ptr<IKivImageStreamDevice> pDevice;
    // The qualified name matters: a plain call would reach the override below, even from this
    // constructor, and return m_pCounter while it is still empty.
    CKivUIPanelSystemObject::GetImageStreamDevice(&pDevice);
    m_pCounter = std::make_shared<CCountingDevice>(std::move(pDevice));
  }
  // Each caller gets the same counter, so the drawing of all panels of a tree adds up in one
  // place.
  HRESULT GetImageStreamDevice(std::shared_ptr<IKivImageStreamDevice>* ppDevice) override {
    *ppDevice = m_pCounter;
    return S_OK;
  }
  std::shared_ptr<CCountingDevice> m_pCounter;
};

using PanelPtr = std::shared_ptr<IKivUIPanel>;

// rc is in the parent's coordinates: the cells of each quadrant start again at (0, 0). A null
// pParent makes a root.
PanelPtr AddPanel(const std::shared_ptr<CCountingSystemObject>& pSystem, const PanelPtr& pParent, RECT rc,
                  DWORD nColor) {
  auto pPanel = std::make_shared<CKivUIPanel>(pSystem, 0);
  pPanel->SetRect(&rc);
  pPanel->SetBackgroundColor(&nColor);
  if (pParent) pParent->Add(pPanel);
  return pPanel;
}

// 800 x 600: four 400 x 300 quadrants of 40 cells of 100 x 30 each, and a
// 50 x 15 label without an offscreen image in 35 cells of the first
// quadrant: 200 panels with the root.
struct SWindowTree {
  std::shared_ptr<CCountingSystemObject> pSystem;
  PanelPtr pRoot;
  std::vector<PanelPtr> quadrants, cells;

  // Its device splits as nProcessors says.
  explicit SWindowTree(DWORD nProcessors) {
    {
      // The changed processor count covers just this block, in which the system object fetches its
      // device. The panels are built after the guard is gone.
      const kiv::bench::ScopedProcessorCount count(nProcessors);
      pSystem = std::make_shared<CCountingSystemObject>();
    }
    pRoot = AddPanel(pSystem, nullptr, {0, 0, 800, 600}, 0xFF202020u);
    for (int q = 0; q < 4; ++q) {
      // q counts row by row: q = 3 gives x = 400 and y = 300, the lower right quadrant.
      const LONG x = (q % 2) * 400, y = (q / 2) * 300;
      quadrants.push_back(AddPanel(pSystem, pRoot, {x, y, x + 400, y + 300}, 0xFF404040u));
      for (int c = 0; c < 40; ++c) {
        // Four cells to a row and ten rows: c = 39 gives (300, 270), so the last cell ends at
        // (400, 300) and the cells fill the quadrant without gaps.
        const LONG cx = (c % 4) * 100, cy = (c / 4) * 30;
        // c gives each cell of a quadrant its own colour. At most 39 is added to the low byte
        // 0x80, which makes 0xA7, so nothing carries into the other channels or the alpha.
        const auto pCell = AddPanel(pSystem, quadrants.back(), {cx, cy, cx + 100, cy + 30}, 0xFF808080u + c);
        cells.push_back(pCell);
        if (q == 0 && c < 35) AddPanel(pSystem, pCell, {25, 8, 75, 23}, 0xFFC0C0C0u)->SetHasOffscreenImage(false);
      }
    }
  }
  // Clearing the counter first makes the result that of this one repaint, whatever was drawn
  // before it.
  int64_t Repaint() {
    pSystem->m_pCounter->m_nPixels = 0;
    pRoot->UpdateOffscreenImage();
    return pSystem->m_pCounter->m_nPixels;
  }
};

void ReportCounters(benchmark::State& state, int64_t nPixels, int64_t nPending) {
  // nPixels is the sum over all iterations and is divided here; nPending already belongs to one
  // repaint. The lower bound of 1 keeps a run without iterations from dividing by zero.
  const double dIterations = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["pixels_written"] = static_cast<double>(nPixels) / dIterations;
  state.counters["pending_area"] = static_cast<double>(nPending);
}

void BM_FirstPaint(benchmark::State& state) {
  int64_t nPixels = 0;
  for (auto _ : state) {
    // A first paint needs a tree that was never painted, so each iteration builds its own with the
    // clock stopped.
    state.PauseTiming();
    auto pTree = std::make_unique<SWindowTree>(static_cast<DWORD>(state.range(0)));
    state.ResumeTiming();
    nPixels += pTree->Repaint();
    state.PauseTiming();
    // Destroyed while the clock is still stopped; left to the end of the scope, freeing 200 panels
    // would be timed.
    pTree.reset();
    state.ResumeTiming();
  }
  ReportCounters(state, nPixels, 800 * 600);
}
BENCHMARK(BM_FirstPaint)->Apply([](benchmark::internal::Benchmark* b) { kiv::bench::SingleAndSplit(b); });

void BM_HoverRepaint(benchmark::State& state) {
  SWindowTree tree(static_cast<DWORD>(state.range(0)));
  // An untimed first paint, so that the loop only meets what it invalidates itself.
  tree.Repaint();
  // Index 45 is 40 + 5: cell 5 of the second quadrant, at (100, 30) in it and (500, 30) in the
  // window. Labels exist in the first quadrant only, so this cell has none.
  const auto& pCell = tree.cells[45];
  int64_t nPixels = 0;
  for (auto _ : state) {
    pCell->Invalidate();
    nPixels += tree.Repaint();
  }
  ReportCounters(state, nPixels, 100 * 30);
}
BENCHMARK(BM_HoverRepaint)->Apply([](benchmark::internal::Benchmark* b) { kiv::bench::SingleAndSplit(b); });

void BM_FadeStep(benchmark::State& state) {
  SWindowTree tree(static_cast<DWORD>(state.range(0)));
  tree.Repaint();
  const auto& pQuadrant = tree.quadrants[3];
  BlendInfo blend = {BLENDOP_ALPHABLEND_NORMAL, 0, 0};
  int64_t nPixels = 0;
  for (auto _ : state) {
    // The cast wraps the alpha: it runs 5, 10, up to 255, then 4. As 5 and 256 share no factor,
    // each step sets a value unlike the last, and all 256 come up before one repeats.
    blend.m_nAlpha = static_cast<BYTE>(blend.m_nAlpha + 5);
    pQuadrant->SetBlendInfo(&blend);
    nPixels += tree.Repaint();
  }
  ReportCounters(state, nPixels, 400 * 300);
}
BENCHMARK(BM_FadeStep)->Apply([](benchmark::internal::Benchmark* b) { kiv::bench::SingleAndSplit(b); });

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunWithSplitSummary(argc, argv); }
