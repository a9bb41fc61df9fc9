#pragma once
// Animation scenarios by name. Get hands out the stored scenario itself, so
// changes made through it are seen by every later user.

#include <memory>
#include <vector>

#include "platform/base/Types.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelAnimationScenario;

class IKivUIPanelAnimationManager {
 public:
  // A name registered again replaces its scenario.
  virtual HRESULT Add(const char* psName, std::shared_ptr<IKivUIPanelAnimationScenario> pScenario) = 0;
  // An unknown name: KIV_E_NOT_FOUND.
  virtual HRESULT Get(const char* psName, std::shared_ptr<IKivUIPanelAnimationScenario>* ppScenario) = 0;
  // Empties the list, then every name in ascending character-code order.
  virtual HRESULT GetAnimationNameList(std::vector<CStringA>* pNames) = 0;

 protected:
  IKivUIPanelAnimationManager() = default;
  IKivUIPanelAnimationManager(const IKivUIPanelAnimationManager&) = delete;
  IKivUIPanelAnimationManager& operator=(const IKivUIPanelAnimationManager&) = delete;
  ~IKivUIPanelAnimationManager() = default;
};

}  // namespace Kiv::UX::UI::Panel
