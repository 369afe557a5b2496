// A desktop's status-notifier host, as small as a test needs: it owns the
// watcher's name on the session bus, says a host is there, and once an item
// registers it activates it, as a user's click on the icon does.
//
//   fake_status_notifier_host [ACTIVATE_AFTER_MS [ICON_FILE]]
// Prints "item SERVICE" when an item registers, "activated" after the call.
// With ICON_FILE it first reads the item's pictures back, as a host draws
// them, and prints "pixmap WxH colours N same-as-file yes|no|-" for each
// (the comparison only at the file's own size).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QImage>
#include <QSet>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

namespace {

struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;  // network byte order, row by row
};

QList<Pixmap> pixmapsOf(const QString& service, const QString& path) {
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconPixmap");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    QList<Pixmap> pixmaps;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return pixmaps;
    }
    const auto array = reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        Pixmap pixmap;
        array.beginStructure();
        array >> pixmap.width >> pixmap.height >> pixmap.argb;
        array.endStructure();
        pixmaps << pixmap;
    }
    array.endArray();
    return pixmaps;
}

int coloursOf(const Pixmap& pixmap) {
    QSet<quint32> colours;
    for (qsizetype i = 0; i + 3 < pixmap.argb.size(); i += 4) {
        colours.insert(qFromBigEndian<quint32>(pixmap.argb.constData() + i));
    }
    return static_cast<int>(colours.size());
}

// Within rounding of the file's pixels; the colour of a transparent pixel does not count.
const char* sameAsFile(const Pixmap& pixmap, const QImage& file) {
    if (file.width() != pixmap.width || file.height() != pixmap.height ||
        pixmap.argb.size() != qsizetype(4) * pixmap.width * pixmap.height) {
        return "-";
    }
    for (int y = 0; y < pixmap.height; ++y) {
        for (int x = 0; x < pixmap.width; ++x) {
            const QRgb want = file.pixel(x, y);
            const quint32 got = qFromBigEndian<quint32>(pixmap.argb.constData() + 4 * (y * pixmap.width + x));
            const int alpha = static_cast<int>(got >> 24);
            const bool close = std::abs(alpha - qAlpha(want)) <= 3 &&
                               (alpha == 0 || (std::abs(static_cast<int>((got >> 16) & 0xFF) - qRed(want)) <= 3 &&
                                               std::abs(static_cast<int>((got >> 8) & 0xFF) - qGreen(want)) <= 3 &&
                                               std::abs(static_cast<int>(got & 0xFF) - qBlue(want)) <= 3));
            if (!close) {
                return "no";
            }
        }
    }
    return "yes";
}

}  // namespace

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    Watcher(int activateAfter, QImage iconFile) : activateAfter_(activateAfter), iconFile_(std::move(iconFile)) {}
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

public slots:
    void RegisterStatusNotifierItem(const QString& item, const QDBusMessage& message) {
        // An item names its own service, or only its path on the caller's connection.
        const QString service = item.startsWith(u'/') ? message.service() : item;
        const QString path = item.startsWith(u'/') ? item : QStringLiteral("/StatusNotifierItem");
        items_ << service;
        std::printf("item %s\n", qPrintable(service));
        std::fflush(stdout);
        emit StatusNotifierItemRegistered(service);
        if (!iconFile_.isNull()) {
            // Not inside the item's own call: it may wait for this answer.
            QTimer::singleShot(0, this, [this, service, path] {
                for (const Pixmap& pixmap : pixmapsOf(service, path)) {
                    std::printf("pixmap %dx%d colours %d same-as-file %s\n", pixmap.width, pixmap.height,
                                coloursOf(pixmap), sameAsFile(pixmap, iconFile_));
                }
                std::fflush(stdout);
            });
        }
        QTimer::singleShot(activateAfter_, this, [service, path] {
            QDBusInterface icon(service, path, QStringLiteral("org.kde.StatusNotifierItem"),
                                QDBusConnection::sessionBus());
            const QDBusMessage reply = icon.call(QStringLiteral("Activate"), 0, 0);
            std::printf("%s\n", reply.type() == QDBusMessage::ErrorMessage ? "activation failed" : "activated");
            std::fflush(stdout);
        });
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    int activateAfter_;
    QImage iconFile_;
    QStringList items_;
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int activateAfter = argc > 1 ? QString(argv[1]).toInt() : 1000;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QImage iconFile;
    if (argc > 2) {
        iconFile = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    }
    Watcher watcher(activateAfter, iconFile);
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "cannot own the watcher's name: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    return application.exec();
}

#include "FakeStatusNotifierHost.moc"
