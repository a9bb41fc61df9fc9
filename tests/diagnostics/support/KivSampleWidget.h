#pragma once
// A small class written the way every class of the framework writes its
// operations, so the tests see the macros' records and trace lines.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::test {

class CKivSampleWidget {
 public:
  HRESULT Run(int nSteps);                // traced; calls Step nSteps times
  HRESULT Step(int nStep);                // traced; writes a trace message
  HRESULT SetName(const WCHAR* pszName);  // "Assert": pszName is null.
  HRESULT Find(const WCHAR* pszName);     // "Exception": KIV_E_NOT_FOUND
  HRESULT Forward(HRESULT hrCallee);      // "Judge": passes a failure on, no record
  HRESULT Notify(HRESULT hrChild);        // "Warning": records and succeeds
  HRESULT Move(DWORD dwLastError);        // "Error": records the last error and succeeds
  HRESULT Fail(int nKind);                // throws a standard or ATL exception from inside
  void Touch();                           // a scope without a result
  bool IsReady(BYTE byStored);            // a bool result, the byte stored as given

 private:
  int m_nCount = 0;
};

// An unlisted class in between: adds no trace level.
class CKivSampleRelay {
 public:
  HRESULT Relay(CKivSampleWidget& widget);
};

}  // namespace kiv::test
