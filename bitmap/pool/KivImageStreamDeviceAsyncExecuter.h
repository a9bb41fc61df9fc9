#pragma once
// The scoped batch of one split operation and the process-wide worker pool
// behind it.
//
// A batch enters the pool's batch lock when it is declared, hands out one
// band per DoAsyncExecute, and on every way out of its scope runs the bands
// no worker has begun on the calling thread, waits for the others and leaves
// the lock.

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

  // S_OK, or the executer's failure when no worker could take the job. A
  // job the executer declines runs here, on the calling thread.
  HRESULT DoAsyncExecute(IKivImageBandExecuter::PFNBANDJOB pfnJob, void* pJob);

 private:
  IKivImageBandExecuter& m_Executer;
};

// Eight worker threads, created together on the first hand-out and kept
// until the pool is destroyed, which stops and joins them.
class CKivImageStreamDevice::CAsyncExecuter::CExecuter : public IKivImageBandExecuter {
 public:
  static constexpr int kWorkerCount = 8;
  // How long a worker that finished a band watches for the next one before
  // it sleeps: waking a sleeping thread costs up to 160 us here, and a
  // repaint's splits follow one another closer than this.
  static constexpr int kSpinMicroseconds = 200;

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
    // Raised after the go event is set, for a worker that is still spinning.
    std::atomic<bool> m_bGoPosted{false};
    // Who runs the job posted last: claimed by the worker when it wakes, or
    // taken back by the batch that posted it when no worker has begun it.
    enum EJob : int { kNoJob, kPosted, kRunning, kTakenBack };
    std::atomic<int> m_nJob{kNoJob};
    // False while the worker sleeps on its go event.
    std::atomic<bool> m_bAwake{true};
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
  // A test seam inside the production worker loop: no production caller
  // holds the workers. While held, a worker woken for a job waits before it
  // takes it, as on a machine with no processor free, so that a test can end
  // a batch with bands no worker has begun; nothing outside the loop can
  // stage that. Unheld it costs one load of a flag per job.
  static void HoldWorkers(bool bHold);
  // Worker threads started and not yet ended, over every pool of the process.
  static int GetRunningWorkerCount();

 private:
  void StartWorkers();
  void StopWorkers();
  static DWORD WINAPI WorkerLoop(LPVOID pParameter);
  SThreadInfo* TakeReadyWorker(bool bAwakeOnly);
  void TakeBackUnbegun();
  void WaitForBegun();

  CRITICAL_SECTION m_csBatch;
  std::vector<std::shared_ptr<SThreadInfo>> m_vecThreadInfo;
  std::vector<HANDLE> m_vecDoneEvent;
  std::vector<HANDLE> m_vecReadyEvent;
  std::vector<SThreadInfo*> m_vecHandedOut;  // this batch's workers, in hand-out order
  bool m_bWokeSleeper = false;               // this batch has woken a sleeping worker
};

}  // namespace Kiv::UX::UI::Bitmap
