#pragma once

// The windows behind the main window may still be on their way when the learner first acts:
// the start-up list builds them right after the main window's first frame. Every way into one
// of them calls ensureWindowsBuilt() first; a screen reader can press a control before the
// first input event. The start-up list says what builds them.
namespace common {

void ensureWindowsBuilt();

// What ensureWindowsBuilt() runs; none (nullptr) when no start-up list is running.
void setWindowsBuilder(void (*build)());

} // namespace common
