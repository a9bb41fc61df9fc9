// What one load may build, across partial panel files and template bodies:
// the depth of the panel tree, the template reflections, the partial files
// and the panels are counted for the whole load, so chains of files and
// templates can neither exhaust the stack nor grow without end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "loader/core/KivUILoadBudget.h"
#include "platform/backend/Headless.h"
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

TEST(LoadBudgetCounters, NestedBudgetsShareTheOutermostOnesCounters) {
  for (int nLoad = 0; nLoad < 2; ++nLoad) {
    Budget outer;
    EXPECT_EQ(outer.Taken(Budget::EKind::Panel), 0u) << "a new load starts empty";
    for (size_t i = 0; i < Budget::kMaxPanels - 1; ++i)
      ASSERT_EQ(outer.Take(Budget::EKind::Panel), Budget::ETake::Taken);
    {
      Budget inner;
      EXPECT_EQ(inner.Take(Budget::EKind::Panel), Budget::ETake::Taken);
      EXPECT_EQ(inner.Take(Budget::EKind::Panel), Budget::ETake::Refused);
      EXPECT_EQ(inner.Take(Budget::EKind::TemplateReflection), Budget::ETake::Taken) << "each kind counts alone";
    }
    EXPECT_EQ(outer.Taken(Budget::EKind::Panel), Budget::kMaxPanels);
    EXPECT_EQ(outer.Take(Budget::EKind::Panel), Budget::ETake::RefusedAgain);
  }
}

}  // namespace
}  // namespace kiv::test
