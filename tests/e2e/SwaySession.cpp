/*
 * Starts a headless sway from a generated configuration, then drives and observes it through small
 * command-line tools. Construction runs in a fixed order: the configuration is written, sway
 * starts, the environment it gives its children is read back and adopted, and only then can the
 * pointer client connect. Mouse and wheel calls become text commands to that client, while window
 * queries and closing go through swaymsg and pictures through grim. When the tests run as root,
 * the session's directory and commands are handed to an unprivileged user first.
 */
#include "SwaySession.h"

#include "Programs.h"
#include "Wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace e2e {
namespace {

constexpr uid_t kNobody = 65534;

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// The output, a plain background, XWayland, and no borders or gaps that would move windows
// off the places the test computes; sway writes its children's environment to `environment`.
void writeConfiguration(const std::filesystem::path& file, const std::filesystem::path& environment,
                        int outputScale) {
    std::ofstream out(file);
    // The mode counts device pixels, so it grows with the scale while sway's own coordinates stay
    // kWidth x kHeight: scale 2 doubles both mode numbers, and sway divides them by 2 again.
    out << "output HEADLESS-1 mode " << SwaySession::kWidth * outputScale << 'x'
        << SwaySession::kHeight * outputScale << " scale " << outputScale
        << " position 0 0 bg #808080 solid_color\n"
           "xwayland enable\n"
           "focus_follows_mouse no\n"
           "exec "
        << writeEnvironmentCommand(environment) << "\n";
}

// A folder and everything in it handed to the session's user.
void giveTo(const std::filesystem::path& path, uid_t user) {
    if (::chown(path.c_str(), user, user) != 0) {
        throw Failure("cannot hand " + path.string() +
                      " to the session's user: " + std::strerror(errno));
    }
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            giveTo(entry.path(), user);
        }
    }
}

// A missing member reads as 0, so a value that is no object gives an empty rectangle at the
// origin.
QRect rectangleOf(const QJsonValue& value) {
    const QJsonObject r = value.toObject();
    return {r.value(QLatin1String("x")).toInt(), r.value(QLatin1String("y")).toInt(),
            r.value(QLatin1String("width")).toInt(), r.value(QLatin1String("height")).toInt()};
}

// Walks the tree depth first. Only nodes with a pid are windows; outputs, workspaces and
// containers are just passed through.
void collectViews(const QJsonObject& node, std::vector<DesktopView>& views) {
    if (node.contains(QLatin1String("pid")) && node.value(QLatin1String("visible")).toBool()) {
        const QRect frame = rectangleOf(node.value(QLatin1String("rect")));
        // `window_rect` is relative to `rect`: a frame at 100,50 with contents at 2,20 puts the
        // view at 102,70.
        views.push_back(
            {static_cast<pid_t>(node.value(QLatin1String("pid")).toInteger()),
             node.value(QLatin1String("name")).toString().toStdString(),
             node.value(QLatin1String("shell")).toString() == QLatin1String("xwayland"),
             rectangleOf(node.value(QLatin1String("window_rect"))).translated(frame.topLeft())});
    }
    // sway lists floating windows apart from tiled ones, so both arrays must be followed.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            collectViews(child.toObject(), views);
        }
    }
}

} // namespace

SwaySession::SwaySession(int outputScale) {
    keepLlvmOutOfWaylandClients(m_environment); // the compositor renders with pixman
    startCompositor(outputScale);
    startPointerClient(
        "virtual pointer",
        asSessionUser({virtualPointerBinary(), std::to_string(kWidth), std::to_string(kHeight)}));
}

std::vector<std::string> SwaySession::asSessionUser(std::vector<std::string> argv) const {
    if (runningAsRoot()) {
        const std::string id = std::to_string(kNobody);
        argv.insert(argv.begin(),
                    {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
    }
    return argv;
}

void SwaySession::startCompositor(int outputScale) {
    const auto configuration = directory() / "sway.config";
    const auto childEnvironment = directory() / "sway.environment";
    writeConfiguration(configuration, childEnvironment, outputScale);
    if (runningAsRoot()) {
        std::filesystem::permissions(directory(), std::filesystem::perms::owner_all |
                                                      std::filesystem::perms::group_exec |
                                                      std::filesystem::perms::others_exec);
        // Comes after the configuration is written, so that file changes hands too, and the new
        // owner can create the environment file here.
        giveTo(directory(), kNobody);
    }
    Environment compositor;
    compositor["WLR_BACKENDS"] = "headless";
    compositor["WLR_LIBINPUT_NO_DEVICES"] = "1";
    compositor["WLR_RENDERER"] = "pixman";
    Process& sway = launch("sway", {"sway", "-c", configuration.string()}, compositor);
    m_sway = &sway;
    // The socket and display names are known only once sway runs, so they are taken from what its
    // `exec` child writes.
    const Environment children =
        waitForChildEnvironment(sway, "sway", childEnvironment, kStartTimeout);
    adopt(children, {"WAYLAND_DISPLAY", "SWAYSOCK", "DISPLAY"}, "sway",
          [&] { return ": " + sway.describe(); });
}

void SwaySession::moveMouse(QPointF position) {
    std::ostringstream command;
    // Streaming keeps fractions: 100.5,40 becomes "move 100.5 40".
    command << "move " << position.x() << ' ' << position.y();
    pointer().command(command.str());
}

void SwaySession::turnWheel(int notches) {
    pointer().command("wheel " + std::to_string(notches));
}

std::vector<DesktopView> SwaySession::views() const {
    const std::string tree = run({"swaymsg", "-r", "-t", "get_tree"});
    std::vector<DesktopView> views;
    // Output that is not JSON parses to an empty object and so yields no views.
    collectViews(QJsonDocument::fromJson(QByteArray::fromStdString(tree)).object(), views);
    return views;
}

void SwaySession::closeWindow(pid_t pid, const std::string& title) {
    // sway reads the title as a regular expression; the anchors keep a longer title containing
    // this one from matching.
    run({"swaymsg", "[pid=" + std::to_string(pid) + " title=\"^" + title + "$\"] kill"});
}

void SwaySession::stopCompositor() {
    m_sway->stop();
}

QImage SwaySession::screenshot() const {
    const auto file = directory() / "screenshot.png";
    // Removes the previous picture, so that a stale one cannot be loaded as the new one.
    std::filesystem::remove(file);
    run(asSessionUser({"grim", "-t", "png", file.string()}));
    QImage image;
    if (!image.load(QString::fromStdString(file.string()))) {
        throw Failure("grim succeeded but wrote no picture at " + file.string());
    }
    // In this format every pixel is opaque, so values compare directly with qRgb() colours.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace e2e
