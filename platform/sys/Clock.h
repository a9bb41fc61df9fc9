#pragma once
// One clock behind GetTickCount, Sleep, GetLocalTime and the window timers,
// so the headless backend can run time virtually and tests stay deterministic.

#include <mutex>

#include "platform/base/Types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

namespace kiv::platform {

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary start; never goes backwards.
  virtual uint64_t NowMilliseconds() = 0;
  virtual void SleepMilliseconds(DWORD dwMilliseconds) = 0;
  virtual void LocalTime(SYSTEMTIME* pTime) = 0;
};

// The clock in force: the real one unless a test or backend installed another.
IClock& CurrentClock();
// The machine's own clock, whichever clock is in force.
IClock& RealClock();
// Installs pClock (not owned; it must outlive its use); null restores the real clock.
void SetClock(IClock* pClock);

// Where a virtual clock's local time starts unless set: 2000-01-01
// 00:00:00.000, a Saturday, so that tests see the same dates on every run.
inline constexpr SYSTEMTIME kVirtualEpoch = {2000, 1, 6, 1, 0, 0, 0, 0};

// A clock that moves only when told to; Sleep advances it. Its local time
// starts at kVirtualEpoch unless set. Safe to use from several threads.
class CVirtualClock : public IClock {
 public:
  explicit CVirtualClock(uint64_t nStart = 0);
  uint64_t NowMilliseconds() override;
  void SleepMilliseconds(DWORD dwMilliseconds) override;
  void LocalTime(SYSTEMTIME* pTime) override;
  void Advance(uint64_t nMilliseconds);
  void SetLocalTime(const SYSTEMTIME& time);  // the local time at the current instant

 private:
  std::mutex m_lock;
  uint64_t m_nNow;
  int64_t m_nLocalAtStart;  // local time at m_nNow == m_nStart, ms since 1970-01-01
  uint64_t m_nStart;
};

}  // namespace kiv::platform

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD dwMilliseconds);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
