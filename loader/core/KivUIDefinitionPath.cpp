/*
 * Turns path text into one spelling, so that a file named in different ways can serve as one key.
 * Normalize splits the path at either separator, collapses the dots and joins the rest with '/';
 * the other functions that return a path add or choose a base and end in it. Letter case is left
 * as it is.
 */
#include "loader/core/KivUIDefinitionPath.h"

#include <vector>

#include "platform/sys/FileSystem.h"
#include "platform/sys/Path.h"

namespace Kiv::UX::UI::Panel {

namespace {

bool IsSeparator(WCHAR ch) { return ch == u'/' || ch == u'\\'; }

std::vector<CStringW> SplitComponents(const CStringW& sPath) {
  std::vector<CStringW> components;
  CStringW sCurrent;
  for (int i = 0; i < sPath.GetLength(); ++i) {
    if (!IsSeparator(sPath[i])) {
      sCurrent += sPath[i];
      continue;
    }
    if (!sCurrent.IsEmpty()) components.push_back(sCurrent);
    sCurrent.Empty();
  }
  if (!sCurrent.IsEmpty()) components.push_back(sCurrent);
  return components;
}

// Drops "." and resolves ".." against the components before it.
std::vector<CStringW> Collapse(const std::vector<CStringW>& components, bool bAbsolute) {
  std::vector<CStringW> kept;
  // For "a/../../b" the first ".." removes "a" and the second finds nothing to remove: a relative
  // path keeps it and gives "../b", an absolute one gives "b".
  for (const CStringW& sComponent : components) {
    if (sComponent == u".") continue;
    if (sComponent != u"..") {
      kept.push_back(sComponent);
    } else if (!kept.empty() && kept.back() != u"..") {
      kept.pop_back();
    } else if (!bAbsolute) {
      kept.push_back(sComponent);
    }
  }
  return kept;
}

}  // namespace

bool CKivUIDefinitionPath::IsAbsolute(const CStringW& sPath) { return !PathIsRelativeW(sPath); }

CStringW CKivUIDefinitionPath::Normalize(const CStringW& sPath) {
  const bool bAbsolute = IsAbsolute(sPath);
  CStringW sResult;
  // A drive stays in front of the root.
  int iStart = 0;
  if (bAbsolute && !IsSeparator(sPath[0])) {
    sResult = sPath.Left(2);
    iStart = 2;
  }
  if (bAbsolute) sResult += u'/';
  bool bFirst = true;
  for (const CStringW& sComponent : Collapse(SplitComponents(sPath.Mid(iStart)), bAbsolute)) {
    if (!bFirst) sResult += u'/';
    sResult += sComponent;
    bFirst = false;
  }
  // Nothing is left of "" or "a/..", and both name the folder they start from.
  return sResult.IsEmpty() ? CStringW(u".") : sResult;
}

// The appended ".." cancels the last component: "a/b.xml" gives "a", and "b.xml" gives ".".
CStringW CKivUIDefinitionPath::FolderOf(const CStringW& sPath) { return Normalize(Normalize(sPath) + u"/.."); }

CStringW CKivUIDefinitionPath::Resolve(const CStringW& sFolder, const CStringW& sPath) {
  if (IsAbsolute(sPath) || sFolder.IsEmpty()) return Normalize(sPath);
  return Normalize(sFolder + u"/" + sPath);
}

CStringW CKivUIDefinitionPath::Canonical(const CStringW& sPath) {
  if (IsAbsolute(sPath)) return Normalize(sPath);
  WCHAR szWorking[MAX_PATH] = {};
  const DWORD nLength = GetCurrentDirectoryW(MAX_PATH, szWorking);
  // Zero means failure, and MAX_PATH or more is the size the call would have needed, so the buffer
  // holds no folder; the path is then normalized but stays relative.
  if (nLength == 0 || nLength >= MAX_PATH) return Normalize(sPath);
  return Resolve(szWorking, sPath);
}

}  // namespace Kiv::UX::UI::Panel
