#pragma once

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>

#include <functional>
#include <memory>

namespace ui::qt {

// A notice window (a non-activating, topmost tool window of no owner: the
// on-screen display) shown through the desktop's notification service, where
// a top-level window cannot place itself in a corner of the screen (Wayland).
// Each new text replaces the previous notification, so a burst of changes
// leaves one on the screen. Without a notification service the window is
// shown as it is, through the fallback.
//
// Shared: a call still out keeps the notice until it is answered. When the
// window goes, the notification is gone before release() returns: the
// program may be ending, and a message left queued would never be sent.
class QtNotice : public std::enable_shared_from_this<QtNotice> {
public:
    explicit QtNotice(std::function<void(bool shown)> fallback);
    QtNotice(const QtNotice&) = delete;
    QtNotice& operator=(const QtNotice&) = delete;

    void show(const QString& text);
    void hide();
    bool shown() const { return shown_; }
    // The window is gone: the notification goes, the fallback is never called again.
    void release();

private:
    void send();
    void close();
    void closeBeforeLeaving();
    void answered(bool ok, unsigned id);

    std::function<void(bool)> fallback_;
    QString text_;
    bool shown_ = false;
    bool waiting_ = false;  // a call is out: the next one needs its id
    bool changed_ = false;  // something to tell once the call is answered
    bool unavailable_ = false;
    bool released_ = false;
    bool told_ = false;  // the notification service was called at least once
    QDBusPendingCall pending_ = QDBusPendingCall::fromCompletedCall(QDBusMessage());
    unsigned id_ = 0;
};

}  // namespace ui::qt
