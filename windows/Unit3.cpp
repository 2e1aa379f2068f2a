/*
 * Builds the small dialog that sets how opaque the two rulers are, and carries the value both
 * ways. A static description holds the window's settings, its controls and its handlers, and the
 * constructor hands it to form::build. From then on Form1's alpha value moves the slider on
 * activation, and a slider change writes one value to both Form1 and Form2.
 */
#include "Unit3.h"

#include "ruler/Unit1.h"
#include "ruler/Unit2.h"

form::FormWhenNeeded<TForm3> Form3;

const form::WindowDescription<TForm3>& TForm3::description() {
    using F = TForm3;
    static const form::WindowDescription<F> d{
        .settings = {.title = QStringLiteral("Průhlednost"),
                     .frame = form::Frame::Dialog,
                     .bounds = {358, 249, 282, 67},
                     .buttonFaceColor = true,
                     .stayOnTop = true},
        .onActivate = &F::FormActivate,
        .controls = {
            {.name = "Label1",
             .field = &F::Label1,
             .rect = {},
             .look = form::LabelRowLook{.text = "K nastavení průhlednosti pravítka je také "
                                                "možné použít kolečko myši",
                                        .font = {"MS Sans Serif", 11},
                                        .box = form::Transparency::Transparent,
                                        .alignment = form::Alignment::Center,
                                        .autoSize = false,
                                        .wrap = form::Wrap::Yes},
             .align = form::Align::Client},
            // The slider's own position of 20 is never seen: activation sets the rulers' value.
            {.name = "TrackBar1",
             .field = &F::TrackBar1,
             .rect = {16, 32, 249, 33},
             .look = form::TrackBarLook{.min = 20,
                                        .max = 255,
                                        .position = 20,
                                        .frequency = 20,
                                        .lineSize = 1,
                                        .pageSize = 2},
             .change = &F::TrackBar1Change},
        }};
    return d;
}

TForm3::TForm3(form::FormOwner& owner) : Form(owner, description().settings) {
    // The base constructor and the null initialisers of Label1 and TrackBar1 have run by now, so
    // the pointers that the description names can be filled here and stay set.
    form::build(*this, description());
}

// Each time the window becomes active the slider shows the rulers' value; only a different
// value is reported as a change, which writes it back to both rulers.
void TForm3::FormActivate(Component*) {
    TrackBar1->setPosition(Form1->alphaBlendValue());
}

void TForm3::TrackBar1Change(Component*) {
    // The slider's range of 20 to 255 fits a byte, so the cast loses nothing; with a maximum of
    // 256 the top position would wrap to 0.
    const auto value = static_cast<std::uint8_t>(TrackBar1->position());
    Form1->setAlphaBlendValue(value);
    Form2->setAlphaBlendValue(value);
}
