#include "platform/backend/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "platform/backend/BackendStart.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlStart.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/text/Fonts.h"

namespace kiv::platform::backend {
namespace {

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

// SDL is the one backend besides headless.
BackendMade Asked(const std::string& wanted) {
  if (wanted == "sdl") return sdl::CreateSdlBackend();
  std::fprintf(stderr, "kiv: unknown KIV_PLATFORM \"%s\", using headless\n", wanted.c_str());
  return {nullptr, "KIV_PLATFORM \"" + wanted + "\" names no backend"};
}

Chosen Choose() {
  const char* env = std::getenv("KIV_PLATFORM");
  const std::string wanted = env ? env : "sdl";
  Chosen chosen;
  if (wanted != "headless") {
    BackendMade made = Asked(wanted);
    chosen.pBackend = std::move(made.pBackend);
    if (chosen.pBackend) {
      chosen.start.eOutcome = BackendStart::Outcome::ShowsWindows;
    } else {
      chosen.start.eOutcome = BackendStart::Outcome::HeadlessInstead;
      chosen.start.sWhyNotTheOther = std::move(made.sWhyNot);
    }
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

}  // namespace kiv::platform::backend
