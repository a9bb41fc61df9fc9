// The image list: images from files and module resources, cells over the
// shared image with their client rectangles, cells refused outside their
// image, ImageInfo of an image that did not load, and an included resource
// file whose relative paths start from its own folder.
#include <gtest/gtest.h>

#include "bitmap/IKivImageStream.h"
#include "tests/loader/support/DefinitionTextSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

using ImageInfoPtr = std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo>;

// cells.png: pixel (x, y) is red x * 32, green y * 64, blue 200, opaque.
DWORD CellsPixel(int x, int y) {
  // In the 8 x 4 image each pixel has its own colour, so a cell that is off by a single pixel is
  // noticed. The last one, (7,3), gives red 224 and green 192, which is 0xFFE0C0C8.
  return 0xFF000000u | static_cast<DWORD>(x * 32) << 16 | static_cast<DWORD>(y * 64) << 8 | 200u;
}

// Each test assembles a definition from fragments of XML text, loads it into a probe frame and
// looks the entries up by name in that frame's resources.
class ResourceImages : public FrameTest {
 protected:
  HRESULT LoadDefinition(const std::string& sInside) {
    // Every load gets a new frame, so entries from an earlier table row cannot leak into the next.
    // The frame is kept when the load fails, which lets tests check what had been entered by then.
    m_pLoaded = std::make_shared<CFrameProbe>(m_pRoot);
    return LoadDefinitionText("<KivUI>" + sInside + "</KivUI>", m_pLoaded.get(), m_pRoot);
  }
  HRESULT LoadImages(const std::string& sImages) {
    return LoadDefinition("<Resource><ImageList>" + sImages + "</ImageList></Resource>");
  }
  // A missing entry is recorded as a failure but the test goes on with a null pointer, so callers
  // that dereference the result directly have to name an entry that exists.
  ImageInfoPtr Info(const char* psName) {
    ImageInfoPtr pInfo;
    EXPECT_EQ(ResourcesOf(m_pLoaded.get())->GetImageInfo(psName, &pInfo), S_OK) << psName;
    return pInfo;
  }
  // Every pixel of the entry's cell equals the image's pixel at the cell's place.
  void ExpectCellOf(const char* psName, POINT ptCell, SIZE size) {
    const ImageInfoPtr pInfo = Info(psName);
    // The assertion leaves only this helper; the calling test continues with its next check.
    ASSERT_TRUE(pInfo && pInfo->m_pImageStream) << psName;
    // The entry's image rectangle starts at 0,0, not at the cell's place in the file: the stream
    // itself applies the offset. For "strip" at (2,3), stream pixel (5,0) is image pixel (7,3).
    EXPECT_EQ(pInfo->m_rcImage, (RECT{0, 0, size.cx, size.cy})) << psName;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x)
        EXPECT_EQ(PixelAt(pInfo->m_pImageStream.get(), x, y), CellsPixel(ptCell.x + x, ptCell.y + y))
            << psName << " at " << x << "," << y;
  }

  std::shared_ptr<CFrameProbe> m_pLoaded;
};

TEST_F(ResourceImages, CellsOfOneFileShowTheImageAtTheirRectangles) {
  // The child's element name does not matter, since "Other" yields a cell too, and blanks inside
  // the braces are accepted. "strip" ends at 2 + 6 = 8 and 3 + 1 = 4, exactly on the image's far
  // corner.
  ASSERT_EQ(LoadImages("<Image type='File' file-path='$FIXTURES/resource/cells.png'>"
                       "<ImageInfo name='left' image-position='{0,0}' image-size='{4,4}' client-rect='{1,2,3,4}'/>"
                       "<Other name='right' image-position='{ 4 , 0 }' image-size='{4,4}'/>"
                       "<ImageInfo name='strip' image-position='{2,3}' image-size='{6,1}' client-rect='{9,9,-1,0}'/>"
                       "</Image>"),
            S_OK);
  ExpectCellOf("left", {0, 0}, {4, 4});
  ExpectCellOf("right", {4, 0}, {4, 4});
  ExpectCellOf("strip", {2, 3}, {6, 1});
  // The client rectangle as written; unreadable text is all zero.
  EXPECT_EQ(Info("left")->m_rcClient, (RECT{1, 2, 3, 4}));
  // This entry has no client rectangle at all, which also reads as zero.
  EXPECT_EQ(Info("right")->m_rcClient, (RECT{0, 0, 0, 0}));
  // The rectangle is neither clipped to the cell nor put in order, so a right edge left of the
  // left edge survives.
  EXPECT_EQ(Info("strip")->m_rcClient, (RECT{9, 9, -1, 0}));
  // The cells share the one loaded image.
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pClone;
  // A clone of a cell must keep the cell's offset: pixel (3,3) of the clone is image pixel (4 + 3,
  // 3).
  ASSERT_EQ(Info("right")->m_pImageStream->Clone(&pClone), S_OK);
  EXPECT_EQ(PixelAt(pClone.get(), 3, 3), CellsPixel(7, 3));
}

TEST_F(ResourceImages, ModuleResourcesByIdByNamedIdAndByName) {
  // The three images name the same picture by number, by an "@" reference into the id list, and by
  // resource name. The type words are accepted in differing letter case. The last cell gives no
  // position and therefore starts at 0,0.
  ASSERT_EQ(LoadDefinition("<Resource><ResourceIdList><ResourceId name='ids.cells' value='201'/></ResourceIdList>"
                           "<ImageList>"
                           "<Image type='resource-id' resource-id='201' resource-type='PNG'>"
                           "<ImageInfo name='by.id' image-position='{1,1}' image-size='{2,2}'/></Image>"
                           "<Image type='Resource-ID' resource-id='@ids.cells' resource-type='PNG'>"
                           "<ImageInfo name='by.named.id' image-position='{6,2}' image-size='{2,2}'/></Image>"
                           "<Image type='resource-name' resource-name='LoaderCells' resource-type='png'>"
                           "<ImageInfo name='by.name' image-size='{8,4}'/></Image>"
                           "</ImageList></Resource>"),
            S_OK);
  ExpectCellOf("by.id", {1, 1}, {2, 2});
  ExpectCellOf("by.named.id", {6, 2}, {2, 2});
  ExpectCellOf("by.name", {0, 0}, {8, 4});
}

TEST_F(ResourceImages, CellsThatDoNotLieInsideTheImageAreRefused) {
  struct SCase {
    const char* psPosition;
    const char* psSize;
    HRESULT hr;
  };
  // Touching the far edge is allowed, as in 4 + 4 = 8 and 1 + 3 = 4, and so is an empty cell at
  // the corner. 5 + 4 = 9 exceeds the width of 8. The row with 2147483647 is there because adding
  // 1 to it overflows a 32-bit int, so a plain sum could miss it.
  const SCase cases[] = {
      {"{0,0}", "{8,4}", S_OK},          {"{4,1}", "{4,3}", S_OK},
      {"{8,4}", "{0,0}", S_OK},          {"{5,0}", "{4,4}", E_INVALIDARG},
      {"{0,1}", "{4,4}", E_INVALIDARG},  {"{-1,0}", "{2,2}", E_INVALIDARG},
      {"{0,0}", "{2,-2}", E_INVALIDARG}, {"{2147483647,0}", "{1,1}", E_INVALIDARG},
  };
  for (const SCase& c : cases) {
    CLogCapture capture;
    const std::string sImage = std::string("<Image type='file' file-path='$FIXTURES/resource/cells.png'>") +
                               "<ImageInfo name='before' image-size='{1,1}'/>" +
                               "<ImageInfo name='cell' image-position='" + c.psPosition + "' image-size='" + c.psSize +
                               "'/></Image>";
    EXPECT_EQ(LoadImages(sImage), c.hr) << c.psPosition << c.psSize;
    ImageInfoPtr pInfo;
    // Cells are entered one at a time: the cell ahead of the refused one stays available even
    // though the load as a whole fails.
    EXPECT_EQ(ResourcesOf(m_pLoaded.get())->GetImageInfo("before", &pInfo), S_OK);
    if (SUCCEEDED(c.hr)) continue;
    EXPECT_EQ(ResourcesOf(m_pLoaded.get())->GetImageInfo("cell", &pInfo), KIV_E_NOT_FOUND);
    const auto records = Records(capture);
    ASSERT_GE(records.size(), 2u);
    // The reason is logged first by the function that found it, and the failure of the whole list
    // follows with the code for E_INVALIDARG.
    EXPECT_EQ(records[0].sFunction, "CKivUIPanelLoader::LoadImageList");
    EXPECT_NE(records[0].sMessage.find("does not lie inside the image of 8 x 4."), std::string::npos)
        << records[0].sMessage;
    EXPECT_EQ(records[1].sMessage, "load ImageList failed.[0x80070057]");
  }
}

TEST_F(ResourceImages, AnImageOfAnotherTypeEntersNoCellsAndLaterUsesMiss) {
  CLogCapture capture;
  // An unknown type is not an error for the load: its cell is skipped with a record, the next
  // image is still read, and the result is S_OK. A missing type, by contrast, ends the load in the
  // next test.
  ASSERT_EQ(LoadDefinition("<Resource><ImageList>"
                           "<Image type='gif'><ImageInfo name='ghost' image-size='{2,2}'/></Image>"
                           "<Image type='file' file-path='$FIXTURES/resource/cells.png'>"
                           "<ImageInfo name='real' image-size='{2,2}'/></Image>"
                           "</ImageList></Resource>"
                           "<WindowFramePanel><Panel name='uses.ghost' background-image='ghost'/></WindowFramePanel>"),
            S_OK);
  const auto records = Records(capture);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].sMessage, "image info \"ghost\" has no image; it is not entered.");
  ImageInfoPtr pInfo;
  EXPECT_EQ(ResourcesOf(m_pLoaded.get())->GetImageInfo("ghost", &pInfo), KIV_E_NOT_FOUND);
  EXPECT_TRUE(Info("real"));
  // The panel that names it is left out, as any failing panel element.
  PanelPtr pPanel;
  EXPECT_EQ(m_pLoaded->FindUIPanel("uses.ghost", &pPanel), KIV_E_NOT_FOUND);
}

TEST_F(ResourceImages, FailuresOfTheImageItselfEndTheLoad) {
  struct SCase {
    const char* psImage;
    HRESULT hr;
    const char* psRecordStart;
  };
  // A result of 0 means that any failure code will do. The record text of those rows stops at
  // "[0x" for the same reason, while the other rows spell out E_FAIL as 0x80004005.
  const SCase cases[] = {
      {"<Image file-path='x.png'/>", E_FAIL, "pImageElement->Attribute( \"type\" ) failed.[0x80004005]"},
      {"<Image type='file' file-path='missing.png'/>", E_FAIL, "pImageStreamFactory->OpenImage() failed.[0x80004005]"},
      {"<Image type='resource-id' resource-type='PNG'/>", E_FAIL,
       "pImageElement->Attribute( \"resource-id\" ) failed.[0x80004005]"},
      {"<Image type='resource-id' resource-id='201'/>", E_FAIL,
       "pImageElement->Attribute( \"resource-type\" ) failed.[0x80004005]"},
      {"<Image type='resource-id' resource-id='999' resource-type='PNG'/>", 0,
       "pImageStreamFactory->LoadFromResourceById( 999, PNG ) failed.[0x"},
      {"<Image type='resource-name' resource-name='Nothing' resource-type='PNG'/>", 0,
       "pImageStreamFactory->LoadFromResourceByName( Nothing, PNG ) failed.[0x"},
      {"<Image type='file' file-path='$FIXTURES/resource/cells.png'><ImageInfo image-size='{1,1}'/></Image>", E_FAIL,
       "pImageInfoElement->Attribute( \"name\" ) failed.[0x80004005]"},
  };
  for (const SCase& c : cases) {
    CLogCapture capture;
    const HRESULT hr = LoadImages(c.psImage);
    if (c.hr)
      EXPECT_EQ(hr, c.hr) << c.psImage;
    else
      EXPECT_TRUE(FAILED(hr)) << c.psImage;
    const auto records = Records(capture);
    ASSERT_FALSE(records.empty()) << c.psImage;
    // The factory's own records may come first.
    bool bFound = false;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    for (const auto& record : records) bFound |= record.sMessage.rfind(c.psRecordStart, 0) == 0;
    EXPECT_TRUE(bFound) << c.psImage << ::testing::PrintToString(records);
  }
}

TEST_F(ResourceImages, AnIncludedFileReadsItsImagesFromItsOwnFolderBeforeTheOwnSection) {
  // The resource file comes second in the text, yet it is read first. "shared" is therefore
  // expected from the definition itself, whichever way the two are written.
  ASSERT_EQ(LoadDefinition("<Resource><ColorList><Color name='shared' blue='1' alpha='1'/></ColorList></Resource>"
                           "<ResourceFile file-path='$FIXTURES/resource/included.xml'/>"),
            S_OK);
  ExpectCellOf("cell.included", {4, 0}, {4, 4});
  EXPECT_EQ(Info("cell.included")->m_rcClient, (RECT{1, 1, 3, 3}));
  // The definition's own section is read after the included file: its entry wins.
  DWORD color = 0;
  ASSERT_EQ(ResourcesOf(m_pLoaded.get())->GetColor("shared", &color), S_OK);
  // Channels are given as fractions, so 1 becomes 255, and the omitted red and green count as 0.
  // The layout is alpha, red, green, blue, which makes opaque blue 0xFF0000FF.
  EXPECT_EQ(color, 0xFF0000FFu);
  // Only entries of the same name are replaced; the rest of the included file stays in force.
  ASSERT_EQ(ResourcesOf(m_pLoaded.get())->GetColor("included.only", &color), S_OK);
  EXPECT_EQ(color, 0xFF00FF00u);
}

TEST_F(ResourceImages, APartialPanelFileReadsItsOwnSectionsFromItsOwnFolder) {
  ASSERT_EQ(LoadDefinition("<WindowFramePanel><PartialPanel file-path='$FIXTURES/parts/with_resources.xml'/>"
                           "</WindowFramePanel>"),
            S_OK);
  // The names are looked up in the enclosing frame, so the part's resources end up there and not
  // in a set of their own.
  ExpectCellOf("part.cell", {2, 1}, {2, 2});
  ExpectCellOf("cell.included", {4, 0}, {4, 4});
  PanelPtr pPanel;
  ASSERT_EQ(m_pLoaded->FindUIPanel("part.panel", &pPanel), S_OK);
  DWORD color = 0;
  ASSERT_EQ(pPanel->GetBackgroundColor(&color), S_OK);
  EXPECT_EQ(color, 0xFF0000FFu);
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
  RECT rcCell{}, rcClient{};
  ASSERT_EQ(pPanel->GetBackgroundImage(&pImage, &rcCell, &rcClient), S_OK);
  // The background stream is the cell, not the full image: its pixel (1,1) is image pixel (2 + 1,
  // 1 + 1).
  EXPECT_EQ(PixelAt(pImage.get(), 1, 1), CellsPixel(3, 2));
  // Scenarios defined by the part can be found through the enclosing frame too.
  EXPECT_TRUE(ScenarioOf(m_pLoaded.get(), "part.scenario"));
}

}  // namespace
}  // namespace kiv::test
