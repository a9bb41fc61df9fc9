#include "platform/backend/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::backend {
namespace {

std::map<std::string, BackendFactory>& Factories() {
  static std::map<std::string, BackendFactory>* f =
      new std::map<std::string, BackendFactory>{{"sdl", &sdl::CreateSdlBackend}};
  return *f;
}

// Raw input goes to the windowing module's queue.
class WindowingSink : public IInputSink {
 public:
  void OnInput(const InputEvent& event) override { win::PushRawInput(event); }
};

std::unique_ptr<IBackend> Choose() {
  const char* env = std::getenv("KIV_PLATFORM");
  std::string wanted = env ? env : "sdl";
  if (wanted != "headless") {
    auto it = Factories().find(wanted);
    if (it != Factories().end())
      if (auto be = it->second()) return be;
    if (env && wanted != "sdl") std::fprintf(stderr, "kiv: unknown KIV_PLATFORM \"%s\", using headless\n", env);
  }
  return std::make_unique<HeadlessBackend>();
}

}  // namespace

void RegisterBackendFactory(const char* pszName, BackendFactory factory) {
  if (pszName) Factories()[pszName] = std::move(factory);
}

IBackend& CurrentBackend() {
  static IBackend* backend = [] {
    static WindowingSink sink;
    IBackend* be = Choose().release();  // lives as long as the process: windows may outlive main
    be->SetInputSink(&sink);
    win::InstallWindowDCProvider();
    return be;
  }();
  return *backend;
}

}  // namespace kiv::platform::backend
