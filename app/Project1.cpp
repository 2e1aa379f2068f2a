// Zumeko, an on-screen ruler. The program entry: creates the window set and runs.
#include "Description.h"
#include "form/process/Application.h"
#include "windows/WindowSet.h"

#include <cstring>

int main(int argc, char** argv) {
    // The launcher's question whether the program loads at all under the memory limit in force:
    // having come this far, it has.
    if (argc == 2 && std::strcmp(argv[1], "--loads-only") == 0) {
        return 0;
    }
    form::Application application(argc, argv, kDescription);
    createWindowSet(application);
    return application.run();
}
