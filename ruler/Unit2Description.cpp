// The vertical ruler's window description: every control in stack order, bottom first.
// Unlike the horizontal ruler, the pointer and both readouts lie above the marks layer.
#include "Unit2.h"

using namespace form;
using namespace ruler;
using F = TForm2;
using units::Unit;

namespace {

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

constexpr QRect kStrip{0, 0, 41, 3000};
constexpr int kColumn = 43; // the toolbar column's left; a few items sit at 45
constexpr int kColumnWidth = 23;

constexpr QRect button(int top, int height, int left = kColumn) {
    return {left, top, kColumnWidth, height};
}

// The pointer lies above the strip's layers, so they take no release: no mark from them.
const StripLayer<F> kStripLayer{
    .rect = kStrip, .cursor = Cursor::SizeNS, .move = &F::Image11MouseMove};

} // namespace

// Highlight twins, in the order they lie, above all buttons. The about twin is shown from
// the start; the unit buttons and their twins have no hint.
const std::vector<Twin<F>>& TForm2::twins() {
    static const std::vector<Twin<F>> t{
        {"Image16", &F::Image16, &F::Image15, ":/pictures/vertical/transparency-lit.png"},
        {"Image17", &F::Image17, &F::Image10, ":/pictures/vertical/inch-lit.png"},
        {"Image18", &F::Image18, &F::Image7, ":/pictures/vertical/centimetre-lit.png"},
        {"Image19", &F::Image19, &F::Image6, ":/pictures/vertical/pixel-lit.png"},
        {"Image20", &F::Image20, &F::Image12, ":/pictures/vertical/turn-lit.png"},
        {"Image21", &F::Image21, &F::Image13, ":/pictures/vertical/eraser-lit.png"},
        {"Image22", &F::Image22, &F::Image3, ":/pictures/vertical/close-lit.png"},
        carryingMoves<F>(
            {"Image23", &F::Image23, &F::Image2, ":/pictures/vertical/resize-lit.png"}),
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
        WindowDescription<TForm2> window = rulerWindow<F>({224, 264, 104, 471});
        window.onCloseQuery = &F::FormCloseQuery;
        window.controls = {
            background<F>(&F::Shape1MouseMove),
            stripLayer<F>("Image1", &F::Image1, kStripLayer),
            banner<F>(button(2, 140, 45), ":/pictures/vertical/banner.png"),
            unitButton<F>(Unit::Pixels, button(225, 25), ":/pictures/vertical/pixel.png"),
            {.name = "Image8",
             .field = &F::Image8,
             .rect = button(218, 9),
             .look = transparent(":/pictures/vertical/separator.png")},
            unitButton<F>(Unit::Centimetres, button(190, 25), ":/pictures/vertical/centimetre.png"),
            {.name = "Image9",
             .field = &F::Image9,
             .rect = button(181, 9, 45),
             .look = transparent(":/pictures/vertical/separator.png")},
            unitButton<F>(Unit::Inches, button(144, 36, 45), ":/pictures/vertical/inch.png"),
            closeButton<F>(button(312, 18), ":/pictures/vertical/close.png"),
            resizeGrip<F>(button(328, 18), ":/pictures/vertical/resize.png"),
            stripLayer<F>("Image11", &F::Image11, kStripLayer),
            pointer<F>({0, 5, 43, 11}, ":/pictures/vertical/pointer.png", Cursor::SizeNS),
            turnButton<F>(button(256, 16), ":/pictures/vertical/turn.png", "Horizontální pravítko",
                          Cursor::Arrow),
            eraserButton<F>(button(272, 20), ":/pictures/vertical/eraser.png"),
            transparencyButton<F>("Image15", &F::Image15, button(294, 17),
                                  ":/pictures/vertical/transparency.png",
                                  {.click = &F::Image15Click, .move = &F::Image15MouseMove}),
            {.name = "Label1", .field = &F::Label1, .rect = rightEdgeAt(44), .look = kReadout},
            aboutButton<F>("Image14", &F::Image14, button(345, 17), ":/pictures/vertical/about.png",
                           "O programu", &F::Image14MouseMove),
        };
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
