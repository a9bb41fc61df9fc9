#include "platform/backend/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/text/Fonts.h"

namespace kiv::platform::backend {
namespace {

std::map<std::string, BackendFactory>& Factories() {
  static std::map<std::string, BackendFactory>* f =
      new std::map<std::string, BackendFactory>{{"sdl", &sdl::CreateSdlBackend}};
  return *f;
}

// The host and the backend meet here, whichever comes first.
struct Meeting {
  std::mutex lock;
  IWindowingHost* pHost = nullptr;
  IBackend* pBackend = nullptr;
};

Meeting& TheMeeting() {
  static kiv::platform::NeverDestroyed<Meeting> m;  // used until the process ends
  return *m;
}

void Attach(IBackend& be, IWindowingHost* pHost) {
  be.SetHost(pHost);
  be.SetInputSink(pHost ? &pHost->InputSink() : nullptr);
  if (pHost) pHost->AttachDevices();
}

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

void SetWindowingHost(IWindowingHost* pHost) {
  Meeting& m = TheMeeting();
  std::lock_guard<std::mutex> guard(m.lock);
  m.pHost = pHost;
  if (m.pBackend) Attach(*m.pBackend, pHost);
}

IWindowingHost* WindowingHost() {
  Meeting& m = TheMeeting();
  std::lock_guard<std::mutex> guard(m.lock);
  return m.pHost;
}

IBackend& CurrentBackend() {
  static IBackend* backend = [] {
    // The platform starts here; the fonts are read while the backend starts.
    text::ReadFontsAhead();
    IBackend* be = Choose().release();  // lives as long as the process: windows may outlive main
    Meeting& m = TheMeeting();
    std::lock_guard<std::mutex> guard(m.lock);
    m.pBackend = be;
    Attach(*be, m.pHost);
    return be;
  }();
  return *backend;
}

}  // namespace kiv::platform::backend
