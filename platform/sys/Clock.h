#pragma once
// One clock behind GetTickCount, Sleep, GetLocalTime and the window timers,
// so the headless backend can run time virtually and tests stay deterministic.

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
// Installs pClock (not owned; it must outlive its use); null restores the real clock.
void SetClock(IClock* pClock);

// A clock that moves only when told to; Sleep advances it.
class CVirtualClock : public IClock {
 public:
  explicit CVirtualClock(uint64_t nStart = 0);
  uint64_t NowMilliseconds() override;
  void SleepMilliseconds(DWORD dwMilliseconds) override;
  void LocalTime(SYSTEMTIME* pTime) override;
  void Advance(uint64_t nMilliseconds);
  void SetLocalTime(const SYSTEMTIME& time);  // the local time at the current instant

 private:
  // Implemented by the sys module; state kept simple for the tests' sake.
  uint64_t m_nNow;
  SYSTEMTIME m_Base;
  uint64_t m_nBaseAt;
};

}  // namespace kiv::platform

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD dwMilliseconds);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
