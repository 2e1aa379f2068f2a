#pragma once

namespace form {

class Application;

// The signals a desktop sends to ask a program to end: SIGTERM (log-out, `kill`), SIGINT
// (Ctrl+C in a terminal) and SIGHUP (the terminal went away). Each of them closes the main
// form, as its window's close box does, so the program ends with exit code 0 after its
// usual clean-up instead of being cut off. A second one while the first is being handled
// ends the program at once, as the signal's default does: a user who asks twice means it.
// So does the first one if the event loop has not taken it up a few seconds later: then the
// program is stuck where the loop cannot act.
//
// catchEndSignals() takes the signals over and may run before Qt's application object
// exists, so a signal that comes early is held, not lost; closeMainFormOnEndSignals()
// then lets the event loop act on them. Both do nothing where there are no such signals.
void catchEndSignals();
void closeMainFormOnEndSignals(Application& application);

} // namespace form
