#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>

#include <optional>

namespace ui::qt {

// One picture, drawn at whatever size is asked for, that also carries the
// name of the same icon in the installed icon theme. A status-notifier host
// gets both: the name lets it take the theme's file at the size it draws,
// the picture serves where the name means nothing.
//
// The name is given only when the theme has it, and the theme is asked when
// the name is first asked for: reading a theme's index takes longer than the
// rest of a window's start, and an XEmbed tray never asks.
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
    std::optional<bool> inTheme_;  // unknown until the name is asked for
};

}  // namespace ui::qt
