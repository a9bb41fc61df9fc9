// Numbers at and past the ends of their types, in every attribute that
// takes one: each definition loads, or fails with a code, and the frame it
// made is laid out and composed; nothing overflows on the way (the
// sanitizer build stops at the first overflow).
#include <gtest/gtest.h>

#include <string>

#include "tests/loader/support/DefinitionTextSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

// "$V" in a shape stands for the hostile value.
constexpr const char* kShapes[] = {
    "<WindowFramePanel><Panel position='$V' size='$V' has-offscreen-image='true'/></WindowFramePanel>",
    "<WindowFramePanel><Panel size='$V' has-offscreen-image='true' offscreen-image-bpp='$V'/></WindowFramePanel>",
    "<WindowFramePanel><Panel position='{2147483647,2147483647}' size='{$V,$V}'/></WindowFramePanel>",
    "<WindowFramePanel><Panel position='{-2147483648,-2147483648}' size='{$V,$V}'/></WindowFramePanel>",
    "<WindowFramePanel><Panel size='{8,8}' min-size='$V' max-size='$V'/><Panel min-size='{$V,$V}'/></WindowFramePanel>",
    "<WindowFramePanel size='{40,40}'><Panel size='{8,8}' background-color='$V' blend-alpha='$V' "
    "blend-mask-color32='$V' blend-operator='$V' surface-type='$V'/>"
    "<Panel size='{8,8}' background-color='{$V,$V,$V,$V}'/></WindowFramePanel>",
    "<Resource><FontList><Font name='f' size='$V' weight='$V' escapement='$V' orientation='$V' italic='$V' "
    "under-line='$V' strike-out='$V' char-set='$V' out-precision='$V' clip-precision='$V' quality='$V' pitch='$V' "
    "family='$V'/></FontList></Resource><WindowFramePanel size='{60,30}'>"
    "<LabelPanel size='{60,30}' font-name='f' text='Ag' text-margin='$V' text-format='$V'/></WindowFramePanel>",
    "<Resource><ColorList><Color name='c' red='$V' green='$V' blue='$V' alpha='$V'/></ColorList></Resource>"
    "<WindowFramePanel><Panel size='{8,8}' background-color='@c'/></WindowFramePanel>",
    "<WindowFramePanel size='{100,100}'><HScrollBarPanel size='{100,10}' scroll-min='$V' scroll-max='$V' "
    "scroll-page-size='$V' scroll-move-scale='$V'/><VScrollBarPanel size='{10,100}' scroll-min='-2147483648' "
    "scroll-max='2147483647' scroll-page-size='$V'/></WindowFramePanel>",
    "<WindowFramePanel size='{100,100}'><HSliderPanel size='{100,10}' slider-min='$V' slider-max='$V' "
    "slider-page-size='$V'/><VSliderPanel size='{10,100}' slider-min='-2147483648' slider-max='2147483647' "
    "slider-page-size='$V'/></WindowFramePanel>",
    "<WindowFramePanel size='{100,100}'><SplitterPanel size='{100,100}' border-width='$V'>"
    "<LayoutItem margin='$V'><Panel size='{$V,$V}'/></LayoutItem><LayoutItem type='fixed' margin='{$V,$V,$V,$V}'>"
    "<Panel size='{10,10}'/></LayoutItem></SplitterPanel></WindowFramePanel>",
    "<WindowFramePanel size='{100,100}'><SplitterPanel size='{100,100}' splitter-type='vertical' "
    "border-width='$V'><LayoutItem><Panel/></LayoutItem><LayoutItem><Panel/></LayoutItem></SplitterPanel>"
    "<LayoutPanel size='{$V,$V}'><LayoutItem type='left right top bottom' margin='{$V,$V,$V,$V}'><Panel "
    "size='{$V,$V}'/>"
    "</LayoutItem></LayoutPanel><StackPanel size='{100,$V}'><LayoutItem type='fixed'><Panel size='{$V,$V}'/>"
    "</LayoutItem><LayoutItem margin='{$V,$V,$V,$V}'><Panel size='{$V,1}'/></LayoutItem></StackPanel>"
    "</WindowFramePanel>",
    "<WindowFramePanel size='{100,100}'><ButtonPanel size='{40,20}' text='b' down-offset='$V' "
    "client-margin='$V'/></WindowFramePanel>",
    "<Resource><ImageList><Image type='file' file-path='$FIXTURES/resource/cells.png'>"
    "<ImageInfo name='i' image-position='$V' image-size='$V' client-rect='$V'/>"
    "<ImageInfo name='j' image-position='{$V,$V}' image-size='{$V,$V}' client-rect='{$V,$V,$V,$V}'/>"
    "</Image></ImageList></Resource><WindowFramePanel size='{40,40}'><Panel size='{20,20}' background-image='i' "
    "frame-image='j'/></WindowFramePanel>",
    "<WindowFramePanel><Panel name='p' size='{8,8}'/></WindowFramePanel><AnimationScenarioList>"
    "<AnimationScenario name='s' default-target='p' priority='$V' repeat='$V'>"
    "<MoveAnimation start-time='$V' duration='$V' target-position='$V'/>"
    "<ResizeAnimation start-time='$V' duration='$V' target-size='$V'/>"
    "<FadeInOutAnimation mode='$V' duration='$V'/></AnimationScenario></AnimationScenarioList>",
};

// Each string replaces a whole "$V", so it meets plain and braced shapes alike: "-1" in '{$V,$V}'
// gives {-1,-1}, while "{" there gives the malformed {{,{}. The integers sit on a limit or just
// past it: 2147483648 is one above the signed 32-bit range, and 4294967296 cut to 32 bits would
// become 0. 1e99 fits a double but not a float, and 1e999 fits neither. A new value must hold no
// apostrophe, ampersand or less-than sign, or the definition would no longer be well-formed XML
// and its numbers would not be reached.
constexpr const char* kValues[] = {"2147483647",
                                   "-2147483648",
                                   "2147483648",
                                   "-2147483649",
                                   "4294967295",
                                   "4294967296",
                                   "99999999999999999999",
                                   "-1",
                                   "1e99",
                                   "-1e99",
                                   "1e-99",
                                   "1e308",
                                   "1e999",
                                   "nan",
                                   "inf",
                                   "-inf",
                                   "0x",
                                   "0xFFFFFFFF",
                                   "0x7FFFFFFF",
                                   "",
                                   " ",
                                   "-",
                                   "{",
                                   "{2147483647,2147483647}",
                                   "{-2147483648,-2147483648}",
                                   "{1e99,1e99}",
                                   "{2147483647,2147483647,2147483647,2147483647}",
                                   "{-2147483648,-2147483648,2147483647,2147483647}",
                                   "{1e99,-1e99,nan,inf}"};

// Takes the shape by value and edits that copy, so the constant tables stay as they are. The added
// root element lets a shape hold several top-level parts, such as a Resource beside its
// WindowFramePanel.
std::string Fill(std::string sText, const std::string& sValue) {
  // The search resumes behind the inserted value, so a value is not scanned again and the loop
  // ends even if one contained "$V". With "-1", "{$V,$V}" matches at 1 and becomes "{-1,$V}"; the
  // next search starts at 3 and matches at 4. An empty value resumes at the same index, where the
  // following text has moved up.
  for (size_t i = sText.find("$V"); i != std::string::npos; i = sText.find("$V", i + sValue.size()))
    sText.replace(i, 2, sValue);
  // "$FIXTURES" in the image shape is still in the result, because only the exact pair "$V" is
  // replaced.
  return "<KivUI>" + sText + "</KivUI>";
}

// Adds nothing to FrameTest; it gives these tests a suite name of their own.
class HostileNumbers : public FrameTest {};

// Runs every shape with every value. Expectations inside the loops do not stop them, so one run
// reports each combination that fails.
TEST_F(HostileNumbers, EveryAttributeLoadsOrFailsCleanly) {
  for (const char* psShape : kShapes) {
    for (const char* psValue : kValues) {
      // Prints the filled definition with a failure in this round; the trace ends with the loop
      // body, so rounds do not mix.
      SCOPED_TRACE(Fill(psShape, psValue));
      CLogCapture capture;
      // A new frame for each round keeps a size or state set by one definition from reaching the
      // next; m_pRoot is shared by all rounds.
      m_pFrame = std::make_shared<CFrameProbe>(m_pRoot);
      // Both members have to name this round's frame, since fixture code may go through either of
      // them.
      m_pFramePanel = m_pFrame;
      const HRESULT hr = LoadDefinitionText(Fill(psShape, psValue), m_pFrame.get(), m_pRoot);
      // S_OK is the one success code accepted: S_FALSE, for example, is neither equal to S_OK nor
      // FAILED and is reported.
      EXPECT_TRUE(hr == S_OK || FAILED(hr)) << std::hex << hr;
      if (SUCCEEDED(hr)) {
        Attach();
        // Layout and composition belong to the test too: a position of 2147483647 loads as a valid
        // int, but adding a positive size to it for the right edge would leave the int range.
        kiv::platform::headless::PumpMessages();
        // Takes the window away again before the next round replaces the frame.
        m_pFrame->SetWindow(nullptr, false, false);
      }
    }
  }
}

}  // namespace
}  // namespace kiv::test
