#pragma once

namespace common {

// Tells the toolkit the keys of the controls whose keys a learner cannot guess.
void installKeyHints();

} // namespace common
