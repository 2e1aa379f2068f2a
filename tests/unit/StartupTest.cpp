// How the program reaches the desktop, decided from the environment alone.
#include "form/process/Startup.h"
#include "CaseName.h"
#include "form/process/ApplicationDescription.h"

#include <gtest/gtest.h>

namespace {

// The lines the program words; the plan picks one and fills it in.
const form::Messages kMessages = {
    .noDesktop = "no desktop (neither DISPLAY nor WAYLAND_DISPLAY is set)",
    .cannotOpenDisplay = "cannot open %1=%2",
    .lostDisplay = "lost",
    .shortOfMemory = "short",
    .noOpener = "no opener for %1",
};
const char* const kNoDesktop = kMessages.noDesktop;
const char* const kCannotOpenDisplay = "cannot open DISPLAY=:0";
const char* const kStarts = nullptr;

struct PlanCase {
    const char* name;
    form::DisplayEnvironment environment;
    std::optional<QString> platform;
    const char* failure; // the line to end with, or kStarts
    const char* opens;   // what a line saying the display cannot be opened names
};

const std::optional<QString> kUnset;
const QString kEmpty;
const QString kX11 = QStringLiteral(":0");
const QString kWayland = QStringLiteral("wayland-0");
const QString kX11Platform = QStringLiteral("xcb");
const QString kWaylandPlatform = QStringLiteral("wayland");
const QString kSwaySocket = QStringLiteral("/run/user/1000/sway-ipc.1000.42.sock");
const QString kWestonConfig = QStringLiteral("/home/user/.config/weston.ini");

const PlanCase kPlans[] = {
    {"X11SessionLeavesQtToChoose", {kUnset, kX11, kUnset}, kUnset, kStarts, "DISPLAY=:0"},
    {"WaylandWithXWaylandRunsOnX11", {kUnset, kX11, kWayland}, kX11Platform, kStarts, "DISPLAY=:0"},
    {"PureWaylandLeavesQtToChoose",
     {kUnset, kUnset, kWayland},
     kUnset,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    {"UsersPlatformAlwaysWins",
     {QStringLiteral("wayland"), kX11, kWayland},
     kUnset,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    {"UsersOffscreenNeedsNoDisplay",
     {QStringLiteral("offscreen"), kUnset, kUnset},
     kUnset,
     kStarts,
     "QT_QPA_PLATFORM=offscreen"},
    {"NoDisplayAtAllFails", {kUnset, kUnset, kUnset}, kUnset, kNoDesktop, "DISPLAY="},
    {"EmptyVariablesCountAsUnset", {kEmpty, kEmpty, kEmpty}, kUnset, kNoDesktop, "DISPLAY="},
    {"EmptyWaylandWithX11IsPlainX11", {kUnset, kX11, kEmpty}, kUnset, kStarts, "DISPLAY=:0"},
    {"DesktopsWithoutTheseVariablesStart",
     {kUnset, kUnset, kUnset, false},
     kUnset,
     kStarts,
     "DISPLAY="},
    // ":0.-1", ":0.4294967295" and the like: Qt's X11 plugin would crash on a negative screen.
    {"NegativeX11ScreenFails",
     {kUnset, kX11, kUnset, true, -1},
     kUnset,
     kCannotOpenDisplay,
     "DISPLAY=:0"},
    {"NegativeX11ScreenWithXWaylandFails",
     {kUnset, kX11, kWayland, true, -1},
     kX11Platform,
     kCannotOpenDisplay,
     "DISPLAY=:0"},
    {"UsersX11WithNegativeScreenFails",
     {kX11Platform, kX11, kUnset, true, -1},
     kUnset,
     kCannotOpenDisplay,
     "DISPLAY=:0"},
    {"UsersWaylandIgnoresTheX11Screen",
     {QStringLiteral("wayland"), kX11, kWayland, true, -1},
     kUnset,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    // A screen the server may lack is left to Qt, which says it cannot connect.
    {"OtherX11ScreensAreLeftToQt", {kUnset, kX11, kUnset, true, 1}, kUnset, kStarts, "DISPLAY=:0"},
    // sway tiles and pins XWayland windows; on Wayland its socket places the ruler.
    {"SwayWithXWaylandRunsOnWayland",
     {kUnset, kX11, kWayland, true, std::nullopt, kSwaySocket},
     kWaylandPlatform,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    {"SwayWithoutXWaylandLeavesQtToChoose",
     {kUnset, kUnset, kWayland, true, std::nullopt, kSwaySocket},
     kUnset,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    {"UsersX11WinsUnderSway",
     {kX11Platform, kX11, kWayland, true, std::nullopt, kSwaySocket},
     kUnset,
     kStarts,
     "DISPLAY=:0"},
    // A socket left in the environment of a program started from an X11 session.
    {"SwaySocketInAnX11SessionLeavesQtToChoose",
     {kUnset, kX11, kUnset, true, std::nullopt, kSwaySocket},
     kUnset,
     kStarts,
     "DISPLAY=:0"},
    {"SwayIgnoresTheX11Screen",
     {kUnset, kX11, kWayland, true, -1, kSwaySocket},
     kWaylandPlatform,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    {"EmptySwaySocketIsNotSway",
     {kUnset, kX11, kWayland, true, std::nullopt, kEmpty},
     kX11Platform,
     kStarts,
     "DISPLAY=:0"},
    // weston ignores the moves of XWayland windows, so a drag would leave the ruler standing.
    {"WestonWithXWaylandRunsOnWayland",
     {kUnset, kX11, kWayland, true, std::nullopt, kUnset, kWestonConfig},
     kWaylandPlatform,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    // weston sets the variable, empty, also where it read no configuration.
    {"WestonWithoutAConfigurationRunsOnWayland",
     {kUnset, kX11, kWayland, true, std::nullopt, kUnset, kEmpty},
     kWaylandPlatform,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    {"UsersX11WinsUnderWeston",
     {kX11Platform, kX11, kWayland, true, std::nullopt, kUnset, kWestonConfig},
     kUnset,
     kStarts,
     "DISPLAY=:0"},
    // Qt names no variable when it cannot reach the desktop: the line names what it was to open.
    {"UsersWaylandNamesTheWaylandDisplay",
     {kWaylandPlatform, QStringLiteral(":987"), QStringLiteral("nosuch")},
     kUnset,
     kStarts,
     "WAYLAND_DISPLAY=nosuch"},
    {"UsersWaylandWithoutAWaylandDisplay",
     {kWaylandPlatform, kX11, kUnset},
     kUnset,
     kStarts,
     "WAYLAND_DISPLAY="},
    {"UsersX11NamesTheX11Display", {kX11Platform, kX11, kWayland}, kUnset, kStarts, "DISPLAY=:0"},
    {"UsersPlatformListNamesItsFirst",
     {QStringLiteral("wayland-egl;xcb"), kX11, kWayland},
     kUnset,
     kStarts,
     "WAYLAND_DISPLAY=wayland-0"},
    {"UsersOtherPlatformNamesItself",
     {QStringLiteral("vnc"), kX11, kUnset},
     kUnset,
     kStarts,
     "QT_QPA_PLATFORM=vnc"},
};

class StartupPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(StartupPlan, ChoosesThePlatformOrSaysWhyNot) {
    const PlanCase& c = GetParam();
    const form::StartupPlan plan = form::planStartup(c.environment, kMessages);
    EXPECT_EQ(plan.platform, c.platform);
    EXPECT_EQ(plan.failure, c.failure ? std::optional(QString::fromUtf8(c.failure)) : std::nullopt);
    const form::DisplayToOpen display = form::displayToOpen(c.environment, plan);
    EXPECT_EQ(display.variable + QLatin1Char('=') + display.value, QString::fromUtf8(c.opens));
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupPlan, ::testing::ValuesIn(kPlans), caseName<PlanCase>);

// The screen number as the X11 library reads DISPLAY, and so as Qt's X11 plugin gets it.
TEST(Startup, ReadsTheX11ScreenAsTheX11LibraryDoes) {
    if (!form::x11ScreenNumber(QStringLiteral(":0"))) {
        GTEST_SKIP() << "built without the X11 library";
    }
    struct Case {
        const char* display;
        std::optional<long long> screen;
    };
    const Case cases[] = {
        {":0", 0},
        {":7.1", 1},
        {"localhost:7.2", 2},
        {":0.-1", -1},
        {":0.2147483648", -2147483648LL},
        {":0.4294967295", -1},
        {":0.99999999999999999999", -1},
        {":0.4294967296", 0}, // wraps round to screen 0, which exists
        {"no colon", std::nullopt},
        {":0.1\nsecond line", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form::x11ScreenNumber(QString::fromUtf8(c.display)), c.screen) << c.display;
    }
    EXPECT_EQ(form::x11ScreenNumber(std::nullopt), std::nullopt);
}

struct QuoteCase {
    const char* name;
    QString value;
    QString shown;
};

class OneLineQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(OneLineQuote, ShowsTheValueOnOneShortLine) {
    const QString shown = form::quoteForOneLine(GetParam().value);
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_LE(shown.size(), 120);
    for (const QChar c : shown) {
        EXPECT_GE(c.unicode(), 0x20) << "a control character is left in " << shown.toStdString();
    }
}

const QuoteCase kQuotes[] = {
    {"PlainDisplayAsItIs", QStringLiteral(":0.1"), QStringLiteral(":0.1")},
    {"LettersOfAnyLanguageAsTheyAre", QStringLiteral("Průhlednost"), QStringLiteral("Průhlednost")},
    {"NewlineAndTabEscaped", QStringLiteral(":0\nzumeko: forged\tline"),
     QStringLiteral(":0\\nzumeko: forged\\tline")},
    {"BackslashDoubledSoEscapesStayUnambiguous", QStringLiteral("a\\nb"),
     QStringLiteral("a\\\\nb")},
    {"TerminalControlsEscaped", QStringLiteral("\x1b[2J\r:0"),
     QStringLiteral("\\u001b[2J\\u000d:0")},
    {"LongValueCutWithItsLength", QStringLiteral(":") + QString(99999, QLatin1Char('9')),
     QStringLiteral(":") + QString(59, QLatin1Char('9')) +
         QStringLiteral("... (100000 characters)")},
};

INSTANTIATE_TEST_SUITE_P(Startup, OneLineQuote, ::testing::ValuesIn(kQuotes), caseName<QuoteCase>);

} // namespace
