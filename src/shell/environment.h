#pragma once

class QString;

namespace shell {

// Prepares the process environment before the application object exists, so that starting the
// toolkit starts no other process and creates no folder:
// - With no session bus to talk to, the D-Bus library would launch one (a daemon that outlives
//   the program and writes under $HOME). Then the bus address is set to one that never connects;
//   a session bus that exists, given by address or as $XDG_RUNTIME_DIR/bus, is used as before,
//   so a screen reader keeps working.
// - Qt looks for a runtime folder at start and creates /tmp/runtime-<user> (or the folder that
//   XDG_RUNTIME_DIR names) when it is missing. When there is no usable runtime folder, the
//   temporary folder is pointed at a place where no folder can be made, and Qt gives up quietly.
// - A session manager (SESSION_MANAGER) is never contacted: the program has nothing to save.
// - A session bus or accessibility bus that does not answer is left alone (see buses.h).
void prepareEnvironment();

// Whether a start-up message is only Qt's notice of the missing runtime folder, which
// prepareEnvironment() has already dealt with.
bool isRuntimeFolderNotice(const QString &message);

// Whether a message is Qt's report that it could not start a thread (as under a memory limit,
// ulimit -v, too small for the program). Qt goes on as if it had one, and waits for it for ever:
// the event reader of the X connection, the bus's thread, the threads that fill the windows.
bool isThreadStartFailure(const QString &message);

} // namespace shell
