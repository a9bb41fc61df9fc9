#pragma once
// What a log context is built over: the output factory, the subject filter and the error log.

#include "diagnostics/log/ILog.h"
#include "diagnostics/log/ILogFactory.h"
#include "diagnostics/log/IOutputFilter.h"

namespace Kiv::Log {

struct ILogSetting : public IUnknown {
  // The three getters return a pointer holding one reference for the caller.
  virtual ILogFactory* GetFactory() = 0;
  virtual IOutputFilter* GetOutputFilter() = 0;
  // True when the filter lists at least one subject.
  virtual bool IsEnabled() = 0;
  // Built on the first call; the same object afterwards.
  virtual ILog* GetErrorLog() = 0;
};

}  // namespace Kiv::Log
