// The cost of states: one global-state change delivered over a tree of 1000
// panels that each hold a property set for it, and one panel switching
// between two states.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelSystemFactory.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/event/PanelEvents.h"
#include "panel/system/KivUIPanelSystemFactory.h"

namespace {

using Kiv::UX::UI::Panel::CPanelEvent_GlobalStateChanged;
using Kiv::UX::UI::Panel::CreateKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanel;
using Kiv::UX::UI::Panel::IKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using PanelPtr = std::shared_ptr<IKivUIPanel>;

// Returns null if the factory or the system object can't be made.
std::shared_ptr<IKivUIPanelSystemObject> MakeSystemObject() {
  std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  if (FAILED(CreateKivUIPanelSystemFactory(&pFactory)) || FAILED(pFactory->CreateSystemObject(&pSystemObject)))
    return nullptr;
  return pSystemObject;
}

// The class is chosen by its name, and each panel starts with the same 20 x 10 rectangle at the
// origin.
PanelPtr MakePanel(IKivUIPanelSystemObject* pSystemObject) {
  PanelPtr pPanel;
  pSystemObject->CreatePanel(0, "CKivUIPanel", nullptr, &pPanel);
  const RECT rc = {0, 0, 20, 10};
  pPanel->SetRect(&rc);
  return pPanel;
}

// Every panel gets a set for each of the two values of "mode".
void DefineModeSets(IKivUIPanel* pPanel) {
  pPanel->SetGlobalStateProperties("mode", "edit", {{"background-color", u"{1,0,0,1}"}, {"text", u"editing"}});
  // One set stands for two values, separated by a space. The benchmark sends "view", which is just
  // one of them, so finding the set includes matching a value within the list.
  pPanel->SetGlobalStateProperties("mode", "view preview", {{"background-color", u"{0,0,1,1}"}, {"text", u"viewing"}});
}

// A root, 9 groups and 110 panels in each group: 1000 panels.
PanelPtr MakeTree(IKivUIPanelSystemObject* pSystemObject) {
  // The sum is 1 + 9 + 9 * 110 = 1000. The item count in the benchmark below repeats this number
  // and has to change with the loops.
  auto pRoot = MakePanel(pSystemObject);
  DefineModeSets(pRoot.get());
  for (int nGroup = 0; nGroup < 9; ++nGroup) {
    auto pGroup = MakePanel(pSystemObject);
    DefineModeSets(pGroup.get());
    for (int i = 0; i < 110; ++i) {
      auto pLeaf = MakePanel(pSystemObject);
      DefineModeSets(pLeaf.get());
      pGroup->Add(pLeaf);
    }
    pRoot->Add(pGroup);
  }
  return pRoot;
}

void BM_GlobalStateChangeOver1000Panels(benchmark::State& state) {
  // Declared before the tree, so it is destroyed after it.
  const auto pSystemObject = MakeSystemObject();
  const auto pRoot = MakeTree(pSystemObject.get());
  bool bEdit = false;
  for (auto _ : state) {
    // Flipped before use: the first event says "edit", and each later one carries the other value,
    // so no iteration repeats the mode already set.
    bEdit = !bEdit;
    // Building the event is part of the measured time.
    CPanelEvent_GlobalStateChanged event("mode", bEdit ? "edit" : "view", pRoot.get());
    benchmark::DoNotOptimize(pRoot->NotifyEvent(&event));
  }
  // Counts panels, not events, so the reported rate is panels per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GlobalStateChangeOver1000Panels);

void BM_StateChangeOnOnePanel(benchmark::State& state) {
  const auto pSystemObject = MakeSystemObject();
  const auto pPanel = MakePanel(pSystemObject.get());
  // Both states name the same three properties with different values, so a switch has all of them
  // to change, the size included: {20,10} to {24,12} and back.
  pPanel->SetStateProperties("normal", {{"background-color", u"{1,1,1,1}"}, {"text", u"normal"}, {"size", u"{20,10}"}});
  pPanel->SetStateProperties("hot", {{"background-color", u"{1,0,0,1}"}, {"text", u"hot"}, {"size", u"{24,12}"}});
  bool bHot = false;
  for (auto _ : state) {
    // The first switch goes to "hot", and the state asked for differs from the previous one in
    // each iteration.
    bHot = !bHot;
    benchmark::DoNotOptimize(pPanel->SetState(bHot ? "hot" : "normal"));
  }
}
BENCHMARK(BM_StateChangeOnOnePanel);

}  // namespace

BENCHMARK_MAIN();
