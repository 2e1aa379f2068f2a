/*
 * Defines openHomePage with an empty body: a call returns at once.
 */
#include "HomePage.h"

void openHomePage() {}
