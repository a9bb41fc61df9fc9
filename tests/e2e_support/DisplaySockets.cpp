#include "tests/e2e_support/DisplaySockets.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace kiv::test::e2e {
namespace {

// The address of the display's abstract socket (its name after a NUL) and its length.
socklen_t AbstractAddress(int nDisplay, sockaddr_un* pAddress) {
  const std::string sName = "/tmp/.X11-unix/X" + std::to_string(nDisplay);
  *pAddress = sockaddr_un{};
  pAddress->sun_family = AF_UNIX;
  sName.copy(pAddress->sun_path + 1, sizeof pAddress->sun_path - 2);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + sName.size());
}

}  // namespace

bool DisplaySocketAnswers(int nDisplay) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  const socklen_t nLength = AbstractAddress(nDisplay, &address);
  const bool bAnswers = connect(fd, reinterpret_cast<sockaddr*>(&address), nLength) == 0;
  close(fd);
  return bAnswers;
}

int HoldDisplaySocket(int nDisplay) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address;
  const socklen_t nLength = AbstractAddress(nDisplay, &address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), nLength) == 0 && listen(fd, 1) == 0) return fd;
  close(fd);
  return -1;
}

}  // namespace kiv::test::e2e
