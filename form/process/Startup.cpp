/*
 * Takes one snapshot of the environment variables that decide how Qt reaches a display, then works
 * out from it which platform Qt starts on, or that the program cannot start. Only the snapshot
 * step reads the environment; the decisions after it depend on their arguments alone. The caller
 * reads first, plans next and exits on a failure, then passes the same snapshot and plan on to
 * learn whether Wayland is used and which variable to name if Qt fails to open the display.
 */
#include "form/process/Startup.h"

#include "form/process/ApplicationDescription.h"

#include <QtGlobal>
#include <algorithm>

#if defined(FORM_HAVE_XCB)
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace form {
namespace {

// Keeps an unset variable (nullopt) apart from one set to nothing (an empty string), a difference
// planStartup needs for WESTON_CONFIG_FILE.
std::optional<QString> variable(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qEnvironmentVariable(name);
}

bool isSet(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

// Counted in UTF-16 units of the value before escaping, so the text shown can be longer: 60
// backslashes come out as 120 characters.
constexpr qsizetype kLongestShown = 60;

} // namespace

// Only parses the name and connects to nothing: ":0.1" gives 1 and ":0" gives 0. A name that does
// not parse gives nullopt, as does a build without xcb.
std::optional<long long> x11ScreenNumber(const std::optional<QString>& display) {
#if defined(FORM_HAVE_XCB)
    if (!isSet(display)) {
        return std::nullopt;
    }
    const QByteArray name = display->toLocal8Bit();
    char* host = nullptr;
    int number = 0;
    int screen = 0;
    const int parsed = xcb_parse_display(name.constData(), &host, &number, &screen);
    std::free(host);
    return parsed ? std::optional<long long>(screen) : std::nullopt;
#else
    (void)display;
    return std::nullopt;
#endif
}

DisplayEnvironment readDisplayEnvironment() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    constexpr bool kDisplayVariablesMatter = false;
#else
    constexpr bool kDisplayVariablesMatter = true;
#endif
    // Filled by position, so the order here must match the order of the struct's fields.
    DisplayEnvironment environment{variable("QT_QPA_PLATFORM"), variable("DISPLAY"),
                                   variable("WAYLAND_DISPLAY")};
    environment.x11Screen = x11ScreenNumber(environment.x11Display);
    environment.swaySocket = variable("SWAYSOCK");
    environment.westonConfigFile = variable("WESTON_CONFIG_FILE");
    environment.displayVariablesMatter = kDisplayVariablesMatter;
    return environment;
}

StartupPlan planStartup(const DisplayEnvironment& environment, const Messages& messages) {
    StartupPlan plan;
    if (!environment.displayVariablesMatter) {
        return plan;
    }
    const bool x11 = isSet(environment.x11Display);
    const bool wayland = isSet(environment.waylandDisplay);
    // A platform the user chose is left alone: plan.platform stays empty, so the caller does not
    // overwrite it, and having no display is then no failure.
    if (!isSet(environment.qtPlatform)) {
        if (x11 && wayland) {
            // With both displays set, X11 is taken unless one of these variables is there. An
            // empty WESTON_CONFIG_FILE counts, an empty SWAYSOCK does not.
            const bool waylandMovesBetter =
                isSet(environment.swaySocket) || environment.westonConfigFile.has_value();
            plan.platform = waylandMovesBetter ? QStringLiteral("wayland") : QStringLiteral("xcb");
        } else if (!x11 && !wayland) {
            plan.failure = QString::fromUtf8(messages.noDesktop);
            return plan;
        }
    }
    const std::optional<QString> platform =
        isSet(environment.qtPlatform) ? environment.qtPlatform : plan.platform;
    // With no platform named, exactly one of the two displays is set, so x11 alone tells which one
    // Qt will use.
    const bool onX11 = platform ? *platform == QLatin1String("xcb") : x11;
    // Qt's X11 plugin looks a negative screen number up without a check and crashes; no
    // server has such a screen, so it is the display that cannot be opened.
    if (onX11 && environment.x11Screen && *environment.x11Screen < 0) {
        // plan.platform may already be filled here, so failure has to be looked at first.
        plan.failure = cannotOpenDisplayLine(messages.cannotOpenDisplay, QStringLiteral("DISPLAY"),
                                             environment.x11Display.value_or(QString()));
    }
    return plan;
}

namespace {

// The platform Qt is to start, when the user or the plan chose one, as Qt names it: of a list
// ("wayland;xcb") the first, which Qt tries first.
std::optional<QString> chosenPlatform(const DisplayEnvironment& environment,
                                      const StartupPlan& plan) {
    const std::optional<QString> platform =
        isSet(environment.qtPlatform) ? environment.qtPlatform : plan.platform;
    if (!platform) {
        return std::nullopt;
    }
    return platform->section(QLatin1Char(';'), 0, 0);
}

} // namespace

bool runsOnWayland(const DisplayEnvironment& environment, const StartupPlan& plan) {
    if (!environment.displayVariablesMatter) {
        return false;
    }
    if (const std::optional<QString> platform = chosenPlatform(environment, plan)) {
        // "wayland", "wayland-egl"...: every flavour of Qt's Wayland plugin.
        return platform->startsWith(QLatin1String("wayland"));
    }
    return isSet(environment.waylandDisplay) && !isSet(environment.x11Display);
}

DisplayToOpen displayToOpen(const DisplayEnvironment& environment, const StartupPlan& plan) {
    if (runsOnWayland(environment, plan)) {
        return {QStringLiteral("WAYLAND_DISPLAY"), environment.waylandDisplay.value_or(QString())};
    }
    const std::optional<QString> platform = chosenPlatform(environment, plan);
    if (!platform || *platform == QLatin1String("xcb")) {
        return {QStringLiteral("DISPLAY"), environment.x11Display.value_or(QString())};
    }
    // The plan picks only wayland or xcb, so a platform that gets here came from the user's
    // variable, which is shown whole even if it is a list.
    return {QStringLiteral("QT_QPA_PLATFORM"), environment.qtPlatform.value_or(QString())};
}

QString cannotOpenDisplayLine(const char* line, const QString& variable, const QString& value) {
    // Both places are filled in one pass, so a "%1" inside the value is printed as it stands.
    return QString::fromUtf8(line).arg(variable, quoteForOneLine(value));
}

QString quoteForOneLine(const QString& value) {
    QString shown;
    const qsizetype kept = std::min(value.size(), kLongestShown);
    for (qsizetype i = 0; i < kept; ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\')) {
            // Doubled so that a backslash in the value cannot be mistaken for the start of an
            // escape added below.
            shown += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\n')) {
            shown += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\t')) {
            shown += QStringLiteral("\\t");
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                   c.isSurrogate() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    if (kept < value.size()) {
        // Gives the full length, so a value of 75 shows its first 60 and then "... (75
        // characters)".
        shown += QStringLiteral("... (%1 characters)").arg(value.size());
    }
    return shown;
}

} // namespace form
