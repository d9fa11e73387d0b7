#pragma once

#include <functional>

namespace chat {

// What the status and channel windows tell the main window's switchbar. The main window hands
// it to the status window it creates, which passes it on to the channel window; what the
// switchbar then shows is the main window's to decide.
struct Switchbar
{
    std::function<void()> channelOpened;
    std::function<void()> channelClosed;
};

} // namespace chat
