#include "platform/backend/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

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

struct Chosen {
  std::unique_ptr<IBackend> pBackend;
  BackendStart start;
};

// What the factory running now says of why it cannot; read by Choose only,
// while the backend is being chosen once.
std::string& FactoryExcuse() {
  static kiv::platform::NeverDestroyed<std::string> s;
  return *s;
}

// What the factory of that name makes, or null with why not.
std::unique_ptr<IBackend> FromFactory(const std::string& wanted, std::string* psWhyNot) {
  auto it = Factories().find(wanted);
  if (it == Factories().end()) {
    std::fprintf(stderr, "kiv: unknown KIV_PLATFORM \"%s\", using headless\n", wanted.c_str());
    *psWhyNot = "KIV_PLATFORM \"" + wanted + "\" names no backend";
    return nullptr;
  }
  FactoryExcuse().clear();
  std::unique_ptr<IBackend> be = it->second();
  if (!be) *psWhyNot = FactoryExcuse();
  return be;
}

Chosen Choose() {
  const char* env = std::getenv("KIV_PLATFORM");
  const std::string wanted = env ? env : "sdl";
  Chosen chosen;
  if (wanted != "headless") {
    chosen.pBackend = FromFactory(wanted, &chosen.start.sWhyNotTheOther);
    chosen.start.bShowsWindows = chosen.pBackend != nullptr;
    chosen.start.bInPlaceOfAnother = !chosen.pBackend;
  }
  if (!chosen.pBackend) chosen.pBackend = std::make_unique<HeadlessBackend>();
  return chosen;
}

// The backend in force and how it came to run, chosen at first use.
const Chosen& TheChoice() {
  static const Chosen* chosen = [] {
    // The platform starts here, with the fonts: read on this thread, since
    // with a second thread alive the C library locks each character that
    // Xlib reads of the input method's compose file as SDL starts; and
    // before SDL, which brings the first frame soonest
    // (bench/startup/startup_ratio.py).
    text::ReadFonts();
    Chosen* c = new Chosen(Choose());  // lives as long as the process: windows may outlive main
    Meeting& m = TheMeeting();
    std::lock_guard<std::mutex> guard(m.lock);
    m.pBackend = c->pBackend.get();
    Attach(*m.pBackend, m.pHost);
    return c;
  }();
  return *chosen;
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

IBackend& CurrentBackend() { return *TheChoice().pBackend; }

const BackendStart& HowTheBackendStarted() { return TheChoice().start; }

void SayWhyBackendCannotRun(std::string sWhy) { FactoryExcuse() = std::move(sWhy); }

}  // namespace kiv::platform::backend
