#pragma once
// The keys of a property set: each turns its value text into a call of a
// setter of the outer object. Every one throws after its record.

#include "panel/IKivUIPanelResourceManager.h"
#include "panel/core/KivUIPanel.h"

namespace Kiv::UX::UI::Panel {

struct CKivUIPanel::PropertyKeys {
  struct Context {
    CKivUIPanel& self;
    IKivUIPanel* pTarget;  // the outer object, so that a control's overrides run
    IKivUIPanelResourceManager* pResourceManager;
  };
  using Apply = void (*)(const Context& context, const CStringA& sKey, const CStringW& sValue);

  // Null for a key that is not one of the set's keys.
  static Apply Find(const CStringA& sKey);

  static void Position(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void Size(const Context& context, const CStringA& sKey, const CStringW& sValue);
  template <int nRow>
  static void Flag(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void OffscreenImageBpp(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void MinSize(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void MaxSize(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void BackgroundColor(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void BackgroundImage(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void FontName(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void Text(const Context& context, const CStringA& sKey, const CStringW& sValue);
  static void State(const Context& context, const CStringA& sKey, const CStringW& sValue);
  // "animation" followed by anything and a last digit, the slot.
  static bool IsAnimationKey(const CStringA& sKey);
  static void Animation(const Context& context, const CStringA& sKey, const CStringW& sValue);
};

}  // namespace Kiv::UX::UI::Panel
