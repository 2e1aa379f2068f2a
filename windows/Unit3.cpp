#include "Unit3.h"

TForm3* Form3 = nullptr;

const form::WindowDescription<TForm3>& TForm3::description() {
    static const form::WindowDescription<TForm3> d{
        .settings = {.title = QStringLiteral("Průhlednost"),
                     .frame = form::Frame::Dialog,
                     .bounds = {358, 249, 282, 67},
                     .stayOnTop = true},
    };
    return d;
}

TForm3::TForm3(form::Application& application) : Form(application, description().settings) {
    form::build(*this, description());
}
