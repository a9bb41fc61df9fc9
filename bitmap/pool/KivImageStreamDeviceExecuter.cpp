#include "bitmap/pixels/KivRowKernels.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"
#include "bitmap/stream/KivSectionLock.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

std::atomic<int> g_nRunningWorkers{0};

void CloseIfOpen(HANDLE h) {
  if (h) CloseHandle(h);
}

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
  const DWORD dwWait =
      WaitForMultipleObjects(static_cast<DWORD>(m_vecReadyEvent.size()), m_vecReadyEvent.data(), FALSE, INFINITE);
  if (dwWait >= WAIT_OBJECT_0 + m_vecReadyEvent.size()) return E_FAIL;
  SThreadInfo& worker = *m_vecThreadInfo[dwWait - WAIT_OBJECT_0];
  worker.m_pfnCallback = pfnJob;
  worker.m_pCallbackData = pJob;
  ResetEvent(worker.m_hDoneEvent);
  SetEvent(worker.m_hGoEvent);
  return S_OK;
}

void CExecuter::LeaveBatch() {
  // A worker that got no job keeps its done event set, so this covers them all.
  if (!m_vecDoneEvent.empty()) {
    WaitForMultipleObjects(static_cast<DWORD>(m_vecDoneEvent.size()), m_vecDoneEvent.data(), TRUE, INFINITE);
  }
  LeaveCriticalSection(&m_csBatch);
}

int CExecuter::GetWorkerCount() {
  CKivSectionLock lock(m_csBatch);
  return static_cast<int>(m_vecThreadInfo.size());
}

int CExecuter::GetRunningWorkerCount() { return g_nRunningWorkers.load(); }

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
  while (info.m_bRunning) {
    SetEvent(info.m_hReadyEvent);
    if (WaitForSingleObject(info.m_hGoEvent, INFINITE) != WAIT_OBJECT_0 || !info.m_bRunning) break;
    info.m_pfnCallback(info.m_pCallbackData);
    SetEvent(info.m_hDoneEvent);
  }
  --g_nRunningWorkers;
  SetEvent(info.m_hExitEvent);
  return 0;
}

}  // namespace Kiv::UX::UI::Bitmap
