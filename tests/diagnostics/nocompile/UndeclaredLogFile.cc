// Compiled by its own test, which expects it to fail: a source file that
// declares no KIV_LOG_FILE stops at its first operation with a message that
// says what is missing. Not part of any target (the suites take *.cpp).

#include "diagnostics/KivMethod.h"

HRESULT Undeclared() {
  KIV_METHOD(CKivUndeclared, Run);
  hr = S_OK;
  return hr;
}
