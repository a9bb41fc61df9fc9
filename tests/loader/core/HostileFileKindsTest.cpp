// Hostile files in each place a definition names a file: the definition
// itself, an included resource or scenario list file, a partial panel file
// and an image file. Each ends in a result and a record.
#include <gtest/gtest.h>

#include <string>

#include "tests/loader/support/LoaderTestSupport.h"
#include "tests/panel/support/FrameTestSupport.h"
#include "tests/platform/sys/FifoRelease.h"

namespace kiv::test {
namespace {

struct SFileKind {
  const char* psKind;
  const char* psDefinition;  // naming "hostile.xml"; null: the definition is that file
  bool bFailsTheLoad;        // a partial panel file fails only its element
};

const SFileKind kFileKinds[] = {
    {"definition", nullptr, true},
    {"resource file", "<KivUI><ResourceFile file-path=\"hostile.xml\"/></KivUI>", true},
    {"scenario list file", "<KivUI><AnimationScenarioListFile file-path=\"hostile.xml\"/></KivUI>", true},
    {"partial panel file",
     "<KivUI><WindowFramePanel><PartialPanel file-path=\"hostile.xml\"/></WindowFramePanel></KivUI>", false},
};

class HostileFileKinds : public FrameTest {
 protected:
  // Loads the definition of the kind from the folder, hostile.xml beside it.
  HRESULT LoadKind(const SFileKind& kind, const CScratchFolder& folder) {
    EXPECT_EQ(m_pRoot->CreateWindowFramePanel(&m_pLoaded), S_OK);
    const CStringW sPath = kind.psDefinition ? folder.Write("main.xml", kind.psDefinition) : folder.Path("hostile.xml");
    return MakeLoader(m_pRoot)->Load(sPath, m_pLoaded.get());
  }
  static bool Recorded(const CLogCapture& capture, const std::string& sText) {
    for (const auto& record : Records(capture))
      if (record.sMessage.find(sText) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<IKivUIWindowFramePanel> m_pLoaded;
};

// A FIFO is no file: the open is refused at once instead of waiting for a
// writer forever.
TEST_F(HostileFileKinds, AFifoIsRefusedAtOnce) {
  for (const auto& kind : kFileKinds) {
    SCOPED_TRACE(kind.psKind);
    CScratchFolder folder;
    ASSERT_TRUE(MakeFifo(folder.Folder() + "/hostile.xml"));
    CLogCapture capture;
    CFifoWatchdog watchdog(folder.Folder() + "/hostile.xml");
    const HRESULT hr = LoadKind(kind, folder);
    EXPECT_FALSE(watchdog.Stop()) << "the open blocked";
    if (kind.bFailsTheLoad) {
      EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    }
    EXPECT_TRUE(Recorded(capture, "\" ) failed.[0x80070005]")) << "no record of the refused open";
  }
}

TEST_F(HostileFileKinds, AFifoAsAnImageFileIsRefusedAtOnce) {
  CScratchFolder folder;
  ASSERT_TRUE(MakeFifo(folder.Folder() + "/picture.png"));
  const CStringW sPath =
      folder.Write("main.xml",
                   "<KivUI><Resource><ImageList><Image type='File' file-path='picture.png'>"
                   "<ImageInfo name='cell' image-size='{4,4}'/></Image></ImageList></Resource></KivUI>");
  ASSERT_EQ(m_pRoot->CreateWindowFramePanel(&m_pLoaded), S_OK);
  CLogCapture capture;
  CFifoWatchdog watchdog(folder.Folder() + "/picture.png");
  (void)MakeLoader(m_pRoot)->Load(sPath, m_pLoaded.get());
  EXPECT_FALSE(watchdog.Stop()) << "the open blocked";
  EXPECT_TRUE(Recorded(capture, "CreateFile( \"")) << "no record of the refused open";
}

// Markup a lead byte or a numeric reference swallows hides nothing from the
// nesting check, in every kind of definition file.
TEST_F(HostileFileKinds, ADeepTreeBehindSwallowedMarkupIsRefused) {
  const char* const shapes[] = {"\xF0<!--", "\xF0<![CDATA[", "<Panel text=\"x\xF0\"><!-- \">", "&#x<!--x1;"};
  for (const auto& kind : kFileKinds) {
    for (const char* shape : shapes) {
      SCOPED_TRACE(testing::Message() << kind.psKind << ", " << shape);
      CScratchFolder folder;
      std::string sDeep = std::string("<KivUI><WindowFramePanel>") + shape;
      for (int i = 0; i < 100000; ++i) sDeep += "<a>";
      folder.Write("hostile.xml", sDeep);
      CLogCapture capture;
      const HRESULT hr = LoadKind(kind, folder);
      if (kind.bFailsTheLoad) {
        EXPECT_EQ(hr, E_FAIL);
      }
      EXPECT_TRUE(Recorded(capture, "the document nests deeper than 256 elements."));
    }
  }
}

}  // namespace
}  // namespace kiv::test
