#pragma once
// The panel factory of the built-in panel classes: one static table of class
// names, XML element names and the creator that reads each element.

#include <map>
#include <memory>
#include <vector>

#include "panel/IKivUIPanelFactory.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIBasicControlFactory final : public IKivUIPanelFactory {
 public:
  // Creates (*ppPanel empty) or configures (*ppPanel set) a panel from an element.
  using CreatePanelFunc = HRESULT (*)(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                      std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);

  CKivUIBasicControlFactory();

  HRESULT GetSupportClassNames(std::vector<const char*>* pClassNames) override;
  const char* GetElementNameByClassName(const char* psClassName) override;
  HRESULT GetSupportElementNames(std::vector<const char*>* pElementNames) override;
  HRESULT CreatePanel(IKivUIPanelSystemObject* pSystemObject, int nPanelId, const char* psClassName,
                      std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT CreatePanelFromXml(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                             std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) override;
  HRESULT CreateCustomPanelFromXml(const char* psClassName, TiXmlElement* pPanelElement,
                                   IKivUIPanelSystemObject* pSystemObject, std::shared_ptr<IKivUIPanel>* ppPanel,
                                   IKivUIPanelLoader* pLoader) override;

  // The creators of the elements that are not controls.
  static HRESULT CreatePartialPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                    std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateCustomPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                   std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreatePanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                             std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);

  // The creators of the label, the button and the animation panel; the first
  // two also read the nested label and button elements of other controls.
  static HRESULT CreateLabelPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                  std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateButtonPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                   std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateAnimationPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                      std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  // The creators of the UI layout panels.
  static HRESULT CreateStackPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                  std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateSplitterPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                     std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateLayoutContainerPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                            std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);

  // The creators of the check box and the radio button.
  static HRESULT CreateCheckBoxPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                     std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateRadioButtonPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                        std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);

  // The creators of the scroll bars and the sliders; the element's name
  // chooses the orientation.
  static HRESULT CreateScrollBarPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                      std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateSliderPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                   std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  // The creators of the window-control bind panel and the input.
  static HRESULT CreateWindowControlBindPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                              std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  static HRESULT CreateInputPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                  std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);
  // The creator of the menu bar: its text colour and item images; its items
  // come from the window's menu.
  static HRESULT CreateMenuBarPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                    std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader);

 private:
  std::map<CStringA, CreatePanelFunc> m_ElementNameMap;
  std::map<CStringA, CreatePanelFunc> m_ClassNameMap;
};

}  // namespace Kiv::UX::UI::Panel
