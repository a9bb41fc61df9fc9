#pragma once
// The folder side of the file-open dialog: listing a folder, matching the
// filter's patterns, resolving a typed name. Internal to platform/dlg.

#include <string>
#include <vector>

namespace kiv::platform::dlg {

struct FolderListing {
  std::vector<std::u16string> folders;  // sorted, ".." first unless at the root
  std::vector<std::u16string> files;    // sorted, those that match
};

// Patterns separated by ';' ("*.xml;*.txt"); '*' and '?' as wildcards,
// letter case ignored. An empty list matches everything.
bool MatchesFilter(const std::u16string& sName, const std::u16string& sPatterns);
FolderListing ListFolder(const std::u16string& sFolder, const std::u16string& sPatterns);

// The absolute, normal form of a path ('/' separators).
std::u16string NormalFolder(const std::u16string& sPath);
// sName relative to sFolder, unless it is absolute.
std::u16string Resolve(const std::u16string& sFolder, const std::u16string& sName);
bool IsFolder(const std::u16string& sPath);
bool IsFile(const std::u16string& sPath);

// The pairs of an OPENFILENAMEW filter list.
struct FilterEntry {
  std::u16string sDescription;
  std::u16string sPatterns;
};
std::vector<FilterEntry> ParseFilter(const char16_t* pszFilter);

}  // namespace kiv::platform::dlg
