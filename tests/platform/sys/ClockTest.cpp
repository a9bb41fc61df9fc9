#include <gtest/gtest.h>

#include "platform/sys/Clock.h"

namespace {

using kiv::platform::CVirtualClock;
using kiv::platform::SetClock;

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { SetClock(nullptr); }
};

SYSTEMTIME Time(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s, WORD ms) {
  SYSTEMTIME t{};
  t.wYear = y;
  t.wMonth = mo;
  t.wDay = d;
  t.wHour = h;
  t.wMinute = mi;
  t.wSecond = s;
  t.wMilliseconds = ms;
  return t;
}

void ExpectTime(const SYSTEMTIME& t, WORD y, WORD mo, WORD d, WORD dow, WORD h, WORD mi, WORD s, WORD ms) {
  EXPECT_EQ(t.wYear, y);
  EXPECT_EQ(t.wMonth, mo);
  EXPECT_EQ(t.wDay, d);
  EXPECT_EQ(t.wDayOfWeek, dow);
  EXPECT_EQ(t.wHour, h);
  EXPECT_EQ(t.wMinute, mi);
  EXPECT_EQ(t.wSecond, s);
  EXPECT_EQ(t.wMilliseconds, ms);
}

TEST_F(ClockTest, VirtualClockDrivesTicksSleepAndLocalTime) {
  CVirtualClock clock(1000);
  SetClock(&clock);
  EXPECT_EQ(GetTickCount(), 1000u);
  Sleep(250);
  EXPECT_EQ(GetTickCount64(), 1250u);
  SYSTEMTIME t;
  GetLocalTime(&t);
  ExpectTime(t, 2000, 1, 1, 6, 0, 0, 0, 250);
  clock.Advance(0x100000000ull);  // the 32-bit tick count wraps, the 64-bit one does not
  EXPECT_EQ(GetTickCount(), 1250u);
  EXPECT_EQ(GetTickCount64(), 0x100000000ull + 1250u);
}

TEST_F(ClockTest, LocalTimeCrossesCalendarBoundaries) {
  struct Case {
    SYSTEMTIME start;
    uint64_t advance;
    WORD y, mo, d, dow, h, mi, s, ms;
  } cases[] = {
      {Time(2016, 2, 28, 23, 59, 59, 900), 200, 2016, 2, 29, 1, 0, 0, 0, 100},
      {Time(2015, 12, 31, 23, 59, 59, 999), 1, 2016, 1, 1, 5, 0, 0, 0, 0},
      {Time(2100, 2, 28, 12, 0, 0, 0), 86400000, 2100, 3, 1, 1, 12, 0, 0, 0},
      {Time(2014, 9, 2, 13, 5, 7, 0), 100, 2014, 9, 2, 2, 13, 5, 7, 100},
  };
  for (const auto& c : cases) {
    CVirtualClock clock(5);
    SetClock(&clock);
    clock.SetLocalTime(c.start);
    clock.Advance(c.advance);
    SYSTEMTIME t;
    GetLocalTime(&t);
    SCOPED_TRACE(testing::Message() << c.start.wYear << "-" << c.start.wMonth << "-" << c.start.wDay);
    ExpectTime(t, c.y, c.mo, c.d, c.dow, c.h, c.mi, c.s, c.ms);
    SetClock(nullptr);
  }
}

TEST_F(ClockTest, RealClockIsRestored) {
  CVirtualClock clock(3);
  SetClock(&clock);
  SetClock(nullptr);
  const ULONGLONG a = GetTickCount64();
  const ULONGLONG b = GetTickCount64();
  EXPECT_LE(a, b);
  EXPECT_GT(a, 3u);
  SYSTEMTIME t;
  GetLocalTime(&t);
  EXPECT_GE(t.wYear, 2020);
  EXPECT_GE(t.wMonth, 1);
  EXPECT_LE(t.wMonth, 12);
  EXPECT_LE(t.wDayOfWeek, 6);
}

}  // namespace
