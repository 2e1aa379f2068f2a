#include "Unit4.h"

TForm4* Form4 = nullptr;

const form::WindowDescription<TForm4>& TForm4::description() {
    static const form::WindowDescription<TForm4> d{
        .settings = {.title = QStringLiteral("O programu"),
                     .frame = form::Frame::Dialog,
                     .bounds = {454, 493, 636, 205},
                     .color = form::rgb(11, 49, 96),
                     .stayOnTop = true},
    };
    return d;
}

TForm4::TForm4(form::Application& application) : Form(application, description().settings) {
    form::build(*this, description());
}
