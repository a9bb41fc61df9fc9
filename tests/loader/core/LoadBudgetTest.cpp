// What one load may build, across partial panel files and template bodies:
// the depth of the panel tree, the panels, the partial and included files,
// the text, the parsed nodes and the image bytes are counted for the whole
// load, so chains of files and templates can neither exhaust the stack nor
// grow without end. A load past any limit is refused as a whole, and large
// but ordinary definitions meet none.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loader/core/KivUILoadBudget.h"
#include "platform/backend/Headless.h"
#include "platform/xml/XmlLimits.h"
#include "tests/bitmap/support/ImageFixtures.h"
#include "tests/loader/support/LoaderTestSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

using Budget = CKivUILoadBudget;
using Files = std::map<std::string, std::string>;  // name to text; "host.xml" is loaded

std::string N(size_t n) { return std::to_string(n); }

std::string Repeat(const std::string& sText, size_t n) {
  std::string s;
  s.reserve(sText.size() * n);
  for (size_t i = 0; i < n; ++i) s += sText;
  return s;
}

std::string Nested(size_t nLevels, const std::string& sInnermost) {
  std::string sText;
  for (size_t i = 0; i < nLevels; ++i) sText += "<Panel size='{4,4}'>";
  sText += sInnermost;
  for (size_t i = 0; i < nLevels; ++i) sText += "</Panel>";
  return sText;
}

std::string Host(const std::string& sTemplates, const std::string& sPanels) {
  return "<KivUI><PanelTemplates>" + sTemplates + "</PanelTemplates><WindowFramePanel size='{64,64}'>" + sPanels +
         "</WindowFramePanel></KivUI>";
}

// Sixteen partial files of 250 levels each, every one naming the next at its innermost level.
Files DeepPartialFiles() {
  Files files{{"host.xml", Host("", "<PartialPanel file-path='p0.xml'/>")}};
  for (size_t i = 0; i < 16; ++i)
    files["p" + N(i) + ".xml"] = "<KivUIPartialPanel>" +
                                 Nested(250, "<PartialPanel file-path='p" + N(i + 1) + ".xml'/>") +
                                 "</KivUIPartialPanel>";
  return files;
}

// Thirty-two templates whose bodies are 120 levels deep, the innermost taking the next template.
Files DeepTemplates() {
  std::string sTemplates;
  for (size_t i = 0; i < 32; ++i)
    sTemplates += "<PanelTemplate name='t" + N(i) + "'>" + Nested(120, "<Panel template-name='t" + N(i + 1) + "'/>") +
                  "</PanelTemplate>";
  return {{"host.xml", Host(sTemplates, "<Panel template-name='t0'/>")}};
}

// Thirty-two templates whose bodies each hold two panels of the next.
Files TwofoldTemplates() {
  std::string sTemplates;
  for (size_t i = 0; i < 32; ++i) {
    const std::string sNext = "<Panel template-name='t" + N(i + 1) + "'/>";
    sTemplates += "<PanelTemplate name='t" + N(i) + "'><Panel>" + sNext + sNext + "</Panel></PanelTemplate>";
  }
  return {{"host.xml", Host(sTemplates, "<Panel template-name='t0'/>")}};
}

// Sixteen partial files each naming the next twice.
Files TwofoldPartialFiles() {
  const auto twice = [](size_t i) {
    const std::string sNext = "<PartialPanel file-path='p" + N(i) + ".xml'/>";
    return sNext + sNext;
  };
  Files files{{"host.xml", Host("", twice(0))}};
  for (size_t i = 0; i < 16; ++i)
    files["p" + N(i) + ".xml"] = "<KivUIPartialPanel><Panel>" + twice(i + 1) + "</Panel></KivUIPartialPanel>";
  return files;
}

// Walks the tree without recursion: its depth below pRoot and its panel count.
std::pair<size_t, size_t> DepthAndCount(const PanelPtr& pRoot) {
  std::vector<std::pair<PanelPtr, size_t>> pending{{pRoot, 0}};
  size_t nDepth = 0, nCount = 0;
  while (!pending.empty()) {
    auto [pPanel, nLevel] = std::move(pending.back());
    pending.pop_back();
    ++nCount;
    nDepth = std::max(nDepth, nLevel);
    IKivUIPanel::PanelList children;
    if (SUCCEEDED(pPanel->GetChildItems(&children)))
      for (auto& pChild : children) pending.emplace_back(std::move(pChild), nLevel + 1);
  }
  return {nDepth, nCount - 1};
}

size_t Count(const std::vector<SErrorRecord>& records, const std::string& sMessage) {
  size_t n = 0;
  for (const auto& record : records) n += record.sMessage == sMessage;
  return n;
}

// The record of a refused limit, with the limit in force.
std::string Refusal(Budget::EKind eKind) {
  using EKind = Budget::EKind;
  const std::string sLimit = N(Budget::Limit(eKind));
  switch (eKind) {
    case EKind::Panel: return "the load reads more than " + sLimit + " panels.";
    case EKind::PartialFile: return "the load reads more than " + sLimit + " partial panel files.";
    case EKind::IncludedFile: return "the load includes more than " + sLimit + " resource and scenario list files.";
    case EKind::RepeatedText:
      return "the load reads from other files or reflects more than " + sLimit + " bytes of text.";
    case EKind::ParsedNodes: return "the load parses more than " + sLimit + " nodes.";
    case EKind::ParsedElements: return "the load parses more than " + sLimit + " elements.";
    case EKind::EmptyElements: return "the load parses more than " + sLimit + " empty elements.";
    case EKind::ReappliedNodes: return "the load applies again more than " + sLimit + " nodes of files it has read.";
    case EKind::ImageBytes: return "the load decodes more than " + sLimit + " bytes of images.";
    case EKind::Count: break;
  }
  return {};
}

class LoadBudget : public FrameTest {
 protected:
  // A frame of its own for each case, on the same host window.
  void FreshFrame() {
    m_pFrame->SetWindow(nullptr, false, false);
    m_pFrame = std::make_shared<CFrameProbe>(m_pRoot);
    m_pFramePanel = m_pFrame;
  }
  HRESULT Load(const Files& files) {
    for (const auto& [sName, sText] : files) m_Folder.Write(sName, sText);
    return MakeLoader(m_pRoot)->Load(m_Folder.Path("host.xml"), m_pFrame.get());
  }

  CScratchFolder m_Folder;
};

TEST_F(LoadBudget, TheTreeDepthIsBoundedAcrossPartialFilesAndTemplateBodies) {
  const std::string sDeeper = "panels nest deeper than " + N(Budget::kMaxPanelDepth) + ".";
  const std::pair<const char*, std::function<Files()>> cases[] = {
      {"partial files", DeepPartialFiles},
      {"template bodies", DeepTemplates},
  };
  for (const auto& [psName, make] : cases) {
    FreshFrame();
    {
      CLogCapture capture;
      ASSERT_EQ(Load(make()), E_FAIL) << psName;
      EXPECT_EQ(Count(Records(capture), sDeeper), 1u) << psName;
    }
    const auto [nDepth, nCount] = DepthAndCount(m_pFramePanel);
    // A partial file's panel, or a reflected template body, takes a level of the count as well.
    EXPECT_LE(nDepth, Budget::kMaxPanelDepth) << psName;
    EXPECT_GE(nDepth, Budget::kMaxPanelDepth - 32) << psName;
    // The tree at the bound is laid out, composed and released like any other.
    Attach(true);
    kiv::platform::headless::PumpMessages();
  }
}

// Doubling chains end at the load's budget, and the load is refused. A
// template's expansion is counted before it is made, so the chain of 2^32
// panels is refused at the real panel limit with nothing of it made but the
// panel that names it, and its record names the reflection. Partial files
// are read one by one: theirs ends at the partial file limit (lowered, so
// that it ends after a few hundred).
TEST_F(LoadBudget, FanOutEndsAtTheLoadsBudget) {
  using EKind = Budget::EKind;
  struct SCase {
    const char* psName;
    Files (*make)();
    EKind eKind;
    size_t nLimit;  // 0: the real one
    size_t nMinMade, nMaxMade;
  };
  const SCase cases[] = {
      {"templates", TwofoldTemplates, EKind::Panel, 0, 1, 1},
      {"partial files", TwofoldPartialFiles, EKind::PartialFile, 256, 256 / 4, 256},
  };
  for (const SCase& c : cases) {
    std::optional<Budget::CLimitOverride> lowered;
    if (c.nLimit) lowered.emplace(c.eKind, c.nLimit);
    FreshFrame();
    CLogCapture capture;
    ASSERT_EQ(Load(c.make()), E_FAIL) << c.psName;
    // Refused once with a record; nothing is made after it.
    const auto records = Records(capture);
    EXPECT_EQ(Count(records, Refusal(c.eKind)), 1u) << c.psName;
    const size_t nCount = DepthAndCount(m_pFramePanel).second;
    EXPECT_LE(nCount, c.nMaxMade) << c.psName;
    EXPECT_GE(nCount, c.nMinMade) << c.psName;
    if (c.make == TwofoldTemplates) {
      ASSERT_FALSE(records.empty());
      EXPECT_EQ(records[0].sFunction, "CKivUIPanelLoader::CKivUIPanelTemplate::Reflect");
      char szResult[16];
      std::snprintf(szResult, sizeof szResult, "%08X", static_cast<unsigned>(KIV_E_INVALID_STATE));
      EXPECT_EQ(Count(records, "pTemplate->Reflect() failed.[0x" + std::string(szResult) + "]"), 1u);
    }
  }
}

// A reflection is counted before it is made: the body's own element, its
// panels and the templates they name. At the limit it is made whole; one
// panel more and it is refused with nothing of it made but the panel that
// names it. Each use spends a panel for the naming element and one for the
// body read into it (a lowered limit keeps the bodies short).
TEST_F(LoadBudget, AReflectionIsCountedBeforeItIsMade) {
  constexpr size_t kLimit = 64;
  const Budget::CLimitOverride lowered(Budget::EKind::Panel, kLimit);
  const auto body = [](const std::string& sName, const std::string& sChildren) {
    return "<PanelTemplate name='" + sName + "'><Panel>" + sChildren + "</Panel></PanelTemplate>";
  };
  const std::string sTwoOfU = Repeat("<Panel template-name='u'/>", 2);
  struct SCase {
    const char* psName;
    std::string sTemplates;
    HRESULT hrLoad;
    size_t nMade;
  };
  const SCase cases[] = {
      {"a body at the limit", body("t", Repeat("<Panel/>", kLimit - 2)), S_OK, kLimit - 1},
      {"one panel past it", body("t", Repeat("<Panel/>", kLimit - 1)), E_FAIL, 1},
      // 2 + 2 * (2 + 29) = 64
      {"bodies naming bodies, at the limit", body("t", sTwoOfU) + body("u", Repeat("<Panel/>", 29)), S_OK, 61},
      {"one panel past it", body("t", sTwoOfU) + body("u", Repeat("<Panel/>", 30)), E_FAIL, 1},
  };
  for (const SCase& c : cases) {
    FreshFrame();
    CLogCapture capture;
    EXPECT_EQ(Load({{"host.xml", Host(c.sTemplates, "<Panel template-name='t'/>")}}), c.hrLoad) << c.psName;
    EXPECT_EQ(Count(Records(capture), Refusal(Budget::EKind::Panel)), c.hrLoad == S_OK ? 0u : 1u) << c.psName;
    EXPECT_EQ(DepthAndCount(m_pFramePanel).second, c.nMade) << c.psName;
  }
}

// A template body of a long text, reflected by sixty-four panels.
Files LongTemplateBody(const std::string& sLong) {
  return {{"host.xml", Host("<PanelTemplate name='t'><Panel text='" + sLong + "'/></PanelTemplate>",
                            Repeat("<Panel template-name='t'/>", 64))}};
}

// A partial file of a long text, named by as many elements as the load may read partial files.
Files LongPartialFile(const std::string& sLong) {
  return {{"host.xml", Host("", Repeat("<PartialPanel file-path='long.xml'/>", Budget::kMaxPartialFiles))},
          {"long.xml", "<KivUIPartialPanel><Panel text='" + sLong + "'/></KivUIPartialPanel>"}};
}

// A large resource file, included a thousand times.
Files LargeResourceFile(const std::string& sLong) {
  return {{"host.xml", "<KivUI>" + Repeat("<ResourceFile file-path='colors.xml'/>", 1000) + "</KivUI>"},
          {"colors.xml",
           "<KivUIResource><ColorList><Color name='c' red='1' note='" + sLong + "'/></ColorList></KivUIResource>"}};
}

// A large scenario list, included a hundred times.
Files LargeScenarioList(const std::string& sLong) {
  return {{"host.xml", "<KivUI>" + Repeat("<AnimationScenarioListFile file-path='list.xml'/>", 100) + "</KivUI>"},
          {"list.xml", "<KivUIAnimationScenarioList><AnimationScenario name='a' note='" + sLong +
                           "'/></KivUIAnimationScenarioList>"}};
}

// A small resource file, included once more than the load may include files.
Files ManyIncludes(const std::string&) {
  return {{"host.xml", "<KivUI>" + Repeat("<ResourceFile file-path='r.xml'/>", Budget::kMaxIncludedFiles + 1) +
                           "<WindowFramePanel/></KivUI>"},
          {"r.xml", "<KivUIResource/>"}};
}

// Each of these names a large body many times from a small file; each ends
// at its budget with one record instead of converting and copying the body
// every time (a file is read and parsed once, but each use converts its
// text again), and the load is refused. The text's limit is lowered so that
// the bodies take kilobytes; one row holds at the real limit with a body of
// four megabytes.
TEST_F(LoadBudget, RepeatedBodiesEndAtTheLoadsBudget) {
  using EKind = Budget::EKind;
  struct SCase {
    const char* psName;
    Files (*make)(const std::string&);
    HRESULT hrLoad;
    size_t nTextLimit;  // 0: the real one
  };
  constexpr size_t kLowered = size_t{64} << 10;
  const SCase cases[] = {
      {"template body", LongTemplateBody, E_FAIL, kLowered},
      {"template body at the real limit", LongTemplateBody, E_FAIL, 0},
      {"partial file", LongPartialFile, E_FAIL, kLowered},
      {"resource file", LargeResourceFile, E_FAIL, kLowered},
      {"scenario list file", LargeScenarioList, E_FAIL, kLowered},
      {"included files", ManyIncludes, E_FAIL, 0},
  };
  for (const SCase& c : cases) {
    std::optional<Budget::CLimitOverride> lowered;
    if (c.nTextLimit) lowered.emplace(EKind::RepeatedText, c.nTextLimit);
    const size_t nTextLimit = Budget::Limit(EKind::RepeatedText);
    // Sixteen bodies reach the limit.
    const std::string sLong(nTextLimit / 16, 'x');
    const std::string sRecord =
        c.make == ManyIncludes
            ? "the load includes more than " + N(Budget::kMaxIncludedFiles) + " resource and scenario list files."
            : "the load reads from other files or reflects more than " + N(nTextLimit) + " bytes of text.";
    FreshFrame();
    CScratchFolder folder;
    const Files files = c.make(sLong);
    for (const auto& [sName, sText] : files) folder.Write(sName, sText);
    CLogCapture capture;
    EXPECT_EQ(MakeLoader(m_pRoot)->Load(folder.Path("host.xml"), m_pFrame.get()), c.hrLoad) << c.psName;
    const auto records = Records(capture);
    EXPECT_EQ(Count(records, sRecord), 1u) << c.psName;
    // The refusals after the first leave no records of their own.
    EXPECT_LE(records.size(), 5u) << c.psName;
    EXPECT_LE(DepthAndCount(m_pFramePanel).second, nTextLimit / sLong.size() + 1) << c.psName;
  }
}

// Past a budget nothing more is made, so the panels that follow leave no
// warning each: the refusal's record, the chain of the one element that it
// failed and the load's own. The limits are lowered to keep the rows small.
TEST_F(LoadBudget, RefusalsPastABudgetLeaveOneRecord) {
  using EKind = Budget::EKind;
  struct SCase {
    const char* psName;
    EKind eKind;
    size_t nLimit;
    Files files;
  };
  const SCase cases[] = {
      {"reflections",
       EKind::Panel,
       512,
       {{"host.xml",
         Host("<PanelTemplate name='t'><Panel/></PanelTemplate>", Repeat("<Panel template-name='t'/>", 3 * 512))}}},
      {"partial files",
       EKind::PartialFile,
       64,
       {{"host.xml", Host("", Repeat("<PartialPanel file-path='p.xml'/>", 3 * 64))},
        {"p.xml", "<KivUIPartialPanel><Panel/></KivUIPartialPanel>"}}},
  };
  for (const SCase& c : cases) {
    const Budget::CLimitOverride lowered(c.eKind, c.nLimit);
    FreshFrame();
    CLogCapture capture;
    ASSERT_EQ(Load(c.files), E_FAIL) << c.psName;
    const auto records = Records(capture);
    EXPECT_EQ(Count(records, Refusal(c.eKind)), 1u) << c.psName;
    EXPECT_LE(records.size(), 5u) << c.psName;
  }
}

// An opaque black RGBA PNG: a few hundred bytes that decode to 4 * nSide * nSide bytes.
std::string BlackPng(int nSide) {
  const PngLayout layout{nSide, nSide, 8, 6};  // RGBA
  const Bytes pixels(static_cast<size_t>(4) * nSide * nSide, 0);
  const Bytes png = MakePng(layout, pixels);
  return std::string(png.begin(), png.end());
}

// Image entries name files: one file named by many entries is decoded once,
// and what the load decodes has a total (lowered, so that a few kilobytes of
// pixels reach it).
TEST_F(LoadBudget, ImageFilesAreDecodedOnceWithinATotal) {
  const Budget::CLimitOverride lowered(Budget::EKind::ImageBytes, size_t{1} << 20);
  constexpr int kSide = 128;
  constexpr size_t kImageBytes = size_t{4} * kSide * kSide;
  const size_t kFitting = Budget::Limit(Budget::EKind::ImageBytes) / kImageBytes;
  const std::string sPng = BlackPng(kSide);
  struct SCase {
    const char* psName;
    size_t nEntries;
    bool bOneFile;
    HRESULT hrLoad;
  };
  const SCase cases[] = {
      {"one file, many entries", 4 * kFitting, true, S_OK},
      {"files past the total", kFitting + 1, false, E_FAIL},
  };
  for (const SCase& c : cases) {
    FreshFrame();
    CScratchFolder folder;
    std::string sImages;
    for (size_t i = 0; i < c.nEntries; ++i) {
      const std::string sFile = c.bOneFile ? "one.png" : "i" + N(i) + ".png";
      if (i == 0 || !c.bOneFile) folder.Write(sFile, sPng);
      sImages +=
          "<Image type='File' file-path='" + sFile + "'><ImageInfo name='c" + N(i) + "' image-size='{4,4}'/></Image>";
    }
    folder.Write("host.xml", "<KivUI><Resource><ImageList>" + sImages + "</ImageList></Resource></KivUI>");
    CLogCapture capture;
    EXPECT_EQ(MakeLoader(m_pRoot)->Load(folder.Path("host.xml"), m_pFrame.get()), c.hrLoad) << c.psName;
    const std::string sRecord =
        "the load decodes more than " + N(Budget::Limit(Budget::EKind::ImageBytes)) + " bytes of images.";
    EXPECT_EQ(Count(Records(capture), sRecord), c.hrLoad == S_OK ? 0u : 1u) << c.psName;
  }
}

// Partial files named p0.xml ... of the given text each, and the elements that name them.
std::string PartialFiles(Files* pFiles, size_t nFiles, const std::string& sPanel) {
  std::string sNames;
  for (size_t i = 0; i < nFiles; ++i) {
    (*pFiles)["p" + N(i) + ".xml"] = "<KivUIPartialPanel>" + sPanel + "</KivUIPartialPanel>";
    sNames += "<PartialPanel file-path='p" + N(i) + ".xml'/>";
  }
  return sNames;
}

// Every limit, spent before a plain panel that follows: the load is refused
// with the one record naming the limit, whatever the element that spent it
// would make of its own failure. The limits are lowered to keep the rows small.
TEST_F(LoadBudget, ASpentBudgetRefusesTheWholeLoad) {
  using EKind = Budget::EKind;
  const std::string sAfter = "<Panel name='after'/>";
  const std::string sTwenty = "<Panel>" + Repeat("<Panel/>", 20) + "</Panel>";
  struct SCase {
    const char* psName;
    std::optional<EKind> eKind;  // none: the depth
    size_t nLimit;
    std::function<Files()> make;
  };
  const SCase cases[] = {
      {"panels", EKind::Panel, 64,
       [&] {
         return Files{{"host.xml", Host("", Repeat("<Panel/>", 100) + sAfter)}};
       }},
      {"partial files", EKind::PartialFile, 8,
       [&] {
         Files files;
         files["host.xml"] = Host("", PartialFiles(&files, 10, "<Panel/>") + sAfter);
         return files;
       }},
      {"included files", EKind::IncludedFile, 4,
       [&] {
         return Files{{"host.xml", "<KivUI>" + Repeat("<ResourceFile file-path='r.xml'/>", 5) + "<WindowFramePanel>" +
                                       sAfter + "</WindowFramePanel></KivUI>"},
                      {"r.xml", "<KivUIResource/>"}};
       }},
      {"text of a reflected body", EKind::RepeatedText, 1024,
       [&] {
         return Files{
             {"host.xml", Host("<PanelTemplate name='t'><Panel text='" + std::string(200, 'x') + "'/></PanelTemplate>",
                               Repeat("<Panel template-name='t'/>", 10) + sAfter)}};
       }},
      {"parsed nodes", EKind::ParsedNodes, 256,
       [&] {
         Files files;
         files["host.xml"] =
             Host("", PartialFiles(&files, 4, "<Panel>" + Repeat("<Panel/>", 99) + "</Panel>") + sAfter);
         return files;
       }},
      {"parsed elements", EKind::ParsedElements, 256,
       [&] {
         Files files{{"host.xml", "<KivUI>" + Repeat("<ResourceFile file-path='r.xml'/>", 2) +
                                      "<ResourceFile file-path='s.xml'/><WindowFramePanel>" + sAfter +
                                      "</WindowFramePanel></KivUI>"}};
         files["r.xml"] = "<KivUIResource>" + Repeat("<a/>", 200) + "</KivUIResource>";
         files["s.xml"] = files["r.xml"];
         return files;
       }},
      {"empty elements", EKind::EmptyElements, 256,
       [&] {
         Files files{{"host.xml",
                      "<KivUI><ResourceFile file-path='r.xml'/><ResourceFile file-path='s.xml'/>"
                      "<WindowFramePanel>" +
                          sAfter + "</WindowFramePanel></KivUI>"}};
         files["r.xml"] = "<KivUIResource>" + Repeat("<a></a>", 200) + "</KivUIResource>";
         files["s.xml"] = files["r.xml"];
         return files;
       }},
      {"nodes applied again", EKind::ReappliedNodes, 64,
       [&] {
         return Files{{"host.xml", Host("", Repeat("<PartialPanel file-path='p.xml'/>", 5) + sAfter)},
                      {"p.xml", "<KivUIPartialPanel>" + sTwenty + "</KivUIPartialPanel>"}};
       }},
      {"image bytes", EKind::ImageBytes, size_t{64} << 10,
       [&] {
         const std::string sImage = "<Image type='File' file-path='%'><ImageInfo name='%' image-size='{4,4}'/></Image>";
         std::string sImages;
         for (const char* psName : {"a", "b"}) {
           std::string sEntry = sImage;
           for (size_t at; (at = sEntry.find('%')) != std::string::npos;) sEntry.replace(at, 1, psName);
           sImages += sEntry;
         }
         const std::string sPng = BlackPng(128);  // 64 KiB once decoded
         return Files{
             {"host.xml", "<KivUI><Resource><ImageList>" + sImages + "</ImageList></Resource><WindowFramePanel>" +
                              sAfter + "</WindowFramePanel></KivUI>"},
             {"a", sPng},
             {"b", sPng}};
       }},
      {"depth across partial files", std::nullopt, 0,
       [&] {
         return Files{{"host.xml", Host("", "<PartialPanel file-path='p0.xml'/>" + sAfter)},
                      {"p0.xml", "<KivUIPartialPanel>" + Nested(200, "<PartialPanel file-path='p1.xml'/>") +
                                     "</KivUIPartialPanel>"},
                      {"p1.xml", "<KivUIPartialPanel>" + Nested(200, "") + "</KivUIPartialPanel>"}};
       }},
  };
  for (const SCase& c : cases) {
    std::optional<Budget::CLimitOverride> lowered;
    if (c.eKind) lowered.emplace(*c.eKind, c.nLimit);
    const std::string sRecord =
        c.eKind ? Refusal(*c.eKind) : "panels nest deeper than " + N(Budget::kMaxPanelDepth) + ".";
    FreshFrame();
    CLogCapture capture;
    EXPECT_EQ(Load(c.make()), E_FAIL) << c.psName;
    EXPECT_EQ(Count(Records(capture), sRecord), 1u) << c.psName;
  }
}

// Large but ordinary definitions meet no limit: they load whole, with the
// plain panel after them.
TEST_F(LoadBudget, LargeOrdinaryDefinitionsLoadWhole) {
  const std::string sAfter = "<Panel name='after'/>";
  struct SCase {
    const char* psName;
    std::function<Files()> make;
    size_t nMinPanels;
  };
  const SCase cases[] = {
      {"5,000 templated rows",
       [&] {
         return Files{{"host.xml", Host("<PanelTemplate name='row'><Panel><Panel/><Panel/></Panel></PanelTemplate>",
                                        Repeat("<Panel template-name='row'/>", 5000) + sAfter)}};
       },
       3 * 5000 + 1},
      {"a default template over 5,000 panels",
       [&] {
         return Files{{"host.xml", Host("<PanelTemplate name='default'><Panel size='{4,4}'/></PanelTemplate>",
                                        Repeat("<Panel/>", 5000) + sAfter)}};
       },
       5000 + 1},
      {"300 partial panels of one file",
       [&] {
         return Files{{"host.xml", Host("", Repeat("<PartialPanel file-path='p.xml'/>", 300) + sAfter)},
                      {"p.xml", "<KivUIPartialPanel><Panel><Panel/></Panel></KivUIPartialPanel>"}};
       },
       2 * 300 + 1},
      {"300 partial panel files",
       [&] {
         Files files;
         files["host.xml"] = Host("", PartialFiles(&files, 300, "<Panel><Panel/></Panel>") + sAfter);
         return files;
       },
       2 * 300 + 1},
      {"a 100 KB resource file included by 200 partial files",
       [&] {
         // A few hundred colours under a long comment.
         std::string sColors;
         for (size_t i = 0; i < 200; ++i) sColors += "<Color name='c" + N(i) + "' red='1' green='2' blue='3'/>";
         const std::string sComment(size_t{100} << 10, 'x');
         Files files{{"common.res.xml",
                      "<KivUIResource><!--" + sComment + "--><ColorList>" + sColors + "</ColorList></KivUIResource>"}};
         std::string sSections;
         for (size_t i = 0; i < 200; ++i) {
           files["p" + N(i) + ".xml"] =
               "<KivUIPartialPanel><ResourceFile file-path='common.res.xml'/><Panel name='sec" + N(i) +
               "'/></KivUIPartialPanel>";
           sSections += "<PartialPanel file-path='p" + N(i) + ".xml'/>";
         }
         files["host.xml"] = "<KivUI><ResourceFile file-path='common.res.xml'/><WindowFramePanel size='{64,64}'>" +
                             sSections + sAfter + "</WindowFramePanel></KivUI>";
         return files;
       },
       200 + 1},
  };
  for (const SCase& c : cases) {
    FreshFrame();
    CLogCapture capture;
    ASSERT_EQ(Load(c.make()), S_OK) << c.psName;
    for (const auto& record : Records(capture)) EXPECT_NE(record.sMessage.rfind("the load ", 0), 0u) << c.psName;
    EXPECT_GE(DepthAndCount(m_pFramePanel).second, c.nMinPanels) << c.psName;
    PanelPtr pAfter;
    EXPECT_TRUE(SUCCEEDED(m_pFramePanel->FindUIPanel("after", &pAfter)) && pAfter) << c.psName;
  }
}

// The node count of a document lets through as many panels as the load may
// read in the showcase's shapes: each cell, its layout item and its
// attributes, counted as the scan in front of the parser counts them.
TEST_F(LoadBudget, TheNodeCountLetsAFullPanelBudgetOfOrdinaryCellsThrough) {
  const char* const cells[] = {
      "<LayoutItem margin='{10,8,10,0}' type='fixed'>"
      "<LabelPanel name='title' size='{420,30}' font-name='title.font' text='@title' text-color-name='header.text'"
      " text-format='left vcenter singleline'/></LayoutItem>",
      "<LayoutItem margin='{10,10,10,0}' type='fixed'>"
      "<ButtonPanel name='button.default' size='{280,30}' text='Default button' tool-tip='The built-in images'/>"
      "</LayoutItem>",
      "<LayoutItem type='fixed'><Panel name='logo' position='{8,6}' size='{96,48}' background-image='logo'/>"
      "</LayoutItem>",
      "<LayoutItem margin='{10,4,10,0}' type='fixed'><RadioButtonPanel name='radio.a' size='{280,24}' text='A'"
      " group-name='letters' background-color='{0,0,0,0}'/></LayoutItem>",
      "<InputPanel name='password' size='{280,26}' help-text='Password' password='true' font-name='body.font'/>",
  };
  kiv::platform::SXmlCounts root;
  ASSERT_EQ(kiv::platform::XmlLimitExceeded(Host("", ""), Budget::kDocumentLimits, &root),
            kiv::platform::EXmlExcess::None);
  for (const char* psCell : cells) {
    kiv::platform::SXmlCounts withCell;
    ASSERT_EQ(kiv::platform::XmlLimitExceeded(Host("", psCell), Budget::kDocumentLimits, &withCell),
              kiv::platform::EXmlExcess::None);
    const size_t nCell = withCell.nNodes - root.nNodes;
    EXPECT_LE(root.nNodes + nCell * Budget::kMaxPanels, Budget::kMaxDocumentNodes) << psCell;
    EXPECT_LE(root.nNodes + nCell * Budget::kMaxPanels, Budget::kMaxParsedNodes) << psCell;
    const size_t nCellElements = withCell.nElements - root.nElements;
    EXPECT_LE(root.nElements + nCellElements * Budget::kMaxPanels, Budget::kMaxParsedElements) << psCell;
    const size_t nCellEmpty = withCell.nEmptyElements - root.nEmptyElements;
    EXPECT_LE(root.nEmptyElements + nCellEmpty * Budget::kMaxPanels, Budget::kMaxEmptyElements) << psCell;
  }
}

// One file of a shape: sHead, nUnits copies of sUnit, sTail; nCopies such files.
struct SFileShape {
  std::string sHead, sUnit;
  size_t nUnits;
  std::string sTail;
  size_t nCopies = 1;
};

// What the scan in front of the parser counts of the file, and the limit it
// refuses: a unit adds the same counts each time, so a text of one unit and
// one of two give those of any number.
std::pair<kiv::platform::EXmlExcess, kiv::platform::SXmlCounts> ScanShape(const SFileShape& file) {
  using kiv::platform::EXmlExcess;
  kiv::platform::SXmlCounts one, two;
  const EXmlExcess excess =
      kiv::platform::XmlLimitExceeded(file.sHead + file.sUnit + file.sTail, Budget::kDocumentLimits, &one);
  if (excess != EXmlExcess::None) return {excess, one};
  EXPECT_EQ(
      kiv::platform::XmlLimitExceeded(file.sHead + file.sUnit + file.sUnit + file.sTail, Budget::kDocumentLimits, &two),
      EXmlExcess::None);
  const size_t nMore = file.nUnits - 1;
  const kiv::platform::SXmlCounts counts{one.nNodes + nMore * (two.nNodes - one.nNodes),
                                         one.nElements + nMore * (two.nElements - one.nElements),
                                         one.nEmptyElements + nMore * (two.nEmptyElements - one.nEmptyElements)};
  return {counts.nNodes > Budget::kMaxDocumentNodes ? EXmlExcess::Nodes : EXmlExcess::None, counts};
}

// How a load of the files, in the order it reads them, ends at the parse
// counts: the files parsed, and the document limit or the budget's count
// that refuses the next.
struct SParseOutcome {
  size_t nParsed = 0;
  kiv::platform::EXmlExcess eDocument = kiv::platform::EXmlExcess::None;
  std::optional<Budget::EKind> eLoad;
};

SParseOutcome CountParse(const std::vector<SFileShape>& files) {
  using EKind = Budget::EKind;
  SParseOutcome outcome;
  CLogCapture capture;
  Budget budget;  // a load of its own
  for (const SFileShape& file : files) {
    const auto [excess, counts] = ScanShape(file);
    for (size_t i = 0; i < file.nCopies; ++i) {
      if (excess != kiv::platform::EXmlExcess::None) {
        outcome.eDocument = excess;
        return outcome;
      }
      if (!budget.SpendParse(counts, u"Kiv::UX::UI::Panel::CKivUIPanelLoader::Load")) {
        for (const EKind eKind : {EKind::EmptyElements, EKind::ParsedElements, EKind::ParsedNodes})
          if (budget.IsSpent(eKind)) outcome.eLoad = eKind;
        EXPECT_EQ(Records(capture).size(), 1u) << "one record names the count";
        return outcome;
      }
      ++outcome.nParsed;
    }
  }
  return outcome;
}

// The parse counts of a load, at their real limits, for the largest sound
// shapes beside the hostile ones: every sound shape up to the panel budget
// is parsed, bare elements that make nothing are refused early, and other
// elements end where the panel budget's richest panels would (the counts of
// each text come from a short one, as the scan counts them, so that no row
// builds megabytes).
TEST_F(LoadBudget, TheParseCountsLetSoundShapesThroughAndRefuseHostileOnes) {
  using EKind = Budget::EKind;
  using kiv::platform::EXmlExcess;
  const std::string sStates = "<StateList>" +
                              Repeat(
                                  "<State name='hot'><Property name='text' value='Hot button'/>"
                                  "<Property name='background-color' value='{255,200,0,255}'/></State>",
                                  4) +
                              "</StateList>";
  const std::string sButton = "<ButtonPanel name='button' size='{80,24}' text='Button'>" + sStates + "</ButtonPanel>";
  const std::string sItem = "<LayoutItem type='fixed'>" + sButton + "</LayoutItem>";
  const std::string sFrame = "<KivUI><WindowFramePanel size='{800,600}'>", sEnd = "</WindowFramePanel></KivUI>";
  const size_t nPanels = Budget::kMaxPanels - 8;  // less the containers around them
  // A definition that includes nFiles resource files.
  const auto includes = [](size_t nFiles) {
    return SFileShape{"<KivUI>", "<ResourceFile file-path='r.xml'/>", nFiles,
                      "<WindowFramePanel size='{64,64}'><Panel/></WindowFramePanel></KivUI>"};
  };
  const auto resourceFiles = [](const std::string& sUnit, size_t nUnits, size_t nFiles) {
    return SFileShape{"<KivUIResource>", sUnit, nUnits, "</KivUIResource>", nFiles};
  };
  std::string sWide = "<e";
  for (size_t i = 0; i < 255; ++i) sWide += " a" + N(i) + "='v'";
  sWide += "/>";
  const auto parsed = [](size_t nFiles) { return SParseOutcome{nFiles, EXmlExcess::None, std::nullopt}; };
  const auto loadRefused = [](size_t nParsed, EKind eKind) { return SParseOutcome{nParsed, EXmlExcess::None, eKind}; };
  const auto documentRefused = [](size_t nParsed, EXmlExcess eExcess) {
    return SParseOutcome{nParsed, eExcess, std::nullopt};
  };
  struct SCase {
    const char* psName;
    std::vector<SFileShape> files;  // the definition first, then what it reads, in order
    SParseOutcome expected;
  };
  const SCase cases[] = {
      {"60,000 buttons, each with four states of two properties", {{sFrame, sButton, 60000, sEnd}}, parsed(1)},
      {"the panel budget of them in a stack's layout items, in the definition and a partial file",
       {{sFrame + "<StackPanel size='{64,64}'><PartialPanel file-path='p.xml'/>", sItem, nPanels / 2,
         "</StackPanel>" + sEnd},
        {"<KivUIPartialPanel><Panel><StackPanel size='{64,64}'>", sItem, nPanels / 2,
         "</StackPanel></Panel></KivUIPartialPanel>"}},
       parsed(2)},
      {"a stack of the panel budget's items",
       {{sFrame + "<StackPanel size='{64,64}' adjust-type='top'>",
         "<LayoutItem type='fixed'><Panel size='{4,4}'/></LayoutItem>", nPanels, "</StackPanel>" + sEnd}},
       parsed(1)},
      {"a splitter of them",
       {{sFrame + "<SplitterPanel size='{64,64}' splitter-type='vertical'>",
         "<LayoutItem type='fixed'><Panel size='{4,4}'/></LayoutItem>", nPanels, "</SplitterPanel>" + sEnd}},
       parsed(1)},
      {"an anchor container of them",
       {{sFrame + "<LayoutPanel size='{64,64}'>", "<LayoutItem type='left top'><Panel size='{4,4}'/></LayoutItem>",
         nPanels, "</LayoutPanel>" + sEnd}},
       parsed(1)},
      {"a scenario of as many animations",
       {{sFrame + "<Panel name='p'/>" + sEnd.substr(0, sEnd.size() - 8) +
             "<AnimationScenarioList><AnimationScenario name='s' default-target='p'>",
         "<MoveAnimation target-position='{200,8}' start-time='800' duration='800' transition-type='slow-to-fast'/>",
         nPanels, "</AnimationScenario></AnimationScenarioList></KivUI>"}},
       parsed(1)},
      {"bare panels beside as many bare animations",
       {{sFrame + Repeat("<Panel/>", nPanels) + "<Panel name='p'/>" + sEnd.substr(0, sEnd.size() - 8) +
             "<AnimationScenarioList><AnimationScenario name='s' default-target='p'>",
         "<MoveAnimation/>", nPanels, "</AnimationScenario></AnimationScenarioList></KivUI>"}},
       parsed(1)},
      {"panels each with an empty state list and global state list",
       {{sFrame, "<Panel><StateList/><GlobalStateList/></Panel>", nPanels, sEnd}},
       parsed(1)},
      // Hostile: bare elements, which make nothing, are refused by their own
      // count before a fourth file; a definition of them by its node count.
      {"sixteen included files of 1 MiB of <a/>",
       {includes(16), resourceFiles("<a/>", ((size_t{1} << 20) - 31) / 4, 16)},
       loadRefused(4, EKind::EmptyElements)},
      {"a 64 MiB definition of <a/>",
       {{"<KivUI>", "<a/>", (size_t{64} << 20) / 4 - 4, "</KivUI>"}},
       documentRefused(0, EXmlExcess::Nodes)},
      {"sixteen included files of 765 elements of 255 attributes",
       {includes(16), resourceFiles(sWide, 765, 16)},
       documentRefused(1, EXmlExcess::Attributes)},
      // Elements that hold something are bounded by the counts a panel of
      // the budget may spend, whatever they make.
      {"64 included files of 1 MiB of <a b=''/>",
       {includes(64), resourceFiles("<a b=''/>", (size_t{1} << 20) / 9, 64)},
       loadRefused(36, EKind::ParsedElements)},  // 35 of them: 4.1 million elements
  };
  for (const SCase& c : cases) {
    const SParseOutcome outcome = CountParse(c.files);
    EXPECT_EQ(outcome.nParsed, c.expected.nParsed) << c.psName;
    EXPECT_EQ(outcome.eDocument, c.expected.eDocument) << c.psName;
    EXPECT_EQ(outcome.eLoad, c.expected.eLoad) << c.psName;
  }
}

// Resource files of bare elements, each well inside a document's node count:
// they create nothing, and a real load of them is refused by the empty
// element count when it is spent (lowered by as much as the files are
// shortened: the table above has the real limits), before the next file is
// parsed, with nothing of the frame made.
TEST_F(LoadBudget, TinyElementsAcrossIncludedFilesAreRefusedEarly) {
  using EKind = Budget::EKind;
  constexpr size_t kTinyPerFile = ((size_t{1} << 20) - 31) / 4;  // "<a/>" in 1 MiB with its root
  const size_t nScale = 256;
  const Budget::CLimitOverride lowered(EKind::EmptyElements, Budget::kMaxEmptyElements / nScale);
  Files files;
  std::string sIncludes;
  for (size_t i = 0; i < 16; ++i) {
    files["r" + N(i) + ".xml"] = "<KivUIResource>" + Repeat("<a/>", kTinyPerFile / nScale) + "</KivUIResource>";
    sIncludes += "<ResourceFile file-path='r" + N(i) + ".xml'/>";
  }
  files["host.xml"] = "<KivUI>" + sIncludes + "<WindowFramePanel size='{64,64}'><Panel/></WindowFramePanel></KivUI>";
  FreshFrame();
  CLogCapture capture;
  size_t nParsedNodes = 0, nEmpty = 0;
  {
    const Budget outer;  // the load joins it, so its counters outlive the load
    EXPECT_EQ(Load(files), E_FAIL);
    nParsedNodes = outer.Taken(EKind::ParsedNodes);
    nEmpty = outer.Taken(EKind::EmptyElements);
  }
  EXPECT_EQ(Count(Records(capture), Refusal(EKind::EmptyElements)), 1u);
  EXPECT_LE(nEmpty, Budget::Limit(EKind::EmptyElements));
  // The definition and three files were parsed; the fourth was only scanned.
  EXPECT_LT(nParsedNodes, 4 * (kTinyPerFile / nScale));
  EXPECT_GT(nParsedNodes, 3 * (kTinyPerFile / nScale));
  EXPECT_EQ(DepthAndCount(m_pFramePanel).second, 0u) << "nothing of the frame is made";
}

// The image total is charged from the file's header before anything is
// decoded: a BMP whose header claims 256 MiB (the decoder's own limit) is
// refused by the total with no rows behind it, and a header the reader
// cannot make sense of leaves the refusal to the decoder.
TEST_F(LoadBudget, ImagesAreChargedFromTheirHeaderBeforeDecoding) {
  const Budget::CLimitOverride lowered(Budget::EKind::ImageBytes, size_t{1} << 20);
  const std::string sRecord = Refusal(Budget::EKind::ImageBytes);
  const auto text = [](const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
  const Bytes bmpHeader = MakeBmp(BmpLayout{8192, 8192, 32}, Bytes(16, 0));  // the rows cut short
  const std::string sPng = BlackPng(128);
  struct SCase {
    const char* psName;
    std::string sFile;
    size_t nRefusals;
  };
  const SCase cases[] = {
      {"a BMP header past the total", text(bmpHeader), 1},
      {"a PNG cut inside its header", sPng.substr(0, 20), 0},
      {"a PNG whose header is garbage", sPng.substr(0, 12) + std::string(64, '\xFF'), 0},
      {"a BMP cut inside its header", text(bmpHeader).substr(0, 20), 0},
  };
  for (const SCase& c : cases) {
    FreshFrame();
    CLogCapture capture;
    const Files files{{"host.xml",
                       "<KivUI><Resource><ImageList><Image type='File' file-path='i'><ImageInfo "
                       "name='c' image-size='{4,4}'/></Image></ImageList></Resource></KivUI>"},
                      {"i", c.sFile}};
    EXPECT_EQ(Load(files), E_FAIL) << c.psName;
    EXPECT_EQ(Count(Records(capture), sRecord), c.nRefusals) << c.psName;
  }
}

TEST(LoadBudgetCounters, NestedBudgetsShareTheOutermostOnesCounters) {
  using EKind = Budget::EKind;
  const WCHAR* const pszFunction = u"Kiv::UX::UI::Panel::CKivUIPanelLoader::Load";
  for (int nLoad = 0; nLoad < 2; ++nLoad) {
    CLogCapture capture;
    {
      Budget outer;
      EXPECT_EQ(outer.Taken(EKind::Panel), 0u) << "a new load starts empty";
      ASSERT_TRUE(outer.Spend(EKind::Panel, Budget::kMaxPanels - 1, pszFunction));
      {
        Budget inner;
        EXPECT_TRUE(inner.Spend(EKind::Panel, 1, pszFunction));
        EXPECT_FALSE(inner.Spend(EKind::Panel, 1, pszFunction));
        EXPECT_TRUE(inner.Spend(EKind::PartialFile, 1, pszFunction)) << "each kind counts alone";
      }
      EXPECT_EQ(outer.Taken(EKind::Panel), Budget::kMaxPanels);
      EXPECT_TRUE(outer.IsSpent(EKind::Panel));
      EXPECT_FALSE(outer.Spend(EKind::Panel, 0, pszFunction)) << "once refused, always refused";
      // An amount that would pass the limit is refused whole, however close it comes.
      EXPECT_TRUE(outer.Spend(EKind::ImageBytes, Budget::kMaxImageBytes - 1, pszFunction));
      EXPECT_FALSE(outer.Spend(EKind::ImageBytes, 2, pszFunction));
      EXPECT_EQ(outer.Taken(EKind::ImageBytes), Budget::kMaxImageBytes - 1);
      EXPECT_FALSE(outer.Spend(EKind::ImageBytes, SIZE_MAX, pszFunction));
    }
    const auto records = Records(capture);
    EXPECT_EQ(Count(records, "the load reads more than " + N(Budget::kMaxPanels) + " panels."), 1u);
    EXPECT_EQ(Count(records, "the load decodes more than " + N(Budget::kMaxImageBytes) + " bytes of images."), 1u);
    EXPECT_EQ(records.size(), 2u);
  }
}

// The lowered limits the cases above use hold while they live, record the
// lowered figure, and give the real limit back.
TEST(LoadBudgetCounters, ALoweredLimitHoldsWhileItLives) {
  using EKind = Budget::EKind;
  const WCHAR* const pszFunction = u"Kiv::UX::UI::Panel::CKivUIPanelLoader::Load";
  CLogCapture capture;
  {
    const Budget::CLimitOverride lowered(EKind::RepeatedText, 10);
    Budget budget;
    EXPECT_TRUE(budget.Spend(EKind::RepeatedText, 10, pszFunction));
    EXPECT_FALSE(budget.Spend(EKind::RepeatedText, 1, pszFunction));
    EXPECT_TRUE(budget.Spend(EKind::ImageBytes, 11, pszFunction)) << "the other kinds keep theirs";
  }
  EXPECT_EQ(Budget::Limit(EKind::RepeatedText), Budget::kMaxRepeatedTextBytes);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].sMessage, "the load reads from other files or reflects more than 10 bytes of text.");
}

}  // namespace
}  // namespace kiv::test
