#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/Sys.h"

namespace {

struct Handles {
  std::vector<HANDLE> h;
  ~Handles() {
    for (HANDLE x : h) CloseHandle(x);
  }
  HANDLE Add(HANDLE x) {
    h.push_back(x);
    return x;
  }
};

TEST(Event, ManualAndAutoReset) {
  Handles hs;
  HANDLE manual = hs.Add(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  HANDLE autoReset = hs.Add(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);  // stays signalled
  EXPECT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(SetEvent(autoReset));
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);  // the wait took it

  EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, u"named"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(Wait, AnyReturnsTheLowestSignalledIndexAndTakesOnlyIt) {
  Handles hs;
  HANDLE e[3];
  for (auto& x : e) x = hs.Add(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_TIMEOUT);
  SetEvent(e[2]);
  SetEvent(e[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_TIMEOUT);
}

TEST(Wait, AllTakesEverythingAtOnceOrNothing) {
  Handles hs;
  HANDLE e[2] = {hs.Add(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
                 hs.Add(CreateEventW(nullptr, FALSE, TRUE, nullptr))};
  EXPECT_EQ(WaitForMultipleObjects(2, e, TRUE, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(e[1], 0), WAIT_OBJECT_0);  // the failed wait for all took nothing
  SetEvent(e[0]);
  SetEvent(e[1]);
  EXPECT_EQ(WaitForMultipleObjects(2, e, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e[1], 0), WAIT_TIMEOUT);   // auto-reset: taken
  EXPECT_EQ(WaitForSingleObject(e[0], 0), WAIT_OBJECT_0);  // manual: still set
}

TEST(Wait, AllBlocksUntilTheLastIsSignalled) {
  Handles hs;
  HANDLE e[3];
  for (auto& x : e) x = hs.Add(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread setter([&] {
    for (HANDLE x : e) SetEvent(x);
  });
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, INFINITE), WAIT_OBJECT_0);
  setter.join();
}

TEST(Wait, TimeoutExpiresWithoutSignal) {
  Handles hs;
  HANDLE e = hs.Add(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  EXPECT_EQ(WaitForSingleObject(e, 20), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForMultipleObjects(1, &e, TRUE, 20), WAIT_TIMEOUT);
}

TEST(Wait, AutoResetEventReleasesExactlyOneWaiter) {
  Handles hs;
  HANDLE go = hs.Add(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  HANDLE woke = hs.Add(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  constexpr int kWaiters = 3;
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < kWaiters; ++i) {
    waiters.emplace_back([&] {
      EXPECT_EQ(WaitForSingleObject(go, INFINITE), WAIT_OBJECT_0);
      ++woken;
      SetEvent(woke);
    });
  }
  for (int round = 1; round <= kWaiters; ++round) {
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(woke, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(woken.load(), round);
    EXPECT_EQ(WaitForSingleObject(go, 0), WAIT_TIMEOUT);  // the one release reset it
  }
  for (auto& t : waiters) t.join();
}

DWORD WINAPI ReturnParameter(LPVOID p) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(p)); }

// Every set reaches its sleeping waiter: a lost wake-up hangs a round.
// Workers take jobs from their own event and each time also look at a shared
// one, so a set wakes waits that look at several objects at once.
TEST(Wait, HandOverRoundsLoseNoWakeUp) {
  Handles hs;
  constexpr int kWorkers = 4;
  constexpr int kRounds = 2000;
  HANDLE stop = hs.Add(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::vector<HANDLE> go, done;
  for (int i = 0; i < kWorkers; ++i) {
    go.push_back(hs.Add(CreateEventW(nullptr, FALSE, FALSE, nullptr)));
    done.push_back(hs.Add(CreateEventW(nullptr, FALSE, FALSE, nullptr)));
  }
  std::vector<int> jobs(kWorkers, 0);
  std::vector<std::thread> workers;
  for (int i = 0; i < kWorkers; ++i) {
    workers.emplace_back([&, i] {
      const HANDLE wait[] = {go[i], stop};
      while (WaitForMultipleObjects(2, wait, FALSE, INFINITE) == WAIT_OBJECT_0) {
        ++jobs[i];
        SetEvent(done[i]);
      }
    });
  }
  for (int round = 0; round < kRounds; ++round) {
    for (HANDLE h : go) SetEvent(h);
    ASSERT_EQ(WaitForMultipleObjects(kWorkers, done.data(), TRUE, INFINITE), WAIT_OBJECT_0);
  }
  SetEvent(stop);
  for (auto& t : workers) t.join();
  for (int n : jobs) EXPECT_EQ(n, kRounds);
}

struct GateAndId {
  HANDLE gate;
  DWORD id;
};

DWORD WINAPI WaitForGate(LPVOID p) {
  auto* g = static_cast<GateAndId*>(p);
  g->id = GetCurrentThreadId();
  return WaitForSingleObject(g->gate, INFINITE) == WAIT_OBJECT_0 ? 7 : 8;
}

TEST(Thread, HandleIsSignalledWhenTheFunctionReturns) {
  Handles hs;
  GateAndId g{hs.Add(CreateEventW(nullptr, TRUE, FALSE, nullptr)), 0};
  DWORD id = 0;
  HANDLE t = hs.Add(CreateThread(nullptr, 0, WaitForGate, &g, 0, &id));
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);  // it is held at the gate
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  SetEvent(g.gate);
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(g.id, id);

  HANDLE quick = CreateThread(nullptr, 64 * 1024, ReturnParameter, reinterpret_cast<LPVOID>(uintptr_t{42}), 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(quick, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(quick, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseHandle(quick));
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_NE(GetCurrentProcessId(), 0u);
}

TEST(Wait, MutexIsRecursiveAndOwnedByOneThread) {
  Handles hs;
  HANDLE m = hs.Add(CreateMutexW(nullptr, TRUE, nullptr));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // owner enters again
  DWORD other = 0;
  std::thread([&] {
    other = WaitForSingleObject(m, 0);
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(m));
  std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);  // still held once
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
  std::thread([&] {
    HANDLE e = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    HANDLE both[2] = {e, m};
    other = WaitForMultipleObjects(2, both, TRUE, 0);
    ReleaseMutex(m);
    CloseHandle(e);
  }).join();
  EXPECT_EQ(other, WAIT_OBJECT_0);
}

TEST(Wait, BadArgumentsFail) {
  Handles hs;
  HANDLE e = hs.Add(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  HANDLE twice[2] = {e, e};
  EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, e);
  EXPECT_EQ(WaitForMultipleObjects(static_cast<DWORD>(many.size()), many.data(), FALSE, 0), WAIT_FAILED);
  HANDLE closed = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  CloseHandle(closed);
  EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(closed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(GetModuleHandleW(nullptr)), 0), WAIT_FAILED);
}

}  // namespace
