#pragma once
// What the control tests share: solid frame images registered under a name,
// controls created by class name through the system object, pixel reads of
// an image stream, and a frame on a headless host window whose input is
// injected at client points.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "controls/IKivUIButton.h"
#include "controls/IKivUILabel.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "tests/panel/support/FrameTestSupport.h"
#include "tests/panel/support/PanelDrawSupport.h"

namespace kiv::test {

using ImagePtr = std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream>;

// A 32-bit image of one colour (bytes blue, green, red, alpha).
ImagePtr MakeSolidImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, DWORD nColor, int nWidth = 8,
                        int nHeight = 8);
// Stores a solid image under the name, its whole area as cell and client part.
void AddSolidFrameImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const char* psName,
                        DWORD nColor);
// As AddSolidFrameImage, with the client part nInset pixels inside the
// cell on every side, a frame the panel's client area keeps clear of.
void AddFramedFrameImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const char* psName,
                         DWORD nColor, int nInset);
// The colour of the panel's background image at its centre; 0 without one.
DWORD BackgroundColorOf(IKivUIPanel* pPanel);
// Every channel within 2 of the expected one: a cross-fade's end, rounded.
::testing::AssertionResult IsNearColor(DWORD nColor, DWORD nExpected);

// A control of the class from the system object's factories, at rc.
template <class I>
std::shared_ptr<I> CreateControl(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const char* psClass,
                                 const char* psName = nullptr, RECT rc = {0, 0, 100, 40}) {
  PanelPtr pPanel;
  if (FAILED(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName(psName), psClass, nullptr, &pPanel)))
    return nullptr;
  pPanel->SetRect(&rc);
  return std::dynamic_pointer_cast<I>(pPanel);
}

// The image set of a button's state colours: "solid" with the images
// "solid.normal", "solid.hot", "solid.down" and "solid.disable".
inline constexpr DWORD kNormalColor = 0xFF0000C0u;
inline constexpr DWORD kHotColor = 0xFF00C000u;
inline constexpr DWORD kDownColor = 0xFFC00000u;
inline constexpr DWORD kDisableColor = 0xFF808080u;
void AddSolidButtonImages(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject);
void UseSolidButtonImages(IKivUIButton* pButton);

// A frame attached to a 320 x 240 host window at the screen's origin, with
// input injected at client points and the pump run after each.
class ControlFrameTest : public FrameTest {
 protected:
  void SetUp() override;

  void MoveTo(int x, int y);
  void Press(int nButton = 0);  // 0 left, 1 right, 2 middle
  void Release(int nButton = 0);
  void Key(UINT nVirtualKey, bool bDown);
  void Advance(uint64_t nMilliseconds);
  // A button of the solid image set at rc, its events journalled as
  // "button:<id>" for ids 17 to 22.
  std::shared_ptr<IKivUIButton> AddButton(RECT rc);
};

}  // namespace kiv::test
