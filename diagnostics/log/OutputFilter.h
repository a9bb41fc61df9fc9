#pragma once
// The subject filter of a setting: each subject with its range of levels.

#include <map>
#include <string>
#include <utility>

#include "diagnostics/log/IOutputFilter.h"
#include "diagnostics/log/Unknown.h"

namespace Kiv::Log {

class COutputFilter : public Common::CUnknown<IOutputFilter> {
 public:
  // S_OK; E_FAIL when the subject is already listed (its first range stays).
  HRESULT AddFilter(const WCHAR* pszSubject, int nMinLevel, int nMaxLevel);
  HRESULT IsOutput(const WCHAR* pszSubject, int nLevel) override;
  bool IsEmpty() const { return m_Subjects.empty(); }

 private:
  // Filled while the setting is built, only read afterwards.
  std::map<std::u16string, std::pair<int, int>> m_Subjects;
};

}  // namespace Kiv::Log
