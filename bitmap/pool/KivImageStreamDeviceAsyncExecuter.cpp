/*
 * Ties one batch of an executer to a scope: the constructor enters it, the destructor leaves it,
 * and jobs are handed out in between.
 */
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"

namespace Kiv::UX::UI::Bitmap {

CKivImageStreamDevice::CAsyncExecuter::CAsyncExecuter() : CAsyncExecuter(CExecuter::GetProcessExecuter()) {}

CKivImageStreamDevice::CAsyncExecuter::CAsyncExecuter(IKivImageBandExecuter& executer) : m_Executer(executer) {
  m_Executer.EnterBatch();
}

CKivImageStreamDevice::CAsyncExecuter::~CAsyncExecuter() { m_Executer.LeaveBatch(); }

HRESULT CKivImageStreamDevice::CAsyncExecuter::DoAsyncExecute(IKivImageBandExecuter::PFNBANDJOB pfnJob, void* pJob) {
  const HRESULT hr = m_Executer.HandOut(pfnJob, pJob);
  // S_FALSE counts as success, so without this test a declined job would be reported as done but
  // never run.
  if (hr != S_FALSE) return hr;
  pfnJob(pJob);
  return S_OK;
}

}  // namespace Kiv::UX::UI::Bitmap
