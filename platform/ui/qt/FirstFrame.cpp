#include "platform/ui/qt/FirstFrame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <utility>
#include <vector>

namespace ui::qt {

namespace {

// Long enough for any first window to be painted on a busy desktop.
constexpr int kNoWindowMs = 500;

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> job;
};

bool shown = false;
std::vector<Waiting> waiting;

// Queued: a window's paint hands its pixels to the display after it returns.
void runLater(QObject& context, std::function<void()> job) {
    QMetaObject::invokeMethod(&context, std::move(job), Qt::QueuedConnection);
}

// For profiling the start alone: the process ends as soon as its first frame
// is on the display, before anything deferred to after it has run.
void exitWhenAsked() {
    if (std::getenv("QUELDA_EXIT_AT_FIRST_FRAME") != nullptr) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
    }
}

void release() {
    shown = true;
    for (Waiting& entry : std::exchange(waiting, {})) {
        if (entry.context != nullptr) {
            runLater(*entry.context, std::move(entry.job));
        }
    }
}

}  // namespace

void FirstFrame::whenShown(QObject& context, std::function<void()> job) {
    if (shown) {
        runLater(context, std::move(job));
        return;
    }
    if (waiting.empty()) {
        QTimer::singleShot(kNoWindowMs, QCoreApplication::instance(), release);
    }
    waiting.push_back({&context, std::move(job)});
}

void FirstFrame::painted() {
    static bool first = true;
    if (std::exchange(first, false)) {
        exitWhenAsked();
    }
    if (!shown) {
        release();
    }
}

}  // namespace ui::qt
