/*
 * Checks the parsers for rectangles and points written as integers in braces. Both are all or
 * nothing: a bad or missing field gives zeros throughout, never a partly filled result. Text after
 * the last needed field is not examined, and numbers outside the int range saturate.
 */
#include <gtest/gtest.h>

#include <climits>

#include "panel/loadhelper/KivUIPanelLoadHelper.h"

namespace {
using Kiv::UX::UI::Panel::CKivUIPanelLoadHelper;
using H = CKivUIPanelLoadHelper;

TEST(RectText, FourFieldsInBracesOrAllZero) {
  struct Case {
    const char* psText;
    RECT rc;
  };
  // The opening brace is required and an empty field is an error, both unlike colour text. Spaces
  // may stand before a comma, but a tab may not. {1,2,3,x} yields zeros, not {1,2,3,0}, so the
  // returned value alone cannot tell bad text from a real zero rectangle.
  const Case cases[] = {
      {"{1,2,3,4}", {1, 2, 3, 4}},
      {" { 1 , 2 ,3, 4 } ", {1, 2, 3, 4}},
      {"{-10,+20,-30,40}", {-10, 20, -30, 40}},
      {"{\t1,2,3,4}", {1, 2, 3, 4}},  // a field may start with white space
      {"{1\t,2,3,4}", {0, 0, 0, 0}},  // a separator may not
      {"{1,2,3,4", {1, 2, 3, 4}},     // all four fields were read
      {"{1,2,3,4}tail", {1, 2, 3, 4}},
      {"1,2,3,4", {0, 0, 0, 0}},
      {"{1,2,3}", {0, 0, 0, 0}},
      {"{1,2,3,x}", {0, 0, 0, 0}},
      {"{1,2,,3,4}", {0, 0, 0, 0}},
      {"{1;2;3;4}", {0, 0, 0, 0}},
      {"{-,2,3,4}", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {nullptr, {0, 0, 0, 0}},
      {"{99999999999,-99999999999,2147483647,-2147483648}", {INT_MAX, INT_MIN, INT_MAX, INT_MIN}},
  };
  for (const auto& c : cases) {
    const RECT rc = H::ConvertRectTextToValue(c.psText);
    EXPECT_TRUE(rc.left == c.rc.left && rc.top == c.rc.top && rc.right == c.rc.right && rc.bottom == c.rc.bottom)
        << (c.psText ? c.psText : "(null)") << " gave {" << rc.left << "," << rc.top << "," << rc.right << ","
        << rc.bottom << "}";
  }
}

TEST(PointText, TwoFieldsInBracesOrZero) {
  struct Case {
    const char* psText;
    POINT pt;
  };
  // {3,4,5,6} is accepted because reading stops after the second number.
  const Case cases[] = {
      {"{3,4}", {3, 4}}, {"{ 3 , -4 }", {3, -4}}, {"{3,4,5,6}", {3, 4}},
      {"{3}", {0, 0}},   {"3,4", {0, 0}},         {"{3,}", {0, 0}},
      {"", {0, 0}},      {nullptr, {0, 0}},       {"{-99999999999,99999999999}", {INT_MIN, INT_MAX}},
  };
  for (const auto& c : cases) {
    const POINT pt = H::ConvertPointTextToValue(c.psText);
    EXPECT_TRUE(pt.x == c.pt.x && pt.y == c.pt.y)
        << (c.psText ? c.psText : "(null)") << " gave {" << pt.x << "," << pt.y << "}";
  }
}

}  // namespace
