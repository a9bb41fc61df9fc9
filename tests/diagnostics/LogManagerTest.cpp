/*
 * Tests which log manager is current and when its context is built. The current manager is
 * process-wide state, so each test sets it before looking. The context is created from the
 * settings file on first request and kept, and g_nLogEnabled caches whether it is enabled.
 */
#include <gtest/gtest.h>

#include <thread>

#include "diagnostics/KivMethod.h"
#include "tests/diagnostics/support/LogCapture.h"

namespace {
using kiv::test::CTempDir;
using kiv::test::Wide;

TEST(LogManager, TheLibrarysManagerIsCurrentAndWritesNothing) {
  Kiv::SetCurrentLogManager(nullptr);
  EXPECT_EQ(Kiv::GetCurrentLogManager(), &Kiv::GetLibraryLogManager());
  Kiv::CLogContext* pContext = Kiv::GetCurrentLogContext();
  EXPECT_EQ(std::u16string(pContext->m_strName.GetString()), u"Kiv");
  EXPECT_FALSE(pContext->m_bEnabled);
  EXPECT_FALSE(Kiv::IsLogEnabled());
  EXPECT_EQ(Kiv::g_nLogEnabled.load(), 0);
  // Nothing is expected back; the call has to return quietly with a disabled context and a null
  // argument.
  Kiv::WriteErrorLog({pContext, u"F", 1, u"F", u"Assert", 1, nullptr}, u"goes nowhere");
}

TEST(LogManager, TheContextIsBuiltOnceFromTheSettingsReadThen) {
  CTempDir dir;
  kiv::test::WriteFileBytes(
      dir / "s.xml", "<LOG><FILTERLIST><FILTER subject=\"A\" minlevel=\"0\" maxlevel=\"10\"/></FILTERLIST></LOG>");
  Kiv::CLogManager manager(u"ManagerOnce", Wide(dir / "s.xml").c_str(), u"");
  Kiv::SetCurrentLogManager(&manager);
  // Both threads ask for the first context at once and must get the same object.
  Kiv::CLogContext* contexts[2] = {};
  std::thread first([&] { contexts[0] = Kiv::GetCurrentLogContext(); });
  std::thread second([&] { contexts[1] = Kiv::GetCurrentLogContext(); });
  first.join();
  second.join();
  EXPECT_EQ(contexts[0], contexts[1]);
  EXPECT_TRUE(contexts[0]->m_bEnabled);
  EXPECT_TRUE(Kiv::IsLogEnabled());

  std::filesystem::remove(dir / "s.xml");  // read once, never again
  EXPECT_EQ(Kiv::GetCurrentLogContext(), contexts[0]);
  EXPECT_TRUE(Kiv::GetCurrentLogContext()->m_bEnabled);
}

TEST(LogManager, DestroyingTheCurrentManagerFallsBackToTheLibrarys) {
  {
    Kiv::CLogManager manager(u"ManagerGone", u"", u"");
    Kiv::SetCurrentLogManager(&manager);
    EXPECT_EQ(Kiv::GetCurrentLogManager(), &manager);
  }
  EXPECT_EQ(Kiv::GetCurrentLogManager(), &Kiv::GetLibraryLogManager());
  // Neither 0 nor 1: the cached answer went with the manager. Asking for the current manager does
  // not work it out anew.
  EXPECT_EQ(Kiv::g_nLogEnabled.load(), -1);
}

}  // namespace
