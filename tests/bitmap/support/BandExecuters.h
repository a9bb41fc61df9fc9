#pragma once
// Executers that tests put between a band operation and the worker pool: one
// that counts the bands handed out, and one that refuses a chosen hand-out
// and runs the bands it accepted only when the batch ends, on a thread of
// its own, as a slow pool would.

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "bitmap/IKivImageBandExecuter.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"

namespace kiv::test {

// A minimum band size that makes every band worth its hand-out, so that
// small test images are split too.
inline constexpr LONGLONG kAnyBand = 1;

using Kiv::UX::UI::Bitmap::IKivImageBandExecuter;
using CExecuter = Kiv::UX::UI::Bitmap::CKivImageStreamDevice::CAsyncExecuter::CExecuter;

class CCountingExecuter : public IKivImageBandExecuter {
 public:
  explicit CCountingExecuter(IKivImageBandExecuter& pool = CExecuter::GetProcessExecuter()) : m_Pool(pool) {}
  void EnterBatch() override {
    m_Pool.EnterBatch();
    ++m_nBatches;
  }
  HRESULT HandOut(PFNBANDJOB pfnJob, void* pJob) override {
    ++m_nHandOuts;
    return m_Pool.HandOut(pfnJob, pJob);
  }
  void LeaveBatch() override { m_Pool.LeaveBatch(); }

  int Batches() const { return m_nBatches; }
  int HandOuts() const { return m_nHandOuts; }

 private:
  IKivImageBandExecuter& m_Pool;
  int m_nBatches = 0;
  int m_nHandOuts = 0;
};

class CDeferredExecuter : public IKivImageBandExecuter {
 public:
  // nRefused: the index of the hand-out that fails with hrRefusal; -1 none.
  explicit CDeferredExecuter(int nRefused = -1, HRESULT hrRefusal = E_FAIL)
      : m_nRefused(nRefused), m_hrRefusal(hrRefusal) {}
  void EnterBatch() override { m_Batch.lock(); }
  HRESULT HandOut(PFNBANDJOB pfnJob, void* pJob) override {
    if (m_nHandOuts++ == m_nRefused) return m_hrRefusal;
    m_vecJobs.emplace_back(pfnJob, pJob);
    return S_OK;
  }
  void LeaveBatch() override {
    std::thread worker([this] {
      for (const auto& [pfnJob, pJob] : m_vecJobs) pfnJob(pJob);
    });
    worker.join();
    m_nRun += static_cast<int>(m_vecJobs.size());
    m_vecJobs.clear();
    m_Batch.unlock();
  }

  int Run() const { return m_nRun; }

 private:
  std::mutex m_Batch;
  int m_nRefused;
  HRESULT m_hrRefusal;
  int m_nHandOuts = 0;
  int m_nRun = 0;
  std::vector<std::pair<PFNBANDJOB, void*>> m_vecJobs;
};

}  // namespace kiv::test
