// The vertical ruler's window description: every control in stack order, bottom first.
// Unlike the horizontal ruler, the pointer and both readouts lie above the marks layer.
#include "Unit2.h"

using namespace form;
using namespace ruler;
using F = TForm2;

namespace {

constexpr QRect kStrip{0, 0, 41, 3000};
constexpr int kColumn = 43; // the toolbar column's left; a few items sit at 45
constexpr int kColumnWidth = 23;

constexpr QRect button(int top, int height, int left = kColumn) {
    return {left, top, kColumnWidth, height};
}

// Right-aligned readouts: the rectangle is given by its right edge, the box grows leftwards.
const LabelRowLook kReadout{.text = "..",
                            .font = kReadoutFont,
                            .color = palette::kReadoutText,
                            .boxColor = palette::kBackground,
                            .alignment = Alignment::Right,
                            .followsTheMouse = true};
constexpr QRect rightEdgeAt(int right) {
    return {right, 2000, 0, 13};
}

// The pointer lies above the strip's layers, so they take no release: no mark from them.
const StripLayer<F> kStripLayer{
    .rect = kStrip, .cursor = Cursor::SizeNS, .move = &F::Image11MouseMove};

} // namespace

// Highlight twins, in the order they lie, above all buttons. The about twin is shown from
// the start; the unit buttons and their twins have no hint.
const std::vector<Twin<F>>& TForm2::twins() {
    static const std::vector<Twin<F>> t{
        {.name = "Image16",
         .field = &F::Image16,
         .button = &F::Image15,
         .picture = ":/pictures/vertical/transparency-lit.png"},
        {.name = "Image17",
         .field = &F::Image17,
         .button = &F::Image10,
         .picture = ":/pictures/vertical/inch-lit.png"},
        {.name = "Image18",
         .field = &F::Image18,
         .button = &F::Image7,
         .picture = ":/pictures/vertical/centimetre-lit.png"},
        {.name = "Image19",
         .field = &F::Image19,
         .button = &F::Image6,
         .picture = ":/pictures/vertical/pixel-lit.png"},
        {.name = "Image20",
         .field = &F::Image20,
         .button = &F::Image12,
         .picture = ":/pictures/vertical/turn-lit.png"},
        {.name = "Image21",
         .field = &F::Image21,
         .button = &F::Image13,
         .picture = ":/pictures/vertical/eraser-lit.png"},
        {.name = "Image22",
         .field = &F::Image22,
         .button = &F::Image3,
         .picture = ":/pictures/vertical/close-lit.png"},
        {.name = "Image23",
         .field = &F::Image23,
         .button = &F::Image2,
         .picture = ":/pictures/vertical/resize-lit.png",
         .moves = Moves::Button},
        // The about button has no click of its own: only its twin opens the about window.
        {.name = "Image24",
         .field = &F::Image24,
         .button = &F::Image14,
         .picture = ":/pictures/vertical/about-lit.png",
         .visibility = Visibility::Visible,
         .click = &F::Image24Click},
    };
    return t;
}

const WindowDescription<TForm2>& TForm2::description() {
    static const WindowDescription<TForm2> d = [] {
        WindowDescription<TForm2> window{
            .settings = {.title = QStringLiteral("Zumeko"),
                         .frame = Frame::None,
                         .bounds = {224, 264, 104, 471},
                         .color = palette::kBackground,
                         .stayOnTop = true,
                         .alphaBlend = 200},
            .onCreate = &F::FormCreate,
            .onCloseQuery = &F::FormCloseQuery,
            .onMouseWheelDown = &F::FormMouseWheelDown,
            .onMouseWheelUp = &F::FormMouseWheelUp,
            .controls = {
                background<F>(&F::Shape1MouseMove),
                stripLayer<F>("Image1", &F::Image1, kStripLayer),
                {.name = "Image4",
                 .field = &F::Image4,
                 .rect = button(2, 140, 45),
                 .look = transparent(":/pictures/vertical/banner.png"),
                 .cursor = Cursor::Hand,
                 .click = &F::Image4Click},
                {.name = "Image6",
                 .field = &F::Image6,
                 .rect = button(225, 25),
                 .look = transparent(":/pictures/vertical/pixel.png"),
                 .cursor = Cursor::Hand,
                 .click = &F::Image6Click,
                 .move = &F::Image6MouseMove},
                {.name = "Image8",
                 .field = &F::Image8,
                 .rect = button(218, 9),
                 .look = transparent(":/pictures/vertical/separator.png")},
                {.name = "Image7",
                 .field = &F::Image7,
                 .rect = button(190, 25),
                 .look = transparent(":/pictures/vertical/centimetre.png"),
                 .cursor = Cursor::Hand,
                 .click = &F::Image7Click,
                 .move = &F::Image7MouseMove},
                {.name = "Image9",
                 .field = &F::Image9,
                 .rect = button(181, 9, 45),
                 .look = transparent(":/pictures/vertical/separator.png")},
                {.name = "Image10",
                 .field = &F::Image10,
                 .rect = button(144, 36, 45),
                 .look = transparent(":/pictures/vertical/inch.png"),
                 .cursor = Cursor::Hand,
                 .click = &F::Image10Click,
                 .move = &F::Image10MouseMove},
                {.name = "Image3",
                 .field = &F::Image3,
                 .rect = button(312, 18),
                 .look = transparent(":/pictures/vertical/close.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Zavřít okno",
                 .click = &F::Image3Click,
                 .move = &F::Image3MouseMove},
                {.name = "Image2",
                 .field = &F::Image2,
                 .rect = button(328, 18),
                 .look = transparent(":/pictures/vertical/resize.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Změnit velikost okna",
                 .press = &F::Image2MouseDown,
                 .move = &F::Image2MouseMove,
                 .release = &F::Image2MouseUp},
                stripLayer<F>("Image11", &F::Image11, kStripLayer),
                {.name = "Image5",
                 .field = &F::Image5,
                 .rect = {0, 5, 43, 11},
                 .look = transparent(":/pictures/vertical/pointer.png"),
                 .cursor = Cursor::SizeNS,
                 .press = &F::MoveForm,
                 .move = &F::Image5MouseMove,
                 .release = &F::Image5MouseUp},
                {.name = "Image12",
                 .field = &F::Image12,
                 .rect = button(256, 16),
                 .look = opaque(":/pictures/vertical/turn.png"),
                 .cursor = Cursor::Arrow,
                 .hint = "Horizontální pravítko",
                 .click = &F::Image12Click,
                 .move = &F::Image12MouseMove},
                {.name = "Image13",
                 .field = &F::Image13,
                 .rect = button(272, 20),
                 .look = transparent(":/pictures/vertical/eraser.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Smazat značky",
                 .click = &F::Image13Click,
                 .move = &F::Image13MouseMove},
                {.name = "Image15",
                 .field = &F::Image15,
                 .rect = button(294, 17),
                 .look = opaque(":/pictures/vertical/transparency.png"),
                 .cursor = Cursor::Hand,
                 .hint = "Nastavit průhlednost pravítka",
                 .click = &F::Image15Click,
                 .move = &F::Image15MouseMove},
                {.name = "Label1", .field = &F::Label1, .rect = rightEdgeAt(44), .look = kReadout},
                {.name = "Image14",
                 .field = &F::Image14,
                 .rect = button(345, 17),
                 .look = opaque(":/pictures/vertical/about.png"),
                 .cursor = Cursor::Hand,
                 .hint = "O programu",
                 .move = &F::Image14MouseMove},
            }};
        appendTwins(window.controls, twins());
        window.controls.push_back(
            {.name = "Label2", .field = &F::Label2, .rect = rightEdgeAt(45), .look = kReadout});
        // Shown only where the desktop counts in pixels other than the device's.
        window.controls.push_back({.name = "Label3",
                                   .field = &F::Label3,
                                   .rect = rightEdgeAt(45),
                                   .look = kReadout,
                                   .visibility = Visibility::Hidden});
        return window;
    }();
    return d;
}
