// The controls' per-window records: a record lives from Make to Drop, a
// share taken by Find outlives the window and, where the record has a bGone
// member, learns that the window went; Make gives a fresh record.

#include <gtest/gtest.h>

#include "platform/controls/ControlState.h"

namespace kiv::test {
namespace {

using platform::controls::ControlStates;

struct SPlainRecord {
  int nValue = 7;
};

struct SGoneRecord {
  int nValue = 7;
  bool bGone = false;
};

HWND Window(uintptr_t n) { return reinterpret_cast<HWND>(n); }

template <class T>
class ControlStatesOf : public ::testing::Test {};
using RecordKinds = ::testing::Types<SPlainRecord, SGoneRecord>;
TYPED_TEST_SUITE(ControlStatesOf, RecordKinds);

TYPED_TEST(ControlStatesOf, RecordLivesFromMakeToDropAndItsShareBeyond) {
  ControlStates<TypeParam> states;
  EXPECT_EQ(states.Find(Window(1)), nullptr);
  states.Make(Window(1)).nValue = 1;
  states.Make(Window(2)).nValue = 2;
  auto held = states.Find(Window(1));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->nValue, 1);

  states.Drop(Window(1));
  EXPECT_EQ(states.Find(Window(1)), nullptr);
  EXPECT_EQ(held->nValue, 1);  // still readable by the handler that holds it
  if constexpr (requires { held->bGone; }) {
    EXPECT_TRUE(held->bGone);
  }
  ASSERT_NE(states.Find(Window(2)), nullptr);
  EXPECT_EQ(states.Find(Window(2))->nValue, 2);
  states.Drop(Window(1));  // twice, or for a window never made: nothing happens
  states.Drop(Window(3));
}

TYPED_TEST(ControlStatesOf, MakeGivesAFreshRecordInPlaceOfTheOld) {
  ControlStates<TypeParam> states;
  states.Make(Window(1)).nValue = 1;
  auto old = states.Find(Window(1));
  EXPECT_EQ(states.Make(Window(1)).nValue, 7);
  EXPECT_NE(states.Find(Window(1)), old);
  EXPECT_EQ(old->nValue, 1);
}

}  // namespace
}  // namespace kiv::test
