/*
 * Tests how an XML settings file becomes a log factory and an output filter. Most of the work is
 * in one table: each case writes its text to a fresh folder, loads it through CLogXMLSetting, then
 * checks the factory, the enabled flag and a list of filter probes. Files that cannot be used give
 * the same defaults as no file at all, a null factory and logging off. The later tests take the
 * size and attribute limits at their exact edge, and the filter on its own.
 */
#include <gtest/gtest.h>

#include <climits>

#include "diagnostics/log/LogXMLSetting.h"
#include "diagnostics/log/file/LogFactory.h"
#include "diagnostics/log/null/LogFactory.h"
#include "diagnostics/log/ods/LogFactory.h"
#include "platform/Xml.h"
#include "tests/platform/support/TempDir.h"

namespace {
using namespace Kiv::Log;
using kiv::test::CTempDir;

// One question to the filter and its answer: S_OK for a level within the subject's range, both
// ends included, S_FALSE for a listed subject outside its range, E_FAIL for a subject that is not
// listed.
struct SProbe {
  const WCHAR* subject;
  int level;
  HRESULT hr;
};

struct SFactory {
  enum Kind { Null, File, Ods };
  // The defaults are the values a file factory has when its element gives nothing but the class,
  // so a case spells out just what differs. They are not looked at for the other two kinds.
  SFactory(Kind k, bool bAutoFlush = false, std::u16string sLocation = u"", LogCharCode nCharCode = 0,
           std::u16string sSuffix = u"[%DATETIME%]")
      : kind(k),
        autoFlush(bAutoFlush),
        location(std::move(sLocation)),
        charCode(nCharCode),
        suffix(std::move(sSuffix)) {}
  Kind kind;
  bool autoFlush;
  std::u16string location;
  LogCharCode charCode;
  std::u16string suffix;
};

struct SCase {
  const char* name;
  std::string xml;  // null-free text of the settings file; "<none>" for no file
  SFactory factory;
  // Follows from the filters alone: one accepted filter turns logging on even with the null
  // factory, and a file factory without filters leaves it off.
  bool enabled;
  std::vector<SProbe> probes;
};

// Takes the levels as text so that cases can pass values that are not clean numbers. Nothing is
// escaped, so a subject must already be fit for an XML attribute.
std::string Filter(const char* subject, const char* minlevel, const char* maxlevel) {
  return std::string("<FILTER subject=\"") + subject + "\" minlevel=\"" + minlevel + "\" maxlevel=\"" + maxlevel +
         "\"/>";
}

const std::string kFileFactory = "<FACTORY class=\"Kiv::Log::File::CLogFactory\"/>";

// Tells the factories apart by their concrete type and, for a file factory, compares its four
// settings too.
void ExpectFactory(ILogSetting& setting, const SFactory& expected, const char* name) {
  CComPtr<ILogFactory> pFactory;
  // GetFactory hands over a reference, so Attach takes it without adding another; a plain
  // assignment would leak one.
  pFactory.Attach(setting.GetFactory());
  switch (expected.kind) {
    case SFactory::Null: EXPECT_NE(dynamic_cast<Null::CLogFactory*>(pFactory.p), nullptr) << name; break;
    case SFactory::Ods: EXPECT_NE(dynamic_cast<Ods::CLogFactory*>(pFactory.p), nullptr) << name; break;
    case SFactory::File: {
      auto* pFile = dynamic_cast<File::CLogFactory*>(pFactory.p);
      // Stops this helper before the null pointer is used; the calling test carries on with its
      // next check.
      ASSERT_NE(pFile, nullptr) << name;
      EXPECT_EQ(pFile->GetAutoFlush(), expected.autoFlush) << name;
      EXPECT_EQ(std::u16string(pFile->GetLocation().GetString()), expected.location) << name;
      EXPECT_EQ(pFile->GetCharCode(), expected.charCode) << name;
      EXPECT_EQ(std::u16string(pFile->GetFileNameSuffix().GetString()), expected.suffix) << name;
      break;
    }
  }
}

TEST(LogXMLSetting, TableOfSettingsFiles) {
  const SFactory null{SFactory::Null};
  const SFactory file{SFactory::File};
  // A document that is not well formed is dropped whole, even if a good FACTORY came before the
  // error. Among FACTORY elements the last with a known class wins, whereas among filters for one
  // subject the first wins. Levels are read leniently: "abc" is 0, "  12x" is 12, and numbers too
  // large for an int end at its limits. A reversed range such as 20 to 5 is accepted as a filter
  // but lets no level through, not even its own ends.
  const SCase cases[] = {
      {"no file", "<none>", null, false, {{u"CKivUIPanel", 10, E_FAIL}}},
      {"empty file", "", null, false, {}},
      {"malformed", "<LOG><FACTORY class=\"Kiv::Log::File::CLogFactory\"/>", null, false, {}},
      {"not UTF-8",
       "<LOG>" + kFileFactory + "<FILTERLIST>" + Filter("CKivUI\xE9", "0", "100") + "</FILTERLIST></LOG>",
       null,
       false,
       {}},
      {"DTD",
       "<!DOCTYPE LOG><LOG>" + kFileFactory + "<FILTERLIST>" + Filter("A", "0", "100") + "</FILTERLIST></LOG>",
       null,
       false,
       {}},
      {"file factory with every attribute, no filter",
       "<LOG><FACTORY class=\"Kiv::Log::File::CLogFactory\" autoflush=\"true\" location=\".\\logs\" charcode=\"utf8\""
       " filename-suffix=\"-%PID%\"/></LOG>",
       {SFactory::File, true, u".\\logs", LOG_CHARCODE_UTF8, u"-%PID%"},
       false,
       {}},
      {"autoflush True, charcode UTF16LE",
       "<x><FACTORY class=\"Kiv::Log::File::CLogFactory\" autoflush=\"True\" charcode=\"UTF16LE\"/></x>",
       {SFactory::File, false, u"", LOG_CHARCODE_UTF16LE},
       false,
       {}},
      {"unknown charcode, empty suffix",
       "<x><FACTORY class=\"Kiv::Log::File::CLogFactory\" charcode=\"sjis\" filename-suffix=\"\"/></x>",
       {SFactory::File, false, u"", LOG_CHARCODE_ANSI, u""},
       false,
       {}},
      {"class in lower case", "<x><FACTORY class=\"kiv::log::file::clogfactory\"/></x>", null, false, {}},
      {"missing class keeps the earlier factory",
       "<x>" + kFileFactory + "<FACTORY location=\"elsewhere\"/><FACTORY class=\"Unknown\"/></x>",
       file,
       false,
       {}},
      {"later factory replaces",
       "<x>" + kFileFactory + "<FACTORY class=\"Kiv::Log::Ods::CLogFactory\"/></x>",
       {SFactory::Ods},
       false,
       {}},
      {"null class replaces",
       "<x>" + kFileFactory + "<FACTORY class=\"Kiv::Log::Null::CLogFactory\"/></x>",
       null,
       false,
       {}},
      {"one subject",
       "<LOG><FILTERLIST>" + Filter("CKivUIButton", "0", "100") + "</FILTERLIST></LOG>",
       null,
       true,
       {{u"CKivUIButton", 10, S_OK},
        {u"CKivUIButton", 0, S_OK},
        {u"CKivUIButton", 100, S_OK},
        {u"CKivUIButton", 101, S_FALSE},
        {u"CKivUIButton", -1, S_FALSE},
        {u"ckivuibutton", 10, E_FAIL},
        {u"CKivUIPanel", 10, E_FAIL}}},
      {"missing attributes skip the filter",
       "<LOG><FILTERLIST><FILTER subject=\"A\" minlevel=\"0\"/><FILTER minlevel=\"0\" maxlevel=\"9\"/>"
       "<FILTER subject=\"B\" maxlevel=\"9\"/></FILTERLIST></LOG>",
       null,
       false,
       {{u"A", 0, E_FAIL}, {u"B", 0, E_FAIL}}},
      {"empty subject is a subject",
       "<LOG><FILTERLIST>" + Filter("", "0", "10") + "</FILTERLIST></LOG>",
       null,
       true,
       {{u"", 10, S_OK}}},
      {"duplicate subject keeps the first range",
       "<LOG><FILTERLIST>" + Filter("A", "0", "9") + "</FILTERLIST><FILTERLIST>" + Filter("A", "0", "100") +
           "</FILTERLIST></LOG>",
       null,
       true,
       {{u"A", 10, S_FALSE}, {u"A", 9, S_OK}}},
      {"levels as the C library reads them",
       "<LOG><FILTERLIST>" + Filter("abc", "abc", "  12x") + Filter("neg", "-5", "+7") +
           Filter("big", "-99999999999", "99999999999") + Filter("reversed", "20", "5") + "</FILTERLIST></LOG>",
       null,
       true,
       {{u"abc", 0, S_OK},
        {u"abc", 12, S_OK},
        {u"abc", 13, S_FALSE},
        {u"neg", -5, S_OK},
        {u"neg", -6, S_FALSE},
        {u"neg", 7, S_OK},
        {u"big", INT_MIN, S_OK},
        {u"big", INT_MAX, S_OK},
        {u"reversed", 10, S_FALSE},
        {u"reversed", 20, S_FALSE},
        {u"reversed", 5, S_FALSE}}},
      {"FILTERLIST one level too deep and FILTER outside a list are not read",
       "<LOG><GROUP><FILTERLIST>" + Filter("A", "0", "100") + "</FILTERLIST></GROUP>" + Filter("B", "0", "100") +
           "<FILTERLIST><GROUP>" + Filter("C", "0", "100") + "</GROUP></FILTERLIST></LOG>",
       null,
       false,
       {{u"A", 10, E_FAIL}, {u"B", 10, E_FAIL}, {u"C", 10, E_FAIL}}},
      {"element names are case-sensitive",
       "<LOG><filterlist>" + Filter("A", "0", "100") +
           "</filterlist><FILTERLIST><filter subject=\"B\" minlevel=\"0\""
           " maxlevel=\"100\"/></FILTERLIST><factory class=\"Kiv::Log::File::CLogFactory\"/></LOG>",
       null,
       false,
       {}},
      {"text, comments and other elements are ignored",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- c --><ANY>text<OTHER/>" + kFileFactory +
           "<FILTERLIST>t<!-- c -->" + Filter("\xE3\x83\x9C\xE3\x82\xBF\xE3\x83\xB3", "10", "10") +
           "<X/></FILTERLIST></ANY>",
       file,
       true,
       {{u"\u30DC\u30BF\u30F3", 10, S_OK}}},
  };
  for (const auto& c : cases) {
    CTempDir dir;
    const auto path = dir / "settings.xml";
    // For the no-file case the path is still passed on, but nothing exists there.
    if (c.xml != "<none>") kiv::test::WriteFileBytes(path, c.xml);
    CComPtr<ILogSetting> pSetting = new CLogXMLSetting(0x200000, u"", kiv::test::Wide(path).c_str(), 0);
    ExpectFactory(*pSetting, c.factory, c.name);
    EXPECT_EQ(pSetting->IsEnabled(), c.enabled) << c.name;
    CComPtr<IOutputFilter> pFilter;
    // As with the factory, the returned reference is taken over, not added to.
    pFilter.Attach(pSetting->GetOutputFilter());
    for (const auto& probe : c.probes)
      EXPECT_EQ(pFilter->IsOutput(probe.subject, probe.level), probe.hr)
          << c.name << ": " << kiv::platform::Utf16ToUtf8(probe.subject) << " at " << probe.level;
  }
}

// An empty path must behave like a missing file.
TEST(LogXMLSetting, EmptySettingPathGivesTheDefaults) {
  CComPtr<ILogSetting> pSetting = new CLogXMLSetting(0x200000, u"", u"", 0);
  EXPECT_FALSE(pSetting->IsEnabled());
  ExpectFactory(*pSetting, SFactory{SFactory::Null}, "empty path");
}

TEST(LogXMLSetting, AFileOverTheCapIsIgnoredWithARecord) {
  // The padding goes inside an XML comment, so the document stays well formed at either size and
  // the size is the one thing that can make it fail.
  const std::string head = "<LOGSETTING><FILTERLIST>" + Filter("A", "0", "10") + "</FILTERLIST><!--";
  const std::string tail = "--></LOGSETTING>";
  // A file of exactly the cap is still read; one byte more and it is ignored. That puts the limit
  // itself on the allowed side.
  for (const size_t nSize : {kMaxSettingFileBytes, kMaxSettingFileBytes + 1}) {
    CTempDir dir;
    const auto path = dir / "settings.xml", errorLog = dir / "error.log";
    // The padding is what remains after head and tail, so the file has exactly nSize bytes.
    kiv::test::WriteFileBytes(path, head + std::string(nSize - head.size() - tail.size(), ' ') + tail);
    CComPtr<ILogSetting> pSetting =
        new CLogXMLSetting(0x200000, kiv::test::Wide(errorLog).c_str(), kiv::test::Wide(path).c_str(), 0);
    const bool bTooLarge = nSize > kMaxSettingFileBytes;
    EXPECT_EQ(pSetting->IsEnabled(), !bTooLarge) << nSize;
    const std::string log = kiv::test::ReadFileBytes(errorLog);
    // Checked both ways: the record must appear for the larger file and must be absent for the one
    // that is read.
    EXPECT_EQ(log.find("settings.xml is larger than 1048576 bytes and was ignored.") != std::string::npos, bTooLarge)
        << log;
  }
}

// The parser compares every attribute with those before it: sixty thousand
// on one element, well under the size cap, took half a minute at each start.
TEST(LogXMLSetting, AnElementOfTooManyAttributesIsIgnoredWithARecord) {
  for (const size_t nAttributes : {kiv::platform::kMaxXmlAttributes, size_t{60000}}) {
    std::string sAttributes;
    // Counting starts at 2 because class and autoflush are already on the element. For a limit of
    // 256 this adds a2 to a255, 254 attributes, which makes 256 in all and is still accepted. The
    // names must differ, since XML forbids repeating an attribute on one element.
    for (size_t i = 2; i < nAttributes; ++i) sAttributes += " a" + std::to_string(i) + "=\"\"";
    CTempDir dir;
    const auto path = dir / "settings.xml", errorLog = dir / "error.log";
    kiv::test::WriteFileBytes(path, "<LOGSETTING><FACTORY class=\"Kiv::Log::Ods::CLogFactory\" autoflush=\"true\"" +
                                        sAttributes + "/><FILTERLIST>" + Filter("A", "0", "10") +
                                        "</FILTERLIST></LOGSETTING>");
    CComPtr<ILogSetting> pSetting =
        new CLogXMLSetting(0x200000, kiv::test::Wide(errorLog).c_str(), kiv::test::Wide(path).c_str(), 0);
    const bool bTooMany = nAttributes > kiv::platform::kMaxXmlAttributes;
    EXPECT_EQ(pSetting->IsEnabled(), !bTooMany) << nAttributes;
    // Going over the limit drops the whole file, not just the element: the factory falls back to
    // the null one and the filter, valid in itself, is not applied.
    ExpectFactory(*pSetting, SFactory{bTooMany ? SFactory::Null : SFactory::Ods}, "attributes");
    const std::string log = kiv::test::ReadFileBytes(errorLog);
    EXPECT_EQ(log.find("settings.xml has an element of more than 256 attributes and was ignored.") != std::string::npos,
              bTooMany)
        << log;
  }
}

// A second range for the same subject is refused and changes nothing: level 10 for "A" stays
// outside 0 to 9 although 0 to 100 was offered later. Subjects differ by case, so "a" is a new
// entry with its own range.
TEST(OutputFilter, AddFilterKeepsTheFirstRange) {
  CComPtr<COutputFilter> pFilter = new COutputFilter();
  EXPECT_EQ(pFilter->AddFilter(u"A", 0, 9), S_OK);
  EXPECT_EQ(pFilter->AddFilter(u"A", 0, 100), E_FAIL);
  EXPECT_EQ(pFilter->AddFilter(u"a", 0, 100), S_OK);
  EXPECT_EQ(pFilter->IsOutput(u"A", 10), S_FALSE);
  EXPECT_EQ(pFilter->IsOutput(u"a", 10), S_OK);
  // A null subject is answered like one that is not listed.
  EXPECT_EQ(pFilter->IsOutput(nullptr, 10), E_FAIL);
}

}  // namespace
