#pragma once
// A setting read from an XML settings file: FACTORY chooses the output and
// FILTERLIST/FILTER lists the traced subjects. A missing, empty, malformed or
// non-UTF-8 file leaves the defaults (nothing traced), silently; a file larger
// than kMaxSettingFileBytes, or with an element of more attributes than the
// reader takes, leaves them too, with a line in the error log.

#include "diagnostics/log/LogSetting.h"

namespace kiv::platform {
class CXmlElement;
}

namespace Kiv::Log {

constexpr size_t kMaxSettingFileBytes = 1 << 20;

class CLogXMLSetting : public CLogSetting {
 public:
  CLogXMLSetting(DWORD nMaxErrorLogSize, const WCHAR* pszErrorLogPath, const WCHAR* pszSettingPath,
                 LogCharCode nErrorLogCharCode);

 private:
  void Read(const WCHAR* pszSettingPath);
  // A line in the error log: the format takes the path and the limit.
  void Report(const WCHAR* pszFormat, const WCHAR* pszSettingPath, size_t nLimit);
  void ApplyFactory(const kiv::platform::CXmlElement& factory);
  void ApplyFilterList(const kiv::platform::CXmlElement& filterList);
  void ApplyFilter(const kiv::platform::CXmlElement& filter);
};

}  // namespace Kiv::Log
