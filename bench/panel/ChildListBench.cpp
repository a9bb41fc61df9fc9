// Changes at the ends of a long child list: n plain panels inserted at the
// front or appended to an empty parent, or removed one by one from the front
// or the back of a parent that holds them, for 2,000, 20,000 and 200,000
// children. per_change is the time of one change: a list whose ends cost
// the same at any length keeps it flat from row to row.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/SystemObject.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelSystemObject.h"

namespace {

namespace Panel = Kiv::UX::UI::Panel;
using PanelPtr = std::shared_ptr<Panel::IKivUIPanel>;

Panel::IKivUIPanelSystemObject& SystemObject() {
  static const auto s_pSystemObject = kiv::bench::MakeSystemObject();
  return *s_pSystemObject;
}

PanelPtr MakePanel() {
  PanelPtr pPanel;
  if (FAILED(SystemObject().CreatePanel(0, "CKivUIPanel", nullptr, &pPanel))) std::abort();
  return pPanel;
}

// The same children for every run of one length, made once: the runs time
// the list, not the making or the end of a panel.
const std::vector<PanelPtr>& Children(size_t nChildren) {
  static std::map<size_t, std::vector<PanelPtr>> s_Children;
  auto& children = s_Children[nChildren];
  while (children.size() < nChildren) children.push_back(MakePanel());
  return children;
}

enum class EChange { FrontInsert, BackAppend, FrontRemove, BackRemove };

void Change(Panel::IKivUIPanel& parent, const std::vector<PanelPtr>& children, EChange eChange) {
  switch (eChange) {
    case EChange::FrontInsert:
      for (const auto& pChild : children) parent.Insert(pChild, nullptr);
      break;
    case EChange::BackAppend:
      for (const auto& pChild : children) parent.Add(pChild);
      break;
    case EChange::FrontRemove:
      for (const auto& pChild : children) parent.Remove(pChild.get());
      break;
    case EChange::BackRemove:
      for (auto it = children.rbegin(); it != children.rend(); ++it) parent.Remove(it->get());
      break;
  }
}

void BM_ChildListEnds(benchmark::State& state, EChange eChange) {
  const auto& children = Children(static_cast<size_t>(state.range(0)));
  const bool bFromFull = eChange == EChange::FrontRemove || eChange == EChange::BackRemove;
  for (auto _ : state) {
    state.PauseTiming();
    auto pParent = MakePanel();
    if (bFromFull)
      for (const auto& pChild : children) pParent->Add(pChild);
    state.ResumeTiming();
    Change(*pParent, children, eChange);
    state.PauseTiming();
    pParent.reset();
    state.ResumeTiming();
  }
  state.counters["per_change"] =
      benchmark::Counter(static_cast<double>(children.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Lengths(benchmark::internal::Benchmark* pBenchmark) {
  pBenchmark->ArgName("children")->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_ChildListEnds, front_insert, EChange::FrontInsert)->Apply(Lengths);
BENCHMARK_CAPTURE(BM_ChildListEnds, back_append, EChange::BackAppend)->Apply(Lengths);
BENCHMARK_CAPTURE(BM_ChildListEnds, front_remove, EChange::FrontRemove)->Apply(Lengths);
BENCHMARK_CAPTURE(BM_ChildListEnds, back_remove, EChange::BackRemove)->Apply(Lengths);

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunBenchmarks(argc, argv); }
