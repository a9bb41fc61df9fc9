#include "platform/sys/Clock.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/base/NeverDestroyed.h"

namespace kiv::platform {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

constexpr int64_t kMsPerDay = 86400000;

int64_t ToMilliseconds(const SYSTEMTIME& t) {
  const unsigned month = std::clamp<unsigned>(t.wMonth, 1, 12);
  const int64_t days = DaysFromCivil(t.wYear, month, std::max<unsigned>(t.wDay, 1));
  return days * kMsPerDay + ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000ll + t.wMilliseconds;
}

SYSTEMTIME FromMilliseconds(int64_t ms) {
  const int64_t days = (ms >= 0 ? ms : ms - kMsPerDay + 1) / kMsPerDay;
  int64_t rest = ms - days * kMsPerDay;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  t.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.wMilliseconds = static_cast<WORD>(rest % 1000);
  rest /= 1000;
  t.wSecond = static_cast<WORD>(rest % 60);
  rest /= 60;
  t.wMinute = static_cast<WORD>(rest % 60);
  t.wHour = static_cast<WORD>(rest / 60);
  return t;
}

class CRealClock : public IClock {
 public:
  uint64_t NowMilliseconds() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  }

  void SleepMilliseconds(DWORD dwMilliseconds) override {
    if (dwMilliseconds == 0) {
      sched_yield();
      return;
    }
    timespec left{static_cast<time_t>(dwMilliseconds / 1000), static_cast<long>(dwMilliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }

  void LocalTime(SYSTEMTIME* pTime) override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    pTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    pTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    pTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    pTime->wDay = static_cast<WORD>(local.tm_mday);
    pTime->wHour = static_cast<WORD>(local.tm_hour);
    pTime->wMinute = static_cast<WORD>(local.tm_min);
    pTime->wSecond = static_cast<WORD>(std::min(local.tm_sec, 59));  // a leap second reads as :59
    pTime->wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
  }
};

std::atomic<IClock*> g_pClock{nullptr};

}  // namespace

IClock& RealClock() {
  static kiv::platform::NeverDestroyed<CRealClock> clock;  // usable by static destructors
  return *clock;
}

IClock& CurrentClock() {
  IClock* p = g_pClock.load(std::memory_order_acquire);
  return p ? *p : RealClock();
}

void SetClock(IClock* pClock) { g_pClock.store(pClock, std::memory_order_release); }

CVirtualClock::CVirtualClock(uint64_t nStart)
    : m_nNow(nStart), m_nLocalAtStart(ToMilliseconds(kVirtualEpoch)), m_nStart(nStart) {}

uint64_t CVirtualClock::NowMilliseconds() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nNow;
}

void CVirtualClock::SleepMilliseconds(DWORD dwMilliseconds) { Advance(dwMilliseconds); }

void CVirtualClock::LocalTime(SYSTEMTIME* pTime) {
  std::lock_guard<std::mutex> guard(m_lock);
  *pTime = FromMilliseconds(m_nLocalAtStart + static_cast<int64_t>(m_nNow - m_nStart));
}

void CVirtualClock::Advance(uint64_t nMilliseconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_nNow += nMilliseconds;
}

void CVirtualClock::SetLocalTime(const SYSTEMTIME& time) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_nLocalAtStart = ToMilliseconds(time) - static_cast<int64_t>(m_nNow - m_nStart);
}

}  // namespace kiv::platform

using kiv::platform::CurrentClock;

DWORD GetTickCount() { return static_cast<DWORD>(CurrentClock().NowMilliseconds()); }

ULONGLONG GetTickCount64() { return CurrentClock().NowMilliseconds(); }

void Sleep(DWORD dwMilliseconds) { CurrentClock().SleepMilliseconds(dwMilliseconds); }

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime) CurrentClock().LocalTime(lpSystemTime);
}
