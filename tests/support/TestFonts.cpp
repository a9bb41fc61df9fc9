// Linked into every test program: before anything reads the font
// configuration, the program is pointed at the project's own
// (tests/support/fonts.conf), so that font matches, metrics and text pixels
// do not depend on the fonts a machine happens to have, nor on its or its
// user's font settings. The programs the tests start inherit it. A
// FONTCONFIG_FILE already set is kept: a run against another configuration
// is asked for.

#include <stdlib.h>

namespace {

[[maybe_unused]] const bool kProjectFonts = setenv("FONTCONFIG_FILE", KIV_TEST_FONTS_CONF, 0) == 0;

}  // namespace
