#pragma once
// The state lists of a panel element: property sets bound to the panel's own
// states (StateList), to single global-state values (GlobalStateList) and to
// combinations of them (CombinationGlobalStateList). Entries are handed to
// the panel in document order; a missing required attribute stops the
// reading with E_FAIL after a record, and the entries before it stay.

#include "panel/KivUIPanelTypes.h"

class TiXmlElement;

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;

class CKivUIPanelStateLists {
 public:
  CKivUIPanelStateLists() = delete;

  // Throws CKivException after a record.
  static void Load(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel);

 private:
  static void LoadStates(TiXmlElement* pListElement, IKivUIPanel* pTargetPanel);
  static void LoadGlobalStates(TiXmlElement* pListElement, IKivUIPanel* pTargetPanel);
  static void LoadCombinations(TiXmlElement* pListElement, IKivUIPanel* pTargetPanel);
  // The Property entries of the element; a later name replaces an earlier one.
  static PropertyMap ReadProperties(TiXmlElement* pElement);
  // The GlobalState entries of a GlobalStates element; the first of a name wins.
  static GlobalStateMap ReadCombination(TiXmlElement* pGlobalStatesElement);
};

}  // namespace Kiv::UX::UI::Panel
