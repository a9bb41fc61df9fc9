#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/sys/CriticalSection.h"
#include "platform/sys/Thread.h"

namespace {

class CriticalSectionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&m_cs, 0)); }
  void TearDown() override { DeleteCriticalSection(&m_cs); }
  bool OtherThreadCanEnter() {
    bool bEntered = false;
    std::thread([&] {
      bEntered = TryEnterCriticalSection(&m_cs) != FALSE;
      if (bEntered) LeaveCriticalSection(&m_cs);
    }).join();
    return bEntered;
  }
  CRITICAL_SECTION m_cs;
};

TEST_F(CriticalSectionTest, OwnerReentersAndMustLeaveAsOftenAsItEntered) {
  EnterCriticalSection(&m_cs);
  EXPECT_TRUE(TryEnterCriticalSection(&m_cs));
  EnterCriticalSection(&m_cs);
  EXPECT_EQ(m_cs.RecursionCount, 3);
  EXPECT_EQ(m_cs.OwningThread, GetCurrentThreadId());
  EXPECT_FALSE(OtherThreadCanEnter());
  LeaveCriticalSection(&m_cs);
  LeaveCriticalSection(&m_cs);
  EXPECT_FALSE(OtherThreadCanEnter());
  LeaveCriticalSection(&m_cs);
  EXPECT_EQ(m_cs.OwningThread, 0u);
  EXPECT_TRUE(OtherThreadCanEnter());
}

TEST_F(CriticalSectionTest, LeaveByAStrangerChangesNothing) {
  EnterCriticalSection(&m_cs);
  std::thread([&] { LeaveCriticalSection(&m_cs); }).join();
  EXPECT_FALSE(OtherThreadCanEnter());
  LeaveCriticalSection(&m_cs);
  EXPECT_TRUE(OtherThreadCanEnter());
}

TEST_F(CriticalSectionTest, SerialisesThreads) {
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        EnterCriticalSection(&m_cs);
        EnterCriticalSection(&m_cs);
        ++counter;
        LeaveCriticalSection(&m_cs);
        LeaveCriticalSection(&m_cs);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
