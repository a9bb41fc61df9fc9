/*
 * Maps a built-in event id to its full name by using the id as an index into a constant table.
 */
#include "panel/event/PanelEventId.h"

namespace Kiv::UX::UI::Panel {

namespace {

// Adjacent string literals are joined at compile time, so the suffix must be a literal: "Key.Up"
// becomes "Kiv.UX.UI.Panel.Event.Key.Up".
#define KIV_EVENT_NAME(suffix) "Kiv.UX.UI.Panel.Event." suffix

// The order must follow PanelEventId: index 5 holds Mouse.Button.Down, as
// PANEL_EVENT_MOUSE_BUTTON_DOWN is 5. The fixed size makes an extra entry a compile error, but a
// missing one would only leave a null at the end.
constexpr const char* g_BuiltInEventNames[PANEL_EVENT_BUILTIN_COUNT] = {
    KIV_EVENT_NAME("Mouse.Over"),
    KIV_EVENT_NAME("Mouse.Out"),
    KIV_EVENT_NAME("Mouse.Enter"),
    KIV_EVENT_NAME("Mouse.Leave"),
    KIV_EVENT_NAME("Mouse.Move"),
    KIV_EVENT_NAME("Mouse.Button.Down"),
    KIV_EVENT_NAME("Mouse.Button.Up"),
    KIV_EVENT_NAME("Mouse.Wheel"),
    KIV_EVENT_NAME("Key.Down"),
    KIV_EVENT_NAME("Key.Up"),
    KIV_EVENT_NAME("StateChanged"),
    KIV_EVENT_NAME("GlobalStateChanged"),
    KIV_EVENT_NAME("WindowFrameInitialized"),
    KIV_EVENT_NAME("WindowFrameUnInitialized"),
    KIV_EVENT_NAME("VisibleChanged"),
    KIV_EVENT_NAME("EnableChanged"),
    KIV_EVENT_NAME("KeyFocusChanged"),
    KIV_EVENT_NAME("Command"),
    KIV_EVENT_NAME("CheckStateChanged"),
    KIV_EVENT_NAME("ButtonDown"),
    KIV_EVENT_NAME("ButtonUp"),
    KIV_EVENT_NAME("ButtonMouseOver"),
    KIV_EVENT_NAME("ButtonMouseOut"),
    KIV_EVENT_NAME("ButtonMouseMove"),
    KIV_EVENT_NAME("Resize"),
    KIV_EVENT_NAME("GetMinMaxSize"),
    KIV_EVENT_NAME("AnimationCompleted"),
    KIV_EVENT_NAME("PositionOfScreenChanged"),
    KIV_EVENT_NAME("VisibleOfScreenChanged"),
    KIV_EVENT_NAME("EnableOfScreenChanged"),
    KIV_EVENT_NAME("InputTextChanged"),
    KIV_EVENT_NAME("Timer"),
    KIV_EVENT_NAME("ScrollPositionChanged"),
    KIV_EVENT_NAME("RadioButtonChecked"),
    KIV_EVENT_NAME("SliderPositionChanged"),
    KIV_EVENT_NAME("EnterIdle"),
    KIV_EVENT_NAME("ActivateApp"),
    KIV_EVENT_NAME("Active"),
};

#undef KIV_EVENT_NAME

}  // namespace

const char* GetBuiltInPanelEventName(int nId) {
  // Ids registered later start at 0x80000000, which is negative as an int, so the first test turns
  // them away; 38 is the first id that the second one rejects.
  if (nId < 0 || nId >= PANEL_EVENT_BUILTIN_COUNT) return nullptr;
  return g_BuiltInEventNames[nId];
}

}  // namespace Kiv::UX::UI::Panel
