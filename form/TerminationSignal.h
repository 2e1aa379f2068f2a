#pragma once

namespace form {

class Application;

// From now on SIGTERM closes the main form, as its window's close box does, so the program
// ends with exit code 0 after its usual clean-up instead of being cut off by the signal.
void closeMainFormOnTermination(Application& application);

} // namespace form
