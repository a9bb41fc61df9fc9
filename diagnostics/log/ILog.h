#pragma once
// A log that lines are written to: a thread's indented trace log or the error log.

#include "platform/Com.h"

namespace Kiv::Log {

struct ILog : public IUnknown {
  // Both return the new depth.
  virtual LONG Indent() = 0;
  virtual LONG Unindent() = 0;
  // The output's lock, held around one whole line.
  virtual HRESULT Lock() = 0;
  virtual HRESULT Unlock() = 0;
  // Writes text as one line; returns the bytes written (informational).
  virtual int Write(const WCHAR* pszText) = 0;
};

}  // namespace Kiv::Log
