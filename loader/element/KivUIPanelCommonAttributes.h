#pragma once
// The attributes every panel element shares, applied to the panel in one
// fixed order: rectangle, the six flags, offscreen depth, size limits,
// background colour and image, frame image, blend information, font, text
// and surface type. The flags, the blend information and the surface type
// are set whether their attributes are present or not; a failing setter
// stops the reading after a record, and what was set before it stays.

class TiXmlElement;

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;
class IKivUIPanelResourceManager;

class CKivUIPanelCommonAttributes {
 public:
  CKivUIPanelCommonAttributes() = delete;

  // Throws CKivException after a record.
  static void Apply(TiXmlElement* pPanelElement, IKivUIPanelResourceManager* pResourceManager,
                    IKivUIPanel* pTargetPanel);

 private:
  static void ApplyRect(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel);
  static void ApplyFlags(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel);
  static void ApplyMinMaxSize(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel);
  static void ApplyImages(TiXmlElement* pPanelElement, IKivUIPanelResourceManager* pResourceManager,
                          IKivUIPanel* pTargetPanel);
  static void ApplyBlendInfo(TiXmlElement* pPanelElement, IKivUIPanelResourceManager* pResourceManager,
                             IKivUIPanel* pTargetPanel);
  static void ApplyTexts(TiXmlElement* pPanelElement, IKivUIPanelResourceManager* pResourceManager,
                         IKivUIPanel* pTargetPanel);
};

}  // namespace Kiv::UX::UI::Panel
