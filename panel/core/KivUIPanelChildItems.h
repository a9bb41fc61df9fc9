#pragma once
// The children of any panel as its GetChildItems gives them, for the
// framework's own walks, which visit every panel of a tree on each mouse move
// and paint. The question still goes through GetChildItems, so a control that
// answers with a list of its own, or fails, is heard. The panel of this
// system that receives the question lends its list (shared, see
// CKivUIPanelChildList) instead of copying it into ours, and a control that
// wrote to the list after its base lent is asked again with lending off, so
// that what it adds, puts first or writes instead is heard too. Only a
// control that takes entries out of what its base wrote, and writes none, is
// not: to it the lent list looks empty, and the walk reads its base's
// children.

#include "panel/IKivUIPanel.h"
#include "panel/core/KivUIPanelChildList.h"
#include "platform/base/Errors.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelChildItems {
 public:
  // Asks pPanel->GetChildItems at once; after a success View() holds the children.
  explicit CKivUIPanelChildItems(IKivUIPanel* pPanel);
  CKivUIPanelChildItems(const CKivUIPanelChildItems&) = delete;
  CKivUIPanelChildItems& operator=(const CKivUIPanelChildItems&) = delete;

  HRESULT Result() const { return m_hr; }
  const CKivUIPanelChildList::CView& View() const { return m_View; }

  // For GetChildItems: whether pChildItems is the list of the question
  // asked now, which then holds the panel's list as its view instead of a
  // copy.
  static bool Lend(IKivUIPanel::PanelList* pChildItems, const CKivUIPanelChildList& children) {
    CKivUIPanelChildItems* pAsking = s_pAsking;
    if (!pAsking || pChildItems != &pAsking->m_Copy) return false;
    pAsking->m_View = children.Share();
    pAsking->m_bLent = true;
    return true;
  }

 private:
  // The question whose GetChildItems runs now; a GetChildItems that asks
  // other panels meanwhile asks questions of its own, each restoring this
  // one after.
  static inline thread_local CKivUIPanelChildItems* s_pAsking = nullptr;
  class CAsking;  // makes a question the one asked now while it lives

  // The question once more, after a lend that the answer wrote to.
  void AskForACopy(IKivUIPanel* pPanel);

  IKivUIPanel::PanelList m_Copy;  // what GetChildItems writes when it copies
  CKivUIPanelChildList::CView m_View;
  bool m_bLent = false;
  HRESULT m_hr = E_FAIL;
};

}  // namespace Kiv::UX::UI::Panel
