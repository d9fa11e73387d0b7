#pragma once

#include "platform/platform.h"
#include "toolkit/styles/scale.h"

namespace shell {

// Everything that must be set before the application object exists: the process environment
// and the buses (platform::prepareEnvironment()) and how each screen's scale is rounded.
inline void prepareEnvironment()
{
    tk::chooseScaleRounding();
    platform::prepareEnvironment();
}

} // namespace shell
