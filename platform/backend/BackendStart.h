#pragma once
// How the backend in force came to run, for a program that tells its user
// what it can show. The backend is chosen once, at first use (KIV_PLATFORM:
// headless or sdl, sdl when it is unset); asking starts it.

#include <cstdint>
#include <string>

namespace kiv::platform::backend {

struct BackendStart {
  enum class Outcome : uint8_t {
    ShowsWindows,     // the backend asked for runs, and its windows reach a display
    HeadlessAsAsked,  // KIV_PLATFORM=headless
    HeadlessInstead,  // the backend asked for could not run; sWhyNotTheOther says why
  };
  Outcome eOutcome = Outcome::HeadlessAsAsked;
  std::string sWhyNotTheOther;  // "there is no display ..."; empty unless HeadlessInstead
};

const BackendStart& HowTheBackendStarted();

}  // namespace kiv::platform::backend
