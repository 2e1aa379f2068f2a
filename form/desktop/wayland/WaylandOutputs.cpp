#include "form/desktop/wayland/WaylandOutputs.h"

#include <QSize>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace form {

namespace {

// wl_output sends its scale from version 2 on.
constexpr std::uint32_t kOutputVersionWithScale = 2;

// The compositor's own size of an output (xdg-output-unstable-v1, version 1), written out
// here as its protocol file gives it: the library ships only the core protocol.
const wl_interface* kNoTypes[2] = {};
extern const wl_interface kXdgOutput;
const wl_interface* kGetXdgOutputTypes[] = {&kXdgOutput, &wl_output_interface};
const wl_message kXdgOutputManagerRequests[] = {
    {"destroy", "", kNoTypes},
    {"get_xdg_output", "no", kGetXdgOutputTypes},
};
const wl_interface kXdgOutputManager = {"zxdg_output_manager_v1",  1, 2,
                                        kXdgOutputManagerRequests, 0, nullptr};
const wl_message kXdgOutputRequests[] = {{"destroy", "", kNoTypes}};
const wl_message kXdgOutputEvents[] = {
    {"logical_position", "ii", kNoTypes},
    {"logical_size", "ii", kNoTypes},
    {"done", "", kNoTypes},
};
const wl_interface kXdgOutput = {"zxdg_output_v1", 1, 1, kXdgOutputRequests, 3, kXdgOutputEvents};
constexpr std::uint32_t kDestroy = 0;
constexpr std::uint32_t kGetXdgOutput = 1;

struct Output {
    wl_output* output = nullptr;
    wl_proxy* logical = nullptr;
    int scale = 1;
    QSize mode;        // in device pixels
    QSize logicalSize; // in the compositor's pixels, where it says
};

struct Outputs {
    std::vector<std::unique_ptr<Output>> bound;
    wl_proxy* manager = nullptr;
};

void geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t, const char*, const char*, std::int32_t) {}
void mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
          std::int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        static_cast<Output*>(data)->mode = QSize(width, height);
    }
}
void done(void*, wl_output*) {}
void scale(void* data, wl_output*, std::int32_t factor) {
    static_cast<Output*>(data)->scale = factor;
}
const wl_output_listener kOutputListener = {geometry, mode, done, scale, nullptr, nullptr};

struct XdgOutputListener {
    void (*logicalPosition)(void*, wl_proxy*, std::int32_t, std::int32_t);
    void (*logicalSize)(void*, wl_proxy*, std::int32_t, std::int32_t);
    void (*done)(void*, wl_proxy*);
};
// Not const: libwayland takes listener tables through a non-const pointer.
XdgOutputListener xdgOutputListener = {
    [](void*, wl_proxy*, std::int32_t, std::int32_t) {},
    [](void* data, wl_proxy*, std::int32_t width, std::int32_t height) {
        static_cast<Output*>(data)->logicalSize = QSize(width, height);
    },
    [](void*, wl_proxy*) {},
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    auto* outputs = static_cast<Outputs*>(data);
    if (std::strcmp(interface, kXdgOutputManager.name) == 0) {
        outputs->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kXdgOutputManager, 1));
        return;
    }
    if (std::strcmp(interface, wl_output_interface.name) != 0 ||
        version < kOutputVersionWithScale) {
        return;
    }
    auto output = std::make_unique<Output>();
    output->output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, kOutputVersionWithScale));
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    outputs->bound.push_back(std::move(output));
}

void removed(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, removed};

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

// The output's scale where its device pixels are that many of the compositor's each way; 1
// where the compositor shows it at a fractional scale (the device pixels per compositor
// pixel are no whole number), which a buffer of whole scale cannot meet pixel for pixel.
int wholeScale(const Output& output) {
    if (output.logicalSize.isEmpty() || output.mode.isEmpty()) {
        return output.scale;
    }
    const qint64 device = qint64(output.mode.width()) * output.mode.height();
    const qint64 logical = qint64(output.logicalSize.width()) * output.logicalSize.height();
    return device == logical * output.scale * output.scale ? output.scale : 1;
}

} // namespace

int largestWaylandOutputScale() {
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display) {
        return 1;
    }
    Outputs outputs;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &outputs);
    // The first round trip brings the globals, the second what the outputs say of themselves.
    bool answered = wl_display_roundtrip(display.get()) >= 0;
    if (answered && outputs.manager) {
        for (const auto& output : outputs.bound) {
            output->logical = wl_proxy_marshal_constructor(outputs.manager, kGetXdgOutput,
                                                           &kXdgOutput, nullptr, output->output);
            wl_proxy_add_listener(output->logical,
                                  reinterpret_cast<void (**)(void)>(&xdgOutputListener),
                                  output.get());
        }
    }
    answered = answered && wl_display_roundtrip(display.get()) >= 0;
    int largest = 1;
    for (const auto& output : outputs.bound) {
        largest = std::max(largest, wholeScale(*output));
        if (output->logical) {
            wl_proxy_marshal(output->logical, kDestroy);
            wl_proxy_destroy(output->logical);
        }
        wl_output_destroy(output->output);
    }
    if (outputs.manager) {
        wl_proxy_marshal(outputs.manager, kDestroy);
        wl_proxy_destroy(outputs.manager);
    }
    wl_registry_destroy(registry);
    return answered ? largest : 1;
}

} // namespace form
