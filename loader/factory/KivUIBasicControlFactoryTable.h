#pragma once
// The table of the built-in panel classes, in the order of the lists the
// factory reports. Rows with an empty class name make no class of their own.
// Each control's row goes after the rows before it in the factory's fixed
// order (button, radio button, label, check box, scroll bars, sliders, menu
// bar, window-control bind panel, stack, splitter, animation panel, input,
// layout panel); the maps and the dispatch take any rows.

#include "loader/factory/KivUIBasicControlFactory.h"

namespace Kiv::UX::UI::Panel {

struct SBasicControlInfo {
  const char* psClassName;
  const char* psElementName;
  CKivUIBasicControlFactory::CreatePanelFunc pCreator;
};

inline constexpr SBasicControlInfo g_BasicControlInfos[] = {
    {"", "PartialPanel", &CKivUIBasicControlFactory::CreatePartialPanel},
    {"", "CustomPanel", &CKivUIBasicControlFactory::CreateCustomPanel},
    {"CKivUIPanel", "Panel", &CKivUIBasicControlFactory::CreatePanel},
    {"CKivUIButton", "ButtonPanel", &CKivUIBasicControlFactory::CreateButtonPanel},
    {"CKivUIRadioButton", "RadioButtonPanel", &CKivUIBasicControlFactory::CreateRadioButtonPanel},
    {"CKivUILabel", "LabelPanel", &CKivUIBasicControlFactory::CreateLabelPanel},
    {"CKivUICheckBox", "CheckBox", &CKivUIBasicControlFactory::CreateCheckBoxPanel},
    {"CKivUIScrollBarH", "HScrollBarPanel", &CKivUIBasicControlFactory::CreateScrollBarPanel},
    {"CKivUIScrollBarV", "VScrollBarPanel", &CKivUIBasicControlFactory::CreateScrollBarPanel},
    {"CKivUISliderH", "HSliderPanel", &CKivUIBasicControlFactory::CreateSliderPanel},
    {"CKivUISliderV", "VSliderPanel", &CKivUIBasicControlFactory::CreateSliderPanel},
    {"CKivUIMenuBar", "MenuBarPanel", &CKivUIBasicControlFactory::CreateMenuBarPanel},
    {"CKivUIWindowControlBindPanel", "WindowControlBindPanel",
     &CKivUIBasicControlFactory::CreateWindowControlBindPanel},
    {"CKivUILayoutStackPanel", "StackPanel", &CKivUIBasicControlFactory::CreateStackPanel},
    {"CKivUILayoutSplitterPanel", "SplitterPanel", &CKivUIBasicControlFactory::CreateSplitterPanel},
    {"CKivUIAnimationPanel", "AnimationPanel", &CKivUIBasicControlFactory::CreateAnimationPanel},
    {"CKivUIInput", "InputPanel", &CKivUIBasicControlFactory::CreateInputPanel},
    {"CKivUILayoutContainerPanel", "LayoutPanel", &CKivUIBasicControlFactory::CreateLayoutContainerPanel},
};

}  // namespace Kiv::UX::UI::Panel
