#pragma once
// Where the bands of a split pixel operation run: the device's worker pool,
// or a stand-in that tests use to make a hand-out fail.

#include "platform/base/Errors.h"

namespace Kiv::UX::UI::Bitmap {

class IKivImageBandExecuter {
 public:
  using PFNBANDJOB = void (*)(void* pJob);

  // Enters the batch lock: one split operation at a time in the process.
  virtual void EnterBatch() = 0;
  // Starts one job on a worker: S_OK; S_FALSE when it declines the job,
  // which the caller then runs itself; a failure when no worker could take it.
  virtual HRESULT HandOut(PFNBANDJOB pfnJob, void* pJob) = 0;
  // Runs on the calling thread every job handed out that no worker has
  // begun, waits until the others have finished, then leaves the batch lock.
  virtual void LeaveBatch() = 0;

 protected:
  ~IKivImageBandExecuter() = default;
};

}  // namespace Kiv::UX::UI::Bitmap
