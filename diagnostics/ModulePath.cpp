#include "diagnostics/ModulePath.h"

#include "platform/Sys.h"

namespace Kiv {

CStringW GetModuleFolder() {
  WCHAR szPath[MAX_PATH] = {};
  WCHAR szDrive[MAX_PATH] = {};
  WCHAR szDir[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, szPath, MAX_PATH);
  _wsplitpath_s(szPath, szDrive, MAX_PATH, szDir, MAX_PATH, nullptr, 0, nullptr, 0);
  return CStringW(szDrive) + szDir;
}

CStringW MakeModuleRelativePath(const WCHAR* pszFileName) {
  return GetModuleFolder() + (pszFileName ? pszFileName : u"");
}

}  // namespace Kiv
