#include <chrono>
#include <thread>

#include "bitmap/pixels/KivRowKernels.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"
#include "bitmap/stream/KivSectionLock.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

std::atomic<int> g_nRunningWorkers{0};
std::atomic<bool> g_bWorkersHeld{false};

void CloseIfOpen(HANDLE h) {
  if (h) CloseHandle(h);
}

void PauseSpin() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Spins until bDone() holds or nMicroseconds have passed; true if it holds.
template <typename F>
bool SpinUntil(F bDone, int nMicroseconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::microseconds(nMicroseconds);
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (bDone()) return true;
      PauseSpin();
    }
    if (Clock::now() >= deadline) return false;
  }
}

// How long a batch spins for the bands workers have begun before it sleeps.
constexpr int kBandWaitSpinMicroseconds = 1000;

}  // namespace

using CExecuter = CKivImageStreamDevice::CAsyncExecuter::CExecuter;

// ---- worker records ---------------------------------------------------------

CExecuter::SThreadInfo::SThreadInfo()
    : m_hReadyEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_hGoEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_hDoneEvent(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      m_hExitEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CExecuter::SThreadInfo::~SThreadInfo() {
  CloseIfOpen(m_hExitEvent);
  CloseIfOpen(m_hDoneEvent);
  CloseIfOpen(m_hGoEvent);
  CloseIfOpen(m_hReadyEvent);
  CloseIfOpen(m_hThread);
}

bool CExecuter::SThreadInfo::HasEvents() const { return m_hReadyEvent && m_hGoEvent && m_hDoneEvent && m_hExitEvent; }

// ---- the pool -----------------------------------------------------------------

CExecuter::CExecuter() {
  InitializeCriticalSection(&m_csBatch);
  // The workers run the row kernels: their table must outlive the pool.
  GetRowKernels();
}

CExecuter::~CExecuter() {
  StopWorkers();
  DeleteCriticalSection(&m_csBatch);
}

CExecuter& CExecuter::GetProcessExecuter() {
  static CExecuter s_Executer;
  return s_Executer;
}

void CExecuter::EnterBatch() { EnterCriticalSection(&m_csBatch); }

HRESULT CExecuter::HandOut(PFNBANDJOB pfnJob, void* pJob) {
  CKivSectionLock lock(m_csBatch);
  if (m_vecThreadInfo.empty()) StartWorkers();
  // No worker could be started: there is nothing to wait for.
  if (m_vecReadyEvent.empty()) return E_FAIL;
  // Waking a sleeping worker costs the calling thread more than a band here:
  // a batch wakes one, which then stays awake for the next batches, and runs
  // what no awake worker can take itself.
  SThreadInfo* pWorker = TakeReadyWorker(true);
  if (!pWorker) {
    if (m_bWokeSleeper) return S_FALSE;
    pWorker = TakeReadyWorker(false);
    if (!pWorker) return E_FAIL;
    m_bWokeSleeper = true;
  }
  SThreadInfo& worker = *pWorker;
  worker.m_pfnCallback = pfnJob;
  worker.m_pCallbackData = pJob;
  worker.m_nJob.store(SThreadInfo::kPosted, std::memory_order_release);
  ResetEvent(worker.m_hDoneEvent);
  SetEvent(worker.m_hGoEvent);
  worker.m_bGoPosted.store(true, std::memory_order_release);
  m_vecHandedOut.push_back(&worker);
  return S_OK;
}

// A ready worker, its ready event taken; nullptr if none. Only awake ones
// are looked at without waiting; otherwise the first of all to be ready.
CExecuter::SThreadInfo* CExecuter::TakeReadyWorker(bool bAwakeOnly) {
  HANDLE hReady[kWorkerCount];
  SThreadInfo* pCandidates[kWorkerCount];
  DWORD nCount = 0;
  for (const auto& pInfo : m_vecThreadInfo) {
    if (bAwakeOnly && !pInfo->m_bAwake.load(std::memory_order_acquire)) continue;
    hReady[nCount] = pInfo->m_hReadyEvent;
    pCandidates[nCount++] = pInfo.get();
  }
  if (nCount == 0) return nullptr;
  const DWORD dwWait = WaitForMultipleObjects(nCount, hReady, FALSE, bAwakeOnly ? 0 : INFINITE);
  return dwWait < WAIT_OBJECT_0 + nCount ? pCandidates[dwWait - WAIT_OBJECT_0] : nullptr;
}

void CExecuter::LeaveBatch() {
  TakeBackUnbegun();
  WaitForBegun();
  m_vecHandedOut.clear();
  m_bWokeSleeper = false;
  LeaveCriticalSection(&m_csBatch);
}

// A worker that has not woken yet (waking a sleeping thread takes long here)
// no longer holds up the batch: its job runs on the calling thread, the
// latest handed out first, as they are the least likely to have begun.
void CExecuter::TakeBackUnbegun() {
  for (auto it = m_vecHandedOut.rbegin(); it != m_vecHandedOut.rend(); ++it) {
    SThreadInfo& worker = **it;
    int nJob = SThreadInfo::kPosted;
    if (!worker.m_nJob.compare_exchange_strong(nJob, SThreadInfo::kTakenBack, std::memory_order_acq_rel)) continue;
    worker.m_pfnCallback(worker.m_pCallbackData);
    // The worker, when it wakes, finds the job taken and leaves this event alone.
    SetEvent(worker.m_hDoneEvent);
  }
}

void CExecuter::WaitForBegun() {
  const auto bAllDone = [this] {
    for (SThreadInfo* pWorker : m_vecHandedOut) {
      if (pWorker->m_nJob.load(std::memory_order_acquire) == SThreadInfo::kRunning) return false;
    }
    return true;
  };
  if (SpinUntil(bAllDone, kBandWaitSpinMicroseconds)) return;
  // A worker that got no job keeps its done event set, so this covers them all.
  if (!m_vecDoneEvent.empty()) {
    WaitForMultipleObjects(static_cast<DWORD>(m_vecDoneEvent.size()), m_vecDoneEvent.data(), TRUE, INFINITE);
  }
}

int CExecuter::GetWorkerCount() {
  CKivSectionLock lock(m_csBatch);
  return static_cast<int>(m_vecThreadInfo.size());
}

int CExecuter::GetRunningWorkerCount() { return g_nRunningWorkers.load(); }

void CExecuter::HoldWorkers(bool bHold) { g_bWorkersHeld.store(bHold); }

// A worker whose events or thread cannot be made is left out; the others serve.
void CExecuter::StartWorkers() {
  for (int i = 0; i < kWorkerCount; ++i) {
    auto pInfo = std::make_shared<SThreadInfo>();
    if (!pInfo->HasEvents()) continue;
    ++g_nRunningWorkers;  // counted before it starts, so the count is exact once the pool is made
    pInfo->m_hThread = CreateThread(nullptr, 0, WorkerLoop, pInfo.get(), 0, &pInfo->m_dwThreadId);
    if (!pInfo->m_hThread) {
      --g_nRunningWorkers;
      continue;
    }
    m_vecDoneEvent.push_back(pInfo->m_hDoneEvent);
    m_vecReadyEvent.push_back(pInfo->m_hReadyEvent);
    m_vecThreadInfo.push_back(std::move(pInfo));
  }
}

void CExecuter::StopWorkers() {
  CKivSectionLock lock(m_csBatch);
  for (const auto& pInfo : m_vecThreadInfo) {
    pInfo->m_bRunning = false;
    SetEvent(pInfo->m_hGoEvent);
    pInfo->m_bGoPosted.store(true, std::memory_order_release);
    WaitForSingleObject(pInfo->m_hExitEvent, INFINITE);
    // The thread's function has returned: nothing of the pool is used any more.
    WaitForSingleObject(pInfo->m_hThread, INFINITE);
  }
  m_vecDoneEvent.clear();
  m_vecReadyEvent.clear();
  m_vecThreadInfo.clear();
}

DWORD WINAPI CExecuter::WorkerLoop(LPVOID pParameter) {
  SThreadInfo& info = *static_cast<SThreadInfo*>(pParameter);
  // Woken workers must not preempt the thread that hands out their bands.
  KivSetCurrentThreadBatchScheduling();
  bool bSpin = true;
  while (info.m_bRunning) {
    // Cleared before the worker shows itself ready: nothing can be posted to it before that.
    info.m_bGoPosted.store(false, std::memory_order_relaxed);
    info.m_bAwake.store(true, std::memory_order_release);
    SetEvent(info.m_hReadyEvent);
    // A posted job's go event is already set, so the wait below takes it at once.
    if (!bSpin || !SpinUntil([&info] { return info.m_bGoPosted.load(std::memory_order_acquire); }, kSpinMicroseconds)) {
      info.m_bAwake.store(false, std::memory_order_release);
    }
    if (WaitForSingleObject(info.m_hGoEvent, INFINITE) != WAIT_OBJECT_0 || !info.m_bRunning) break;
    while (g_bWorkersHeld.load()) std::this_thread::yield();  // the test seam HoldWorkers
    int nJob = SThreadInfo::kPosted;
    if (!info.m_nJob.compare_exchange_strong(nJob, SThreadInfo::kRunning, std::memory_order_acq_rel)) {
      info.m_nJob.store(SThreadInfo::kNoJob, std::memory_order_relaxed);  // the batch ran it
      bSpin = false;
      continue;
    }
    bSpin = true;
    info.m_pfnCallback(info.m_pCallbackData);
    info.m_nJob.store(SThreadInfo::kNoJob, std::memory_order_release);
    SetEvent(info.m_hDoneEvent);
  }
  --g_nRunningWorkers;
  SetEvent(info.m_hExitEvent);
  return 0;
}

}  // namespace Kiv::UX::UI::Bitmap
