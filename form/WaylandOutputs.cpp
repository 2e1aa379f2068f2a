/*
 * Asks the Wayland compositor for its outputs over a short-lived connection and keeps the largest
 * scale they report. The registry listener binds each suitable output, and the output listener
 * folds its scale into an Outputs record that both reach through their data pointer. The callbacks
 * run only inside the two round trips. Built without Wayland, the answer is 1.
 */
#include "WaylandOutputs.h"

#ifdef FORM_HAVE_WAYLAND
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace form {

#ifdef FORM_HAVE_WAYLAND
namespace {

// wl_output sends its scale from version 2 on.
constexpr std::uint32_t kOutputVersionWithScale = 2;

struct Outputs {
    std::vector<wl_output*> bound;
    // Starts at 1, so the result holds when no output reports a scale; reports of 1 and 2 leave 2.
    int largestScale = 1;
};

// libwayland calls the listener's entry for every event that arrives, so the events of no interest
// need empty handlers too.
void geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t, const char*, const char*, std::int32_t) {}
void mode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}
void done(void*, wl_output*) {}
void scale(void* data, wl_output*, std::int32_t factor) {
    auto* outputs = static_cast<Outputs*>(data);
    outputs->largestScale = std::max(outputs->largestScale, static_cast<int>(factor));
}

// The two null entries are for name and description, which start with version 4; outputs bound at
// version 2 never send them.
const wl_output_listener kOutputListener = {geometry, mode, done, scale, nullptr, nullptr};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    if (std::strcmp(interface, wl_output_interface.name) != 0 ||
        version < kOutputVersionWithScale) {
        return;
    }
    auto* outputs = static_cast<Outputs*>(data);
    // Bound at version 2 even when the compositor offers more, which limits the events to those
    // handled here.
    auto* output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, kOutputVersionWithScale));
    wl_output_add_listener(output, &kOutputListener, outputs);
    outputs->bound.push_back(output);
}

void removed(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, removed};

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

} // namespace

int largestWaylandOutputScale() {
    // Declared before everything made on the connection, so it disconnects last, after the outputs
    // and the registry are destroyed.
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display) {
        return 1;
    }
    Outputs outputs;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &outputs);
    // The first round trip brings the globals, the second what the bound outputs say.
    const bool answered =
        wl_display_roundtrip(display.get()) >= 0 && wl_display_roundtrip(display.get()) >= 0;
    for (wl_output* output : outputs.bound) {
        wl_output_destroy(output);
    }
    wl_registry_destroy(registry);
    // If either round trip failed, scales already gathered are dropped in favour of 1.
    return answered ? outputs.largestScale : 1;
}
#else
int largestWaylandOutputScale() {
    return 1;
}
#endif

} // namespace form
