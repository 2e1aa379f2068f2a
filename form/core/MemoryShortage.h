#pragma once

#include <QString>
#include <cstddef>

namespace form {

// Ends the program with code 1 and the line given to endWhenMemoryRunsShort() on standard
// error. Makes only async-signal-safe calls, so it may end the program from anywhere: a
// terminate handler, a message handler in one of Qt's threads.
[[noreturn]] void endForLackOfMemory();

// Whether `bytes` more of memory can be had now, under a limit on the address space
// (ulimit -v) or on data (ulimit -d), or where the system promises no more than it has.
// Costs no memory: the probe is mapped, never touched and given back at once.
bool roomFor(std::size_t bytes);

// From now on an allocation that fails ends the program with endForLackOfMemory() instead of
// an abort or a wait that never ends: a std::bad_alloc (operator new and Qt's containers
// throw one) that nothing catches, even where an event handler let it through and Qt noted
// so, and a thread that Qt could not start (Qt would wait for it forever). `line` says that
// memory ran short. Call before Qt's application object is made.
void endWhenMemoryRunsShort(const char* line);

// Whether `note`, one of Qt's messages, says that Qt could not start a thread: for message
// handlers that see Qt's notes before the one endWhenMemoryRunsShort() installs.
bool saysAThreadCouldNotStart(const QString& note);

} // namespace form
