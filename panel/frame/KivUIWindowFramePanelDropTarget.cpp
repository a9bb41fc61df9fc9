// CKivUIWindowFramePanel::CDropTarget: the OLE drop target of the attached
// window, which hands every call to its frame.
#include "diagnostics/KivMethod.h"
#include "panel/frame/KivUIWindowFramePanel.h"

// Adapts the IDropTarget interface that OLE calls to the frame's DropTarget_ methods, which hold
// all the drag state. Register ties the object to a window and UnRegister ends that tie; in
// between, OLE calls enter, over, leave and drop on it. Each of these needs m_pOwner and turns a
// failure into the returned HRESULT.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

// The method name is joined to the prefix as a literal, so KIV_DROP_TARGET_METHOD(Drop) logs under
// a name that ends in CDropTarget::Drop.
#define KIV_DROP_TARGET_METHOD(method) \
  KIV_METHOD_NAMED(u"CKivUIWindowFramePanel", u"Kiv::UX::UI::Panel::CKivUIWindowFramePanel::CDropTarget::" #method)

HRESULT CKivUIWindowFramePanel::CDropTarget::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  // No AddRef is needed for the pointer handed out, since the counts below are constant.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
    *ppvObject = static_cast<IDropTarget*>(this);
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

// The object lives and dies with its frame, never through COM.
ULONG CKivUIWindowFramePanel::CDropTarget::AddRef() { return 1; }
// A reference OLE takes at registration does not keep the object alive, so UnRegister must run
// before the frame is destroyed.
ULONG CKivUIWindowFramePanel::CDropTarget::Release() { return 0; }

HRESULT CKivUIWindowFramePanel::CDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                                       DWORD* pdwEffect) {
  KIV_DROP_TARGET_METHOD(DragEnter);
  try {
    KIV_ASSERT(m_pOwner, E_FAIL, u"m_pOwner is null.");
    KIV_ASSERT_HR(m_pOwner->DropTarget_OnDragEnter(pDataObj, grfKeyState, pt, pdwEffect),
                  u"m_pOwner->DropTarget_OnDragEnter() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::CDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
  KIV_DROP_TARGET_METHOD(DragOver);
  try {
    KIV_ASSERT(m_pOwner, E_FAIL, u"m_pOwner is null.");
    KIV_ASSERT_HR(m_pOwner->DropTarget_OnDragOver(grfKeyState, pt, pdwEffect),
                  u"m_pOwner->DropTarget_OnDragOver() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::CDropTarget::DragLeave() {
  KIV_DROP_TARGET_METHOD(DragLeave);
  try {
    KIV_ASSERT(m_pOwner, E_FAIL, u"m_pOwner is null.");
    m_pOwner->DropTarget_OnDragLeave();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::CDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                                  DWORD* pdwEffect) {
  KIV_DROP_TARGET_METHOD(Drop);
  try {
    KIV_ASSERT(m_pOwner, E_FAIL, u"m_pOwner is null.");
    KIV_ASSERT_HR(m_pOwner->DropTarget_OnDrop(pDataObj, grfKeyState, pt, pdwEffect),
                  u"m_pOwner->DropTarget_OnDrop() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::CDropTarget::Register(HWND hWnd) {
  KIV_DROP_TARGET_METHOD(Register);
  try {
    // RegisterDragDrop needs OleInitialize on this thread and fails for a window that already has
    // a drop target.
    KIV_ASSERT_HR(::RegisterDragDrop(hWnd, this), u"RegisterDragDrop() failed.[0x%08X]");
    // Stored only after success, so that UnRegister revokes no window this object failed to
    // register.
    m_hWnd = hWnd;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::CDropTarget::UnRegister() {
  KIV_DROP_TARGET_METHOD(UnRegister);
  // Without a registered window there is nothing to revoke, and a second call in a row just
  // returns S_OK.
  if (m_hWnd) {
    KIV_WARNING_HR(::RevokeDragDrop(m_hWnd), u"RevokeDragDrop() failed.[0x%08X]");
    m_hWnd = nullptr;
  }
  hr = S_OK;
  return hr;
}

#undef KIV_DROP_TARGET_METHOD

}  // namespace Kiv::UX::UI::Panel
