/*
 * Keeps a per-thread stack of open files, which the constructor checks and extends and the
 * destructor shortens.
 */
#include "loader/core/KivUIPartialPanelGuard.h"

#include <algorithm>
#include <vector>

namespace Kiv::UX::UI::Panel {

namespace {

std::vector<CStringW>& OpenFiles() {
  thread_local std::vector<CStringW> files;
  return files;
}

}  // namespace

CKivUIPartialPanelGuard::CKivUIPartialPanelGuard(const CStringW& sCanonicalPath) {
  auto& files = OpenFiles();
  m_bReentering = std::find(files.begin(), files.end(), sCanonicalPath) != files.end();
  // With 16 files open, the 17th is refused. A re-entered file is reported as re-entering, never
  // as too deep.
  m_bTooDeep = !m_bReentering && files.size() >= kMaxDepth;
  if (IsEntered()) files.push_back(sCanonicalPath);
}

CKivUIPartialPanelGuard::~CKivUIPartialPanelGuard() {
  // Removes the last entry, whichever it is, so guards must end in reverse order on the thread
  // that made them.
  if (IsEntered()) OpenFiles().pop_back();
}

}  // namespace Kiv::UX::UI::Panel
