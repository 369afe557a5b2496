#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

// Comparing screenshots of a desktop test: colours within a tolerance, and
// where two pictures of the same screen differ.

inline int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The pixels of `after` that differ from `before`, outside `ignored`: their bounds.
inline QRect changedArea(const QImage& before, const QImage& after, const QRect& ignored) {
    QRect area;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (!ignored.contains(x, y) && distance(before.pixelColor(x, y), after.pixelColor(x, y)) > 30) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

inline int changedPixels(const QImage& before, const QImage& after, const QRect& within) {
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            count += distance(before.pixelColor(x, y), after.pixelColor(x, y)) > 30;
        }
    }
    return count;
}

inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}
