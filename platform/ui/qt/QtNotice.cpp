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

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

QtNotice::QtNotice(std::function<void(bool)> fallback) : fallback_(std::move(fallback)) {}

void QtNotice::release() {
    hide();
    fallback_ = [](bool) {};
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
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify));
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

void QtNotice::answered(bool ok, unsigned id) {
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
