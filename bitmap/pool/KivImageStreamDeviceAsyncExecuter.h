#pragma once
// The scoped batch of one split operation and the process-wide worker pool
// behind it.
//
// A batch enters the pool's batch lock when it is declared, hands out one
// band per DoAsyncExecute, and on every way out of its scope waits for the
// bands it handed out and leaves the lock.

#include <atomic>
#include <memory>
#include <vector>

#include "bitmap/IKivImageBandExecuter.h"
#include "bitmap/device/KivImageStreamDevice.h"
#include "platform/Sys.h"

namespace Kiv::UX::UI::Bitmap {

class CKivImageStreamDevice::CAsyncExecuter {
 public:
  class CExecuter;

  // The process-wide pool.
  CAsyncExecuter();
  explicit CAsyncExecuter(IKivImageBandExecuter& executer);
  ~CAsyncExecuter();
  CAsyncExecuter(const CAsyncExecuter&) = delete;
  CAsyncExecuter& operator=(const CAsyncExecuter&) = delete;

  // S_OK, or the executer's failure when no worker could take the job.
  HRESULT DoAsyncExecute(IKivImageBandExecuter::PFNBANDJOB pfnJob, void* pJob);

 private:
  IKivImageBandExecuter& m_Executer;
};

// Eight worker threads, created together on the first hand-out and kept
// until the pool is destroyed, which stops and joins them.
class CKivImageStreamDevice::CAsyncExecuter::CExecuter : public IKivImageBandExecuter {
 public:
  static constexpr int kWorkerCount = 8;

  struct SThreadInfo {
    SThreadInfo();
    ~SThreadInfo();  // closes the exit, done, go and ready events and the thread handle
    SThreadInfo(const SThreadInfo&) = delete;
    SThreadInfo& operator=(const SThreadInfo&) = delete;
    bool HasEvents() const;

    DWORD m_dwThreadId = 0;
    HANDLE m_hThread = nullptr;
    HANDLE m_hReadyEvent;  // auto-reset: set whenever the worker waits for work
    HANDLE m_hGoEvent;     // auto-reset: starts one job, or wakes the worker to end
    std::atomic<bool> m_bRunning{true};
    PFNBANDJOB m_pfnCallback = nullptr;
    void* m_pCallbackData = nullptr;
    HANDLE m_hDoneEvent;  // manual-reset, set while the worker is idle
    HANDLE m_hExitEvent;  // manual-reset, set when the worker has left its loop
  };

  CExecuter();
  // Stops every worker and waits until each has ended.
  ~CExecuter();
  CExecuter(const CExecuter&) = delete;
  CExecuter& operator=(const CExecuter&) = delete;

  // The pool of the process, made on first use. It is destroyed in reverse
  // order of construction like every other static: a static that made a
  // device before its own construction finished may still split work in its
  // destructor.
  static CExecuter& GetProcessExecuter();

  void EnterBatch() override;
  HRESULT HandOut(PFNBANDJOB pfnJob, void* pJob) override;
  void LeaveBatch() override;

  // Workers this pool holds: 0 until its first hand-out.
  int GetWorkerCount();
  // Worker threads started and not yet ended, over every pool of the process.
  static int GetRunningWorkerCount();

 private:
  void StartWorkers();
  void StopWorkers();
  static DWORD WINAPI WorkerLoop(LPVOID pParameter);

  CRITICAL_SECTION m_csBatch;
  std::vector<std::shared_ptr<SThreadInfo>> m_vecThreadInfo;
  std::vector<HANDLE> m_vecDoneEvent;
  std::vector<HANDLE> m_vecReadyEvent;
};

}  // namespace Kiv::UX::UI::Bitmap
