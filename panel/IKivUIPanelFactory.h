#pragma once
// A maker of panels by class name and by XML element, held and asked in turn
// by the system object and registered with the loader.

#include <memory>
#include <vector>

#include "platform/base/Types.h"

class TiXmlElement;

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;
class IKivUIPanelLoader;
class IKivUIPanelSystemObject;

class IKivUIPanelFactory : public std::enable_shared_from_this<IKivUIPanelFactory> {
 public:
  virtual HRESULT GetSupportClassNames(std::vector<const char*>* pClassNames) = 0;
  // The XML element that describes panels of the class, or null.
  virtual const char* GetElementNameByClassName(const char* psClassName) = 0;
  virtual HRESULT GetSupportElementNames(std::vector<const char*>* pElementNames) = 0;
  // A failure makes the system object try its next factory.
  virtual HRESULT CreatePanel(IKivUIPanelSystemObject* pSystemObject, int nPanelId, const char* psClassName,
                              std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  // Creates a panel from the element, or fills the one *ppPanel holds.
  virtual HRESULT CreatePanelFromXml(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                     std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) = 0;
  virtual HRESULT CreateCustomPanelFromXml(const char* psClassName, TiXmlElement* pPanelElement,
                                           IKivUIPanelSystemObject* pSystemObject,
                                           std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) = 0;

 protected:
  IKivUIPanelFactory() = default;
  IKivUIPanelFactory(const IKivUIPanelFactory&) = delete;
  IKivUIPanelFactory& operator=(const IKivUIPanelFactory&) = delete;
  ~IKivUIPanelFactory() = default;
};

// The built-in factory that every system object asks first. The loader layer
// defines it, so the panel system names its controls without including them.
std::shared_ptr<IKivUIPanelFactory> CreateBasicControlFactory();

}  // namespace Kiv::UX::UI::Panel
