#pragma once
// The message loop's wait on the X server (SdlXWait.cpp), in terms free of
// Xlib's: its macros clash with the layer's names.

#include <SDL.h>

struct _XDisplay;

namespace kiv::platform::backend::sdl {

// SDL's own wait and poll read the connection again and again for each
// event they return (each look at an empty queue is two reads and a
// flush; a wait pumps three times around its sleep), which a burst of the
// server's events, coming one by one, pays per event. This looks once,
// sleeps on the connection itself, and leaves the reading to one pump of
// SDL's after it.
class XEventWait {
 public:
  XEventWait();
  ~XEventWait();
  XEventWait(const XEventWait&) = delete;
  XEventWait& operator=(const XEventWait&) = delete;

  // Learns the display from one of SDL's windows; nothing on drivers but X.
  void Attach(SDL_Window* pWindow);
  bool Attached() const { return m_pDisplay != nullptr; }
  // Sends the requests made so far; unless the server's events already wait
  // to be pumped (read or not), sleeps until the server sends something,
  // Wake is called or nMs pass (0: no sleep; kForever: no limit). Whether
  // anything waits or came.
  static constexpr int kForever = -1;
  bool WaitForEvents(int nMs);
  // Ends a wait of the GUI thread's from another thread.
  void Wake();

 private:
  bool Pending();
  bool Sleep(int nMs);

  _XDisplay* m_pDisplay = nullptr;
  int m_nWakeFd = -1;
  unsigned long m_nFirstUnsent = 0;  // the sequence number of the first request made since the last flush
};

}  // namespace kiv::platform::backend::sdl
