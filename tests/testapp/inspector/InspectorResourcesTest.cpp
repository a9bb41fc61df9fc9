// The inspectors' column titles: the dialogs' font finds a face with every
// character of them, not the missing-glyph box.

#include <mutex>

#include "platform/Gdi.h"
#include "platform/text/FontObject.h"
#include "platform/text/FreeType.h"
#include "testapp/inspector/AnimationManagerDlg.h"
#include "testapp/inspector/PanelManagerDlg.h"
#include "testapp/inspector/StateManagerDlg.h"
#include "tests/testapp/support/InspectorTestSupport.h"

namespace kiv::test {
namespace {

using InspectorResources = CInspectorTest;

// The pixels count as well as the measurements: a real glyph may well have the size and advance of
// the missing-glyph box.
bool SameGlyph(const platform::text::GlyphBitmap& a, const platform::text::GlyphBitmap& b) {
  return a.nWidth == b.nWidth && a.nHeight == b.nHeight && a.nAdvance == b.nAdvance && a.coverage == b.coverage;
}

TEST_F(InspectorResources, TheColumnTitlesDrawWithRealGlyphs) {
  CAnimationManagerDlg animation;
  CStateManagerDlg state;
  CPanelManagerDlg panel;
  ASSERT_TRUE(animation.Create(CAnimationManagerDlg::IDD));
  ASSERT_TRUE(state.Create(CStateManagerDlg::IDD));
  ASSERT_TRUE(panel.Create(CPanelManagerDlg::IDD));
  struct {
    HWND hList;
    std::vector<std::u16string> titles;
  } const lists[] = {
      {Control(animation.m_hWnd, IDC_LIST_ANIMATION), {u"アニメーション名"}},
      {Control(state.m_hWnd, IDC_LIST_STATE), {u"状態名", u"状態"}},
      {Control(panel.m_hWnd, IDC_LIST_PROPERTY), {u"名前", u"値"}},
  };
  for (const auto& list : lists) {
    for (size_t i = 0; i < list.titles.size(); ++i) {
      WCHAR text[64] = {};
      LVCOLUMNW col{};
      col.mask = LVCF_TEXT;
      col.pszText = text;
      col.cchTextMax = 64;
      // The message copies the title into the buffer above; comparing it with the expected one
      // makes sure that the glyphs checked below are those of the text the column shows.
      ASSERT_TRUE(SendMessageW(list.hList, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&col)));
      EXPECT_EQ(std::u16string(text), list.titles[i]);
    }
    LOGFONTW lf{};
    auto hFont = reinterpret_cast<HFONT>(SendMessageW(list.hList, WM_GETFONT, 0, 0));
    ASSERT_NE(hFont, nullptr);
    // GetObjectW returns the number of bytes it stored, so a full LOGFONTW means that the font
    // made from it below has the list font's whole description.
    ASSERT_EQ(GetObjectW(hFont, sizeof lf, &lf), static_cast<int>(sizeof lf));
    auto font = platform::text::FontObject::Create(lf);
    ASSERT_TRUE(font);
    // Held for as long as this list's glyphs are in use; being recursive, it can be taken again on
    // this thread by the calls made under it.
    std::lock_guard<std::recursive_mutex> guard(platform::text::TextLock());
    // U+10FFFD is a private-use character that ordinary fonts do not cover, so this yields the
    // missing-glyph box. It is kept as a copy, which later Glyph calls cannot change.
    const platform::text::GlyphBitmap missing = font->Glyph(U'\U0010FFFD');
    for (const auto& sTitle : list.titles)
      for (char16_t ch : sTitle) {
        // One UTF-16 unit is a whole character here, as the titles hold no surrogate pairs.
        const auto& glyph = font->Glyph(ch);
        // An empty glyph would differ from the box too, so the width is checked on its own.
        EXPECT_GT(glyph.nWidth, 0) << static_cast<int>(ch);
        EXPECT_FALSE(SameGlyph(glyph, missing)) << static_cast<int>(ch);
      }
  }
}

}  // namespace
}  // namespace kiv::test
