/*
 * Hands the home page's address to ShellOpen and reports nothing back.
 */
#include "HomePage.h"

#include "ShellOpen.h"

void openHomePage() {
    ShellOpen(kHomePage, QString(), QString(), 0);
}
