#pragma once
// Animation scenarios by name, in ascending character-code order of names.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "panel/IKivUIPanelAnimationManager.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelAnimationManager final : public IKivUIPanelAnimationManager {
 public:
  CKivUIPanelAnimationManager() = default;
  ~CKivUIPanelAnimationManager() = default;

  HRESULT Add(const char* psName, std::shared_ptr<IKivUIPanelAnimationScenario> pScenario) override;
  HRESULT Get(const char* psName, std::shared_ptr<IKivUIPanelAnimationScenario>* ppScenario) override;
  HRESULT GetAnimationNameList(std::vector<CStringA>* pNames) override;

 private:
  // std::string orders by unsigned character code, UTF-8 bytes included.
  std::map<std::string, std::shared_ptr<IKivUIPanelAnimationScenario>> m_Scenarios;
};

}  // namespace Kiv::UX::UI::Panel
