#pragma once

#include <QString>

// Asks the desktop to open a file or web address, as the program's one outward action.
// Each text is first copied into a buffer of 80 single-byte characters, so at most 79
// characters of it are used; a longer text is cut, never written past its buffer. Returns
// the desktop's answer: 33 when it took the request, 0 when it did not (no caller reads it).
// Parameters, Directory and ShowCommand are kept for callers' sake; a web address needs none.
int ShellOpen(const QString& FileName, const QString& Parameters, const QString& Directory,
              int ShowCommand);
