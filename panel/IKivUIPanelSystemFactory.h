#pragma once
// What CreateKivUIPanelSystemFactory hands a host: the maker of root system
// objects.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelSystemObject;

class IKivUIPanelSystemFactory {
 public:
  // A new, independent root system object.
  virtual HRESULT CreateSystemObject(std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) = 0;

 protected:
  ~IKivUIPanelSystemFactory() = default;
};

}  // namespace Kiv::UX::UI::Panel
