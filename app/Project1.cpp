// Zumeko, an on-screen ruler. The program entry: creates the window set and runs.
#include "form/Application.h"
#include "windows/WindowSet.h"

int main(int argc, char** argv) {
    form::Application application(argc, argv);
    createWindowSet(application);
    return application.run();
}
