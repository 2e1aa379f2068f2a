/*
 * Sizes a readout's text by changing a copy of its font and setting it back.
 */
#include "Readout.h"

#include "Measure.h"
#include "form/Form.h"
#include "form/Label.h"

void setReadoutSize(form::Label& readout, const form::Form& ruler) {
    QFont font = readout.font();
    font.setPixelSize(measure::readoutPixelSize(ruler.pixelsPerInch(), ruler.layoutScale()));
    readout.setFont(font);
}
