#pragma once
// The UI definition loader as the panel factories see it.

#include <memory>

#include "platform/base/Types.h"
#include "platform/str/StringT.h"

class TiXmlElement;

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;
class IKivUIPanelSystemObject;
class IKivUIWindowFramePanel;

class IKivUIPanelLoader {
 public:
  virtual HRESULT CreatePanelFromXml(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                     std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  virtual HRESULT CreateCustomPanelFromXml(const char* psClassName, TiXmlElement* pPanelElement,
                                           IKivUIPanelSystemObject* pSystemObject,
                                           std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  virtual HRESULT LoadPanelBasicProperties(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                           IKivUIPanel* pTargetPanel) = 0;
  virtual HRESULT LoadChildPanels(IKivUIPanel* pParentPanel, TiXmlElement* pPanelElement,
                                  IKivUIPanelSystemObject* pSystemObject) = 0;
  // The folder of the file being read.
  virtual HRESULT GetCurrentDirectory(CStringW* psDirectory) = 0;
  // The module given to the loader for resource images.
  virtual HRESULT GetDefaultResource(HMODULE* phModule) = 0;
  // The frame being loaded.
  virtual HRESULT GetDefaultWindowFramePanel(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel) = 0;

 protected:
  ~IKivUIPanelLoader() = default;
};

}  // namespace Kiv::UX::UI::Panel
