// libFuzzer target: any bytes loaded as a UI definition file into a window
// frame panel without a window must end in a result, never a fault, a read
// past the text, a leak or a runaway recursion. The input is written into a
// scratch copy of the loader's fixture folder, so the partial panel and
// included files it names resolve among real ones.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "panel/IKivUIPanelSystemFactory.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/base/Utf.h"

namespace {

namespace fs = std::filesystem;
using namespace Kiv::UX::UI::Panel;

std::string g_sInputPath;
std::u16string g_sInputPathWide;

void RemoveScratchFolder() {
  std::error_code error;
  fs::remove_all(fs::path(g_sInputPath).parent_path(), error);
}

std::shared_ptr<IKivUIPanelSystemObject> MakeRoot() {
  std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
  std::shared_ptr<IKivUIPanelSystemObject> pRoot;
  if (FAILED(CreateKivUIPanelSystemFactory(&pFactory)) || FAILED(pFactory->CreateSystemObject(&pRoot))) std::abort();
  return pRoot;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string sFolder = (fs::temp_directory_path() / "kiv_fuzz_definition_XXXXXX").string();
  if (!mkdtemp(sFolder.data())) std::abort();
  fs::copy(KIV_DEFINITION_FIXTURES, sFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  g_sInputPath = sFolder + "/input.xml";
  g_sInputPathWide = kiv::platform::Utf8ToUtf16(g_sInputPath);
  std::atexit(RemoveScratchFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  {
    std::ofstream file(g_sInputPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  const auto pRoot = MakeRoot();
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  const HRESULT hr = pRoot->CreateWindowFramePanel(g_sInputPathWide.c_str(), &pFrame, nullptr);
  if (SUCCEEDED(hr) != static_cast<bool>(pFrame)) std::abort();  // a frame exactly on success
  return 0;
}
