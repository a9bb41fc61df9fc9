// What one load may build, across partial panel files and template bodies:
// the depth of the panel tree, the template reflections, the partial files
// and the panels are counted for the whole load, so chains of files and
// templates can neither exhaust the stack nor grow without end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loader/core/KivUILoadBudget.h"
#include "platform/backend/Headless.h"
#include "tests/bitmap/support/ImageFixtures.h"
#include "tests/loader/support/LoaderTestSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

using Budget = CKivUILoadBudget;
using Files = std::map<std::string, std::string>;  // name to text; "host.xml" is loaded

std::string N(size_t n) { return std::to_string(n); }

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
      ASSERT_EQ(Load(make()), S_OK) << psName;
      EXPECT_GE(Count(Records(capture), sDeeper), 1u) << psName;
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

TEST_F(LoadBudget, FanOutEndsAtTheLoadsBudget) {
  struct SCase {
    const char* psName;
    Files (*make)();
    std::string sRecord;
    size_t nMaxPanels;
  };
  const SCase cases[] = {
      {"templates", TwofoldTemplates,
       "the load reflects more than " + N(Budget::kMaxTemplateReflections) + " templates.",
       3 * Budget::kMaxTemplateReflections + 1},
      {"partial files", TwofoldPartialFiles,
       "the load reads more than " + N(Budget::kMaxPartialFiles) + " partial panel files.", Budget::kMaxPartialFiles},
  };
  for (const SCase& c : cases) {
    FreshFrame();
    CLogCapture capture;
    ASSERT_EQ(Load(c.make()), S_OK) << c.psName;
    // Refused once with a record; the refusals after it are silent.
    EXPECT_EQ(Count(Records(capture), c.sRecord), 1u) << c.psName;
    const size_t nCount = DepthAndCount(m_pFramePanel).second;
    EXPECT_LE(nCount, c.nMaxPanels) << c.psName;
    EXPECT_GE(nCount, c.nMaxPanels / 4) << c.psName;
  }
}

std::string Repeat(const std::string& sText, size_t n) {
  std::string s;
  s.reserve(sText.size() * n);
  for (size_t i = 0; i < n; ++i) s += sText;
  return s;
}

// A template body of a long text, reflected by four thousand panels.
Files LongTemplateBody(const std::string& sLong) {
  return {{"host.xml", Host("<PanelTemplate name='t'><Panel text='" + sLong + "'/></PanelTemplate>",
                            Repeat("<Panel template-name='t'/>", Budget::kMaxTemplateReflections))}};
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
// at its budget with one record instead of reading, converting and copying
// the body every time. A failing include fails the load; a refused
// reflection or partial file leaves its element out and the load goes on.
// The text's limit is lowered so that the bodies take kilobytes; one row
// holds at the real limit with a body of a megabyte.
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
      {"template body", LongTemplateBody, S_OK, kLowered},
      {"template body at the real limit", LongTemplateBody, S_OK, 0},
      {"partial file", LongPartialFile, S_OK, kLowered},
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
            : "the load reads again or reflects more than " + N(nTextLimit) + " bytes of text.";
    FreshFrame();
    CScratchFolder folder;
    const Files files = c.make(sLong);
    for (const auto& [sName, sText] : files) folder.Write(sName, sText);
    CLogCapture capture;
    EXPECT_EQ(MakeLoader(m_pRoot)->Load(folder.Path("host.xml"), m_pFrame.get()), c.hrLoad) << c.psName;
    const auto records = Records(capture);
    EXPECT_EQ(Count(records, sRecord), 1u) << c.psName;
    // The refusals after the first leave no records of their own.
    EXPECT_LE(records.size(), 4u) << c.psName;
    if (c.hrLoad == S_OK) {
      EXPECT_LE(DepthAndCount(m_pFramePanel).second, nTextLimit / sLong.size() + 1) << c.psName;
    }
  }
}

// Past a budget, what it would refuse is not made at all, so the panels that
// follow leave no warning each.
TEST_F(LoadBudget, RefusalsPastABudgetLeaveOneRecord) {
  struct SCase {
    const char* psName;
    Files files;
  };
  const SCase cases[] = {
      {"reflections",
       {{"host.xml", Host("<PanelTemplate name='t'><Panel/></PanelTemplate>",
                          Repeat("<Panel template-name='t'/>", 3 * Budget::kMaxTemplateReflections))}}},
      {"partial files",
       {{"host.xml", Host("", Repeat("<PartialPanel file-path='p.xml'/>", 3 * Budget::kMaxPartialFiles))},
        {"p.xml", "<KivUIPartialPanel><Panel/></KivUIPartialPanel>"}}},
  };
  for (const SCase& c : cases) {
    FreshFrame();
    CLogCapture capture;
    ASSERT_EQ(Load(c.files), S_OK) << c.psName;
    // The refusal's record, and the chain of the one element that it failed.
    EXPECT_LE(Records(capture).size(), 4u) << c.psName;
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
        EXPECT_TRUE(inner.Spend(EKind::TemplateReflection, 1, pszFunction)) << "each kind counts alone";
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
  EXPECT_EQ(records[0].sMessage, "the load reads again or reflects more than 10 bytes of text.");
}

}  // namespace
}  // namespace kiv::test
