// A terminal made smaller than 80 x 24 while the form shows: it shows the
// "Terminal too small" notice instead, and the keys pressed behind it do
// nothing; made large enough again it shows the form as it was, and the
// next key acts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;

struct SizedRun {
    test::TestProduct product;
    std::optional<test::RecordingPlatform> platform;
    std::map<std::string, std::string> filesBefore;
    std::optional<ProgramOutcome> outcome;

    // script puts the keys and size changes on the platform.
    template <typename Script>
    explicit SizedRun(Script script) {
        product.contents.events.push_back(product::sampleEvent(1, "Alpha Run", 1, 10, 1990, 10, 'M'));
        product.contents.events.push_back(product::sampleEvent(1, "Bravo Run", 2, 20, 1990, 5, 'K'));
        product::makeProductDirectory(product.dir.path(), product.contents);
        platform.emplace(product.dir.path());
        filesBefore = test::snapshot(product.dir.path());
        script(*platform);
        outcome = test::runScripted(*platform);
    }

    std::vector<std::string> rows() const {
        std::vector<std::string> all;
        for (int row = 1; row <= ScreenRows; ++row) all.push_back(test::rowUtf8(*platform, row));
        return all;
    }
    bool filesUnchanged() const { return test::snapshot(product.dir.path()) == filesBefore; }
};

// At 70 x 20: F10 and Enter (a confirmed delete), typing, Ctrl+S, F8, Esc
// and Enter (leaving) - none of it may act.
void keysBehindTheNotice(VirtualPlatform& p) {
    p.pushResize(20, 70);
    p.pushKeys({F10, Enter});
    p.typeText("XY");
    p.pushKeys({CtrlS, F8, Esc, Enter});
}

TEST(TooSmallTerminal, KeysBehindTheNoticeDoNothingAndTheFormComesBackAsItWas) {
    SizedRun plain([](VirtualPlatform& p) { p.typeText("Z"); });
    SizedRun resized([](VirtualPlatform& p) {
        p.typeText("Z");
        keysBehindTheNotice(p);
        p.pushResize(25, 80);
    });
    EXPECT_FALSE(resized.outcome.has_value()) << "the program ended";
    EXPECT_TRUE(resized.filesUnchanged());
    EXPECT_EQ(resized.rows(), plain.rows());
    EXPECT_EQ(resized.platform->places, plain.platform->places);
    EXPECT_EQ(test::cellsUtf8(*resized.platform, 6, 16, 65), fitText("Zlpha Run", 50));
}

TEST(TooSmallTerminal, TheKeyAfterTheTerminalIsLargeEnoughActs) {
    SizedRun run([](VirtualPlatform& p) {
        keysBehindTheNotice(p);
        p.pushResize(25, 80);
        p.typeText("Q");
        p.pushKey(F8);
    });
    EXPECT_EQ(test::cellsUtf8(*run.platform, 6, 16, 65), fitText("Qlpha Run", 50));
    EXPECT_TRUE(run.platform->screen().rowText(10).find("W A R N I N G") != std::string::npos)
        << "F8 after the typing asks about the unsaved change";
    EXPECT_TRUE(run.filesUnchanged());
}

TEST(TooSmallTerminal, EveryDimensionCounts) {
    struct Row {
        int rows, cols;
        bool fits;
    };
    const Row sizes[] = {{25, 80, true},  {24, 80, true},   {23, 80, false}, {25, 79, false},
                         {24, 79, false}, {60, 200, true}, {20, 70, false}};
    for (const Row& size : sizes) {
        SizedRun run([&](VirtualPlatform& p) {
            p.pushResize(size.rows, size.cols);
            p.typeText("Q");
        });
        const std::string name = size.fits ? "Qlpha Run" : "Alpha Run";
        EXPECT_EQ(test::cellsUtf8(*run.platform, 6, 16, 65), fitText(name, 50)) << size.rows << " x " << size.cols;
    }
}

}  // namespace
}  // namespace se
