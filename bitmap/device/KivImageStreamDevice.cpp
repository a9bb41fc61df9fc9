#include "bitmap/device/KivImageStreamDevice.h"

#include "bitmap/pool/KivImageBandOperations.h"
#include "bitmap/pool/KivImageBandPlan.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"
#include "platform/Sys.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

DWORD ReadProcessorCount() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors;
}

}  // namespace

// The layer-alpha table is constant data, complete before any code runs.
// Making the pool here, before the device exists, lets whoever holds a device
// split work until the pool is destroyed after it.
CKivImageStreamDevice::CKivImageStreamDevice()
    : m_nProcessorCount(ReadProcessorCount()), m_nMinBandPixels(GetMinBandPixels()) {
  CAsyncExecuter::CExecuter::GetProcessExecuter();
}

SImageBandContext CKivImageStreamDevice::BandContext() const {
  return SImageBandContext{&CAsyncExecuter::CExecuter::GetProcessExecuter(), m_nProcessorCount, m_nMinBandPixels};
}

bool CKivImageStreamDevice::IsNeverSplit(const RECT& rc) {
  return (static_cast<LONGLONG>(rc.right) - rc.left) * (static_cast<LONGLONG>(rc.bottom) - rc.top) <= kMaxUnsplitPixels;
}

}  // namespace Kiv::UX::UI::Bitmap
