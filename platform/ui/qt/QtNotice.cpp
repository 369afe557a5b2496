#include "platform/ui/qt/QtNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <cerrno>

namespace ui::qt {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
constexpr int kLeavingTimeoutMs = 1000;

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

QtNotice::QtNotice(std::function<void(bool)> fallback) : fallback_(std::move(fallback)) {}

void QtNotice::release() {
    fallback_ = [](bool) {};
    if (released_) {
        return;
    }
    released_ = true;
    shown_ = false;
    if (!unavailable_ && told_) {
        closeBeforeLeaving();
    }
}

void QtNotice::show(const QString& text) {
    if (shown_ && text == text_) {
        return;
    }
    text_ = text;
    shown_ = true;
    if (unavailable_) {
        fallback_(true);
        return;
    }
    send();
}

void QtNotice::hide() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    if (unavailable_) {
        fallback_(false);
        return;
    }
    send();
}

// One call at a time: a change while a call is out waits for its id, and
// only the latest state is told.
void QtNotice::send() {
    if (waiting_) {
        changed_ = true;
        return;
    }
    changed_ = false;
    if (!shown_ || text_.isEmpty()) {
        close();
        return;
    }
    QDBusMessage notify = call(QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("transient"), true);
    notify << QString::fromLocal8Bit(program_invocation_short_name) << id_ << QString() << text_ << QString()
           << QStringList() << hints << -1;
    waiting_ = true;
    told_ = true;
    pending_ = QDBusConnection::sessionBus().asyncCall(notify);
    auto* watcher = new QDBusPendingCallWatcher(pending_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [self = shared_from_this()](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<unsigned> reply = *finished;
        finished->deleteLater();
        self->answered(!reply.isError(), reply.isError() ? 0 : reply.value());
    });
}

void QtNotice::close() {
    if (id_ != 0) {
        QDBusMessage closing = call(QStringLiteral("CloseNotification"));
        closing << id_;
        QDBusConnection::sessionBus().call(closing, QDBus::NoBlock);
        id_ = 0;
    }
}

// The program may be about to end, and a message still queued on the
// connection then never leaves it: waits for a Notify still out (its id is
// needed to close it), then for an answer that comes after everything sent
// before it. A few milliseconds, once, when the display's window goes.
void QtNotice::closeBeforeLeaving() {
    if (waiting_) {
        pending_.waitForFinished();
        const QDBusPendingReply<unsigned> reply = pending_;
        waiting_ = false;
        id_ = reply.isError() ? 0 : reply.value();
    }
    QDBusMessage last = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("GetId"));
    if (id_ != 0) {
        last = call(QStringLiteral("CloseNotification"));
        last << id_;
        id_ = 0;
    }
    QDBusConnection::sessionBus().call(last, QDBus::Block, kLeavingTimeoutMs);
}

void QtNotice::answered(bool ok, unsigned id) {
    if (released_) {
        return;  // closed already, when the window went
    }
    waiting_ = false;
    if (!ok) {
        unavailable_ = true;
        fallback_(shown_);
        return;
    }
    id_ = id;
    if (changed_) {
        send();
    }
}

}  // namespace ui::qt
