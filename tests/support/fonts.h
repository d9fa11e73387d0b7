#pragma once

namespace testing {

// Points fontconfig at the tests' own configuration (tests/fonts/fonts.conf.in): the program's
// faces and DejaVu only, so that what a test draws does not depend on the fonts the machine
// has. Call before the QApplication is made.
void useTheTestsFonts();

} // namespace testing
