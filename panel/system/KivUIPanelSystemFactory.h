#pragma once
// The entry of the panel framework for a host program.

#include <memory>

#include "panel/IKivUIPanelSystemFactory.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelSystemFactory final : public IKivUIPanelSystemFactory {
 public:
  HRESULT CreateSystemObject(std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) override;
};

HRESULT CreateKivUIPanelSystemFactory(std::shared_ptr<IKivUIPanelSystemFactory>* ppFactory);

}  // namespace Kiv::UX::UI::Panel
