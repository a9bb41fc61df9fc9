// The modifier keys as the SDL backend passes them on from SDL's own key
// events, as on every driver but X (where the server's key events are read
// instead): SDL releases the held modifiers as the focus leaves a window and
// presses them again as it comes back, and neither is the user's; a
// modifier let go while the focus was away is released when it comes back.
// SDL runs on its offscreen driver, and the events are queued in batches as
// a driver queues them between two looks of the loop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Win.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace kiv::test {
namespace {

using platform::backend::IBackendWindow;
using platform::backend::InputEvent;
using platform::backend::InputKind;
using platform::backend::sdl::SdlBackend;
using platform::backend::sdl::SdlWindow;

// One event a driver queues: a key (down, up, or the server's repeat) or a
// move of the focus.
enum class Ev { Down, Up, Repeat, FocusLost, FocusGained };
struct Step {
  Ev eWhat;
  SDL_Scancode eKey = SDL_SCANCODE_UNKNOWN;
};
using Batch = std::vector<Step>;
using Keys = std::vector<std::string>;  // "down 18", "up 68": the virtual keys, as the layer took them

constexpr Step kFocusLost{Ev::FocusLost};
constexpr Step kFocusGained{Ev::FocusGained};
constexpr Step Down(SDL_Scancode eKey) { return Step{Ev::Down, eKey}; }
constexpr Step Up(SDL_Scancode eKey) { return Step{Ev::Up, eKey}; }
constexpr Step Repeat(SDL_Scancode eKey) { return Step{Ev::Repeat, eKey}; }

class SdlModifierReplay : public ::testing::Test, public platform::backend::IInputSink {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    m_pBackend = std::make_unique<SdlBackend>();  // owns the video subsystem from here
    m_pBackend->SetInputSink(this);
    m_pWindow = m_pBackend->CreateTopLevel({});
    const RECT rc{0, 0, 200, 100};
    m_pWindow->SetBounds(rc, rc);
    m_pWindow->SetVisible(true);
    auto* pShown = static_cast<SdlWindow*>(m_pWindow.get())->Window();
    ASSERT_TRUE(pShown) << SDL_GetError();
    m_nWindowId = SDL_GetWindowID(pShown);
    while (m_pBackend->WaitForInput(0)) {
    }
    m_keys.clear();
  }
  void TearDown() override {
    m_pWindow.reset();
    m_pBackend.reset();
  }

  void OnInput(const InputEvent& ev) override {
    if (ev.eKind == InputKind::KeyDown || ev.eKind == InputKind::KeyUp)
      m_keys.push_back((ev.eKind == InputKind::KeyDown ? "down " : "up ") + std::to_string(ev.nVirtualKey));
  }

  void Queue(const Step& step) {
    SDL_Event ev{};
    if (step.eWhat == Ev::FocusLost || step.eWhat == Ev::FocusGained) {
      ev.type = SDL_WINDOWEVENT;
      ev.window.windowID = m_nWindowId;
      ev.window.event = step.eWhat == Ev::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    } else {
      const bool bDown = step.eWhat != Ev::Up;
      ev.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
      ev.key.windowID = m_nWindowId;
      ev.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
      ev.key.repeat = step.eWhat == Ev::Repeat;
      ev.key.keysym.scancode = step.eKey;
      ev.key.keysym.sym = SDL_GetKeyFromScancode(step.eKey);
    }
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
  }

  // The key input the layer was given for the batches, each handled by one
  // look of the loop.
  Keys Replay(const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
      for (const Step& step : batch) Queue(step);
      m_pBackend->WaitForInput(0);
    }
    return m_keys;
  }

  std::unique_ptr<SdlBackend> m_pBackend;
  std::unique_ptr<IBackendWindow> m_pWindow;
  Uint32 m_nWindowId = 0;
  Keys m_keys;
};

std::string Pressed(UINT vk) { return "down " + std::to_string(vk); }
std::string Released(UINT vk) { return "up " + std::to_string(vk); }

TEST_F(SdlModifierReplay, FocusEchoesOfTheHeldModifiersAreDropped) {
  struct Case {
    const char* name;
    std::vector<Batch> batches;
    Keys expected;
  } cases[] = {
      {"a plain stroke", {{Down(SDL_SCANCODE_LALT)}, {Up(SDL_SCANCODE_LALT)}}, {Pressed(VK_MENU), Released(VK_MENU)}},
      {"the server's repeats of a held key",
       {{Down(SDL_SCANCODE_LCTRL)}, {Repeat(SDL_SCANCODE_LCTRL), Repeat(SDL_SCANCODE_LCTRL)}, {Up(SDL_SCANCODE_LCTRL)}},
       {Pressed(VK_CONTROL), Pressed(VK_CONTROL), Pressed(VK_CONTROL), Released(VK_CONTROL)}},
      // SDL's state of the keys, which the focus's return reads, is not
      // replayed: the return shows only in the press SDL makes up.
      {"held while the focus goes away and comes back",
       {{Down(SDL_SCANCODE_LALT)},
        {Up(SDL_SCANCODE_LALT), kFocusLost},
        {Down(SDL_SCANCODE_LALT)},
        {Down(SDL_SCANCODE_D)},
        {Up(SDL_SCANCODE_D)},
        {Up(SDL_SCANCODE_LALT)}},
       {Pressed(VK_MENU), Pressed('D'), Released('D'), Released(VK_MENU)}},
      {"let go while the focus was away",
       {{Down(SDL_SCANCODE_RSHIFT)}, {Up(SDL_SCANCODE_RSHIFT), kFocusLost}, {kFocusGained}},
       {Pressed(VK_SHIFT), Released(VK_SHIFT)}},
      {"a release long before the focus goes",
       {{Down(SDL_SCANCODE_LCTRL)}, {Up(SDL_SCANCODE_LCTRL)}, {kFocusLost}},
       {Pressed(VK_CONTROL), Released(VK_CONTROL)}},
      {"a key that is no modifier, let go with the focus",
       {{Down(SDL_SCANCODE_A)}, {Up(SDL_SCANCODE_A), kFocusLost}},
       {Pressed('A'), Released('A')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_keys.clear();
    EXPECT_EQ(Replay(c.batches), c.expected);
    Replay({{kFocusGained}});  // nothing left held for the next case
  }
}

}  // namespace
}  // namespace kiv::test
