#pragma once
// Path text for definition files, lexical only: both separators are read and
// '/' is written, "." and ".." are collapsed, and a bare file name lies in the
// folder ".". Nothing touches the file system except Canonical, which asks for
// the working folder.

#include "platform/base/Types.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIDefinitionPath {
 public:
  CKivUIDefinitionPath() = delete;

  // The folder of the file: the path without its last component.
  static CStringW FolderOf(const CStringW& sPath);
  // A relative path joined to the folder; an absolute one on its own.
  static CStringW Resolve(const CStringW& sFolder, const CStringW& sPath);
  // The path made absolute against the working folder, then collapsed.
  static CStringW Canonical(const CStringW& sPath);
  // Separators unified and "." and ".." collapsed; a ".." above the start of
  // a relative path is kept, one above the root is dropped.
  static CStringW Normalize(const CStringW& sPath);
  static bool IsAbsolute(const CStringW& sPath);
};

}  // namespace Kiv::UX::UI::Panel
