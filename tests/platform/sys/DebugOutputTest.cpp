#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/sys/DebugOutput.h"

namespace {

TEST(DebugOutput, SinkCapturesWideAndNarrowText) {
  std::vector<std::u16string> seen;
  auto previous = kiv::platform::SetDebugOutputSink([&](std::u16string_view s) { seen.emplace_back(s); });
  OutputDebugStringW(u"[00000004] \u2502line\r\n");
  OutputDebugStringA("narrow \xE3\x81\x82");
  OutputDebugStringW(nullptr);
  kiv::platform::SetDebugOutputSink(std::move(previous));
  OutputDebugStringW(u"not seen");
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"[00000004] \u2502line\r\n", u"narrow \u3042"}));
}

TEST(DebugOutput, EnvironmentSendsItToStderr) {
  ::setenv("KIV_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringW(u"to stderr \u3042\r\n");
  const std::string err = testing::internal::GetCapturedStderr();
  ::unsetenv("KIV_DEBUG_OUTPUT");
  EXPECT_EQ(err, "to stderr \xE3\x81\x82\r\n");
}

}  // namespace
