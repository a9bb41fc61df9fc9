// One animation pass of ten players over a window-sized panel tree, and one
// step of a 512x512 image cross-fade.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/SplitReport.h"
#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivBlendInfo.h"
#include "panel/IKivUIPanelSystemFactory.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/animation/KivUIPanelAnimationPlayer.h"
#include "panel/animation/KivUIPanelAnimationScenario.h"
#include "panel/animation/KivUIPanelFadeInOutAnimation.h"
#include "panel/animation/KivUIPanelImageAnimation.h"
#include "panel/animation/KivUIPanelMoveAnimation.h"
#include "panel/core/KivUIPanelT.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "tests/panel/support/ServicelessFrame.h"

namespace {
using Kiv::UX::UI::Panel::ANIMATION_TRANSITION_LINER;
using Kiv::UX::UI::Panel::ANIMATION_TRANSITION_SIN_CURVE;
using Kiv::UX::UI::Panel::CKivUIPanelAnimationPlayer;
using Kiv::UX::UI::Panel::CKivUIPanelAnimationScenario;
using Kiv::UX::UI::Panel::CKivUIPanelFadeInOutAnimation;
using Kiv::UX::UI::Panel::CKivUIPanelImageAnimation;
using Kiv::UX::UI::Panel::CKivUIPanelMoveAnimation;
using Kiv::UX::UI::Panel::CreateKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanel;
using Kiv::UX::UI::Panel::IKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using PanelPtr = std::shared_ptr<IKivUIPanel>;

// Just enough of a window frame to own a tree and host players.
class CBenchFrame : public kiv::test::CServicelessFrame {
 public:
  using CServicelessFrame::CServicelessFrame;
  const char* GetClassName() override { return "CBenchFrame"; }
};

// Its device splits as the given processor count says.
std::shared_ptr<IKivUIPanelSystemObject> MakeSystemObject(DWORD nProcessors) {
  // Declared before the factory calls and released only on return, so the count is in force while
  // the system object is made and no longer when the caller goes on to use it.
  const kiv::bench::ScopedProcessorCount count(nProcessors);
  std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  // The || stops at the first failure, so pFactory is used only once it has been made.
  if (FAILED(CreateKivUIPanelSystemFactory(&pFactory)) || FAILED(pFactory->CreateSystemObject(&pSystemObject)))
    return nullptr;
  return pSystemObject;
}

// The rectangle is in the parent's coordinates: the grid panels pass frame positions, their
// children small offsets inside the cell.
PanelPtr AddPanel(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const PanelPtr& pParent, int nId,
                  RECT rc) {
  PanelPtr pPanel;
  pSystemObject->CreatePanel(nId, "CKivUIPanel", nullptr, &pPanel);
  pPanel->SetRect(&rc);
  pParent->Add(pPanel);
  return pPanel;
}

// A 1280x800 frame with a 10x10 grid of 128x80 panels, each with four
// children; ten of the grid panels move and fade in a loop, one player each.
void BM_AnimationPassTenPlayers(benchmark::State& state) {
  const auto pSystemObject = MakeSystemObject(static_cast<DWORD>(state.range(0)));
  auto pFrame = std::make_shared<CBenchFrame>(pSystemObject, 0);
  const RECT rcFrame = {0, 0, 1280, 800};
  pFrame->SetRect(&rcFrame);
  std::vector<PanelPtr> cells;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      // Each cell gets a name of its own, such as "cell34" for row 3, column 4, because the
      // scenarios below find their target by panel id. The children are never targeted and pass 0.
      const int nId = pSystemObject->RegisterPanelName(("cell" + std::to_string(row * 10 + column)).c_str());
      const LONG x = column * 128, y = row * 80;
      // Row 3, column 4 gives {512, 240, 640, 320}. Ten columns of 128 and ten rows of 80 fill the
      // 1280x800 frame exactly.
      const PanelPtr pCell = AddPanel(pSystemObject, pFrame, nId, {x, y, x + 128, y + 80});
      for (int i = 0; i < 4; ++i) AddPanel(pSystemObject, pCell, 0, {i * 30, 10, i * 30 + 25, 70});
      // Pushed row by row, so a cell's index is row * 10 + column; the choice of the diagonal
      // below depends on this order.
      cells.push_back(pCell);
    }
  }
  std::vector<std::shared_ptr<CKivUIPanelAnimationPlayer>> players;
  for (int i = 0; i < 10; ++i) {
    const Kiv::UX::UI::Bitmap::BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 255, 0};
    // i * 11 is row i, column i: 0, 11, 22 and so on up to 99, the last cell.
    cells[i * 11]->SetBlendInfo(&blend);  // the diagonal
    auto pMove = std::make_shared<CKivUIPanelMoveAnimation>();
    // The cell's mirror place in its own row: cell i starts at x = i * 128 and heads for 1152 - i
    // * 128. Cell 0 goes from 0 to 1152, cell 4 from 512 to 640, cell 9 from 1152 to 0, so all ten
    // really move.
    const POINT ptTarget = {1280 - 128 - (i * 128), (i * 80)};
    pMove->SetTargetPosition(&ptTarget);
    auto pFade = std::make_shared<CKivUIPanelFadeInOutAnimation>();
    pFade->SetMode(1);
    auto pScenario = std::make_shared<CKivUIPanelAnimationScenario>();
    pScenario->SetDefaultTargetPanelId(cells[i * 11]->GetPanelId());
    // Neither registration names the cell; the default target set above ties both animations to
    // it.
    pScenario->Register(pMove, 0, 0, 2000, ANIMATION_TRANSITION_SIN_CURVE);
    pScenario->Register(pFade, 0, 500, 1500, ANIMATION_TRANSITION_LINER);
    // The benchmark library decides how many iterations run, so the scenario must not come to an
    // end while they do.
    pScenario->SetRepeat(true);
    auto pPlayer = std::make_shared<CKivUIPanelAnimationPlayer>();
    if (FAILED(pPlayer->SetUp(pFrame, pScenario, nullptr)) || FAILED(pPlayer->Start())) {
      state.SkipWithError("the players could not start");
      return;
    }
    players.push_back(std::move(pPlayer));
  }
  for (auto _ : state) {
    // One iteration seeks all ten players, so the reported time is that of the whole pass, not of
    // one player.
    for (const auto& pPlayer : players) benchmark::DoNotOptimize(pPlayer->Seek(16));
  }
}
BENCHMARK(BM_AnimationPassTenPlayers)->Apply([](benchmark::internal::Benchmark* b) { kiv::bench::SingleAndSplit(b); });

// One Update of an image animation between two 512x512 images on a panel.
void BM_ImageCrossFadeStep512(benchmark::State& state) {
  // The merge operation is argument 0 here and the processor count follows it, unlike the
  // benchmark above, where the count is the only argument.
  const auto pSystemObject = MakeSystemObject(static_cast<DWORD>(state.range(1)));
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
  pSystemObject->GetImageStreamFactory(&pFactory);
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pStart, pNext;
  pFactory->CreateImage(512, 512, 32, &pStart);
  pFactory->CreateImage(512, 512, 32, &pNext);
  PanelPtr pPanel;
  pSystemObject->CreatePanel(0, "CKivUIPanel", nullptr, &pPanel);
  const RECT rc = {0, 0, 512, 512};
  pPanel->SetRect(&rc);
  // The animation is handed only the next image. The start image reaches it through the panel, so
  // the background has to be in place before Setup.
  pPanel->SetBackgroundImage(pStart, &rc, &rc);
  auto pAnimation = std::make_shared<CKivUIPanelImageAnimation>(pFactory);
  pAnimation->SetTargetImage(pNext);
  pAnimation->SetMergeBlendOperation(static_cast<int>(state.range(0)));
  if (FAILED(pAnimation->Setup(pPanel))) {
    state.SkipWithError("the animation could not be set up");
    return;
  }
  double dPercent = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pAnimation->Update(dPercent));
    // Runs 0, 1, ... 99 and then back to 0, so successive updates differ, the time averages over
    // the whole fade, and 100 is never passed.
    dPercent = dPercent >= 99 ? 0 : dPercent + 1;
  }
}
BENCHMARK(BM_ImageCrossFadeStep512)->Apply([](benchmark::internal::Benchmark* b) {
  kiv::bench::SingleAndSplit(b, {"merge"},
                             {{Kiv::UX::UI::Bitmap::MERGEOP_NORMAL}, {Kiv::UX::UI::Bitmap::MERGEOP_LAYER_BLEND}});
});

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunWithSplitSummary(argc, argv); }
