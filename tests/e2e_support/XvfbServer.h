#pragma once
// The end-to-end tests' own X server: an Xvfb on a display number it chooses
// itself (a free-looking one may be held by a server this /tmp does not show),
// started once per test process (the SDL backend binds to one display for
// the process's life), with DISPLAY, KIV_PLATFORM=sdl and SDL's X11 driver
// set for the process. It is ended when the tests end, at exit, on a
// terminating signal, and by the kernel if the test process dies.

#include <string>

namespace kiv::test::e2e {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 800;

class XvfbServer {
 public:
  static XvfbServer& Get();

  // Starts the server unless it runs; false with the reason in *pError.
  bool Ensure(std::string* pError);
  void Stop();
  bool Running() const { return m_pid > 0; }
  int DisplayNumber() const { return m_nDisplay; }

 private:
  XvfbServer() = default;
  bool Start(std::string* pError);

  int m_pid = 0;
  int m_nDisplay = -1;
  std::string m_sLogPath;
};

}  // namespace kiv::test::e2e
