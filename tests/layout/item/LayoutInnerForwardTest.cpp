// The operations that several layout classes share report in the name of
// the class the caller made, not of the shared code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "layout/KivLayoutTypes.h"
#include "layout/anchor/KivLayoutPanelContainer.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "layout/stack/KivLayoutStackPanel.h"
#include "tests/diagnostics/support/LogCapture.h"
#include "tests/layout/support/LayoutFakes.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace kiv::test {
namespace {

// A class name as the log must show it, and a factory, so that the object is made while the
// capture of its case is already running.
struct SNamedCase {
  const char* psClass;
  std::function<std::shared_ptr<IKivLayoutPanel>()> make;
};

const SNamedCase kCases[] = {
    {"CKivLayoutPanelContainer", [] { return std::make_shared<CKivLayoutPanelContainer>(); }},
    {"CKivLayoutSplitterPanel", [] { return std::make_shared<CKivLayoutSplitterPanel>(); }},
    {"CKivLayoutStackPanel", [] { return std::make_shared<CKivLayoutStackPanel>(); }},
};

TEST(LayoutInnerForwardTest, AForwardedFailureNamesTheCallersClass) {
  for (const auto& c : kCases) {
    CLogCapture capture;
    EXPECT_EQ(c.make()->GetRect(nullptr), E_POINTER) << c.psClass;
    const auto records = Records(capture);
    // The failure is logged twice on its way out: first by the shared CKivLayoutPanel code that
    // refuses the null pointer, then by the class that forwarded the call. The order of the two
    // records is part of the check.
    ASSERT_EQ(records.size(), 2u) << c.psClass;
    EXPECT_EQ(records[0].sFunction, "Kiv::UX::UI::Layout::CKivLayoutPanel::GetRect") << c.psClass;
    EXPECT_EQ(records[1].sFunction, std::string("Kiv::UX::UI::Layout::") + c.psClass + "::GetRect") << c.psClass;
    // 0x80004003 is E_POINTER, the same result that the caller got.
    EXPECT_EQ(records[1].sMessage, "m_pInner->GetRect() failed.[0x80004003]") << c.psClass;
  }
}

// Provokes the failure with panel type 2, which neither class accepts, and expects the first
// record to name the class whose Add was called.
TEST(LayoutInnerForwardTest, TheSharedLinePassNamesTheSplitterOrTheStack) {
  const RECT rcMargin = {};
  std::shared_ptr<CKivLayoutSplitterPanel> pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  std::shared_ptr<CKivLayoutStackPanel> pStack = std::make_shared<CKivLayoutStackPanel>();
  const std::function<HRESULT()> adds[] = {
      [&] { return pSplitter->Add(MakeItem({}), &rcMargin, 2); },
      [&] { return pStack->Add(MakeItem({}), &rcMargin, 2); },
  };
  // Matched to adds by index, so the two arrays must keep the same order and length.
  const char* const names[] = {"CKivLayoutSplitterPanel", "CKivLayoutStackPanel"};
  for (size_t i = 0; i < std::size(adds); ++i) {
    CLogCapture capture;
    EXPECT_EQ(adds[i](), E_UNEXPECTED) << names[i];
    const auto records = Records(capture);
    ASSERT_FALSE(records.empty()) << names[i];
    EXPECT_EQ(records[0].sFunction, std::string("Kiv::UX::UI::Layout::") + names[i] + "::UpdateLayoutPanel");
    // The number in parentheses is the panel type passed to Add.
    EXPECT_EQ(records[0].sMessage, "(*it).m_pPanelInfo->m_ePanelType is nuknown.(2)");
  }
}

}  // namespace
}  // namespace kiv::test
