// Linked into every program of a sanitized build: LeakSanitizer's built-in
// suppressions, so that a program run by hand reports only the project's
// leaks. Each entry is memory a system library keeps for the life of the
// process; the project's own code is never listed.

extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  // SDL's video opens a D-Bus connection (input methods, the screen saver)
  // that D-Bus keeps until exit.
  return "leak:libdbus-1.so\n";
}
