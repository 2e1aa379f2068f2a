/*
 * Decides from environment variables which platform to ask Qt for, or that there is no desktop to
 * start on. readDisplayEnvironment does the reading; planStartup works only on the values handed
 * to it, so it gives the same plan for the same values.
 */
#include "Startup.h"

#include <QtGlobal>

namespace form {
namespace {

std::optional<QString> variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qEnvironmentVariable(name);
}

// A variable set to an empty string counts as not set.
bool isSet(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

} // namespace

DisplayEnvironment readDisplayEnvironment() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    constexpr bool kDisplayVariablesMatter = false;
#else
    constexpr bool kDisplayVariablesMatter = true;
#endif
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
            kDisplayVariablesMatter};
}

StartupPlan planStartup(const DisplayEnvironment& environment) {
    StartupPlan plan;
    if (isSet(environment.qtPlatform) || !environment.displayVariablesMatter) {
        return plan;
    }
    const bool x11 = isSet(environment.x11Display);
    const bool wayland = isSet(environment.waylandDisplay);
    if (x11 && wayland) {
        plan.platform = QStringLiteral("xcb");
    } else if (!x11 && !wayland) {
        plan.failure =
            QStringLiteral("zumeko: no graphical desktop to show the ruler on (neither DISPLAY nor "
                           "WAYLAND_DISPLAY is set)");
    }
    // With just one of the two displays set, both fields stay empty and no platform is chosen
    // here.
    return plan;
}

} // namespace form
