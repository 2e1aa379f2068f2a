#pragma once

class QString;

namespace form {

// Keeps the environment as the user started the program with it, before the program sets
// anything of its own (Qt's platform and scaling variables), and `noOpenerWarning`, the
// program's words for the warning that no opener was found (%1: the address). Call first
// thing at start.
void rememberStartEnvironment(const char* noOpenerWarning);

// Hands `address`, an absolute address such as https://..., to the desktop's opener (the
// default browser for a web address) without any shell command line. On Linux and the BSDs
// that is xdg-open, found and run with the environment remembered at start, so the browser
// gets the user's variables, not the ones the ruler set for itself. Returns whether the
// opener was started.
bool openAddress(const QString& address);

} // namespace form
