#pragma once
// Another X client's watch on TestKivUI's override-redirect windows (its
// popup menus and tooltips): which one is on top, and whether the program
// took one off the screen while the test watched it.

namespace kiv::test::e2e::xwatch {

// The topmost mapped override-redirect window of the screen; 0: none.
unsigned long TopPopupWindow();

// Counts the unmappings of one window from its construction on, through a
// connection of its own.
class UnmapWatch {
 public:
  explicit UnmapWatch(unsigned long nWindow);
  ~UnmapWatch();
  UnmapWatch(const UnmapWatch&) = delete;
  UnmapWatch& operator=(const UnmapWatch&) = delete;

  // The unmappings so far, after a round trip to the server: all that the
  // requests it had handled by then made are counted.
  int Unmaps();

 private:
  void* m_pDisplay = nullptr;  // Xlib's Display: its macros clash with GoogleTest's names
  unsigned long m_nWindow = 0;
  int m_nUnmaps = 0;
};

}  // namespace kiv::test::e2e::xwatch
