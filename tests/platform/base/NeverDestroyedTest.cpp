// The platform's process-wide tables outlive every static that uses them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>

#include "platform/base/NeverDestroyed.h"

namespace {

using kiv::platform::NeverDestroyed;

// A static with a non-trivial destructor would be destroyed at exit, in an
// order against other files' statics that nobody controls.
static_assert(std::is_trivially_destructible_v<NeverDestroyed<std::map<int, std::string>>>);

struct SCountsDestruction {
  explicit SCountsDestruction(int* pnDestroyed) : m_pnDestroyed(pnDestroyed) {}
  ~SCountsDestruction() { ++*m_pnDestroyed; }
  int* m_pnDestroyed;
};

TEST(NeverDestroyed, HoldsItsObjectPastItsOwnEnd) {
  int nDestroyed = 0;
  {
    NeverDestroyed<SCountsDestruction> held(&nDestroyed);
    EXPECT_EQ(held->m_pnDestroyed, &nDestroyed);
    EXPECT_EQ((*held).m_pnDestroyed, &nDestroyed);
  }
  EXPECT_EQ(nDestroyed, 0);
}

}  // namespace
