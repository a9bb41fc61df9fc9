#include "diagnostics/log/file/LogFolder.h"

#include <algorithm>

#include "platform/Sys.h"

namespace Kiv::Log::File {
namespace {

bool IsFolder(const CStringW& sPath) {
  const DWORD dwAttributes = GetFileAttributesW(sPath);
  return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CStringW GetDesktopFolder() {
  WCHAR szPath[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, szPath, CSIDL_DESKTOP, TRUE)) return CStringW();
  return szPath;
}

// The path when it is (or can be made) a folder, else empty.
CStringW UsableFolder(const CStringW& sPath) {
  if (GetFileAttributesW(sPath) == INVALID_FILE_ATTRIBUTES) CreateFolders(sPath);
  return IsFolder(sPath) ? sPath : CStringW();
}

CStringW BelowModuleFolder(const CStringW& sLocation, const CStringW& sModuleFolder) {
  WCHAR szPath[MAX_PATH] = {};
  if (sModuleFolder.GetLength() >= MAX_PATH) return CStringW();
  std::copy_n(sModuleFolder.GetString(), sModuleFolder.GetLength(), szPath);
  if (!PathAppendW(szPath, sLocation)) return CStringW();
  return szPath;
}

}  // namespace

void CreateFolders(const CStringW& sPath) {
  CStringW sNormal(sPath);
  sNormal.Replace(u'/', u'\\');
  // The platform's absolute paths have no drive: keep their root.
  WCHAR szFolder[MAX_PATH] = {};
  if (sNormal.Left(1) == u"\\") szFolder[0] = u'\\';
  int nPos = 0;
  for (CStringW sPiece = sNormal.Tokenize(u"\\", nPos); nPos >= 0; sPiece = sNormal.Tokenize(u"\\", nPos)) {
    if (!PathAppendW(szFolder, sPiece)) return;
    if (!PathFileExistsW(szFolder)) CreateDirectoryW(szFolder, nullptr);
  }
}

CStringW MakeLogFolder(const CStringW& sLocation, const CStringW& sModuleFolder) {
  CStringW sFolder;
  if (sLocation.CompareNoCase(u"desktop") == 0) {
    sFolder = GetDesktopFolder();
  } else if (sLocation.IsEmpty() || sLocation.CompareNoCase(u"current") == 0) {
    // the executable's folder, below
  } else if (sLocation[0] == u'.') {
    const CStringW sPath = BelowModuleFolder(sLocation, sModuleFolder);
    if (!sPath.IsEmpty()) sFolder = UsableFolder(sPath);
  } else {
    sFolder = UsableFolder(sLocation);
  }
  if (!sFolder.IsEmpty()) {
    const WCHAR chLast = sFolder[sFolder.GetLength() - 1];
    if (chLast != u'\\' && chLast != u'/') sFolder += u'\\';
  }
  return sFolder.IsEmpty() ? sModuleFolder : sFolder;
}

}  // namespace Kiv::Log::File
