// sway's command socket: the windows found in its tree, and the protocol spoken with a stand-in
// for sway on a real socket, including a sway that answers garbage or not at all.
#include "FakeSway.h"
#include "form/desktop/sway/SwayIpc.h"
#include "form/desktop/sway/SwayTree.h"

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

using fake_sway::answer;
using fake_sway::answerOf;
using fake_sway::FakeSway;
using fake_sway::readRequest;
using fake_sway::sendBytes;
using fake_sway::waitForTheClientToGo;

using Tree = std::optional<QJsonObject>;

Tree treeFrom(form::SwayIpc& ipc) {
    return answerOf<Tree>([&](std::function<void(Tree)> done) { ipc.tree(std::move(done)); })
        .value.value_or(std::nullopt);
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
    const Tree root = treeFrom(ipc);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->value(QLatin1String("name")).toString(), QStringLiteral("root"));
    const auto run = [&](const QByteArray& command) {
        return answerOf<bool>(
                   [&](std::function<void(bool)> done) { ipc.run(command, std::move(done)); })
            .value;
    };
    EXPECT_EQ(run("[con_id=5] move absolute position 439 350"), true);
    EXPECT_EQ(run("[con_id=99] move absolute position 0 0"), false);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(4u, QByteArray()));
    EXPECT_EQ(heard[1],
              std::make_pair(0u, QByteArray("[con_id=5] move absolute position 439 350")));
    EXPECT_EQ(heard[2].first, 0u);
    EXPECT_EQ(sway.connections(), 1);
}

// Asks for the tree made while one is still waiting to go out share its answer.
TEST(SwayIpc, AsksForTheTreeWaitingTogetherShareOneAnswer) {
    std::atomic<int> asked = 0;
    FakeSway sway([&](int client) {
        while (readRequest(client).first == 4u) {
            ++asked;
            answer(client, 4, R"({"id": 1})");
        }
    });
    form::SwayIpc ipc(sway.path());
    int answered = 0;
    const auto count = [&](const Tree& tree) {
        answered += tree ? 1 : 0;
    };
    for (int ask = 0; ask < 5; ++ask) {
        ipc.tree(count);
    }
    const Tree last = treeFrom(ipc);
    EXPECT_TRUE(last);
    EXPECT_EQ(answered, 5);
    // All six were made before the event loop sent the first: one request went out.
    EXPECT_EQ(asked, 1);
    ipc.tree(count);
    EXPECT_TRUE(treeFrom(ipc));
    EXPECT_EQ(answered, 6);
    EXPECT_EQ(asked, 2);
}

// A sway that sends a byte every 0.4 s would take seconds for one answer: the event loop runs
// on meanwhile and the answer is abandoned at its deadline, which counts the whole answer and
// not each wait for a byte.
TEST(SwayIpc, ASlowAnswerIsAbandonedAtItsDeadlineWhileTheLoopRuns) {
    std::atomic<bool> stop = false;
    FakeSway sway([&](int client) {
        readRequest(client);
        const QByteArray bytes = form::swayFrame(4, R"({"id": 1, "name": "root"})");
        for (const char byte : bytes) {
            if (stop || !sendBytes(client, QByteArray(1, byte))) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
    });
    form::SwayIpc ipc(sway.path());
    const auto result =
        answerOf<Tree>([&](std::function<void(Tree)> done) { ipc.tree(std::move(done)); });
    stop = true;
    ASSERT_TRUE(result.value);
    EXPECT_FALSE(*result.value);
    EXPECT_GE(result.elapsedMs, form::SwayIpc::kAnswerDeadlineMs);
    // The whole answer would take 16 s; its deadline ends it long before.
    EXPECT_LT(result.elapsedMs, 4 * form::SwayIpc::kAnswerDeadlineMs);
    EXPECT_GE(result.ticks, 3) << "the event loop stood still while the answer was pending";
}

// Whatever sway says or fails to say, the program hears "no answer" and goes on; none of it
// holds the event loop.
TEST(SwayIpc, AWrongMissingOrHostileAnswerIsNoAnswer) {
    const auto withLength = [](std::uint32_t length, const QByteArray& payload) {
        QByteArray bytes = form::swayFrame(4, payload);
        std::memcpy(bytes.data() + 6, &length, 4);
        return bytes;
    };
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
             waitForTheClientToGo(client);
         }},
        {"not the protocol's magic",
         [](int client) {
             readRequest(client);
             QByteArray bytes = form::swayFrame(4, "{}");
             bytes[0] = 'X';
             sendBytes(client, bytes);
         }},
        {"an answer of another type",
         [](int client) {
             readRequest(client);
             answer(client, 0, "{}");
         }},
        {"a length of 64 MB, then nothing",
         [&](int client) {
             readRequest(client);
             sendBytes(client, withLength(64u << 20, {}));
             waitForTheClientToGo(client);
         }},
        {"a length beyond any tree, and the bytes to go with it",
         [&](int client) {
             readRequest(client);
             sendBytes(client, withLength(form::kLongestSwayAnswer + 1, {}));
             sendBytes(client, QByteArray(form::kLongestSwayAnswer + 1, ' '));
         }},
        {"a payload cut short, the connection left open",
         [](int client) {
             readRequest(client);
             const QByteArray bytes = form::swayFrame(4, R"({"id": 1})");
             sendBytes(client, bytes.left(bytes.size() - 3));
             waitForTheClientToGo(client);
         }},
        {"a length shorter than the payload",
         [&](int client) {
             readRequest(client);
             sendBytes(client, withLength(8, R"({"id": 1, "name": "root"})"));
         }},
        {"a header cut short",
         [](int client) {
             readRequest(client);
             sendBytes(client, form::swayFrame(4, "{}").left(9));
         }},
        {"not JSON",
         [](int client) {
             readRequest(client);
             answer(client, 4, "not json");
         }},
        {"a list, not a tree",
         [](int client) {
             readRequest(client);
             answer(client, 4, "[]");
         }},
        {"100 000 levels of nesting",
         [](int client) {
             readRequest(client);
             answer(client, 4,
                    QByteArray(100'000, '[').prepend(R"({"nodes": )") + QByteArray(100'000, ']') +
                        "}");
         }},
    };
    for (const Case& c : cases) {
        FakeSway sway(c.serve);
        form::SwayIpc ipc(sway.path());
        const auto result =
            answerOf<Tree>([&](std::function<void(Tree)> done) { ipc.tree(std::move(done)); });
        ASSERT_TRUE(result.value) << c.what;
        EXPECT_FALSE(*result.value) << c.what;
    }
    form::SwayIpc nobody(QStringLiteral("/nonexistent/sway-ipc.sock"));
    EXPECT_FALSE(treeFrom(nobody));
    form::SwayIpc tooLong(QString(200, QLatin1Char('x')));
    EXPECT_FALSE(treeFrom(tooLong));
}

// A socket that fails kFailuresInARow times in a row is taken for dead; one good answer in
// between starts the count again.
TEST(SwayIpc, GivesUpOnASocketThatFailsAgainAndAgain) {
    std::atomic<int> served = 0;
    FakeSway sway([&](int client) {
        readRequest(client);
        // The second connection answers; every other one stays silent.
        if (++served == 2) {
            answer(client, 4, R"({"id": 1})");
            readRequest(client);
        }
        waitForTheClientToGo(client);
    });
    form::SwayIpc ipc(sway.path());
    EXPECT_FALSE(treeFrom(ipc));
    EXPECT_TRUE(treeFrom(ipc));
    for (int failure = 1; failure <= form::SwayIpc::kFailuresInARow; ++failure) {
        EXPECT_FALSE(ipc.gaveUp()) << "after " << failure - 1 << " failures in a row";
        EXPECT_FALSE(treeFrom(ipc));
    }
    EXPECT_TRUE(ipc.gaveUp());
    const int connections = sway.connections();
    EXPECT_FALSE(treeFrom(ipc));
    EXPECT_EQ(sway.connections(), connections) << "asked a socket taken for dead";
}

} // namespace
