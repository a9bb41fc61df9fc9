#pragma once
// The UI definition loader as the system object drives it when it creates a
// window frame panel from a file. The loader layer defines it, so the panel
// system reads definition files without including that layer.

#include <memory>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelFactory;
class IKivUIWindowFramePanel;

class IKivUIDefinitionLoader {
 public:
  virtual ~IKivUIDefinitionLoader() = default;
  virtual HRESULT RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) = 0;
  // Reads the definition file into the frame, which must be owned by a shared pointer.
  virtual HRESULT Load(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel) = 0;
};

// A loader for one file, with the module for resource images (may be null).
std::unique_ptr<IKivUIDefinitionLoader> CreateDefinitionLoader(HMODULE hDefaultResource);

}  // namespace Kiv::UX::UI::Panel
