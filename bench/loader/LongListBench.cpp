// Long lists, loaded from a definition file into a frame without a window:
// a stack, a splitter and an anchor container of 1,000, 4,000 and 16,000
// items, each load followed by the first composition of the 640x480 frame,
// beside a plain panel with as many children; and one scenario of 10,000
// and 80,000 animations beside as many scenarios of one animation each.
// Each case times both loads in processor time, one after the other in
// every iteration, and reports the list's time per item ("ns_per_item") and
// its ratio to the plain one ("vs_plain"), which stays flat from 1,000 to
// 16,000 while both grow linearly.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/loader/ColdStart.h"
#include "bench/support/BenchMain.h"
#include "bench/support/SystemObject.h"
#include "bitmap/IKivImageStream.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/base/Utf.h"
#include "tests/support/TempFolder.h"

namespace {

using Kiv::UX::UI::Bitmap::IKivImageStream;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;

enum EList { kStack, kSplitter, kAnchors, kPlain, kOneScenario, kScenarios };

// One item of a list; every fourth item of a stack or splitter is relative.
std::string Item(EList eList, int i) {
  std::ostringstream xml;
  const char* psColour = i % 2 ? "{0.2,0.4,0.6,1}" : "{0.6,0.4,0.2,1}";
  if (eList == kPlain) {
    xml << "<Panel name=\"b" << i << "\" position=\"{" << i % 600 << "," << i % 450 << "}\" size=\"{20,2}\""
        << " background-color=\"" << psColour << "\"/>";
  } else if (eList == kAnchors) {
    static const char* const kAnchorWords[] = {"left top", "right bottom", "left right", "hcenter vcenter"};
    xml << "<LayoutItem type=\"" << kAnchorWords[i % 4] << "\"><Panel name=\"b" << i << "\" position=\"{" << i % 600
        << "," << i % 450 << "}\" size=\"{20,2}\" background-color=\"" << psColour << "\"/></LayoutItem>";
  } else {
    xml << "<LayoutItem margin=\"{1,1,1,0}\" type=\"" << (i % 4 ? "fixed" : "relative") << "\"><Panel name=\"b" << i
        << "\" size=\"{20,2}\" background-color=\"" << psColour << "\"/></LayoutItem>";
  }
  return xml.str();
}

std::string ListDefinition(EList eList, int nItems) {
  static const char* const kOpen[] = {
      "<StackPanel name=\"list\" size=\"{300,400}\">",
      "<SplitterPanel name=\"list\" size=\"{300,400}\" splitter-type=\"vertical\" border-width=\"1\">",
      "<LayoutPanel name=\"list\" size=\"{640,480}\">", "<Panel name=\"list\" size=\"{640,480}\">"};
  static const char* const kClose[] = {"</StackPanel>", "</SplitterPanel>", "</LayoutPanel>", "</Panel>"};
  std::string sXml = "<KivUI><WindowFramePanel size=\"{640,480}\" background-color=\"{1,1,1,1}\">";
  sXml += kOpen[eList];
  for (int i = 0; i < nItems; ++i) sXml += Item(eList, i);
  return sXml + kClose[eList] + "</WindowFramePanel></KivUI>";
}

// The animations move the panel "p" and end at many different times, in a
// cycle, so that most go in between entries already there.
std::string ScenarioDefinition(EList eList, int nAnimations) {
  std::ostringstream xml;
  xml << "<KivUI><WindowFramePanel size=\"{640,480}\"><Panel name=\"p\" size=\"{10,10}\"/></WindowFramePanel>"
      << "<AnimationScenarioList>";
  for (int i = 0; i < nAnimations; ++i) {
    if (eList == kScenarios || i == 0) xml << "<AnimationScenario name=\"s" << i << "\" default-target=\"p\">";
    xml << "<MoveAnimation target-position=\"{" << i % 300 << ",10}\" start-time=\"" << i % 97 * 10 << "\" duration=\""
        << 100 + i % 13 << "\"/>";
    if (eList == kScenarios || i == nAnimations - 1) xml << "</AnimationScenario>";
  }
  xml << "</AnimationScenarioList></KivUI>";
  return xml.str();
}

// A definition written once into the scratch folder; loads of it and, for a
// panel list, the first composition.
class CLoad {
 public:
  CLoad(const kiv::test::CTempFolder& folder, const std::string& sName, const std::string& sText, bool bDraw)
      : m_bDraw(bDraw) {
    const std::string sFile = (folder.Path() / sName).string();
    std::ofstream(sFile, std::ios::binary) << sText;
    m_sPath = kiv::platform::Utf8ToUtf16(sFile);
  }
  // The processor time of one load, and of its composition.
  double Run(IKivUIPanelSystemObject& root, IKivImageStream* pTarget) const {
    const double dStart = kiv::bench::ProcessorNanosecondsSoFar() * 1e-9;
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    if (FAILED(root.CreateWindowFramePanel(m_sPath.c_str(), &pFrame, nullptr))) std::abort();
    if (m_bDraw && FAILED(pFrame->Draw(pTarget))) std::abort();
    const double dTime = kiv::bench::ProcessorNanosecondsSoFar() * 1e-9 - dStart;
    pFrame.reset();
    return dTime;
  }

 private:
  bool m_bDraw;
  std::u16string m_sPath;
};

void RunBeside(benchmark::State& state, EList eList, EList eBeside) {
  const int nItems = static_cast<int>(state.range(0));
  const bool bScenario = eList == kOneScenario;
  const kiv::test::CTempFolder folder("kiv_bench_long_lists");
  const CLoad list(folder, "list.xml", bScenario ? ScenarioDefinition(eList, nItems) : ListDefinition(eList, nItems),
                   !bScenario);
  const CLoad beside(folder, "beside.xml",
                     bScenario ? ScenarioDefinition(eBeside, nItems) : ListDefinition(eBeside, nItems), !bScenario);
  const auto pRoot = kiv::bench::MakeSystemObject();
  const auto pTarget = kiv::bench::MakeTarget(*pRoot, 640, 480);
  double dList = 0, dBeside = 0;
  for (auto _ : state) {
    const double dTime = list.Run(*pRoot, pTarget.get());
    state.SetIterationTime(dTime);
    dList += dTime;
    dBeside += beside.Run(*pRoot, pTarget.get());
  }
  const double dIterations = static_cast<double>(state.iterations());
  state.counters["ns_per_item"] = dList / dIterations / nItems * 1e9;
  state.counters["vs_plain"] = dList / dBeside;
}

void BM_StackLoadAndFirstPaint(benchmark::State& state) { RunBeside(state, kStack, kPlain); }
void BM_SplitterLoadAndFirstPaint(benchmark::State& state) { RunBeside(state, kSplitter, kPlain); }
void BM_AnchorContainerLoadAndFirstPaint(benchmark::State& state) { RunBeside(state, kAnchors, kPlain); }
void BM_ScenarioOfManyAnimationsLoad(benchmark::State& state) { RunBeside(state, kOneScenario, kScenarios); }

BENCHMARK(BM_StackLoadAndFirstPaint)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitterLoadAndFirstPaint)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnchorContainerLoadAndFirstPaint)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenarioOfManyAnimationsLoad)->Arg(10000)->Arg(80000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunBenchmarks(argc, argv); }
