// sway's command socket: the windows found in its tree, and the protocol spoken with a stand-in
// for sway on a real socket, including a sway that answers garbage or not at all.
#include "form/SwayIpc.h"
#include "form/SwayTree.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// A tree as sway 1.7 answers it, cut to what matters: an output with a workspace holding one
// tiled window of another program and, floating, this program's horizontal ruler (shown, in
// a container with a 2-pixel border), its vertical ruler (hidden on another workspace: not
// visible), the transparency dialog, and another program's window of the same title.
const char* const kTree = R"({
  "id": 1, "type": "root", "name": "root", "rect": {"x": 0, "y": 0, "width": 1600, "height": 1200},
  "nodes": [{
    "id": 3, "type": "output", "name": "HEADLESS-1",
    "nodes": [{
      "id": 4, "type": "workspace", "name": "1",
      "nodes": [{"id": 9, "type": "con", "name": "Zumeko", "pid": 77, "visible": true,
                 "rect": {"x": 0, "y": 0, "width": 1600, "height": 1200},
                 "window_rect": {"x": 0, "y": 0, "width": 1600, "height": 1200}}],
      "floating_nodes": [
        {"id": 5, "type": "floating_con", "name": "Zumeko", "pid": 1234, "visible": true,
         "rect": {"x": 437, "y": 348, "width": 662, "height": 69},
         "window_rect": {"x": 2, "y": 2, "width": 658, "height": 65}},
        {"id": 6, "type": "floating_con", "name": "Pr\u016fhlednost", "pid": 1234,
         "visible": true, "rect": {"x": 500, "y": 500, "width": 282, "height": 67},
         "window_rect": {"x": 0, "y": 0, "width": 282, "height": 67}}]
    }, {
      "id": 10, "type": "workspace", "name": "2", "nodes": [],
      "floating_nodes": [
        {"id": 7, "type": "floating_con", "name": "Zumeko", "pid": 1234, "visible": false,
         "rect": {"x": 439, "y": 350, "width": 67, "height": 658},
         "window_rect": {"x": 0, "y": 0, "width": 67, "height": 658}}]
    }]
  }]
})";

QJsonObject tree(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

TEST(SwayTree, FindsTheShownWindowOfThisProgramByItsTitle) {
    const QJsonObject all = tree(kTree);
    struct Case {
        const char* what;
        qint64 pid;
        QString title;
        QSize size;
        std::optional<qint64> id;
    };
    const Case cases[] = {
        {"the ruler, its window inside the border", 1234, QStringLiteral("Zumeko"), {658, 65}, 5},
        // The vertical ruler is hidden; the shown one of that title is another window.
        {"the hidden ruler", 1234, QStringLiteral("Zumeko"), {67, 658}, std::nullopt},
        // Not yet at the size the program gave it.
        {"a size sway has not shown yet", 1234, QStringLiteral("Zumeko"), {858, 65}, std::nullopt},
        {"a dialog, by its Czech title", 1234, QStringLiteral("Průhlednost"), {282, 67}, 6},
        {"another program's window of that title", 77, QStringLiteral("Zumeko"), {1600, 1200}, 9},
        {"a title nobody has", 1234, QStringLiteral("O programu"), {636, 205}, std::nullopt},
        {"a process without windows", 999, QStringLiteral("Zumeko"), {658, 65}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<form::SwayWindow> found =
            form::findSwayWindow(all, c.pid, c.title, c.size);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.id) << c.what;
    }
    const std::optional<form::SwayWindow> ruler =
        form::findSwayWindow(all, 1234, QStringLiteral("Zumeko"), {658, 65});
    ASSERT_TRUE(ruler);
    EXPECT_EQ(ruler->frame, QRect(437, 348, 662, 69));
    EXPECT_EQ(ruler->content, QRect(439, 350, 658, 65));
}

// While a turn shows one ruler and hides the other, both may be shown for a moment; the one
// of the asked size is the window meant.
TEST(SwayTree, OfTwoShownWindowsOfOneTitleTheOneOfTheSizeWins) {
    const QJsonObject both = tree(R"({"id": 1, "floating_nodes": [
        {"id": 5, "name": "Zumeko", "pid": 1234, "visible": true,
         "rect": {"x": 439, "y": 350, "width": 658, "height": 65},
         "window_rect": {"x": 0, "y": 0, "width": 658, "height": 65}},
        {"id": 7, "name": "Zumeko", "pid": 1234, "visible": true,
         "rect": {"x": 439, "y": 350, "width": 67, "height": 658},
         "window_rect": {"x": 0, "y": 0, "width": 67, "height": 658}}]})");
    EXPECT_EQ(form::findSwayWindow(both, 1234, QStringLiteral("Zumeko"), {67, 658})->id, 7);
    EXPECT_EQ(form::findSwayWindow(both, 1234, QStringLiteral("Zumeko"), {658, 65})->id, 5);
    EXPECT_FALSE(form::findSwayWindow(tree("{}"), 1234, QStringLiteral("Zumeko"), {1, 1}));
}

// A stand-in for sway: listens on a socket in a fresh folder and answers each connection with
// `serve`, which reads the requests and writes what it likes.
class FakeSway {
public:
    explicit FakeSway(std::function<void(int)> serve) {
        m_path = m_folder.filePath(QStringLiteral("sway-ipc.sock"));
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_path.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_listener, 4), 0);
        m_thread = std::thread([this, serve] {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0) {
                serve(client);
                ::close(client);
            }
        });
    }
    ~FakeSway() {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    int m_listener = -1;
    std::thread m_thread;
};

// Reads one request: its type and payload.
std::pair<std::uint32_t, QByteArray> readRequest(int client) {
    char header[14];
    if (::recv(client, header, sizeof(header), MSG_WAITALL) != sizeof(header)) {
        return {~0u, {}};
    }
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    std::memcpy(&length, header + 6, 4);
    std::memcpy(&type, header + 10, 4);
    QByteArray payload(static_cast<qsizetype>(length), '\0');
    if (length > 0 && ::recv(client, payload.data(), length, MSG_WAITALL) != length) {
        return {~0u, {}};
    }
    return {type, payload};
}

void answer(int client, std::uint32_t type, const QByteArray& payload) {
    const QByteArray bytes = form::SwayIpc::frame(type, payload);
    ASSERT_EQ(::send(client, bytes.constData(), static_cast<std::size_t>(bytes.size()), 0),
              bytes.size());
}

TEST(SwayIpc, AsksForTheTreeAndRunsCommandsOnOneConnection) {
    std::vector<std::pair<std::uint32_t, QByteArray>> heard;
    FakeSway sway([&](int client) {
        heard.push_back(readRequest(client));
        answer(client, 4, R"({"id": 1, "name": "root"})");
        heard.push_back(readRequest(client));
        answer(client, 0, R"([{"success": true}])");
        heard.push_back(readRequest(client));
        answer(client, 0, R"([{"success": false, "error": "No matching node"}])");
    });
    form::SwayIpc ipc(sway.path());
    const std::optional<QJsonObject> root = ipc.tree();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->value(QLatin1String("name")).toString(), QStringLiteral("root"));
    EXPECT_TRUE(ipc.run("[con_id=5] move absolute position 439 350"));
    EXPECT_FALSE(ipc.run("[con_id=99] move absolute position 0 0"));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(4u, QByteArray()));
    EXPECT_EQ(heard[1],
              std::make_pair(0u, QByteArray("[con_id=5] move absolute position 439 350")));
    EXPECT_EQ(heard[2].first, 0u);
}

// Whatever sway says or fails to say, the program hears "no answer" and goes on.
TEST(SwayIpc, AWrongOrMissingAnswerIsNoAnswer) {
    struct Case {
        const char* what;
        std::function<void(int)> serve;
    };
    const Case cases[] = {
        {"the connection closed",
         [](int client) {
             readRequest(client);
         }},
        {"no answer at all",
         [](int client) {
             readRequest(client);
             char byte;
             ::recv(client, &byte, 1, 0); // until the program gives up and closes
         }},
        {"not the protocol's magic",
         [](int client) {
             readRequest(client);
             QByteArray bytes = form::SwayIpc::frame(4, "{}");
             bytes[0] = 'X';
             ::send(client, bytes.constData(), static_cast<std::size_t>(bytes.size()), 0);
         }},
        {"an answer of another type",
         [](int client) {
             readRequest(client);
             answer(client, 0, "{}");
         }},
        {"a length beyond any tree",
         [](int client) {
             readRequest(client);
             QByteArray bytes = form::SwayIpc::frame(4, "{}");
             const std::uint32_t huge = 0xFFFFFFF0u;
             std::memcpy(bytes.data() + 6, &huge, 4);
             ::send(client, bytes.constData(), static_cast<std::size_t>(bytes.size()), 0);
         }},
        {"a payload cut short",
         [](int client) {
             readRequest(client);
             const QByteArray bytes = form::SwayIpc::frame(4, R"({"id": 1})");
             ::send(client, bytes.constData(), static_cast<std::size_t>(bytes.size() - 3), 0);
         }},
        {"not JSON",
         [](int client) {
             readRequest(client);
             answer(client, 4, "not json");
         }},
    };
    for (const Case& c : cases) {
        FakeSway sway(c.serve);
        form::SwayIpc ipc(sway.path());
        EXPECT_FALSE(ipc.tree()) << c.what;
    }
    form::SwayIpc nobody(QStringLiteral("/nonexistent/sway-ipc.sock"));
    EXPECT_FALSE(nobody.tree());
    EXPECT_FALSE(nobody.run("nop"));
    form::SwayIpc tooLong(QString(200, QLatin1Char('x')));
    EXPECT_FALSE(tooLong.tree());
}

} // namespace
