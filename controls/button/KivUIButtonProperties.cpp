// CKivUIButton: the button's own property keys and its share of the events.
#include <memory>

#include "controls/button/KivUIButton.h"
#include "controls/label/KivUIStateProperties.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/event/PanelEvents.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

// Applies property values that arrive with events to the button's setters. NotifyEvent is the
// entry: it looks up the properties for the event, lets SetProperties convert and apply them, and
// then passes the event to the inner panel. It also watches for the end of the fade that
// UpdateButtonState started.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIButton");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIButton::SetProperties(const PropertyMap& properties) {
  KIV_METHOD(CKivUIButton, SetProperties);
  try {
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pResourceManager),
                  u"pSystemObject->GetResourceManager() failed.[0x%08X]");
    // The first setter that fails ends the loop, and keys applied before it keep their effect.
    // Keys without a branch are passed over without an error.
    for (const auto& [sKey, sValue] : properties) {
      // The converters and the image and colour names take narrow text; image-name and tool-tip
      // use the wide value.
      const CStringA sNarrow(sValue);
      if (sKey == "client-margin") {
        const RECT rcMargin = CKivUIPanelLoadHelper::ConvertRectTextToValue(sNarrow);
        KIV_ASSERT_HR(SetClientMargin(&rcMargin), u"pPanel->SetClientMargin() failed.[0x%08X]");
      } else if (sKey == "down-offset") {
        const POINT ptOffset = CKivUIPanelLoadHelper::ConvertPointTextToValue(sNarrow);
        KIV_ASSERT_HR(SetDownOffset(&ptOffset), u"SetDownOffset() failed.[0x%08X]");
      } else if (sKey == "focus-image") {
        KIV_ASSERT_HR(SetFocusImageName(sNarrow), u"SetFocusImageName() failed.[0x%08X]");
      } else if (sKey == "image-name") {
        KIV_ASSERT_HR(SetImageName(sValue), u"SetImageName() failed.[0x%08X]");
      } else if (sKey == "text-color-name") {
        KIV_ASSERT_HR(SetTextColorName(sNarrow), u"SetTextColorName() failed.[0x%08X]");
      } else if (sKey == "text-format") {
        KIV_ASSERT_HR(SetTextFormat(CKivUIPanelLoadHelper::ConvertTextFormatTextToValue(sNarrow)),
                      u"SetTextFormat() failed.[0x%08X]");
      } else if (sKey == "tool-tip") {
        // The text goes through the resource manager first, and the tool tip stores the result.
        const CStringW sToolTip = CKivUIPanelLoadHelper::ResolveResourceText(sValue, pResourceManager.get());
        KIV_ASSERT_HR(SetToolTip(sToolTip), u"SetToolTip() failed.[0x%08X]");
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The button's keys go first, then the inner panel applies the base keys and
// routes the event. A fade that has ended is forgotten, so its id is never
// stopped later.
HRESULT CKivUIButton::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUIButton, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    // A failure in the button's share ends here, so the inner panel still receives the event.
    try {
      PropertyMap properties;
      // Compared with S_OK itself, so another success code such as S_FALSE applies nothing.
      if (CKivUIStateProperties::Find(this, pEvent, &properties) == S_OK)
        KIV_ASSERT_HR(SetProperties(properties), u"SetProperties() failed.[0x%08X]");
      if (pEvent->m_nId == PANEL_EVENT_ANIMATION_COMPLETED && m_nAnimationId != 0) {
        const auto* pCompleted = dynamic_cast<CPanelEvent_AnimationCompleted*>(pEvent);
        // Completions of other animations may pass through too. With 7 stored, a completion of 5
        // changes nothing and one of 7 resets the id to 0, which means no fade is running.
        if (pCompleted && pCompleted->m_nAnimationId == m_nAnimationId) m_nAnimationId = 0;
      }
    } catch (const CKivException&) {
    }
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
