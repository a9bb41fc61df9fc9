// CKivUIPanel: parent, children, the window frame and searches in the tree.
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIPanelTreeObserver.h"
#include "panel/core/KivUIPanel.h"
#include "panel/core/KivUIPanelChildItems.h"
#include "panel/core/KivUIPanelRect.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

namespace {

// Whether pPanel lies on the parent chain that starts at pStart (pStart included).
bool IsOnParentChain(IKivUIPanel* pStart, const IKivUIPanel* pPanel) {
  std::shared_ptr<IKivUIPanel> pHold;  // keeps the panel being asked alive
  for (IKivUIPanel* pCurrent = pStart; pCurrent;) {
    if (pCurrent == pPanel) return true;
    std::shared_ptr<IKivUIPanel> pParent;
    // CKivUIPanel::GetParent answers KIV_E_NOT_FOUND for a panel without a parent, so a failure
    // here is the normal end at the root.
    if (FAILED(pCurrent->GetParent(&pParent))) return false;
    // The previous holder is released only at this point, after its GetParent has returned, so
    // pCurrent never points to a panel that the walk has already let go.
    pHold = std::move(pParent);
    pCurrent = pHold.get();
  }
  return false;
}

// The root of the tree that pStart is in, found without a record when the
// tree has no window frame.
std::shared_ptr<IKivUIPanel> RootOf(const std::shared_ptr<IKivUIPanel>& pStart) {
  std::shared_ptr<IKivUIPanel> pCurrent = pStart;
  // Climbs until GetParent fails or gives null. A null pStart comes back as null, and a panel
  // without a parent is its own root.
  for (std::shared_ptr<IKivUIPanel> pParent; pCurrent && SUCCEEDED(pCurrent->GetParent(&pParent)) && pParent;) {
    pCurrent = std::move(pParent);
    pParent.reset();
  }
  return pCurrent;
}

}  // namespace

// Tells a panel just put into m_Children who its parent is. If it was already a child here, its
// SetParent calls Remove on this same list, so the guard must stay in scope for the whole
// SetParent call.
void CKivUIPanel::TellParent(IKivUIPanel* pEntered, std::shared_ptr<IKivUIPanel> pOuter) {
  const CKivUIPanelChildList::CEntering entering(m_Children);
  pEntered->SetParent(std::move(pOuter));
}

bool CKivUIPanel::IsSelfOrAncestor(IKivUIPanel* pPanel) { return IsOnParentChain(Outer(), pPanel); }

HRESULT CKivUIPanel::GetParent(std::shared_ptr<IKivUIPanel>* ppParent) {
  KIV_METHOD(CKivUIPanel, GetParent);
  try {
    KIV_ASSERT_POINTER(ppParent);
    *ppParent = LockParent();
    hr = *ppParent ? S_OK : KIV_E_NOT_FOUND;
  }
  KIV_CATCH(hr)
  return hr;
}

// Changes only this side of the link: Add and Insert enter the panel in the new parent's list
// before they call this. A null parent just clears the link and does not call Remove, because
// Remove itself calls SetParent(nullptr) and the two would otherwise call each other without end.
HRESULT CKivUIPanel::SetParent(std::shared_ptr<IKivUIPanel> pParent) {
  KIV_METHOD(CKivUIPanel, SetParent);
  try {
    // The former parent's Remove may release every other reference to this panel.
    const auto pKeepAlive = SharedOuter();
    if (!pParent) {
      m_pParent.reset();
      m_pParentPanel = nullptr;
      return hr = S_OK;
    }
    // Checked before anything changes, since a loop in the parent chain would keep the upward
    // walks from ending.
    KIV_ASSERT(!IsOnParentChain(pParent.get(), Outer()), E_INVALIDARG, u"pParent is this or a descendant.");
    if (const auto pOldParent = LockParent())
      KIV_WARNING_HR(pOldParent->Remove(Outer()), u"pParent->Remove() failed.[0x%08X]");
    // Set only after the former parent's Remove, which calls back SetParent(nullptr) and would
    // wipe a link stored earlier. m_pParentPanel is the raw pointer to the same parent and changes
    // together with m_pParent.
    m_pParent = pParent;
    m_pParentPanel = pParent.get();
    if (m_bAdjustOwnerPanel) {
      RECT rcParent;
      KIV_ASSERT_HR(pParent->GetRect(&rcParent), u"pParent->GetRect() failed.[0x%08X]");
      const RECT rcClient = ClientRectOf(rcParent);
      // With an outer panel, the rectangle goes through its SetRect, so that the outer object gets
      // the new size and not just this inner one.
      if (m_pOuter)
        m_pOuter->SetRect(&rcClient);
      else
        KIV_ASSERT_HR(SetRect(&rcClient), u"SetRect() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Passes the request up one parent at a time and never fills ppWindowFrame itself, so a success
// comes from an ancestor with its own implementation. A chain that ends without one gives
// E_UNEXPECTED.
HRESULT CKivUIPanel::GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) {
  KIV_METHOD(CKivUIPanel, GetWindowFrame);
  try {
    KIV_ASSERT_POINTER(ppWindowFrame);
    const auto pParent = LockParent();
    if (!pParent) KIV_THROW_EXCEPTION(E_UNEXPECTED, u"Window frame was not found.");
    const HRESULT hrParent = pParent->GetWindowFrame(ppWindowFrame);
    if (FAILED(hrParent)) KIV_JUDGE_MESSAGE(hrParent, u"pParent->GetWindowFrame() failed.[0x%08X]", hrParent);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::Add(std::shared_ptr<IKivUIPanel> pPanel) {
  KIV_METHOD(CKivUIPanel, Add);
  try {
    KIV_ASSERT_POINTER(pPanel);
    // The chain walk below starts at Outer(), which can be another object than this, so this gets
    // a check of its own.
    KIV_ASSERT(pPanel.get() != this, E_POINTER, u"pPanel is this.");
    KIV_ASSERT(!IsSelfOrAncestor(pPanel.get()), E_INVALIDARG, u"pPanel is this panel or one of its ancestors.");
    const auto pOuter = SharedOuter();
    KIV_ASSERT(pOuter, E_UNEXPECTED, u"pOuter is null.");
    // The child enters the list before it learns its parent. Adding A again to [A, B] gives [A, B,
    // A] for a moment; SetParent then has the first A removed, which leaves [B, A].
    m_Children.Append(pPanel);
    // An earlier entry of the same child is the one its former parent (this panel) removes.
    TellParent(pPanel.get(), pOuter);
    // Insert has no such step. The size comes from m_rcRect here, while the child's SetParent asks
    // the parent's GetRect, and a failure is only a warning because the child is already in place.
    if (pPanel->GetAdjustOwnerPanel()) {
      const RECT rcClient = ClientRectOf(m_rcRect);
      KIV_WARNING_HR(pPanel->SetRect(&rcClient), u"pPanel->SetRect() failed.[0x%08X]");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Puts the panel in front of pPanelPos, or at the very front when that is null: X before B in [A,
// B] goes to index 1 and gives [A, X, B].
HRESULT CKivUIPanel::Insert(std::shared_ptr<IKivUIPanel> pPanel, IKivUIPanel* pPanelPos) {
  KIV_METHOD(CKivUIPanel, Insert);
  try {
    KIV_ASSERT_POINTER(pPanel);
    KIV_ASSERT(pPanel.get() != this, E_POINTER, u"pPanel is this.");
    KIV_ASSERT(!IsSelfOrAncestor(pPanel.get()), E_INVALIDARG, u"pPanel is this panel or one of its ancestors.");
    size_t nPos = 0;
    if (pPanelPos) {
      nPos = m_Children.Find(pPanelPos);
      KIV_ASSERT(nPos != m_Children.Size(), KIV_E_NOT_FOUND, u"pPanelPos is not found.");
    }
    const auto pOuter = SharedOuter();
    KIV_ASSERT(pOuter, E_UNEXPECTED, u"pOuter is null.");
    m_Children.InsertAt(nPos, pPanel);
    TellParent(pPanel.get(), pOuter);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::Remove(IKivUIPanel* pPanel) {
  KIV_METHOD(CKivUIPanel, Remove);
  try {
    KIV_ASSERT(pPanel, E_POINTER, u"rpPanel is null.");
    size_t nPos = m_Children.Find(pPanel);
    KIV_ASSERT(nPos != m_Children.Size(), KIV_E_NOT_FOUND, u"pPanel is not found.");
    const auto pChild = m_Children.At(nPos);  // alive until the call ends, whatever the list held
    // Clears the child's link while the child is still listed; with null, SetParent does not come
    // back to Remove.
    pChild->SetParent(nullptr);
    // The position is looked up again because SetParent runs the child's code, during which the
    // list may change and the first index go stale.
    nPos = m_Children.Find(pPanel);
    if (nPos != m_Children.Size()) m_Children.EraseAt(nPos);
    // The frame must not keep a focus, capture or hover panel that has left its tree.
    const auto pRoot = RootOf(SharedOuter());
    if (auto* pObserver = dynamic_cast<IKivUIPanelTreeObserver*>(pRoot.get())) pObserver->OnPanelRemoved();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::GetChildItems(PanelList* pChildItems) {
  KIV_METHOD(CKivUIPanel, GetChildItems);
  try {
    KIV_ASSERT_POINTER(pChildItems);
    // The list is copied only when Lend returns false.
    if (!CKivUIPanelChildItems::Lend(pChildItems, m_Children)) m_Children.CopyTo(pChildItems);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Searches depth first, a child before its own subtree and that subtree before the next sibling;
// this panel itself is not tested. If child A has a descendant with id 7 and its later sibling B
// also has id 7, the descendant of A is found. Without a match, ppPanel stays untouched.
HRESULT CKivUIPanel::FindUIPanel(int nPanelId, std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanel, FindUIPanel);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    hr = KIV_E_NOT_FOUND;
    for (const auto& pChild : ChildSnapshot()) {
      if (pChild->GetPanelId() == nPanelId) {
        *ppPanel = pChild;
        return hr = S_OK;
      }
      std::shared_ptr<IKivUIPanel> pFound;
      if (SUCCEEDED(pChild->FindUIPanel(nPanelId, &pFound)) && pFound) {
        *ppPanel = std::move(pFound);
        return hr = S_OK;
      }
    }
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanel::FindUIPanel(const char* psPanelName, std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanel, FindUIPanel);
  try {
    KIV_ASSERT_POINTER(ppPanel);
    KIV_ASSERT_MEMBER(m_pSystemObject);
    // Names are not compared in the tree: the system object turns the name into an id, and the
    // search by id does the rest.
    hr = FindUIPanel(m_pSystemObject->RegisterPanelName(psPanelName), ppPanel);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
