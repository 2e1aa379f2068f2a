#pragma once

// Opens the maker's home page in the user's browser.
void openHomePage();
