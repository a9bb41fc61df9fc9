// CKivUIPanel: construction, identity and flags.
#include "panel/core/KivUIPanel.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "panel/event/PanelEvents.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

// A null outer object makes Outer() return the panel itself.
CKivUIPanel::CKivUIPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanel(std::move(pSystemObject), nullptr, nPanelId) {}

// pOuter is kept as a bare pointer, since the control owns this panel and a counted reference back
// would keep both alive. The control must therefore call DetachOuter before it goes away.
CKivUIPanel::CKivUIPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, IKivUIPanel* pOuter, int nPanelId)
    : m_pOuter(pOuter), m_pSystemObject(std::move(pSystemObject)), m_nPanelId(nPanelId) {
  Initialize();
}

CKivUIPanel::~CKivUIPanel() = default;

HRESULT CKivUIPanel::Initialize() {
  KIV_METHOD(CKivUIPanel, Initialize);
  // Alpha 255 with a plain copy is the starting point; calling Initialize again resets the blend
  // information and nothing else.
  m_BlendInfo = Bitmap::BlendInfo{Bitmap::BLENDOP_COPY, 255, 0};
  hr = S_OK;
  return hr;
}

int CKivUIPanel::GetPanelId() { return m_nPanelId; }

const char* CKivUIPanel::GetClassName() { return "CKivUIPanel"; }

// Climbs the tree: a panel whose own bit is set still answers false under a hidden ancestor,
// whereas GetVisible reports the own bit alone. A panel without a living parent counts as the top.
bool CKivUIPanel::IsVisible() {
  if (!m_bVisible) return false;
  IKivUIPanel* pParent = PeekParent();
  return pParent ? pParent->IsVisible() : true;
}

bool CKivUIPanel::GetVisible() { return m_bVisible; }

bool CKivUIPanel::IsEnable() {
  if (!m_bEnable) return false;
  IKivUIPanel* pParent = PeekParent();
  return pParent ? pParent->IsEnable() : true;
}

bool CKivUIPanel::GetEnable() { return m_bEnable; }

bool CKivUIPanel::GetAdjustOwnerPanel() { return m_bAdjustOwnerPanel; }
bool CKivUIPanel::HasOffscreenImage() { return m_bHasOffscreenImage; }
bool CKivUIPanel::IsOverlapped() { return m_bOverlapped; }
bool CKivUIPanel::GetInputable() { return m_bInputable; }
bool CKivUIPanel::GetDrawable() { return m_bDrawable; }

bool CKivUIPanel::IsInputable() {
  if (!m_bInputable || !IsEnable() || !IsVisible()) return false;
  // This class implements the key interface itself, so a plain panel passes; an inner panel takes
  // input only if the control around it implements that interface too.
  return !m_pOuter || dynamic_cast<IKivUIPanelKeyEventReceivable*>(m_pOuter) != nullptr;
}

// The plain flag setters only store their bit; the effect shows when the
// flag is next consulted.
#define KIV_PANEL_FLAG_SETTER(method, member) \
  HRESULT CKivUIPanel::method(bool bValue) {  \
    KIV_METHOD(CKivUIPanel, method);          \
    member = bValue ? 1 : 0;                  \
    hr = S_OK;                                \
    return hr;                                \
  }

KIV_PANEL_FLAG_SETTER(SetAdjustOwnerPanel, m_bAdjustOwnerPanel)
KIV_PANEL_FLAG_SETTER(SetHasOffscreenImage, m_bHasOffscreenImage)
KIV_PANEL_FLAG_SETTER(SetOverlapped, m_bOverlapped)
KIV_PANEL_FLAG_SETTER(SetInputable, m_bInputable)
KIV_PANEL_FLAG_SETTER(SetDrawable, m_bDrawable)

#undef KIV_PANEL_FLAG_SETTER

HRESULT CKivUIPanel::SetVisible(bool bVisible) {
  KIV_METHOD(CKivUIPanel, SetVisible);
  try {
    // Setting the value it already has does nothing, so listeners hear of real changes only, and
    // the old value is always !bVisible.
    if (static_cast<bool>(m_bVisible) != bVisible) {
      // Changed before the repaint request and the events, so whoever they reach already reads the
      // new state.
      m_bVisible = bVisible ? 1 : 0;
      m_UpdateRect.Clear();
      KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
      CPanelEvent_VisibleChanged changed(Outer(), !bVisible, bVisible);
      Outer()->NotifyEvent(&changed);
      // The descendants' IsVisible depends on this bit while their own bits stay as they were, so
      // a second event follows on the broadcast route.
      RaiseEvent(PANEL_EVENT_VISIBLE_OF_SCREEN_CHANGED, PANEL_EVENT_ROUTE_BROADCAST);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Works in the same order as SetVisible: bit, pending rectangles, repaint request, own event,
// broadcast. A failed repaint request is logged and does not hold back the events.
HRESULT CKivUIPanel::SetEnable(bool bEnable) {
  KIV_METHOD(CKivUIPanel, SetEnable);
  try {
    if (static_cast<bool>(m_bEnable) != bEnable) {
      m_bEnable = bEnable ? 1 : 0;
      m_UpdateRect.Clear();
      KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
      CPanelEvent_EnableChanged changed(Outer(), !bEnable, bEnable);
      Outer()->NotifyEvent(&changed);
      RaiseEvent(PANEL_EVENT_ENABLE_OF_SCREEN_CHANGED, PANEL_EVENT_ROUTE_BROADCAST);
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanel::RaiseEvent(int nId, int nRoute) {
  // The event lives on the stack, so a receiver must not keep its pointer after NotifyEvent
  // returns.
  CPanelEvent event(nId, nRoute, Outer());
  Outer()->NotifyEvent(&event);
}

}  // namespace Kiv::UX::UI::Panel
