/*
 * Reads the optional state lists of a panel element and hands each entry to the target panel as
 * soon as it is read. Load looks for the three lists in a fixed order and gives each to its own
 * reader. The readers collect nested entries into local maps through ReadProperties and
 * ReadCombination, then make one call on the panel per entry. No state is kept between calls, so
 * an exception in one list also keeps the lists after it from being read.
 */
#include "loader/element/KivUIPanelStateLists.h"

#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "panel/IKivUIPanel.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

// Only the first list of each kind counts. List names must match exactly, while the entries inside
// are found in any letter case.
void CKivUIPanelStateLists::Load(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel) {
  if (TiXmlElement* pList = pPanelElement->FirstChildElement("StateList")) LoadStates(pList, pTargetPanel);
  if (TiXmlElement* pList = pPanelElement->FirstChildElement("GlobalStateList")) LoadGlobalStates(pList, pTargetPanel);
  if (TiXmlElement* pList = pPanelElement->FirstChildElement("CombinationGlobalStateList"))
    LoadCombinations(pList, pTargetPanel);
}

PropertyMap CKivUIPanelStateLists::ReadProperties(TiXmlElement* pElement) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  PropertyMap properties;
  // Every sibling after the first Property is read as a property too, so an element of another
  // name placed after it must also carry name and value, or the reading stops.
  CKivUIXmlChildren::ForEachFromFirst(pElement, "Property", [&](TiXmlElement* pPropertyElement) {
    const char* psName = pPropertyElement->Attribute("name");
    KIV_ASSERT(psName, E_FAIL, u"pPropertyElement->Attribute( \"name\" ) failed.");
    const char* psValue = pPropertyElement->Attribute("value");
    KIV_ASSERT(psValue, E_FAIL, u"pPropertyElement->Attribute( \"value\" ) failed.");
    properties[psName] = CKivUIPanelLoadHelper::ConvertUtf8TextToString(psValue);
  });
  return properties;
}

void CKivUIPanelStateLists::LoadStates(TiXmlElement* pListElement, IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  CKivUIXmlChildren::ForEachNoCase(pListElement, "State", [&](TiXmlElement* pChildElement) {
    const char* psName = pChildElement->Attribute("name");
    KIV_ASSERT(psName, E_FAIL, u"pChildElement->Attribute( \"name\" ) failed.");
    // The map is complete before the panel is called, so a state with a faulty property is not set
    // at all.
    pTargetPanel->SetStateProperties(psName, ReadProperties(pChildElement));
  });
}

void CKivUIPanelStateLists::LoadGlobalStates(TiXmlElement* pListElement, IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  CKivUIXmlChildren::ForEachNoCase(pListElement, "GlobalState", [&](TiXmlElement* pChildElement) {
    const char* psName = pChildElement->Attribute("name");
    KIV_ASSERT(psName, E_FAIL, u"pChildElement->Attribute( \"name\" ) failed.");
    const char* psState = pChildElement->Attribute("state");
    KIV_ASSERT(psState, E_FAIL, u"pChildElement->Attribute( \"state\" ) failed.");
    pTargetPanel->SetGlobalStateProperties(psName, psState, ReadProperties(pChildElement));
  });
}

GlobalStateMap CKivUIPanelStateLists::ReadCombination(TiXmlElement* pGlobalStatesElement) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  GlobalStateMap states;
  CKivUIXmlChildren::ForEachNoCase(pGlobalStatesElement, "GlobalState", [&](TiXmlElement* pGlobalStateElement) {
    const char* psName = pGlobalStateElement->Attribute("name");
    KIV_ASSERT(psName, E_FAIL, u"pGlobalStateElement->Attribute( \"name\" ) failed.");
    const char* psState = pGlobalStateElement->Attribute("state");
    KIV_ASSERT(psState, E_FAIL, u"pGlobalStateElement->Attribute( \"state\" ) failed.");
    // Unlike the indexing in ReadProperties, emplace leaves an existing entry alone: mode=a
    // followed by mode=b keeps a.
    states.emplace(psName, psState);
  });
  return states;
}

void CKivUIPanelStateLists::LoadCombinations(TiXmlElement* pListElement, IKivUIPanel* pTargetPanel) {
  CKivUIXmlChildren::ForEachNoCase(pListElement, "CombinationGlobalState", [&](TiXmlElement* pChildElement) {
    // A missing GlobalStates or Properties element is no error: its map stays empty and the panel
    // is still called.
    GlobalStateMap states;
    if (TiXmlElement* pGlobalStates = pChildElement->FirstChildElement("GlobalStates"))
      states = ReadCombination(pGlobalStates);
    PropertyMap properties;
    if (TiXmlElement* pProperties = pChildElement->FirstChildElement("Properties"))
      properties = ReadProperties(pProperties);
    pTargetPanel->SetCombinationGlobalStateProperties(states, properties);
  });
}

}  // namespace Kiv::UX::UI::Panel
