// The horizontal ruler's window description: every control in stack order, bottom first.
// Later controls lie above earlier ones, for painting and for the mouse alike.
#include "Unit1.h"

using namespace form;
using namespace ruler;
using F = TForm1;
using units::Unit;

namespace {

// The layers are far longer than the 658 px window, so lengthening the ruler uncovers scale that
// already has room on them. The width also decides which labels can appear: at layout scale 1 the
// last number placed before pixel 3000 is 2900, at 2910.
constexpr QRect kStrip{0, 0, 3000, 41};
// The strip is 41 px high and so covers rows 0 to 40, sharing one pixel row with the toolbar;
// there the stack order decides which control is on top.
constexpr int kRow = 40; // the toolbar row's top
constexpr int kRowHeight = 23;

// Only the left edge and the width vary along the row: button(373, 18) gives {373, 40, 18, 23},
// which covers columns 373 to 390.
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
    // The rows hold member pointers, not controls, so the list can be built before any window
    // exists. It is read twice: appendTwins makes the control rows from it, and ruler::build links
    // each button to its twin for the hover handlers. A field left out falls back to the button's
    // hint or click, and the twin starts hidden.
    static const std::vector<Twin<F>> t{
        {"Image16", &F::Image16, &F::Image14, ":/pictures/horizontal/transparency-lit.png"},
        {"Image17", &F::Image17, &F::Image3, ":/pictures/horizontal/close-lit.png"},
        carryingMoves<F>(
            {"Image18", &F::Image18, &F::Image2, ":/pictures/horizontal/resize-lit.png"}),
        {"Image19", &F::Image19, &F::Image13, ":/pictures/horizontal/eraser-lit.png"},
        // The about button has no click of its own: only its twin opens the about window.
        {.name = "Image20",
         .field = &F::Image20,
         .button = &F::Image15,
         .picture = ":/pictures/horizontal/about-lit.png",
         .click = &F::Image20Click,
         .moves = Moves::Button},
        {"Image21", &F::Image21, &F::Image12, ":/pictures/horizontal/turn-lit.png"},
        // The unit twins name their units in words of their own.
        {"Image22", &F::Image22, &F::Image10, ":/pictures/horizontal/inch-lit.png",
         "Změnit jednotky pravítka na palce"},
        {"Image23", &F::Image23, &F::Image7, ":/pictures/horizontal/centimetre-lit.png",
         "Změnit jednotky pravítka na centimetry"},
        {"Image24", &F::Image24, &F::Image6, ":/pictures/horizontal/pixel-lit.png",
         "Změnit jednotky pravítka na pixely"},
    };
    return t;
}

// The constructor calls this for the settings before the form itself exists, which works because
// the function is static and the rows name fields and handlers by member pointer.
const WindowDescription<TForm1>& TForm1::description() {
    // The lambda runs on the first call only, so the twins are appended once however often the
    // description is asked for.
    static const WindowDescription<TForm1> d = [] {
        WindowDescription<TForm1> window = rulerWindow<F>({439, 350, 658, 65});
        // Order matters here: Image11 comes after the pointer and the readout, so within the strip
        // the marks layer lies over both and gets the mouse first. Image8 starts at 173, over the
        // last 4 columns of the pixel button, which ends at 177.
        window.controls = {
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
            closeButton<F>(button(373, 18), ":/pictures/horizontal/close.png"),
            resizeGrip<F>(button(328, 18), ":/pictures/horizontal/resize.png"),
            banner<F>(button(8, 140), ":/pictures/horizontal/banner.png"),
            pointer<F>({8, 0, 11, 33}, ":/pictures/horizontal/pointer.png", Cursor::SizeWE),
            unitButton<F>(Unit::Pixels, button(152, 25), ":/pictures/horizontal/pixel.png",
                          "Změnit jednotky pravítka na pixely."),
            unitButton<F>(Unit::Centimetres, button(183, 25),
                          ":/pictures/horizontal/centimetre.png",
                          "Změnit jednotky pravítka na cm."),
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
            unitButton<F>(Unit::Inches, button(217, 36), ":/pictures/horizontal/inch.png",
                          "Změnit jednotky pravítka na inch."),
            stripLayer<F>("Image11", &F::Image11, kStripLayer),
            turnButton<F>(button(254, 16), ":/pictures/horizontal/turn.png", "Vertikální pravítko"),
            eraserButton<F>(button(270, 20), ":/pictures/horizontal/eraser.png"),
            transparencyButton<F>("Image14", &F::Image14, button(291, 17),
                                  ":/pictures/horizontal/transparency.png",
                                  {.click = &F::Image14Click, .move = &F::Image14MouseMove}),
            aboutButton<F>("Image15", &F::Image15, button(345, 17),
                           ":/pictures/horizontal/about.png", "Informace o Zumeku",
                           &F::Image15MouseMove),
        };
        // This has to follow the full list, because each twin looks up its button's row by field
        // and copies its rectangle and cursor. Coming last also puts a shown twin above its
        // button, where it receives the click.
        appendTwins(window.controls, twins());
        return window;
    }();
    return d;
}
