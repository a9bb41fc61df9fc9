#pragma once
// The backend in force, chosen once at first use: KIV_PLATFORM=headless or
// sdl; sdl (or no setting) needs a registered SDL backend and a display,
// otherwise the headless backend is used.

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/IBackend.h"
#include "platform/backend/IWindowingHost.h"

namespace kiv::platform::backend {

IBackend& CurrentBackend();

// How the backend in force came to run, for a program that tells its user
// what it can show: whether its windows reach a display, and whether the
// headless backend runs in place of the one asked for (KIV_PLATFORM, sdl
// when it is unset), with what kept that one from running ("there is no
// display ..."). Starts the backend, as CurrentBackend() does.
struct BackendStart {
  bool bShowsWindows = false;
  bool bInPlaceOfAnother = false;
  std::string sWhyNotTheOther;
};
const BackendStart& HowTheBackendStarted();

// Backends other than headless register a factory during static
// initialisation; a factory returns null when it cannot run (no display),
// and says why before it does.
using BackendFactory = std::function<std::unique_ptr<IBackend>()>;
void RegisterBackendFactory(const char* pszName, BackendFactory factory);
void SayWhyBackendCannotRun(std::string sWhy);

// The windowing module registers itself (not owned; it lives as long as the
// process) before it first uses the backend. The backend in force gets the
// host and its input sink as soon as both exist, and the host attaches the
// windows' device contexts then.
void SetWindowingHost(IWindowingHost* pHost);
// The registered host, for the test controls; null while there is none.
IWindowingHost* WindowingHost();

}  // namespace kiv::platform::backend
