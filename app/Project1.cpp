// Zumeko, an on-screen ruler. The program entry: creates the window set and runs.
#include "AppId.h"
#include "form/Application.h"
#include "windows/WindowSet.h"

int main(int argc, char** argv) {
    form::Application application(argc, argv);
    application.setDesktopId(kAppId);
    application.setIcon({":/pictures/icon/zumeko-16.png", ":/pictures/icon/zumeko-32.png",
                         ":/pictures/icon/zumeko-48.png"});
    createWindowSet(application);
    return application.run();
}
