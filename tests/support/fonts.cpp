#include "support/fonts.h"

#include <QByteArray>

namespace testing {

void useTheTestsFonts()
{
    // Set even when the caller has its own: a run by hand draws as the suite does.
    qputenv("FONTCONFIG_FILE", QByteArrayLiteral(NEVGUIA_TEST_FONTCONFIG));
}

} // namespace testing
