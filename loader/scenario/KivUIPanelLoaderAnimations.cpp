// CKivUIPanelLoader: the animation creator map and the dispatch of an
// animation element to its creator by the element's exact name.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelAnimation.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

// Returns a copy of a map built once, on the first call, so a caller that changes its copy does
// not affect later callers.
std::map<CStringA, CKivUIPanelLoader::CreateAnimationFunc> CKivUIPanelLoader::AnimationCreators() {
  // A new kind of animation needs an entry here and a creator with this same signature; without
  // the entry its element is passed over as unknown.
  static const std::map<CStringA, CreateAnimationFunc> creators = {
      {"MoveAnimation", &CKivUIPanelLoader::CreateMoveAnimation},
      {"ResizeAnimation", &CKivUIPanelLoader::CreateResizeAnimation},
      {"ImageAnimation", &CKivUIPanelLoader::CreateImageAnimation},
      {"FadeInOutAnimation", &CKivUIPanelLoader::CreateFadeInOutAnimation},
      {"ShowHideAnimation", &CKivUIPanelLoader::CreateShowHideAnimation},
  };
  return creators;
}

HRESULT CKivUIPanelLoader::CreateAnimationFromXml(TiXmlElement* pAnimationElement,
                                                  IKivUIWindowFramePanel* pWindowFramePanel,
                                                  std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  KIV_METHOD(CKivUIPanelLoader, CreateAnimationFromXml);
  try {
    KIV_ASSERT_POINTER(pAnimationElement);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    KIV_ASSERT_POINTER(ppAnimation);
    // The lookup respects letter case: "MoveAnimation" is found, "moveanimation" is not.
    const auto it = m_mapAnimationCreator.find(CStringA(pAnimationElement->Value()));
    // LoadAnimationScenario takes this failure as a reason to skip the element and goes on with
    // the next one.
    if (it == m_mapAnimationCreator.end()) return hr = E_FAIL;  // not an animation: no record
    // The creators are called without an object, so this loader is handed to them as the last
    // argument.
    KIV_ASSERT_HR((it->second)(pAnimationElement, pWindowFramePanel, ppAnimation, this),
                  u"((*it).second)() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
