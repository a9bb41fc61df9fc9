// CKivUIPanelLoader: the animation scenarios of a definition's
// AnimationScenarioList or a scenario list file's root, each added under
// its name to the frame's animation manager. A scenario that fails is left
// out and the list goes on; an animation that fails is left out of its
// scenario.
#include <tinyxml.h>

#include <cstdlib>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIUnsignedAttribute.h"
#include "loader/element/KivUIXmlChildren.h"
#include "panel/IKivUIPanelAnimation.h"
#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/animation/KivUIPanelAnimationScenario.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

using Helper = CKivUIPanelLoadHelper;

CStringW WideAttribute(TiXmlElement* pElement, const char* psName) {
  return Helper::ConvertUtf8TextToString(pElement->Attribute(psName));
}

// A missing or negative time is 0.
UINT Milliseconds(TiXmlElement* pElement, const char* psName) {
  // Records made while reading a time carry the name of LoadAnimationScenario, the method this
  // helper works for.
  KIV_FUNCTION(CKivUIPanelLoader, LoadAnimationScenario);
  // Set beforehand, so that a value Read does not write still comes back as 0.
  UINT nValue = 0;
  CKivUIUnsignedAttribute::Read(pElement, psName, &nValue, kivFunction_);
  return nValue;
}

// Registers the animation at the place its element gives it in the scenario.
void RegisterAnimation(TiXmlElement* pAnimationElement, IKivUIPanelSystemObject* pSystemObject,
                       IKivUIPanelAnimationScenario* pAnimationScenario,
                       std::shared_ptr<IKivUIPanelAnimation> pAnimation) {
  // There is no catch here, so a refused registration throws into LoadAnimationScenario and fails
  // the whole scenario. An animation that merely could not be created is skipped before it gets
  // this far.
  KIV_FUNCTION(CKivUIPanelLoader, LoadAnimationScenario);
  // A target named for the first time gets its id now, before its panel exists.
  const int nTargetPanelId = pSystemObject->RegisterPanelName(pAnimationElement->Attribute("target-panel"));
  const int nTransitionType =
      Helper::ConvertAnimationTransitionTypeTextToValue(WideAttribute(pAnimationElement, "transition-type"));
  // An element with a start-time of 500 and a duration of 200 is registered with these two
  // numbers; without a start-time it is registered at 0.
  KIV_ASSERT_HR(
      pAnimationScenario->Register(std::move(pAnimation), nTargetPanelId, Milliseconds(pAnimationElement, "start-time"),
                                   Milliseconds(pAnimationElement, "duration"), nTransitionType),
      u"pAnimationScenario->Register() failed.[0x%08X]");
}

}  // namespace

// Fetches the animation manager once for the whole list, then loads and adds the scenarios one at
// a time, in the order of the document.
HRESULT CKivUIPanelLoader::LoadAnimationScenarioList(TiXmlElement* pAnimationScenarioListElement,
                                                     IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadAnimationScenarioList);
  try {
    KIV_ASSERT_POINTER(pAnimationScenarioListElement);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pWindowFramePanel->GetSystemObject(&pSystemObject),
                  u"pWindowFramePanel->GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pSystemObject);
    std::shared_ptr<IKivUIPanelAnimationManager> pAnimationManager;
    KIV_ASSERT_HR(pSystemObject->GetAnimationManager(&pAnimationManager),
                  u"pSystemObject->GetAnimationManager() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pAnimationManager);
    CKivUIXmlChildren::ForEachFromFirst(
        pAnimationScenarioListElement, "AnimationScenario", [&](TiXmlElement* pAnimationScenarioElement) {
          std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario;
          // This return leaves only the lambda: the failed scenario is not added, and the walk can
          // go on to the next element.
          if (FAILED(LoadAnimationScenario(pAnimationScenarioElement, pWindowFramePanel, &pAnimationScenario))) return;
          // The name cannot be null here, because LoadAnimationScenario has already failed an
          // element without one.
          KIV_ASSERT_HR(pAnimationManager->Add(pAnimationScenarioElement->Attribute("name"), pAnimationScenario),
                        u"pAnimationManager->Add() failed.[0x%08X]");
        });
    // S_OK says that the list was walked, not that each scenario in it was added: a list of three
    // with one that fails to load still ends here.
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Sets up the scenario's own properties first and then registers its animations. The scenario
// stays local until all of that has succeeded, so a caller never receives one that is partly
// filled.
HRESULT CKivUIPanelLoader::LoadAnimationScenario(TiXmlElement* pAnimationScenarioElement,
                                                 IKivUIWindowFramePanel* pWindowFramePanel,
                                                 std::shared_ptr<IKivUIPanelAnimationScenario>* ppAnimationScenario) {
  KIV_METHOD(CKivUIPanelLoader, LoadAnimationScenario);
  try {
    KIV_ASSERT_POINTER(pAnimationScenarioElement);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    KIV_ASSERT_POINTER(ppAnimationScenario);
    // Without a name the manager has no key for it (and a stray element after the first scenario has none).
    KIV_ASSERT(pAnimationScenarioElement->Attribute("name"), E_FAIL,
               u"pAnimationScenarioElement->Attribute( \"name\" ) failed.[0x%08X]", E_FAIL);
    // The system object keeps the panel names: default-target here and target-panel in
    // RegisterAnimation both get their ids from its RegisterPanelName.
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pWindowFramePanel->GetSystemObject(&pSystemObject),
                  u"pWindowFramePanel->GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pSystemObject);
    std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario = std::make_shared<CKivUIPanelAnimationScenario>();
    // Optional: without the attribute the setter is not called and the scenario keeps the default
    // target it was constructed with.
    if (const char* psDefaultTarget = pAnimationScenarioElement->Attribute("default-target"))
      KIV_ASSERT_HR(pAnimationScenario->SetDefaultTargetPanelId(pSystemObject->RegisterPanelName(psDefaultTarget)),
                    u"pAnimationScenario->SetDefaultTargetPanelId() failed.[0x%08X]");
    // Unlike a single animation that cannot be created, a refused repeat or priority fails the
    // whole scenario, before any animation is made.
    KIV_ASSERT_HR(pAnimationScenario->SetRepeat(
                      Helper::ConvertBooleanTextToValue(WideAttribute(pAnimationScenarioElement, "repeat"), false)),
                  u"pAnimationScenario->SetRepeat() failed.[0x%08X]");
    KIV_ASSERT_HR(pAnimationScenario->SetPriority(Helper::ConvertAnimationPriorityTextToValue(
                      WideAttribute(pAnimationScenarioElement, "priority"))),
                  u"pAnimationScenario->SetPriority() failed.[0x%08X]");
    // Every child element is offered, whatever its name, and the creator map decides which of them
    // are animations. Registration follows the order of the document.
    for (TiXmlElement* pAnimationElement = pAnimationScenarioElement->FirstChildElement(); pAnimationElement;
         pAnimationElement = pAnimationElement->NextSiblingElement()) {
      std::shared_ptr<IKivUIPanelAnimation> pAnimation;
      // With three children of which the second has an unknown name, the first and the third are
      // registered and the scenario still succeeds. pAnimation is declared inside the loop, so
      // nothing is carried over from one child to the next.
      if (FAILED(CreateAnimationFromXml(pAnimationElement, pWindowFramePanel, &pAnimation))) continue;
      // The helper only borrows the raw pointers; the shared pointers in this method keep both
      // objects alive during the call. The animation itself is given away.
      RegisterAnimation(pAnimationElement, pSystemObject.get(), pAnimationScenario.get(), std::move(pAnimation));
    }
    *ppAnimationScenario = std::move(pAnimationScenario);
    // Also reached when no child was an animation: an empty scenario is a valid result.
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
