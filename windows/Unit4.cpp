/*
 * Lays out the about window and makes its web address behave like a link. Two helpers give the
 * labels one bold font and differ in the box behind the text: filled with the window's colour, or
 * transparent. The static description places the controls and names the handlers, and the
 * constructor builds the window from it. After that the state that changes here is Label6's font,
 * which the two mouse move handlers switch between underlined and plain, while a click opens the
 * home page.
 */
#include "Unit4.h"

#include "ruler/HomePage.h"

form::FormWhenNeeded<TForm4> Form4;

namespace {

constexpr QRgb kBackground = form::rgb(11, 49, 96);
constexpr QRgb kOrange = form::rgb(240, 193, 88);
constexpr QRgb kWhite = form::rgb(255, 255, 255);
const form::FontSpec kBold{"Verdana", 11, form::Weight::Bold};

// The filled box matters where labels overlap: the white S, 8 wide at x 520, covers the orange S
// that starts Label5 at the same place, so no orange edge shows around it. The box has the
// window's own colour and so doesn't stand out.
form::LabelRowLook onBackground(const char* text, QRgb color) {
    return {.text = text, .font = kBold, .color = color, .boxColor = kBackground};
}

// Label7 and Label8 both start at 136, 24, and the 49 by 49 box of Label7 reaches over part of
// Label8's text, which a filled box could hide.
form::LabelRowLook seeThrough(const char* text, QRgb color) {
    return {.text = text, .font = kBold, .color = color, .box = form::Transparency::Transparent};
}

} // namespace

const form::WindowDescription<TForm4>& TForm4::description() {
    using F = TForm4;
    static const form::WindowDescription<F> d{
        .settings = {.title = QStringLiteral("O programu"),
                     .frame = form::Frame::Dialog,
                     .bounds = {454, 493, 636, 205},
                     .color = kBackground,
                     .stayOnTop = true},
        .onMouseMove = &F::FormMouseMove,
        .controls = {
            {.name = "Image1",
             .field = &F::Image1,
             .rect = {0, 8, 130, 65},
             .look =
                 form::PictureLook{":/pictures/about/logo.png", form::Transparency::Transparent}},
            {.name = "Label5",
             .field = &F::Label5,
             .rect = {520, 160, 97, 13},
             .look = onBackground("Sofa Ideas", kOrange)},
            {.name = "Label6",
             .field = &F::Label6,
             .rect = {512, 176, 103, 13},
             .look = onBackground("sofa.example", kOrange),
             .cursor = form::Cursor::Hand,
             .click = &F::Label6Click,
             .move = &F::Label6MouseMove},
            // White letters laid over the maker's name: its first letter and the "I" at 552.
            {.name = "Label1",
             .field = &F::Label1,
             .rect = {520, 160, 8, 13},
             .look = onBackground("S", kWhite)},
            {.name = "Label9",
             .field = &F::Label9,
             .rect = {552, 160, 4, 13},
             .look = onBackground("I", kWhite)},
            // The product's name reads as one word: the white first letter stands in the two
            // blanks that lead the rest.
            {.name = "Label8",
             .field = &F::Label8,
             .rect = {136, 24, 63, 13},
             .look = seeThrough("  umeko", kOrange)},
            {.name = "Label7",
             .field = &F::Label7,
             .rect = {136, 24, 49, 49},
             .look =
                 [] {
                     form::LabelRowLook look = seeThrough("Z", kWhite);
                     // Keeps the 49 by 49 box given in the rect instead of fitting it to the
                     // single letter.
                     look.autoSize = false;
                     return look;
                 }()},
            {.name = "Memo1",
             .field = &F::Memo1,
             .rect = {136, 48, 473, 105},
             .look =
                 form::TextBoxLook{
                     .lines =
                         {"Užitečné pravítko pro měření vzdáleností na Vašem monitoru.", "",
                          "Program není třeba instalovat, pouze rozbalit do příslušného adresáře.",
                          "Průhlednost lze nastavovat kolečkem myši (W9x,NT nepodporují "
                          "průhlednost)",
                          "značky se objeví po stisknutí pravého tlačítka.", "",
                          "Zumeko je možné volně šířit pro nekomerční účely.",
                          "Jakékoli úpravy programu jsou zakázány."},
                     .font = {"Verdana", 11, form::Weight::Regular},
                     .color = kWhite,
                     .background = form::rgb(12, 50, 96)}},
        }};
    return d;
}

// description() is static, so it can be called here before the base class is constructed.
TForm4::TForm4(form::FormOwner& owner) : Form(owner, description().settings) {
    form::build(*this, description());
}

void TForm4::Label6Click(Component*) {
    openHomePage();
}

// The link underlines once the mouse has moved over it, and loses the underline only at a
// move over a free part of the window: the other elements take moves without a handler.
void TForm4::Label6MouseMove(Component*, ShiftState, int, int) {
    // QFont is a value, so the label changes only at setFont. Both move handlers set bold and
    // underline outright, so repeated moves end in the same font.
    QFont font = Label6->font();
    font.setBold(true);
    font.setUnderline(true);
    Label6->setFont(font);
}

void TForm4::FormMouseMove(Component*, ShiftState, int, int) {
    QFont font = Label6->font();
    font.setBold(true);
    font.setUnderline(false);
    Label6->setFont(font);
}
