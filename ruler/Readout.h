#pragma once

namespace form {
class Form;
class Label;
} // namespace form

// Gives a readout of `ruler` its character height for the ruler's density and layout scale
// (measure::readoutPixelSize), keeping its face and weight.
void setReadoutSize(form::Label& readout, const form::Form& ruler);
