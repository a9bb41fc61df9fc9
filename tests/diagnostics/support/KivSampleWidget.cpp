#include "tests/diagnostics/support/KivSampleWidget.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(kiv::test);

namespace kiv::test {

HRESULT CKivSampleWidget::Run(int nSteps) {
  KIV_METHOD(CKivSampleWidget, Run);
  try {
    for (int i = 1; i <= nSteps; ++i) KIV_ASSERT_HR(Step(i), u"Step() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivSampleWidget::Step(int nStep) {
  KIV_METHOD(CKivSampleWidget, Step);
  try {
    KIV_TRACE_MESSAGE(u"step %d\r\nof the run", nStep);
    ++m_nCount;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivSampleWidget::SetName(const WCHAR* pszName) {
  KIV_METHOD(CKivSampleWidget, SetName);
  try {
    KIV_ASSERT_POINTER(pszName);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivSampleWidget::Find(const WCHAR* pszName) {
  KIV_METHOD(CKivSampleWidget, Find);
  try {
    KIV_THROW_EXCEPTION(KIV_E_NOT_FOUND, u"%s is not found.", pszName);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivSampleWidget::Forward(HRESULT hrCallee) {
  KIV_METHOD(CKivSampleWidget, Forward);
  try {
    KIV_JUDGE_HR(hrCallee);
    hr = hrCallee;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivSampleWidget::Notify(HRESULT hrChild) {
  KIV_METHOD(CKivSampleWidget, Notify);
  try {
    KIV_WARNING_HR(hrChild, u"pChild->OnUIEvent() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivSampleWidget::Move(DWORD dwLastError) {
  KIV_METHOD(CKivSampleWidget, Move);
  try {
    SetLastError(dwLastError);
    KIV_SYSTEM_ERROR(u"MoveWindow() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivSampleWidget::Fail(int nKind) {
  KIV_METHOD(CKivSampleWidget, Fail);
  try {
    if (nKind == 0) throw std::bad_alloc();
    if (nKind == 1) throw std::runtime_error("unexpected");
    if (nKind == 2) AtlThrow(E_OUTOFMEMORY);
    throw Kiv::CKivException(KIV_E_INVALID_STATE);
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivSampleWidget::Touch() {
  KIV_TRACE(CKivSampleWidget, Touch);
  ++m_nCount;
}

bool CKivSampleWidget::IsReady(BYTE byStored) {
  bool bReady = false;
  KIV_TRACE_RESULT(CKivSampleWidget, IsReady, bReady);
  std::memcpy(&bReady, &byStored, 1);  // a byte other than 0 or 1, as a foreign caller might leave it
  return false;
}

HRESULT CKivSampleRelay::Relay(CKivSampleWidget& widget) {
  KIV_METHOD(CKivSampleRelay, Relay);
  try {
    KIV_ASSERT_HR(widget.Step(0), u"widget.Step() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace kiv::test
