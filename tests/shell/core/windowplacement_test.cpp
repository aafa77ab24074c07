// Where a window that remembers its place opens: always whole inside the free area of a screen.
#include "shell/core/appstate.h"
#include "shell/core/windowplacement.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(WindowPlacement, TheWindowAndItsFrameLieInsideTheFreeArea)
{
    const QMargins frame = kAssumedWindowFrame;
    // A site laptop: 1366x768 with a 40-pixel task bar at the bottom.
    const QRect laptop(0, 0, 1366, 728);
    struct Row {
        const char *what;
        QRect wanted, available, expected;
    };
    const Row rows[] = {
        {"fits: stays where it is", {100, 80, 800, 500}, laptop, {100, 80, 800, 500}},
        {"bottom off screen: moves up", {195, 150, 1012, 738}, laptop, {195, 38, 1012, 682}},
        {"right off screen: moves left", {900, 100, 800, 500}, laptop, {558, 100, 800, 500}},
        {"left and above the area: moves in", {-300, -50, 800, 500}, laptop, {8, 38, 800, 500}},
        {"larger than the screen: shrinks", {0, 0, 3000, 2000}, laptop, {8, 38, 1350, 682}},
        {"second monitor to the right", {2000, 100, 800, 500}, QRect(1366, 0, 1920, 1040), {2000, 100, 800, 500}},
    };
    for (const Row &r : rows) {
        const QRect placed = placeInside(r.wanted, r.available, frame);
        EXPECT_EQ(placed, r.expected) << r.what;
        EXPECT_TRUE(r.available.contains(placed.marginsAdded(frame))) << r.what;
    }
}

TEST(WindowPlacement, AFirstStartOpensCentredAndWholeOnASiteLaptop)
{
    const QRect laptop(0, 0, 1366, 728);
    const QSize size(kDefaultMainWidth, kDefaultMainHeight);
    const QRect placed = centredIn(size, laptop, kAssumedWindowFrame);
    EXPECT_EQ(placed.size(), size) << "the default size fits the laptop, frame included";
    EXPECT_TRUE(laptop.contains(placed.marginsAdded(kAssumedWindowFrame)));
    EXPECT_LE(std::abs(placed.center().x() - laptop.center().x()), 1);
    // A smaller screen: still whole, shrunk to the free area.
    const QRect small(0, 0, 1024, 600);
    const QRect shrunk = centredIn(size, small, kAssumedWindowFrame);
    EXPECT_TRUE(small.contains(shrunk.marginsAdded(kAssumedWindowFrame)));
}

TEST(WindowPlacement, NeverBelowTheMinimum)
{
    const QRect tiny(0, 0, 300, 200);
    const QRect placed = placeInside({0, 0, 800, 600}, tiny, kAssumedWindowFrame, QSize(480, 320));
    EXPECT_EQ(placed.size(), QSize(480, 320));
    EXPECT_EQ(placed.topLeft(), QPoint(8, 38)) << "title bar stays reachable";
}

// Which screen a remembered place opens on: the one holding the greater part of the window;
// a place on none, or none remembered, opens centred on the primary screen (listed first).
TEST(WindowPlacement, ARememberedPlaceOpensOnItsScreenOrCentredOnThePrimary)
{
    const QRect laptop(0, 0, 1366, 728);
    const QRect second(1366, 0, 1920, 1040);
    const QList<QRect> screens{laptop, second};
    const QPoint centredOnLaptop(275, 91); // 800 x 500 centred in the laptop's free area
    struct Row {
        const char *what;
        RememberedPlace place;
        QRect expected; // position (frame's top left corner) and size
    };
    const Row rows[] = {
        {"whole on the second screen: stays", {{2000, 100}, {800, 500}}, {2000, 100, 800, 500}},
        {"mostly on the second screen: moves onto it", {{1300, 100}, {800, 500}}, {1366, 100, 800, 500}},
        {"mostly on the laptop: moves back onto it", {{900, 100}, {800, 500}}, {550, 100, 800, 500}},
        {"on no screen (unplugged monitor)", {{4000, 900}, {800, 500}}, {centredOnLaptop, QSize(800, 500)}},
        {"nothing remembered", {{2000, 100}, {800, 500}, false}, {centredOnLaptop, QSize(800, 500)}},
        {"taller than the laptop, half off it", {{100, 400}, {700, 900}}, {100, 0, 700, 682}},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(openingGeometry(r.place, screens), r.expected) << r.what;
    }
    // No screen to ask: the place as remembered, not below the minimum.
    EXPECT_EQ(openingGeometry({{4000, 900}, {100, 100}}, {}, QSize(300, 200)), QRect(4000, 900, 300, 200));
}

} // namespace
