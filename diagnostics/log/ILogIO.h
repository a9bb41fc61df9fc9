#pragma once
// Where finished lines go: a file, the debugger output, or nowhere.

#include "platform/Com.h"

namespace Kiv::Log {

struct ILogIO : public IUnknown {
  virtual HRESULT Lock() = 0;
  virtual HRESULT Unlock() = 0;
  // pszLine already ends in CR LF. Returns the bytes written, 0 when nothing was.
  virtual int Write(const WCHAR* pszLine) = 0;
  virtual void Flush() = 0;
};

}  // namespace Kiv::Log
