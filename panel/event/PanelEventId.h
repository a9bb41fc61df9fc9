#pragma once
// The ids of the built-in panel events and the routes an event can take.

namespace Kiv::UX::UI::Panel {

// Ids 0 to 37 are the built-in events, registered by every root system object
// under "Kiv.UX.UI.Panel.Event." and the name below; names registered later
// get ids from 0x80000000 upward.
enum PanelEventId : int {
  PANEL_EVENT_MOUSE_OVER = 0,
  PANEL_EVENT_MOUSE_OUT = 1,
  PANEL_EVENT_MOUSE_ENTER = 2,
  PANEL_EVENT_MOUSE_LEAVE = 3,
  PANEL_EVENT_MOUSE_MOVE = 4,
  PANEL_EVENT_MOUSE_BUTTON_DOWN = 5,
  PANEL_EVENT_MOUSE_BUTTON_UP = 6,
  PANEL_EVENT_MOUSE_WHEEL = 7,
  PANEL_EVENT_KEY_DOWN = 8,
  PANEL_EVENT_KEY_UP = 9,
  PANEL_EVENT_STATE_CHANGED = 10,
  PANEL_EVENT_GLOBAL_STATE_CHANGED = 11,
  PANEL_EVENT_WINDOW_FRAME_INITIALIZED = 12,
  PANEL_EVENT_WINDOW_FRAME_UNINITIALIZED = 13,
  PANEL_EVENT_VISIBLE_CHANGED = 14,
  PANEL_EVENT_ENABLE_CHANGED = 15,
  PANEL_EVENT_KEY_FOCUS_CHANGED = 16,
  PANEL_EVENT_COMMAND = 17,
  PANEL_EVENT_CHECK_STATE_CHANGED = 18,
  PANEL_EVENT_BUTTON_DOWN = 19,
  PANEL_EVENT_BUTTON_UP = 20,
  PANEL_EVENT_BUTTON_MOUSE_OVER = 21,
  PANEL_EVENT_BUTTON_MOUSE_OUT = 22,
  PANEL_EVENT_BUTTON_MOUSE_MOVE = 23,
  PANEL_EVENT_RESIZE = 24,
  PANEL_EVENT_GET_MIN_MAX_SIZE = 25,  // a registered name only; never raised
  PANEL_EVENT_ANIMATION_COMPLETED = 26,
  PANEL_EVENT_POSITION_OF_SCREEN_CHANGED = 27,
  PANEL_EVENT_VISIBLE_OF_SCREEN_CHANGED = 28,
  PANEL_EVENT_ENABLE_OF_SCREEN_CHANGED = 29,
  PANEL_EVENT_INPUT_TEXT_CHANGED = 30,
  PANEL_EVENT_TIMER = 31,
  PANEL_EVENT_SCROLL_POSITION_CHANGED = 32,
  PANEL_EVENT_RADIO_BUTTON_CHECKED = 33,
  PANEL_EVENT_SLIDER_POSITION_CHANGED = 34,
  PANEL_EVENT_ENTER_IDLE = 35,
  PANEL_EVENT_ACTIVATE_APP = 36,
  PANEL_EVENT_ACTIVE = 37,
};

inline constexpr int PANEL_EVENT_BUILTIN_COUNT = 38;
// The id of the first event name registered after the built-in ones.
inline constexpr int PANEL_EVENT_FIRST_REGISTERED_ID = static_cast<int>(0x80000000u);

enum PanelEventRoute : int {
  PANEL_EVENT_ROUTE_SELF = 0,       // the panel it is sent to, no further
  PANEL_EVENT_ROUTE_BUBBLE = 1,     // then upward through the parents
  PANEL_EVENT_ROUTE_BROADCAST = 2,  // then to every child, depth first
};

// The full built-in name of an id from 0 to 37, else null.
const char* GetBuiltInPanelEventName(int nId);

}  // namespace Kiv::UX::UI::Panel
