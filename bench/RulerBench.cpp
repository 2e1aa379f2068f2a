// What a user feels: a mouse move over the strip (the handler and the repaint of what it
// changed), a unit redraw, a wheel step, a slider change, the session's first turn.
#include "MouseDriver.h"
#include "WindowSet.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void paintNow() {
    QCoreApplication::processEvents();
}

form::Form& ruler(bool vertical) {
    return vertical ? static_cast<form::Form&>(*Form2) : static_cast<form::Form&>(*Form1);
}

// One mouse move along the strip and the paint that shows it, on a screen of the given
// density: either jumps between two places 200 device px apart (the same two readouts each
// time), or a hand's sweep, 3 device px a move back and forth along the ruler (a new readout
// on most moves). Reports the pixels repainted per move.
void MouseMoveOverTheStrip(benchmark::State& state) {
    const bool vertical = state.range(0) == 1;
    const int pixelsPerInch = static_cast<int>(state.range(1));
    const bool sweep = state.range(2) == 1;
    WindowSet windows(pixelsPerInch);
    windows.start();
    if (vertical) {
        Form1->Image12Click(Form1);
    }
    form::Form& form = ruler(vertical);
    // The readout's longest path: centimetres, or on a dense screen pixels, which then also
    // show the desktop's pixels.
    if (pixelsPerInch == 96) {
        Form1->Image7Click(Form1);
    }
    const int across = 20 * form.layoutScale();
    const int length = vertical ? form.height() : form.width();
    const auto place = [&](int along) {
        return vertical ? QPoint(across, along) : QPoint(along, across);
    };
    constexpr int kStep = 3;
    const int steps = (length - 40) / kStep;
    const auto along = [&](long long move) {
        if (!sweep) {
            return move % 2 == 0 ? 105 : 305;
        }
        const long long phase = move % (2 * steps);
        return 20 + kStep * static_cast<int>(phase <= steps ? phase : 2 * steps - phase);
    };
    long long moves = 0;
    mouse::move(form, place(along(moves)));
    paintNow();
    const long long paintedBefore = form.paintedPixels();
    for (auto _ : state) {
        mouse::move(form, place(along(++moves)));
        paintNow();
    }
    state.counters["px_repainted_per_move"] =
        static_cast<double>(form.paintedPixels() - paintedBefore) / static_cast<double>(moves);
}
BENCHMARK(MouseMoveOverTheStrip)
    ->ArgsProduct({{0, 1}, {96, 192}, {0, 1}})
    ->ArgNames({"vertical", "dpi", "sweep"})
    ->Unit(benchmark::kMicrosecond);

// Redrawing one ruler's scale in a unit for a given length, the ruler hidden so that only
// its own scale is drawn (no sync, no repaint).
void UnitRedraw(benchmark::State& state) {
    const bool vertical = state.range(0) == 1;
    const auto unit = static_cast<units::Unit>(state.range(1));
    const int length = static_cast<int>(state.range(2));
    WindowSet windows;
    if (vertical) {
        Form2->setHeight(length);
    } else {
        Form1->setWidth(length);
    }
    for (auto _ : state) {
        clickUnit(vertical, unit);
    }
}
BENCHMARK(UnitRedraw)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {658, 3000, 32767}})
    ->ArgNames({"vertical", "unit(px,cm,inch)", "length"})
    ->Unit(benchmark::kMicrosecond);

// A unit click on the visible ruler: both scales redrawn and the visible one repainted.
void UnitClickWithRepaint(benchmark::State& state) {
    WindowSet windows;
    windows.start();
    paintNow();
    int i = 0;
    for (auto _ : state) {
        (++i % 2 ? Form1->Image7Click(Form1) : Form1->Image10Click(Form1));
        paintNow();
    }
}
BENCHMARK(UnitClickWithRepaint)->Unit(benchmark::kMicrosecond);

void WheelStep(benchmark::State& state) {
    WindowSet windows;
    windows.start();
    int i = 0;
    for (auto _ : state) {
        mouse::wheel(*Form1, {100, 20}, ++i % 2 ? 120 : -120);
    }
}
BENCHMARK(WheelStep)->Unit(benchmark::kMicrosecond);

void SliderChange(benchmark::State& state) {
    WindowSet windows;
    windows.start();
    int i = 0;
    for (auto _ : state) {
        Form3->TrackBar1->setPosition(++i % 2 ? 100 : 101);
    }
}
BENCHMARK(SliderChange)->Unit(benchmark::kMicrosecond);

// The session's first turn: the vertical ruler is made then (its window, its pictures and its
// scale), shown and painted. It must stay within a frame (16 ms at 60 Hz).
void FirstTurn(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<WindowSet>();
        windows->start();
        paintNow();
        state.ResumeTiming();
        Form1->Image12Click(Form1);
        benchmark::DoNotOptimize(Form2->window()->grab()); // every pixel painted
        state.PauseTiming();
        windows.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstTurn)->Unit(benchmark::kMillisecond);

} // namespace
