#pragma once

#include <QString>

// The maker's home page, with the product's name as where the visitor came from.
inline const QString kHomePage = QStringLiteral("http://sofa.example?from=Zumeko");

// Opens the maker's home page in the user's browser.
void openHomePage();
