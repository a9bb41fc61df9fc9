#pragma once
// How long an end-to-end test waits for what the environment gives (the X
// server's display, a window manager taking the screen, a program's first
// window) and for what a correct program does in time of its own choosing.
// A loaded machine of two cores needs up to a minute for the slowest of
// these (a window manager's first start writes its settings into a fresh
// home folder); every wait ends as soon as its condition holds, so the
// limit costs nothing unless something is wrong.

#include <chrono>

namespace kiv::test::e2e {

inline constexpr std::chrono::milliseconds kWaitLimit = std::chrono::minutes(1);

}  // namespace kiv::test::e2e
