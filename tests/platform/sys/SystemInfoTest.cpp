#include <gtest/gtest.h>
#include <sched.h>

#include "platform/sys/SystemInfo.h"

namespace {

TEST(SystemInfo, ProcessorCountOverride) {
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwNumberOfProcessors, static_cast<DWORD>(CPU_COUNT(&set)));
  EXPECT_EQ(info.dwAllocationGranularity, 0x10000u);
  kiv::platform::SetProcessorCountOverride(16);
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwNumberOfProcessors, 16u);
  kiv::platform::SetProcessorCountOverride(0);
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwNumberOfProcessors, static_cast<DWORD>(CPU_COUNT(&set)));
}

}  // namespace
