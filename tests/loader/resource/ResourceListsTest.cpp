// The resource section's lists: each item kind over present, absent and
// malformed attributes; the first failing item ends the section and leaves
// the entries made before it.
#include <gtest/gtest.h>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "platform/Gdi.h"
#include "platform/text/Fonts.h"
#include "tests/loader/support/DefinitionTextSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

// Every load gets a new frame on the same root, so cases can reuse an item name such as "a" with
// different outcomes without seeing each other's entries.
class ResourceLists : public FrameTest {
 protected:
  // Loads a definition whose Resource section holds the text into a fresh frame.
  HRESULT LoadSection(const std::string& sSection) {
    // The frame is replaced before the load and kept even when the load fails, so that Resources()
    // can still show the entries made ahead of the failing item.
    m_pLoaded = std::make_shared<CFrameProbe>(m_pRoot);
    return LoadDefinitionText("<KivUI><Resource>" + sSection + "</Resource></KivUI>", m_pLoaded.get(), m_pRoot);
  }
  // Needs a LoadSection call first, because the frame pointer is null until then and ResourcesOf
  // dereferences it.
  std::shared_ptr<IKivUIPanelResourceManager> Resources() { return ResourcesOf(m_pLoaded.get()); }

  std::shared_ptr<CFrameProbe> m_pLoaded;
};

// What a case expects: the load's result, its first record, and the entries.
struct SListCase {
  const char* psSection;
  HRESULT hr;
  // Only the first record is compared, since the callers of the failing step add records of their
  // own after it.
  const char* psFirstRecord;                                 // null: none
  std::vector<std::pair<const char*, const char*>> entries;  // name, value ("" absent)
};

// A null psFirstRecord demands that nothing at all was recorded, not merely that the first record
// is left unchecked.
void ExpectFirstRecord(const CLogCapture& capture, const SListCase& c) {
  const auto records = Records(capture);
  if (!c.psFirstRecord) {
    EXPECT_TRUE(records.empty()) << c.psSection << ::testing::PrintToString(records);
    return;
  }
  // Guards the index below. It leaves this helper only, so the calling test still goes on to check
  // the case's entries.
  ASSERT_FALSE(records.empty()) << c.psSection;
  EXPECT_EQ(records[0].sMessage, c.psFirstRecord) << c.psSection;
}

// The first case fixes two leniencies. The Stray ahead of the first ResourceId is left out, while
// the Other after it is read as an item, and " 12x" gives 12 because leading space and trailing
// text are ignored. The second case shows "a" kept, the item without a name ending the list, and
// "c" never reached.
TEST_F(ResourceLists, ResourceIds) {
  const SListCase cases[] = {
      {"<ResourceIdList><Stray name='s' value='9'/><ResourceId name='a' value='7'/><Other name='b' value=' 12x'/>"
       "</ResourceIdList>",
       S_OK,
       nullptr,
       {{"a", "7"}, {"b", "12"}, {"s", ""}}},
      {"<ResourceIdList><ResourceId name='a' value='1'/><ResourceId value='2'/><ResourceId name='c' value='3'/>"
       "</ResourceIdList>",
       E_FAIL,
       "pResourceIdElement->Attribute( \"name\" ) failed.[0x80004005]",
       {{"a", "1"}, {"c", ""}}},
      {"<ResourceIdList><ResourceId name='a'/></ResourceIdList>",
       E_FAIL,
       "pResourceIdElement->Attribute( \"value\" ) failed.[0x80004005]",
       {{"a", ""}}},
  };
  for (const SListCase& c : cases) {
    // One capture per case, made before the load, so that the first record belongs to this case.
    CLogCapture capture;
    EXPECT_EQ(LoadSection(c.psSection), c.hr) << c.psSection;
    ExpectFirstRecord(capture, c);
    for (const auto& [psName, psValue] : c.entries) {
      UINT nId = 0;
      const HRESULT hr = Resources()->GetResourceId(psName, &nId);
      // The value branch checks the id alone. The expected ids are all nonzero, so an nId still at
      // its initial 0 fails the comparison.
      if (*psValue)
        EXPECT_EQ(nId, static_cast<UINT>(std::atoi(psValue))) << psName;
      else
        EXPECT_EQ(hr, KIV_E_NOT_FOUND) << psName;
    }
  }
}

// Types match by their beginning and without regard to case: "Direct" and "directory" both count
// as direct and "RESOURCE-ID-X" as resource-id, while "dir" is too short and gives "unknown
// type.".
TEST_F(ResourceLists, Strings) {
  // Put ahead of every case so that "@ids.second" can resolve in two steps: the name gives id 302,
  // and 302 gives the module string "second". A plain "301" skips the first step.
  const char* psIds = "<ResourceIdList><ResourceId name='ids.second' value='302'/></ResourceIdList>";
  const SListCase cases[] = {
      {"<StringList><String name='d' type='Direct' value='h\xC3\xA9llo'/><String name='e' type='directory' value='x'/>"
       "<String name='m' type='resource-id' resource-id='301'/><String name='r' type='RESOURCE-ID-X' "
       "resource-id='@ids.second'/></StringList>",
       S_OK,
       nullptr,
       {{"d", "h\xC3\xA9llo"}, {"e", "x"}, {"m", "from the module"}, {"r", "second"}}},
      {"<StringList><String name='a' type='direct' value='1'/><String type='direct' value='2'/></StringList>",
       E_FAIL,
       "pStringElement->Attribute( \"name\" ) failed.[0x80004005]",
       {{"a", "1"}}},
      {"<StringList><String name='a' value='1'/></StringList>",
       E_FAIL,
       "pStringElement->Attribute( \"type\" ) failed.[0x80004005]",
       {{"a", ""}}},
      {"<StringList><String name='a' type='direct'/></StringList>",
       E_FAIL,
       "pStringElement->Attribute( \"value\" ) failed.[0x80004005]",
       {{"a", ""}}},
      {"<StringList><String name='a' type='resource-id'/></StringList>",
       E_FAIL,
       "pStringElement->Attribute( \"resource-id\" ) failed.[0x80004005]",
       {{"a", ""}}},
      {"<StringList><String name='a' type='resource-id' resource-id='@nope'/></StringList>",
       KIV_E_NOT_FOUND,
       "resource id is not found.",
       {{"a", ""}}},
      {"<StringList><String name='a' type='resource-id' resource-id='999'/></StringList>",
       E_UNEXPECTED,
       "sValue.LoadString( 999 ) failed.",
       {{"a", ""}}},
      {"<StringList><String name='a' type='dir' value='1'/></StringList>", E_UNEXPECTED, "unknown type.", {{"a", ""}}},
  };
  // Has to come before the loads, which fetch the module strings while reading the list. Id 999 is
  // not registered, and that is what makes its case fail with E_UNEXPECTED.
  RegisterModuleStrings();
  for (const SListCase& c : cases) {
    CLogCapture capture;
    EXPECT_EQ(LoadSection(std::string(psIds) + c.psSection), c.hr) << c.psSection;
    ExpectFirstRecord(capture, c);
    for (const auto& [psName, psValue] : c.entries) {
      // GetString reports a missing name by a null pointer instead of a code, so "(null)" takes
      // its place in the comparison to keep null away from Narrow.
      const WCHAR* pcsText = Resources()->GetString(psName);
      if (*psValue)
        EXPECT_EQ(pcsText ? Narrow(pcsText) : "(null)", psValue) << psName;
      else
        EXPECT_EQ(pcsText, nullptr) << psName;
    }
  }
}

// Records run from the innermost step outwards: first the lookup, then the string list, which
// names the id without its "@", then the section. The code 0x8004F002 passes through the layers
// unchanged.
TEST_F(ResourceLists, AMissedIdNamesItsNameInTheRecordOfTheList) {
  RegisterModuleStrings();
  CLogCapture capture;
  EXPECT_EQ(LoadSection("<StringList><String name='a' type='resource-id' resource-id='@nope'/></StringList>"),
            KIV_E_NOT_FOUND);
  const auto records = Records(capture);
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records[1], (SErrorRecord{"KivUIPanelLoader", "CKivUIPanelLoader::LoadStringList",
                                      "pResourceManager->GetResourceId( \"nope\" ) failed.[0x8004F002]"}));
  EXPECT_EQ(records[2].sMessage, "load StringList failed.[0x8004F002]");
}

// Each component is multiplied by 255, cut to an integer and reduced to its low byte: 0.5 gives
// 127.5 and so 0x7F, 2 gives 510 or 0x1FE and so 0xFE, and -1 gives -255 and so 0x01. The
// out-of-range 1e300 and nan end as 0, as does an absent component, alpha included.
TEST_F(ResourceLists, ColorComponentsBecomeBytesBlueGreenRedAlpha) {
  ASSERT_EQ(LoadSection("<ColorList>"
                        "<Color name='orange' red='1' green='0.5' blue='0'/>"
                        "<Color name='opaque' red='0.2' green='0.4' blue='0.6' alpha='1'/>"
                        "<Color name='wrapped' red='2' green='-1' blue='1e300' alpha='nan'/>"
                        "<Color name='none'/>"
                        "</ColorList>"),
            S_OK);
  const std::pair<const char*, DWORD> expected[] = {
      {"orange", 0x00FF7F00u}, {"opaque", 0xFF336699u}, {"wrapped", 0x00FE0100u}, {"none", 0x00000000u}};
  for (const auto& [psName, color] : expected) {
    // Starts with a value that no case expects, so the 0 of "none" proves that GetColor wrote it.
    DWORD value = 0xDEADBEEFu;
    ASSERT_EQ(Resources()->GetColor(psName, &value), S_OK) << psName;
    EXPECT_EQ(value, color) << psName;
  }
  DWORD orange = 0;
  Resources()->GetColor("orange", &orange);
  // Reads the DWORD in memory order, lowest byte first on a little-endian machine: 0x00FF7F00 lies
  // there as 00 7F FF 00, which is blue, green, red, alpha.
  const BYTE* pBytes = reinterpret_cast<const BYTE*>(&orange);
  EXPECT_EQ((std::vector<int>{pBytes[0], pBytes[1], pBytes[2], pBytes[3]}), (std::vector<int>{0, 127, 255, 0}));

  CLogCapture capture;
  EXPECT_EQ(LoadSection("<ColorList><Color red='1'/></ColorList>"), E_FAIL);
  EXPECT_EQ(Records(capture).at(0).sMessage, "pColorElement->Attribute( \"name\" ) failed.[0x80004005]");
}

// Reads the created font back from GDI instead of trusting the attributes. The expectations do not
// stop the test, so after a failure the caller compares against a zeroed LOGFONTW.
LOGFONTW FontOf(IKivUIPanelResourceManager* pResourceManager, const char* psName) {
  HFONT hFont = nullptr;
  LOGFONTW lf{};
  EXPECT_EQ(pResourceManager->GetFont(psName, &hFont), S_OK) << psName;
  EXPECT_EQ(GetObjectW(hFont, sizeof(lf), &lf), static_cast<int>(sizeof(lf))) << psName;
  return lf;
}

TEST_F(ResourceLists, FontFieldsAndTheirFallbacks) {
  // Longer than lfFaceName, which has room for 32 characters with the terminator, so the name has
  // to be cut to 31.
  const std::string sLong(40, 'F');
  ASSERT_EQ(
      LoadSection("<FontList>"
                  "<Font name='plain'/>"
                  "<Font name='full' size='12' weight='bold' escapement='45.56' orientation='-9.99' italic='true' "
                  "under-line='1' strike-out='true' char-set='shiftjis' out-precision='tt' clip-precision='stroke' "
                  "quality='antialiased' pitch='fixed' family='modern' face-name='" +
                  sLong +
                  "'/>"
                  "<Font name='odd' italic='yes' under-line='TRUE' size='abc'/>"
                  "</FontList>"),
      S_OK);
  const LOGFONTW plain = FontOf(Resources().get(), "plain");
  // A missing size has a default of its own, unlike the unreadable size of "odd" below, which
  // gives 0.
  EXPECT_EQ(plain.lfHeight, -14);
  EXPECT_EQ(plain.lfWidth, 0);
  EXPECT_EQ(plain.lfEscapement, 0);
  EXPECT_EQ(plain.lfItalic, 0);
  EXPECT_EQ(plain.lfFaceName[0], 0);
  // Keyword fields take what their converters give for an empty text.
  EXPECT_EQ(plain.lfWeight, CKivUIPanelLoadHelper::ConvertFontWeightTextToValue(u""));
  EXPECT_EQ(plain.lfCharSet, CKivUIPanelLoadHelper::ConvertFontCharSetTextToValue(u""));
  EXPECT_EQ(plain.lfQuality, CKivUIPanelLoadHelper::ConvertFontQualityTextToValue(u""));

  const LOGFONTW full = FontOf(Resources().get(), "full");
  // 12 points at 96 pixels per inch are 12 * 96 / 72 = 16 pixels. The minus sign makes GDI take it
  // as character height, not cell height.
  EXPECT_EQ(full.lfHeight, -16);
  EXPECT_EQ(full.lfWeight, FW_BOLD);
  // LOGFONTW counts angles in tenths of a degree, and the fraction is cut towards zero: 45.56
  // becomes 455, and -9.99 becomes -99, not -100.
  EXPECT_EQ(full.lfEscapement, 455);
  EXPECT_EQ(full.lfOrientation, -99);
  EXPECT_EQ((std::vector<int>{full.lfItalic, full.lfUnderline, full.lfStrikeOut}), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(full.lfCharSet, CKivUIPanelLoadHelper::ConvertFontCharSetTextToValue(u"shiftjis"));
  EXPECT_EQ(full.lfOutPrecision, CKivUIPanelLoadHelper::ConvertFontOutPrecisionTextToValue(u"tt"));
  EXPECT_EQ(full.lfClipPrecision, CKivUIPanelLoadHelper::ConvertFontClipPrecisionTextToValue(u"stroke"));
  EXPECT_EQ(full.lfQuality, CKivUIPanelLoadHelper::ConvertFontQualityTextToValue(u"antialiased"));
  // Pitch and family share one byte of LOGFONTW, pitch in the low bits and family in the high
  // ones, so the two converted values are combined.
  EXPECT_EQ(full.lfPitchAndFamily, CKivUIPanelLoadHelper::ConvertFontPitchTextToValue(u"fixed") |
                                       CKivUIPanelLoadHelper::ConvertFontFamilyTextToValue(u"modern"));
  EXPECT_EQ(Narrow(full.lfFaceName), sLong.substr(0, 31));

  const LOGFONTW odd = FontOf(Resources().get(), "odd");
  // Flags accept exactly "true" or "1". "yes" and the upper-case "TRUE" count as false, although
  // the type keywords of strings ignore case.
  EXPECT_EQ((std::vector<int>{odd.lfItalic, odd.lfUnderline}), (std::vector<int>{0, 0}));
  EXPECT_EQ(odd.lfHeight, 0);  // a size without digits is 0 points

  CLogCapture capture;
  EXPECT_EQ(LoadSection("<FontList><Font size='9'/></FontList>"), E_FAIL);
  EXPECT_EQ(Records(capture).at(0).sMessage, "pFontElement->Attribute( \"name\" ) failed.[0x80004005]");
}

// The string lacks its type, so the string list fails. The id list is read before it and keeps
// "i"; the color list comes after it and is not read, even though it stands first in the text.
TEST_F(ResourceLists, TheFirstFailingListEndsTheSectionInListOrder) {
  CLogCapture capture;
  // The lists are read in their fixed order, whatever their place in the file.
  EXPECT_EQ(LoadSection("<ColorList><Color name='c' red='1'/></ColorList>"
                        "<StringList><String name='s'/></StringList>"
                        "<ResourceIdList><ResourceId name='i' value='4'/></ResourceIdList>"),
            E_FAIL);
  UINT nId = 0;
  EXPECT_EQ(Resources()->GetResourceId("i", &nId), S_OK);
  DWORD color = 0;
  EXPECT_EQ(Resources()->GetColor("c", &color), KIV_E_NOT_FOUND);
  const auto records = Records(capture);
  ASSERT_GE(records.size(), 3u);
  // Record 0 is the missing attribute itself. The section and then the whole load each add one on
  // the way out, with the same code.
  EXPECT_EQ(records[1], (SErrorRecord{"KivUIPanelLoader", "CKivUIPanelLoader::LoadResource",
                                      "load StringList failed.[0x80004005]"}));
  EXPECT_EQ(records[2],
            (SErrorRecord{"KivUIPanelLoader", "CKivUIPanelLoader::LoadXML", "LoadResource() failed.[0x80004005]"}));
}

}  // namespace
}  // namespace kiv::test
