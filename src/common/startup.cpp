/*
 * Keeps one replaceable builder function, which ensureWindowsBuilt runs on each call while set.
 */
#include "common/startup.h"

namespace common {

namespace {
void (*g_build)() = nullptr;
} // namespace

void ensureWindowsBuilt()
{
    if (g_build)
        g_build();
}

void setWindowsBuilder(void (*build)()) { g_build = build; }

} // namespace common
