#pragma once
// The exit of the test's child process, seen without reaping it: the
// BackgroundProcess that started it still does.

#include <chrono>
#include <optional>

namespace kiv::test::e2e {

// The exit code of the test's one child process named psName once it has
// ended within the limit; none if it runs on (or is no child).
std::optional<int> ChildExitCode(const char* psName, std::chrono::milliseconds limit);

}  // namespace kiv::test::e2e
