/*
 * Steps one ruler's opacity by the wheel and copies the result to the other.
 */
#include "Opacity.h"

#include "Unit1.h"
#include "Unit2.h"

namespace opacity {

std::uint8_t stepDown(std::uint8_t value) {
    // The arithmetic is done in int, so 5 gives -5 and stays 5 instead of wrapping; 61 becomes 51.
    return value - 10 > 50 ? static_cast<std::uint8_t>(value - 10) : value;
}

std::uint8_t stepUp(std::uint8_t value) {
    return value + 10 >= 255 ? std::uint8_t{255} : static_cast<std::uint8_t>(value + 10);
}

void wheelTowardsUser() {
    Form1->setAlphaBlendValue(stepDown(Form1->alphaBlendValue()));
    Form2->setAlphaBlendValue(Form1->alphaBlendValue());
}

void wheelAwayFromUser() {
    Form1->setAlphaBlendValue(stepUp(Form1->alphaBlendValue()));
    Form2->setAlphaBlendValue(Form1->alphaBlendValue());
}

} // namespace opacity
