// Work put off until the program's first frame (the tray icon): it waits for
// the first paint, never runs for an owner that is gone, and still runs when
// no window ever shows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/ui/qt/FirstFrame.h"

namespace {

using ui::qt::FirstFrame;

void processEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The first frame comes once per program, so each case runs in a process of
// its own with an application of its own; it exits 0 when all held.
void inOwnProgram(const std::function<const char*()>& check) {
    int argc = 1;
    char name[] = "first-frame-test";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    if (const char* failed = check()) {
        std::fprintf(stderr, "%s\n", failed);
        std::_Exit(1);
    }
    std::_Exit(0);
}

TEST(FirstFrameTest, WorkWaitsForTheFirstPaintAndNotForItsGoneOwner) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(inOwnProgram([]() -> const char* {
                    QObject kept;
                    auto gone = std::make_unique<QObject>();
                    int keptRuns = 0;
                    int goneRuns = 0;
                    FirstFrame::whenShown(kept, [&] { ++keptRuns; });
                    FirstFrame::whenShown(*gone, [&] { ++goneRuns; });
                    gone.reset();
                    processEventsFor(50);
                    if (keptRuns != 0) {
                        return "ran before any window was painted";
                    }
                    FirstFrame::painted();
                    if (keptRuns != 0) {
                        return "ran inside the paint, before its pixels were handed on";
                    }
                    processEventsFor(50);
                    if (keptRuns != 1 || goneRuns != 0) {
                        return "not run once after the paint, or run for an owner that is gone";
                    }
                    int laterRuns = 0;
                    FirstFrame::whenShown(kept, [&] { ++laterRuns; });
                    processEventsFor(50);
                    return laterRuns == 1 ? nullptr : "asked for after the first frame, never run";
                }),
                testing::ExitedWithCode(0), "");
}

TEST(FirstFrameTest, WorkRunsWhenNoWindowShows) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(inOwnProgram([]() -> const char* {
                    QObject owner;
                    bool ran = false;
                    FirstFrame::whenShown(owner, [&] { ran = true; });
                    QElapsedTimer clock;
                    clock.start();
                    while (!ran && clock.elapsed() < 10000) {
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    }
                    return ran ? nullptr : "a program without a painted window never ran it";
                }),
                testing::ExitedWithCode(0), "");
}

}  // namespace
