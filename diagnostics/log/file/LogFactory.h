#pragma once
// "Kiv::Log::File::CLogFactory": traced lines go to a file of their own per context.

#include "diagnostics/log/LogFactoryBase.h"
#include "diagnostics/log/file/LogIO.h"

namespace Kiv::Log::File {

class CLogFactory : public Common::CLogFactoryBase {
 public:
  CLogFactory(bool bAutoFlush, const WCHAR* pszLocation, LogCharCode nCharCode, const WCHAR* pszFileNameSuffix);

  // The file is created here, under the registry's lock, with a name no other
  // log holds.
  ILogIO* CreateLogIO(const WCHAR* pszName) override;

  bool GetAutoFlush() const { return m_bAutoFlush; }
  const CStringW& GetLocation() const { return m_sLocation; }
  LogCharCode GetCharCode() const { return m_nCharCode; }
  const CStringW& GetFileNameSuffix() const { return m_sFileNameSuffix; }

 private:
  bool m_bAutoFlush;
  CStringW m_sLocation;
  LogCharCode m_nCharCode;
  CStringW m_sFileNameSuffix;
};

}  // namespace Kiv::Log::File
