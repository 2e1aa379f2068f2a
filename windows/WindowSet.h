#pragma once

namespace form {
class Application;
}

// Creates the program's four windows in their fixed order: the horizontal ruler (the main
// window), the vertical ruler, the transparency window and the about window.
void createWindowSet(form::Application& application);
