// Holding a window at the size the program gave it, against a model of sway and Qt's Wayland
// plugin: the compositor answers each size the window had with a configure naming it, late,
// and the plugin resizes the window to whatever size a configure names.
#include "form/desktop/sway/SizeHold.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Remembers every size it was laid out at.
class Window final : public QWidget {
public:
    std::vector<QSize> laidOutAt;

protected:
    void resizeEvent(QResizeEvent* event) override { laidOutAt.push_back(event->size()); }
};

class SizeHoldTest : public testing::Test {
protected:
    void SetUp() override {
        window.resize(kStart);
        window.show();
        ask(kStart);
        QCoreApplication::processEvents();
        window.laidOutAt.clear();
    }
    // The program's own request, as the desktop makes it.
    void ask(QSize size) {
        hold.hold(window, size);
        window.resize(size);
    }
    // A configure of the compositor, as the plugin obeys it.
    void configure(QSize size) {
        window.resize(size);
        QCoreApplication::processEvents();
    }
    // Whether the window was laid out only at `size` since the last look.
    bool laidOutOnlyAt(QSize size) {
        std::vector<QSize> seen;
        std::swap(seen, window.laidOutAt);
        for (const QSize& at : seen) {
            if (at != size) {
                return false;
            }
        }
        return true;
    }

    static constexpr QSize kStart{658, 65};
    Window window;
    form::SizeHold hold{[](QWidget& held, QSize size) {
        held.resize(size);
    }};
};

TEST_F(SizeHoldTest, LateAnswersToEarlierStepsAreUndoneBeforeTheWindowLaysOutAtThem) {
    const QSize steps[] = {{708, 65}, {758, 65}, {808, 65}, {858, 65}};
    for (const QSize& step : steps) {
        ask(step);
    }
    window.laidOutAt.clear();
    for (const QSize& answer : steps) {
        configure(answer);
        EXPECT_EQ(window.size(), QSize(858, 65)) << "after the answer to " << answer.width();
        EXPECT_TRUE(laidOutOnlyAt({858, 65})) << "after the answer to " << answer.width();
    }
}

TEST_F(SizeHoldTest, TheSizeLastAskedForIsHeldAlsoWhenItIsSmaller) {
    ask({858, 65});
    ask({500, 65}); // a shortening
    configure({858, 65});
    EXPECT_EQ(window.size(), QSize(500, 65));
    // A new height is asked for like a new width (the other ruler stands upright).
    ask({500, 80});
    configure({500, 65});
    EXPECT_EQ(window.size(), QSize(500, 80));
}

TEST_F(SizeHoldTest, AWindowSystemThatInsistsGetsItsSizeInTheEnd) {
    const QSize insisted(1600, 1200);
    for (int time = 1; time <= form::SizeHold::kMostUndone; ++time) {
        configure(insisted);
        ASSERT_EQ(window.size(), kStart) << "resize " << time;
    }
    EXPECT_EQ(hold.undone(window), form::SizeHold::kMostUndone);
    configure(insisted);
    EXPECT_EQ(window.size(), insisted);
    // The program's next request is held again.
    ask({700, 65});
    EXPECT_EQ(hold.undone(window), 0);
    configure(insisted);
    EXPECT_EQ(window.size(), QSize(700, 65));
}

TEST_F(SizeHoldTest, WindowsAreHeldEachAtItsOwnSizeAndMayGo) {
    auto dialog = std::make_unique<QWidget>();
    dialog->resize(282, 67);
    dialog->show();
    hold.hold(*dialog, {282, 67});
    dialog->resize(400, 400);
    EXPECT_EQ(dialog->size(), QSize(282, 67));
    configure({700, 65});
    EXPECT_EQ(window.size(), kStart);
    // A held window that is gone is forgotten; the others are still held.
    dialog.reset();
    ask({900, 65});
    configure({658, 65});
    EXPECT_EQ(window.size(), QSize(900, 65));
}

} // namespace
