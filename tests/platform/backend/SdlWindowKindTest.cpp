// How the SDL backend shows a top-level window from what the windowing host
// says of it: the tooltip control's window first, then a caption, then owned
// or non-activating windows as popups, the rest as plain borderless windows.

#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlWindow.h"

namespace kiv::test {
namespace {

using platform::backend::TopLevelInfo;
using platform::backend::sdl::KindOf;
using platform::backend::sdl::WindowKind;

TopLevelInfo Info(bool caption, bool owned, bool noActivate, bool tooltip) {
  TopLevelInfo info;
  info.bCaption = caption;
  info.hwndOwner = owned ? reinterpret_cast<HWND>(0x10010) : nullptr;
  info.bNoActivate = noActivate;
  info.bTooltip = tooltip;
  return info;
}

TEST(SdlWindowKind, FollowsWhatTheHostSays) {
  struct Case {
    const char* name;
    TopLevelInfo info;
    WindowKind kind;
  } cases[] = {
      {"a bare top-level window", Info(false, false, false, false), WindowKind::Plain},
      {"a captioned window", Info(true, false, false, false), WindowKind::Framed},
      {"an owned captioned window keeps its frame", Info(true, true, false, false), WindowKind::Framed},
      {"an owned window without a caption", Info(false, true, false, false), WindowKind::Popup},
      {"a window that is never activated", Info(false, false, true, false), WindowKind::Popup},
      {"the tooltip control, whatever its styles", Info(true, true, true, true), WindowKind::Tooltip},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.info), c.kind) << c.name;
}

}  // namespace
}  // namespace kiv::test
