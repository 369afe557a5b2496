#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>

namespace ui::qt {

// One picture, drawn at whatever size is asked for, that also carries the
// name of the same icon in the installed icon theme. A status-notifier host
// gets both: the name lets it take the theme's file at the size it draws,
// the picture serves where the name means nothing.
class NamedIconEngine final : public QIconEngine {
public:
    NamedIconEngine(QString name, QPixmap picture);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QString name_;
    QPixmap picture_;
};

}  // namespace ui::qt
