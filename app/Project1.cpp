// Zumeko, an on-screen ruler. The program entry: creates the window set and runs.
#include "Description.h"
#include "form/Application.h"
#include "windows/WindowSet.h"

int main(int argc, char** argv) {
    form::Application application(argc, argv, kDescription);
    createWindowSet(application);
    return application.run();
}
