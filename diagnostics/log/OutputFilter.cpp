#include "diagnostics/log/OutputFilter.h"

namespace Kiv::Log {

HRESULT COutputFilter::AddFilter(const WCHAR* pszSubject, int nMinLevel, int nMaxLevel) {
  const bool bAdded = m_Subjects.try_emplace(pszSubject ? pszSubject : u"", nMinLevel, nMaxLevel).second;
  return bAdded ? S_OK : E_FAIL;
}

HRESULT COutputFilter::IsOutput(const WCHAR* pszSubject, int nLevel) {
  if (!pszSubject) return E_FAIL;
  const auto it = m_Subjects.find(pszSubject);
  if (it == m_Subjects.end()) return E_FAIL;
  return it->second.first <= nLevel && nLevel <= it->second.second ? S_OK : S_FALSE;
}

}  // namespace Kiv::Log
