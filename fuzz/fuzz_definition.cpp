// libFuzzer target: any bytes loaded as a UI definition file into a window
// frame panel without a window must end in a result, never a fault, a read
// past the text, a leak or a runaway recursion. The input is written into a
// scratch copy of the loader's fixture folder, so the partial panel,
// resource, scenario list and image files it names resolve among real ones;
// then definitions beside it include the input itself as a resource file, a
// scenario list file and a partial panel file.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "panel/IKivUIPanelSystemFactory.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/base/Utf.h"
#include "tests/support/TempFolder.h"

namespace {

using Kiv::UX::UI::Panel::CreateKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;

std::string g_sInputPath;
std::u16string g_sInputPathWide;
std::vector<std::u16string> g_IncludingPaths;

// Definitions that read the input as each kind of included file.
constexpr const char* kIncludingDefinitions[][2] = {
    {"fuzz_as_resource.xml", "<KivUI><ResourceFile file-path=\"input.xml\"/></KivUI>"},
    {"fuzz_as_scenarios.xml", "<KivUI><AnimationScenarioListFile file-path=\"input.xml\"/></KivUI>"},
    {"fuzz_as_partial.xml",
     "<KivUI><WindowFramePanel><PartialPanel file-path=\"input.xml\"/></WindowFramePanel></KivUI>"},
};

std::shared_ptr<IKivUIPanelSystemObject> MakeRoot() {
  std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
  std::shared_ptr<IKivUIPanelSystemObject> pRoot;
  if (FAILED(CreateKivUIPanelSystemFactory(&pFactory)) || FAILED(pFactory->CreateSystemObject(&pRoot))) std::abort();
  return pRoot;
}

void LoadDefinition(const std::u16string& sPath) {
  const auto pRoot = MakeRoot();
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  const HRESULT hr = pRoot->CreateWindowFramePanel(sPath.c_str(), &pFrame, nullptr);
  if (SUCCEEDED(hr) != static_cast<bool>(pFrame)) std::abort();  // a frame exactly on success
}

// Reads the font configuration and opens a face, as the first text
// measured would. Read while an input runs (a control measuring its text,
// or on a thread the platform starts), the configuration can be half built
// when that input's leak check looks, and fontconfig keeps some of its
// pointers as offsets, which the check cannot follow: read here, before the
// first input, it is whole from the start.
void ReadFonts() {
  const HDC hDc = CreateCompatibleDC(nullptr);
  RECT rc{0, 0, 100, 20};
  if (!hDc || !DrawTextW(hDc, u"Kiv \u6F22", -1, &rc, DT_CALCRECT | DT_SINGLELINE)) std::abort();
  DeleteDC(hDc);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ReadFonts();
  // Removed when the process ends.
  static const kiv::test::CTempFolder scratch("kiv_fuzz_definition");
  const std::string sFolder = scratch.Path().string();
  std::filesystem::copy(KIV_DEFINITION_FIXTURES, sFolder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  g_sInputPath = sFolder + "/input.xml";
  g_sInputPathWide = kiv::platform::Utf8ToUtf16(g_sInputPath);
  for (const auto& definition : kIncludingDefinitions) {
    const std::string sPath = sFolder + "/" + definition[0];
    std::ofstream(sPath, std::ios::binary) << definition[1];
    g_IncludingPaths.push_back(kiv::platform::Utf8ToUtf16(sPath));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  {
    std::ofstream file(g_sInputPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  LoadDefinition(g_sInputPathWide);
  for (const auto& sPath : g_IncludingPaths) LoadDefinition(sPath);
  return 0;
}
