// The UI definition loader on a generated definition of 200 panels (40
// cards of 4 tiles), each with two states and a global state, and default
// global states on the frame: parsing the text alone, loading it into a
// frame, loading plus the first composition of the 1280x800 frame into an
// image, and that composition alone, all without a window. And a load of a
// definition that is mostly sections: 100 colours, 100 strings, 20 fonts,
// 64 cells of one image, 20 templates behind 100 panels and 20 scenarios.
// And one load of 60,000 buttons, each with a state list of four states of
// two properties: a large sound definition that the load's budget lets
// through whole (the bench stops when it is refused).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "bench/loader/ColdStart.h"
#include "bench/support/SystemObject.h"
#include "bitmap/IKivImageStream.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/base/Utf.h"
#include "tests/support/TempFolder.h"

namespace {

using Kiv::UX::UI::Bitmap::IKivImageStream;
using Kiv::UX::UI::Bitmap::IKivImageStreamFactory;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;

std::string StateLists(int n) {
  std::ostringstream xml;
  xml << "<StateList><State name=\"normal\"><Property name=\"text\" value=\"panel " << n << "\"/></State>"
      << "<State name=\"hot\"><Property name=\"background-color\" value=\"{1,1,1,1}\"/></State></StateList>"
      << "<GlobalStateList><GlobalState name=\"theme\" state=\"dark\"><Property name=\"visible\" value=\"true\"/>"
      << "</GlobalState></GlobalStateList>";
  return xml.str();
}

// The opening tag of one panel and its state lists.
std::string PanelStart(const char* psKind, int n, int x, int y, int nSize, bool bOffscreen, const char* psBlend) {
  std::ostringstream xml;
  xml << "<Panel name=\"" << psKind << "." << n << "\" position=\"{" << x << "," << y << "}\" size=\"{" << nSize << ","
      << nSize << "}\" background-color=\"{0.2,0.4,0.6,1}\" has-offscreen-image=\"" << (bOffscreen ? "true" : "false")
      << "\"" << psBlend << " state=\"normal\">" << StateLists(n);
  return xml.str();
}

std::string Definition() {
  std::string sXml = "<KivUI><WindowFramePanel size=\"{1280,800}\" background-color=\"{0.1,0.1,0.1,1}\">";
  int n = 0;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 8; ++col) {
      const char* psBlend = n % 3 == 0 ? " blend-operator=\"alphablend-normal\" blend-alpha=\"0.6\"" : "";
      sXml += PanelStart("card", n, 10 + col * 158, 10 + row * 158, 150, true, psBlend);
      ++n;
      for (int t = 0; t < 4; ++t) {
        sXml += PanelStart("tile", n, 5 + (t % 2) * 72, 5 + (t / 2) * 72, 67, t % 2 == 0, "") + "</Panel>";
        ++n;
      }
      sXml += "</Panel>";
    }
  }
  sXml +=
      "<DefaultGlobalStateList><DefaultGlobalState name=\"theme\" state=\"dark\"/>"
      "<DefaultGlobalState name=\"size\" state=\"large\"/></DefaultGlobalStateList>";
  return sXml + "</WindowFramePanel></KivUI>";
}

// The generated definition in a file of its own, removed at the end.
struct SDefinitionFile {
  std::string sText;
  kiv::test::CTempFolder folder{"kiv_bench_loader"};
  std::string sFolder = folder.Path().string();
  std::u16string sPath;

  explicit SDefinitionFile(std::string sDefinitionText = Definition()) : sText(std::move(sDefinitionText)) {
    const std::string sFile = sFolder + "/definition.xml";
    std::ofstream(sFile, std::ios::binary) << sText;
    sPath = kiv::platform::Utf8ToUtf16(sFile);
  }
};

// A 64 x 64 BMP at 24 bits, rows bottom-up, every pixel grey.
std::string BmpBytes() {
  const int nSide = 64, nStride = nSide * 3, nSize = 54 + nStride * nSide;
  std::string sBytes(static_cast<size_t>(nSize), '\x80');
  auto put = [&](int nAt, uint32_t nValue, int nBytes) {
    for (int i = 0; i < nBytes; ++i) sBytes[static_cast<size_t>(nAt + i)] = static_cast<char>(nValue >> (8 * i));
  };
  sBytes[0] = 'B';
  sBytes[1] = 'M';
  put(2, static_cast<uint32_t>(nSize), 4);
  put(6, 0, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, nSide, 4);
  put(22, nSide, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int nAt = 30; nAt < 54; nAt += 4) put(nAt, 0, 4);
  return sBytes;
}

std::string SectionsDefinition() {
  std::ostringstream xml;
  xml << "<KivUI><Resource><StringList>";
  for (int i = 0; i < 100; ++i) xml << "<String name=\"s" << i << "\" type=\"direct\" value=\"text " << i << "\"/>";
  xml << "</StringList><FontList>";
  for (int i = 0; i < 20; ++i) xml << "<Font name=\"f" << i << "\" size=\"" << 8 + i << "\" weight=\"bold\"/>";
  xml << "</FontList><ColorList>";
  for (int i = 0; i < 100; ++i) xml << "<Color name=\"c" << i << "\" red=\"0." << i << "\" alpha=\"1\"/>";
  xml << "</ColorList><ImageList><Image type=\"file\" file-path=\"cells.bmp\">";
  for (int i = 0; i < 64; ++i)
    xml << "<ImageInfo name=\"cell" << i << "\" image-position=\"{" << i % 8 * 8 << "," << i / 8 * 8
        << "}\" image-size=\"{8,8}\"/>";
  xml << "</Image></ImageList></Resource><PanelTemplates>";
  for (int i = 0; i < 20; ++i)
    xml << "<PanelTemplate name=\"t" << i << "\"><Panel size=\"{8,8}\" background-color=\"@c" << i
        << "\"><Panel background-image=\"cell" << i << "\"/></Panel></PanelTemplate>";
  xml << "</PanelTemplates><WindowFramePanel size=\"{640,480}\">";
  for (int i = 0; i < 100; ++i)
    xml << "<Panel name=\"p" << i << "\" template-name=\"t" << i % 20 << "\" font-name=\"f" << i % 20 << "\" text=\"@s"
        << i << "\"/>";
  xml << "</WindowFramePanel><AnimationScenarioList>";
  for (int i = 0; i < 20; ++i)
    xml << "<AnimationScenario name=\"a" << i << "\" default-target=\"p" << i << "\">"
        << "<MoveAnimation target-position=\"{10,10}\" duration=\"100\"/>"
        << "<ResizeAnimation target-size=\"{20,20}\" duration=\"100\"/>"
        << "<FadeInOutAnimation mode=\"out\" duration=\"100\"/>"
        << "<ShowHideAnimation mode=\"hide\" duration=\"100\"/>"
        << "<ImageAnimation target-image=\"cell" << i << "\" duration=\"100\"/></AnimationScenario>";
  xml << "</AnimationScenarioList></KivUI>";
  return xml.str();
}

// The sections definition with its image beside it.
const SDefinitionFile& SectionsFile() {
  static const SDefinitionFile file(SectionsDefinition());
  static const bool bImage =
      static_cast<bool>(std::ofstream(file.sFolder + "/cells.bmp", std::ios::binary) << BmpBytes());
  if (!bImage) std::abort();
  return file;
}

const SDefinitionFile& File() {
  static const SDefinitionFile file;
  return file;
}

std::string ButtonsDefinition(int nButtons) {
  std::ostringstream xml;
  xml << "<KivUI><WindowFramePanel size=\"{1280,800}\">";
  static const char* const kStates[] = {"normal", "hot", "pushed", "disabled"};
  for (int i = 0; i < nButtons; ++i) {
    xml << "<ButtonPanel name=\"b" << i << "\" position=\"{" << i % 16 * 80 << "," << i / 16 % 32 * 25
        << "}\" size=\"{80,24}\" text=\"Button " << i << "\"><StateList>";
    for (const char* psState : kStates)
      xml << "<State name=\"" << psState << "\"><Property name=\"text\" value=\"" << psState << " " << i << "\"/>"
          << "<Property name=\"background-color\" value=\"{0.2,0.4,0.6,1}\"/></State>";
    xml << "</StateList></ButtonPanel>";
  }
  return xml.str() + "</WindowFramePanel></KivUI>";
}

// One load a run: each takes seconds and builds gigabytes of panels.
void BM_LoadButtonsWithStateLists(benchmark::State& state) {
  const SDefinitionFile file(ButtonsDefinition(static_cast<int>(state.range(0))));
  const auto pRoot = kiv::bench::MakeSystemObject();
  for (auto _ : state) {
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    if (FAILED(pRoot->CreateWindowFramePanel(file.sPath.c_str(), &pFrame, nullptr))) std::abort();
    state.PauseTiming();
    pFrame.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadButtonsWithStateLists)->Arg(60000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ParseDefinitionText(benchmark::State& state) {
  const std::string& sText = File().sText;
  for (auto _ : state) {
    TiXmlDocument document;
    document.Parse(sText.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(document.RootElement());
  }
}
BENCHMARK(BM_ParseDefinitionText)->Unit(benchmark::kMillisecond);

void BM_LoadDefinition(benchmark::State& state) {
  const auto pRoot = kiv::bench::MakeSystemObject();
  for (auto _ : state) {
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    if (FAILED(pRoot->CreateWindowFramePanel(File().sPath.c_str(), &pFrame, nullptr))) std::abort();
    benchmark::DoNotOptimize(pFrame.get());
  }
}
BENCHMARK(BM_LoadDefinition)->Unit(benchmark::kMillisecond);

void BM_LoadDefinitionOfSections(benchmark::State& state) {
  const auto pRoot = kiv::bench::MakeSystemObject();
  for (auto _ : state) {
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    if (FAILED(pRoot->CreateWindowFramePanel(SectionsFile().sPath.c_str(), &pFrame, nullptr))) std::abort();
    benchmark::DoNotOptimize(pFrame.get());
  }
}
BENCHMARK(BM_LoadDefinitionOfSections)->Unit(benchmark::kMillisecond);

void BM_LoadDefinitionAndFirstComposition(benchmark::State& state) {
  const auto pRoot = kiv::bench::MakeSystemObject();
  const auto pTarget = kiv::bench::MakeTarget(*pRoot, 1280, 800);
  for (auto _ : state) {
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    if (FAILED(pRoot->CreateWindowFramePanel(File().sPath.c_str(), &pFrame, nullptr))) std::abort();
    if (FAILED(pFrame->Draw(pTarget.get()))) std::abort();
  }
}
BENCHMARK(BM_LoadDefinitionAndFirstComposition)->Unit(benchmark::kMillisecond);

// The composition share of the one above: each frame is loaded untimed.
void BM_FirstCompositionOfALoadedFrame(benchmark::State& state) {
  const auto pRoot = kiv::bench::MakeSystemObject();
  const auto pTarget = kiv::bench::MakeTarget(*pRoot, 1280, 800);
  for (auto _ : state) {
    state.PauseTiming();
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    if (FAILED(pRoot->CreateWindowFramePanel(File().sPath.c_str(), &pFrame, nullptr))) std::abort();
    state.ResumeTiming();
    if (FAILED(pFrame->Draw(pTarget.get()))) std::abort();
  }
}
BENCHMARK(BM_FirstCompositionOfALoadedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

std::u16string kiv::bench::GeneratedDefinitionPath() { return File().sPath; }

// The frame's release is not counted: the user waits for the frame, not for
// the one it replaces.
int kiv::bench::RunColdLoadChild(const std::string& sWhich) {
  using namespace kiv::bench;
  const bool bShowcase = sWhich == "showcase";
  const std::u16string sPath =
      bShowcase ? kiv::platform::Utf8ToUtf16(std::string(KIV_SOURCE_DIR) + "/samples/showcase/showcase.xml")
                : GeneratedDefinitionPath();
  const int nWidth = bShowcase ? 640 : 1280, nHeight = bShowcase ? 464 : 800;  // the frames' sizes
  const auto pRoot = kiv::bench::MakeSystemObject();
  std::shared_ptr<IKivImageStreamFactory> pImageFactory;
  if (FAILED(pRoot->GetImageStreamFactory(&pImageFactory))) std::abort();
  // One target, made by the first run and reused, as in the warm cases: a
  // window's composition image is new in a fresh process.
  std::shared_ptr<IKivImageStream> pTarget;
  auto loadAndCompose = [&] {
    std::shared_ptr<IKivUIWindowFramePanel> pFrame;
    return Measure([&] {
      if (!pTarget && FAILED(pImageFactory->CreateImage(nWidth, nHeight, 32, &pTarget))) std::abort();
      if (FAILED(pRoot->CreateWindowFramePanel(sPath.c_str(), &pFrame, nullptr))) std::abort();
      if (FAILED(pFrame->Draw(pTarget.get()))) std::abort();
    });
  };
  const SColdFigure first = loadAndCompose();
  if (ProfilingFirstOnly()) return 0;
  PrintFigures({first, MedianOf(9, loadAndCompose)});
  return 0;
}
