// What a lying or hostile sway can send, taken apart without a socket: the framing of answers,
// the limits checked before any JSON is parsed, the range of every number read from a tree, a
// corpus of hostile answers replayed, and the sway desktop kept responsive by a slow socket.
#include "FakeSway.h"
#include "form/desktop/sway/SwayDesktop.h"
#include "form/desktop/sway/SwayProtocol.h"
#include "form/desktop/sway/SwayTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>
#include <gtest/gtest.h>
#include <mutex>
#include <unistd.h>

namespace {

using State = form::SwayAnswerReader::State;

QByteArray withLength(QByteArray bytes, std::uint32_t length) {
    std::memcpy(bytes.data() + 6, &length, 4);
    return bytes;
}

// The reader's state and payload after `bytes`, fed whole and then byte by byte: the pieces
// the socket gives must not matter.
std::pair<State, QByteArray> readWhole(const QByteArray& bytes, std::uint32_t type = 4) {
    form::SwayAnswerReader whole(type);
    whole.feed(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    form::SwayAnswerReader byByte(type);
    for (const char byte : bytes) {
        byByte.feed(&byte, 1);
    }
    EXPECT_EQ(whole.state(), byByte.state());
    EXPECT_EQ(whole.payload(), byByte.payload());
    return {whole.state(), whole.payload()};
}

TEST(SwayAnswerReader, TakesOneAnswerInAnyPiecesAndRefusesTheWrongOnes) {
    const QByteArray tree = form::swayFrame(4, R"({"id": 1})");
    struct Case {
        const char* what;
        QByteArray bytes;
        State state;
        QByteArray payload;
    };
    const Case cases[] = {
        {"an answer", tree, State::Complete, R"({"id": 1})"},
        {"an empty payload", form::swayFrame(4, {}), State::Complete, {}},
        {"what follows an answer is left", tree + tree, State::Complete, R"({"id": 1})"},
        {"a header cut short", tree.left(13), State::Incomplete, {}},
        {"a payload cut short", tree.left(tree.size() - 1), State::Incomplete, R"({"id": 1)"},
        {"a length longer than what came", withLength(tree, 100), State::Incomplete,
         R"({"id": 1})"},
        {"a length shorter than what came", withLength(tree, 3), State::Complete, R"({"i)"},
        {"the longest length taken",
         withLength(form::swayFrame(4, {}), form::kLongestSwayAnswer),
         State::Incomplete,
         {}},
        {"a length past the longest",
         withLength(tree, form::kLongestSwayAnswer + 1),
         State::Broken,
         {}},
        {"a length of 64 MB", withLength(tree, 64u << 20), State::Broken, {}},
        {"the largest length there is", withLength(tree, 0xFFFFFFFFu), State::Broken, {}},
        {"another type", form::swayFrame(0, "[]"), State::Broken, {}},
        {"an event", form::swayFrame(0x80000003u, "{}"), State::Broken, {}},
        {"not the magic", QByteArray(tree).replace(0, 2, "I3"), State::Broken, {}},
    };
    for (const Case& c : cases) {
        const auto [state, payload] = readWhole(c.bytes);
        EXPECT_EQ(state, c.state) << c.what;
        EXPECT_EQ(payload, c.payload) << c.what;
    }
}

// The nesting and the number of values are counted on the text before it is parsed: a
// hostile answer costs no more than its bytes.
TEST(SwayJson, LimitsNestingAndValuesBeforeParsing) {
    const auto nested = [](int depth) -> QByteArray {
        return QByteArray(depth, '[') + QByteArray(depth, ']');
    };
    const auto values = [](int count) -> QByteArray {
        QByteArray text = "[";
        for (int value = 1; value < count; ++value) {
            text += value == 1 ? "{}" : ",{}";
        }
        return text + "]";
    };
    QByteArray quoted = R"({"name": ")" + QByteArray(500, '[') + R"(\"{{{", "nodes": []})";
    struct Case {
        const char* what;
        QByteArray text;
        bool taken;
    };
    const Case cases[] = {
        {"nested as deep as allowed", nested(form::kDeepestSwayNesting), true},
        {"one level deeper", nested(form::kDeepestSwayNesting + 1), false},
        {"100 000 levels", nested(100'000), false},
        {"as many values as allowed", values(form::kMostSwayValues), true},
        {"one value more", values(form::kMostSwayValues + 1), false},
        {"brackets and an escaped quote inside a string", quoted, true},
        {"brackets that never close", "[[[", false},
        {"not JSON", "{id: 1}", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form::swayJson(c.text).has_value(), c.taken) << c.what;
    }
}

QJsonObject treeWith(const QByteArray& rulerFields) {
    const QByteArray text = R"({"id": 1, "floating_nodes": [{"name": "Zumeko", "pid": 1234,
        "visible": true, )" +
                            rulerFields + "}]}";
    const std::optional<QJsonDocument> document = form::swayJson(text);
    EXPECT_TRUE(document) << text.constData();
    return document ? document->object() : QJsonObject();
}

// Every number read from a tree is checked before anything is computed from it: a window
// whose place, size or id is out of range, or not a whole number, is no window.
TEST(SwayTree, ANumberOutOfRangeIsNoWindow) {
    const QByteArray rect = R"("rect": {"x": 437, "y": 348, "width": 658, "height": 65})";
    const QByteArray inner = R"("window_rect": {"x": 0, "y": 0, "width": 658, "height": 65})";
    struct Case {
        const char* what;
        QByteArray fields;
        bool found;
    };
    const Case cases[] = {
        {"in range", R"("id": 5, )" + rect + ", " + inner, true},
        {"at the edge of the range",
         R"("id": 2147483647, "rect": {"x": -1048576, "y": 1048576, "width": 658,
          "height": 65}, )" +
             inner,
         true},
        {"x = 2147483647",
         R"("id": 5, "rect": {"x": 2147483647, "y": 0, "width": 658, "height": 65}, )" + inner,
         false},
        {"x = -2147483648",
         R"("id": 5, "rect": {"x": -2147483648, "y": 0, "width": 658, "height": 65}, )" + inner,
         false},
        {"a place just past the range",
         R"("id": 5, "rect": {"x": 0, "y": 1048577, "width": 658, "height": 65}, )" + inner, false},
        {"an inner place that would overflow the sum",
         R"("id": 5, )" + rect +
             R"(, "window_rect": {"x": 2147483000, "y": 0, "width": 658, "height": 65})",
         false},
        {"a negative size",
         R"("id": 5, )" + rect +
             R"(, "window_rect": {"x": 0, "y": 0, "width": -658, "height": 65})",
         false},
        {"a size past 32 bits",
         R"("id": 5, )" + rect +
             R"(, "window_rect": {"x": 0, "y": 0, "width": 4294967954, "height": 65})",
         false},
        {"1e300", R"("id": 5, "rect": {"x": 1e300, "y": 0, "width": 658, "height": 65}, )" + inner,
         false},
        {"a fraction",
         R"("id": 5, "rect": {"x": 0.5, "y": 0, "width": 658, "height": 65}, )" + inner, false},
        {"a number as text",
         R"("id": 5, "rect": {"x": "437", "y": 0, "width": 658, "height": 65}, )" + inner, false},
        {"a rectangle missing a side",
         R"("id": 5, "rect": {"x": 437, "y": 0, "width": 658}, )" + inner, false},
        {"an id of 0", R"("id": 0, )" + rect + ", " + inner, false},
        {"a negative id", R"("id": -5, )" + rect + ", " + inner, false},
        {"an id past 32 bits", R"("id": 4294967301, )" + rect + ", " + inner, false},
        {"an id as text", R"("id": "5", )" + rect + ", " + inner, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            form::findSwayWindow(treeWith(c.fields), 1234, QStringLiteral("Zumeko"), {658, 65})
                .has_value(),
            c.found)
            << c.what;
    }
}

// 20 000 windows in one answer are within the limits and read in full.
TEST(SwayTree, TwentyThousandNodesAreRead) {
    QByteArray text = R"({"id": 1, "nodes": [)";
    for (int node = 2; node < 20'000; ++node) {
        text += R"({"id": )" + QByteArray::number(node) + R"(, "name": "other", "nodes": []},)";
    }
    text += R"({"id": 20000, "name": "Zumeko", "pid": 1234, "visible": true,
        "rect": {"x": 5, "y": 6, "width": 658, "height": 65},
        "window_rect": {"x": 0, "y": 0, "width": 658, "height": 65}}]})";
    ASSERT_LE(text.size(), qsizetype(form::kLongestSwayAnswer));
    const std::optional<QJsonObject> tree = form::swayTree(text);
    ASSERT_TRUE(tree);
    const auto found = form::findSwayWindow(*tree, 1234, QStringLiteral("Zumeko"), {658, 65});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, 20000);
    EXPECT_EQ(found->content, QRect(5, 6, 658, 65));
}

// The answers of tests/unit/sway-corpus (written by its make-corpus.py), as a get_tree request
// would read them: the ruler is found in the genuine ones and nowhere else.
TEST(SwayCorpus, HostileAnswersFindNoWindow) {
    const QDir corpus(QStringLiteral(ZUMEKO_SWAY_CORPUS));
    const QStringList names = corpus.entryList({QStringLiteral("*.answer")}, QDir::Files);
    ASSERT_GE(names.size(), 20) << "the corpus is missing from " << ZUMEKO_SWAY_CORPUS;
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const auto [state, payload] = readWhole(file.readAll());
        std::optional<form::SwayWindow> found;
        if (state == State::Complete) {
            if (const std::optional<QJsonObject> tree = form::swayTree(payload)) {
                found = form::findSwayWindow(*tree, 1234, QStringLiteral("Zumeko"), {658, 65});
            }
        }
        if (name.startsWith(QLatin1String("genuine"))) {
            ASSERT_TRUE(found) << name.toStdString();
            EXPECT_EQ(found->content, QRect(439, 350, 658, 65)) << name.toStdString();
        } else {
            EXPECT_FALSE(found) << name.toStdString();
        }
    }
}

// The tree a sway shows this process's window in, `title` at `place`, `size` big.
QByteArray treeShowing(const QString& title, QPoint place, QSize size) {
    return QStringLiteral(R"({"id": 1, "floating_nodes": [{"id": 42, "name": "%1", "pid": %2,
        "visible": true, "rect": {"x": %3, "y": %4, "width": %5, "height": %6},
        "window_rect": {"x": 0, "y": 0, "width": %5, "height": %6}}]})")
        .arg(title)
        .arg(::getpid())
        .arg(place.x())
        .arg(place.y())
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

// Runs the event loop until `done`, for at most five seconds; whether it came.
bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

class SwayDesktopTest : public testing::Test {
protected:
    SwayDesktopTest() {
        m_window.setWindowTitle(QStringLiteral("SwayDesktopTest"));
        m_window.setFixedSize(300, 40);
    }
    QWidget m_window;
};

// The window is found where sway shows it once shown, and a place asked for becomes a move
// sent to sway, once sway's answer shows where the window is now.
TEST_F(SwayDesktopTest, LearnsWhereSwayShowsTheWindowAndMovesIt) {
    std::mutex lock;
    std::vector<QByteArray> commands;
    fake_sway::FakeSway sway([&](int client) {
        for (;;) {
            const auto [type, payload] = fake_sway::readRequest(client);
            if (type == 4u) {
                fake_sway::answer(
                    client, 4, treeShowing(QStringLiteral("SwayDesktopTest"), {70, 80}, {300, 40}));
            } else if (type == 0u) {
                const std::lock_guard hold(lock);
                commands.push_back(payload);
                fake_sway::answer(client, 0, R"([{"success": true}])");
            } else {
                return;
            }
        }
    });
    form::SwayDesktop desktop(sway.path(), 1);
    m_window.show();
    EXPECT_TRUE(runUntil([&] { return desktop.geometryOf(m_window) == QRect(70, 80, 300, 40); }))
        << "sway showed the window at 70,80";
    desktop.place(m_window, QRect(500, 400, 300, 40));
    // What the program asked for holds at once, before sway has answered.
    EXPECT_EQ(desktop.geometryOf(m_window), QRect(500, 400, 300, 40));
    EXPECT_TRUE(runUntil([&] {
        const std::lock_guard hold(lock);
        return !commands.empty();
    }));
    const std::lock_guard hold(lock);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], "[con_id=42] move absolute position 500 400");
}

// A socket that answers a byte every 0.4 s, one that says nothing and one that lies about
// the window's place: the window is placed, shown and asked about, all of it returning at
// once, the event loop runs on, and the window stays where the program put it.
TEST_F(SwayDesktopTest, AHostileSocketHoldsNothingUp) {
    struct Case {
        const char* what;
        std::function<void(int)> serve;
    };
    const Case cases[] = {
        {"a byte every 0.4 s",
         [](int client) {
             fake_sway::readRequest(client);
             const QByteArray bytes = form::swayFrame(4, R"({"id": 1})");
             for (const char byte : bytes) {
                 if (!fake_sway::sendBytes(client, QByteArray(1, byte))) {
                     return;
                 }
                 std::this_thread::sleep_for(std::chrono::milliseconds(400));
             }
         }},
        {"silence",
         [](int client) {
             fake_sway::readRequest(client);
             fake_sway::waitForTheClientToGo(client);
         }},
        {"x = 2147483647",
         [](int client) {
             while (fake_sway::readRequest(client).first == 4u) {
                 fake_sway::answer(
                     client, 4,
                     treeShowing(QStringLiteral("SwayDesktopTest"), {2147483647, 0}, {300, 40}));
             }
         }},
    };
    for (const Case& c : cases) {
        fake_sway::FakeSway sway(c.serve);
        form::SwayDesktop desktop(sway.path(), 1);
        QElapsedTimer clock;
        clock.start();
        m_window.show();
        desktop.place(m_window, QRect(500, 400, 300, 40));
        desktop.moveClientTo(m_window, QPoint(510, 410));
        desktop.geometryOf(m_window);
        EXPECT_LT(clock.elapsed(), form::SwayIpc::kAnswerDeadlineMs) << c.what;
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] { ++ticks; });
        tick.start(20);
        runUntil([&] { return clock.elapsed() > 3 * form::SwayIpc::kAnswerDeadlineMs; });
        EXPECT_GE(ticks, 10) << c.what << ": the event loop stood still";
        EXPECT_EQ(desktop.geometryOf(m_window), QRect(510, 410, 300, 40)) << c.what;
        m_window.hide();
    }
}

} // namespace
