// The horizontal ruler's window description: every control in stack order, bottom first.
// Later controls lie above earlier ones, for painting and for the mouse alike.
#include "Unit1.h"

using namespace form;
using namespace ruler;
using F = TForm1;

namespace {

constexpr QRect kStrip{0, 0, 3000, 41};
constexpr int kRow = 40; // the toolbar row's top
constexpr int kRowHeight = 23;

constexpr QRect button(int left, int width) {
    return {left, kRow, width, kRowHeight};
}

// The strip's layers take the right button's release for a mark.
const StripLayer<F> kStripLayer{.rect = kStrip,
                                .cursor = Cursor::SizeWE,
                                .move = &F::Image1MouseMove,
                                .release = &F::Image5MouseUp};

} // namespace

// Highlight twins, each the white version of its button, in the order they lie, above all
// buttons.
const std::vector<Twin<F>>& TForm1::twins() {
    static const std::vector<Twin<F>> t{
        {.name = "Image16",
         .field = &F::Image16,
         .button = &F::Image14,
         .picture = ":/pictures/horizontal/transparency-lit.png"},
        {.name = "Image17",
         .field = &F::Image17,
         .button = &F::Image3,
         .picture = ":/pictures/horizontal/close-lit.png"},
        {.name = "Image18",
         .field = &F::Image18,
         .button = &F::Image2,
         .picture = ":/pictures/horizontal/resize-lit.png",
         .moves = Moves::Button},
        {.name = "Image19",
         .field = &F::Image19,
         .button = &F::Image13,
         .picture = ":/pictures/horizontal/eraser-lit.png"},
        // The about button has no click of its own: only its twin opens the about window.
        {.name = "Image20",
         .field = &F::Image20,
         .button = &F::Image15,
         .picture = ":/pictures/horizontal/about-lit.png",
         .click = &F::Image20Click,
         .moves = Moves::Button},
        {.name = "Image21",
         .field = &F::Image21,
         .button = &F::Image12,
         .picture = ":/pictures/horizontal/turn-lit.png"},
        // The unit twins name their units in words of their own.
        {.name = "Image22",
         .field = &F::Image22,
         .button = &F::Image10,
         .picture = ":/pictures/horizontal/inch-lit.png",
         .hint = "Změnit jednotky pravítka na palce"},
        {.name = "Image23",
         .field = &F::Image23,
         .button = &F::Image7,
         .picture = ":/pictures/horizontal/centimetre-lit.png",
         .hint = "Změnit jednotky pravítka na centimetry"},
        {.name = "Image24",
         .field = &F::Image24,
         .button = &F::Image6,
         .picture = ":/pictures/horizontal/pixel-lit.png",
         .hint = "Změnit jednotky pravítka na pixely"},
    };
    return t;
}

const WindowDescription<TForm1>& TForm1::description() {
    static const WindowDescription<TForm1> d = [] {
        WindowDescription<TForm1> window{
            .settings = {.title = QStringLiteral("Zumeko"),
                         .frame = Frame::None,
                         .bounds = {439, 350, 658, 65},
                         .color = palette::kBackground,
                         .stayOnTop = true,
                         .alphaBlend = 200},
            .onCreate = &F::FormCreate,
            .onMouseWheelDown = &F::FormMouseWheelDown,
            .onMouseWheelUp = &F::FormMouseWheelUp,
            .controls = {
                background<F>(&F::visibling),
                stripLayer<F>("Image1", &F::Image1, kStripLayer),
                {.name = "Label1",
                 .field = &F::Label1,
                 .rect = {2000, 22, 0, 13},
                 .look = LabelRowLook{.text = "...",
                                      .font = kReadoutFont,
                                      .color = palette::kReadoutText,
                                      .boxColor = palette::kBackground,
                                      .followsTheMouse = true},
                 .press = &F::MoveForm,
                 .move = &F::Label1MouseMove},
                {.name = "Image3",
                 .field = &F::Image3,
                 .rect = button(373, 18),
                 .look = transparent(":/pictures/horizontal/close.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Zavřít okno",
                 .click = &F::Image3Click,
                 .move = &F::Image3MouseMove},
                {.name = "Image2",
                 .field = &F::Image2,
                 .rect = button(328, 18),
                 .look = transparent(":/pictures/horizontal/resize.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Změnit velikost okna",
                 .press = &F::Image2MouseDown,
                 .move = &F::Image2MouseMove,
                 .release = &F::Image2MouseUp},
                {.name = "Image4",
                 .field = &F::Image4,
                 .rect = button(8, 140),
                 .look = transparent(":/pictures/horizontal/banner.png"),
                 .cursor = Cursor::Hand,
                 .click = &F::Image4Click},
                {.name = "Image5",
                 .field = &F::Image5,
                 .rect = {8, 0, 11, 33},
                 .look = transparent(":/pictures/horizontal/pointer.png"),
                 .cursor = Cursor::SizeWE,
                 .press = &F::MoveForm,
                 .move = &F::Image5MouseMove,
                 .release = &F::Image5MouseUp},
                {.name = "Image6",
                 .field = &F::Image6,
                 .rect = button(152, 25),
                 .look = transparent(":/pictures/horizontal/pixel.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Změnit jednotky pravítka na pixely.",
                 .click = &F::Image6Click,
                 .move = &F::Image6MouseMove},
                {.name = "Image7",
                 .field = &F::Image7,
                 .rect = button(183, 25),
                 .look = transparent(":/pictures/horizontal/centimetre.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Změnit jednotky pravítka na cm.",
                 .click = &F::Image7Click,
                 .move = &F::Image7MouseMove},
                {.name = "Image8",
                 .field = &F::Image8,
                 .rect = button(173, 9),
                 .look = transparent(":/pictures/horizontal/separator.png"),
                 .move = &F::visibling},
                {.name = "Image9",
                 .field = &F::Image9,
                 .rect = button(208, 9),
                 .look = transparent(":/pictures/horizontal/separator.png"),
                 .move = &F::visibling},
                {.name = "Image10",
                 .field = &F::Image10,
                 .rect = button(217, 36),
                 .look = transparent(":/pictures/horizontal/inch.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Změnit jednotky pravítka na inch.",
                 .click = &F::Image10Click,
                 .move = &F::Image10MouseMove},
                stripLayer<F>("Image11", &F::Image11, kStripLayer),
                {.name = "Image12",
                 .field = &F::Image12,
                 .rect = button(254, 16),
                 .look = opaque(":/pictures/horizontal/turn.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Vertikální pravítko",
                 .click = &F::Image12Click,
                 .move = &F::Image12MouseMove},
                {.name = "Image13",
                 .field = &F::Image13,
                 .rect = button(270, 20),
                 .look = transparent(":/pictures/horizontal/eraser.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Smazat značky",
                 .click = &F::Image13Click,
                 .move = &F::Image13MouseMove},
                {.name = "Image14",
                 .field = &F::Image14,
                 .rect = button(291, 17),
                 .look = opaque(":/pictures/horizontal/transparency.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Nastavit průhlednost pravítka",
                 .click = &F::Image14Click,
                 .move = &F::Image14MouseMove},
                // The about button has no click of its own: only its twin opens the about
                // window.
                {.name = "Image15",
                 .field = &F::Image15,
                 .rect = button(345, 17),
                 .look = opaque(":/pictures/horizontal/about.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Informace o Zumeku",
                 .move = &F::Image15MouseMove},
            }};
        appendTwins(window.controls, twins());
        return window;
    }();
    return d;
}
