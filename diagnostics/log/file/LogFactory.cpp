#include "diagnostics/log/file/LogFactory.h"

#include "diagnostics/ModulePath.h"
#include "diagnostics/log/file/LogFileName.h"
#include "diagnostics/log/file/LogFolder.h"

namespace Kiv::Log::File {

CLogFactory::CLogFactory(bool bAutoFlush, const WCHAR* pszLocation, LogCharCode nCharCode,
                         const WCHAR* pszFileNameSuffix)
    : m_bAutoFlush(bAutoFlush),
      m_sLocation(pszLocation ? pszLocation : u""),
      m_nCharCode(nCharCode),
      m_sFileNameSuffix(pszFileNameSuffix ? pszFileNameSuffix : u"") {}

ILogIO* CLogFactory::CreateLogIO(const WCHAR* pszName) {
  const CStringW sFolder = MakeLogFolder(m_sLocation, GetModuleFolder());
  CStringW sPath;
  const HANDLE hFile = CreateUniqueLogFile(sFolder, pszName, m_sFileNameSuffix, sPath);
  return new CLogIO(sPath, m_bAutoFlush, m_nCharCode, hFile);
}

}  // namespace Kiv::Log::File
