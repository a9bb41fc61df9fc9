#pragma once
// The backend in force, chosen once at first use: KIV_PLATFORM=headless or
// sdl; sdl (or no setting) needs a display SDL can start on,
// otherwise the headless backend is used (BackendStart.h tells a program
// which ran, and why).

#include <memory>
#include <string>

#include "platform/backend/IBackend.h"
#include "platform/backend/IWindowingHost.h"

namespace kiv::platform::backend {

IBackend& CurrentBackend();

// What the SDL backend's factory makes: the backend, or null and why it cannot run
// here ("there is no display ...").
struct BackendMade {
  std::unique_ptr<IBackend> pBackend;
  std::string sWhyNot;
};

// The windowing module registers itself (not owned; it lives as long as the
// process) before it first uses the backend. The backend in force gets the
// host and its input sink as soon as both exist, and the host attaches the
// windows' device contexts then.
void SetWindowingHost(IWindowingHost* pHost);
// The registered host, for the test controls; null while there is none.
IWindowingHost* WindowingHost();

}  // namespace kiv::platform::backend
