// Holding a newly shown window where the program asked, against a model window manager that
// takes the window in late: it puts the window where its own placement says and answers the
// program's request, if at all, only once it has managed the window.
#include "form/placement/PlaceKeeper.h"
#include "form/desktop/Desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QRect kAsked(439, 350, 658, 65);

class LateManager final : public form::Desktop {
public:
    bool managed = false; // until then, requests are lost
    std::vector<QRect> requests;
    QRect real; // where the window really stands

    QRect geometryOf(const QWidget&) const override { return real; }
    void place(QWidget& window, QRect geometry) override {
        requests.push_back(geometry);
        window.setGeometry(geometry);
        if (managed) {
            real = geometry;
        }
    }
    // The manager takes the window in and places it as it likes.
    void manage(QRect placed) {
        managed = true;
        real = placed;
    }
};

class PlaceKeeperTest : public testing::Test {
protected:
    void SetUp() override {
        window.setGeometry(kAsked);
        window.show();
    }
    QWidget window;
    LateManager manager;
    form::PlaceKeeper keeper{window, manager};
};

TEST_F(PlaceKeeperTest, AsksAgainUntilTheManagerHasTheWindowWhereItWasAsked) {
    manager.real = QRect(224, 264, 67, 658); // the request was lost while the manager was busy
    keeper.shown(kAsked);
    keeper.check();
    ASSERT_EQ(manager.requests, std::vector<QRect>{kAsked}) << "the lost request was not repeated";

    manager.manage(QRect(0, 0, 658, 65)); // taken in at last, at the manager's own place
    keeper.check();
    EXPECT_EQ(manager.real, kAsked);
    EXPECT_EQ(manager.requests.size(), 2u);

    keeper.check(); // where it was asked: nothing more to say
    EXPECT_EQ(manager.requests.size(), 2u);
}

TEST_F(PlaceKeeperTest, AWindowWhereItWasAskedGetsNoRequests) {
    manager.manage(kAsked);
    keeper.shown(kAsked);
    for (int i = 0; i < 3; ++i) {
        keeper.check();
    }
    EXPECT_TRUE(manager.requests.empty());
}

// The program's later requests are what it holds the window to, not the place it was shown at.
TEST_F(PlaceKeeperTest, HoldsTheLastPlaceAsked) {
    manager.manage(kAsked);
    keeper.shown(kAsked);
    const QRect turned(-43, 350, 67, 658);
    keeper.asked(turned);
    keeper.check();
    ASSERT_EQ(manager.requests, std::vector<QRect>{turned});
    EXPECT_EQ(manager.real, turned);
}

// From a press on, the user moves the window (the manager's own move among others): the
// keeper must not pull it back. A hidden window is not held either.
TEST_F(PlaceKeeperTest, LetsGoOnAPressAndWhenTheWindowIsHidden) {
    manager.manage(kAsked);
    keeper.shown(kAsked);
    keeper.stop();
    EXPECT_FALSE(keeper.keeping());
    manager.real = QRect(600, 500, 658, 65); // the manager's move, carrying the window
    keeper.check();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(manager.requests.empty()) << "the keeper pulled back a window the user moves";

    keeper.shown(kAsked);
    window.hide();
    manager.real = QRect(0, 0, 658, 65);
    keeper.check();
    EXPECT_FALSE(keeper.keeping());
    EXPECT_TRUE(manager.requests.empty()) << "a hidden window was placed";
}

// Left to its timer, the keeper catches a manager that takes the window in a second late.
TEST_F(PlaceKeeperTest, ItsScheduleCatchesAManagerThatIsLate) {
    manager.real = QRect(0, 0, 658, 65);
    keeper.shown(kAsked);
    QElapsedTimer waited;
    waited.start();
    bool managed = false;
    while (keeper.keeping()) {
        if (!managed && waited.elapsed() >= 1000) {
            manager.manage(QRect(0, 0, 658, 65));
            managed = true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_LT(waited.elapsed(), 10000) << "the keeper never stopped";
    }
    ASSERT_TRUE(managed) << "the keeper stopped before the manager took the window in";
    EXPECT_EQ(manager.real, kAsked);
}

} // namespace
