/*
 * Icon engine holding one pixmap and a theme icon name: paint and pixmap scale the pixmap while
 * keeping its aspect ratio, and iconName gives the name only after a theme lookup, made on the
 * first call and cached in inTheme_, finds it.
 */
#include "platform/ui/qt/NamedIconEngine.h"

#include <QPainter>

#include <utility>

namespace ui::qt {

NamedIconEngine::NamedIconEngine(QString name, QPixmap picture)
    : name_(std::move(name)), picture_(std::move(picture)) {}

void NamedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

// A null picture or one of the exact size is returned as is; other sizes keep the aspect ratio, so
// one side may come out smaller than asked.
QPixmap NamedIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    if (picture_.isNull() || picture_.size() == size) {
        return picture_;
    }
    return picture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QList<QSize> NamedIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {picture_.size()};
}

QString NamedIconEngine::iconName() {
    if (!inTheme_) {
        inTheme_ = QIcon::hasThemeIcon(name_);
    }
    return *inTheme_ ? name_ : QString();
}

QString NamedIconEngine::key() const {
    return QStringLiteral("NamedIconEngine");
}

// The cached lookup is copied too, so the copy does not ask the theme again.
QIconEngine* NamedIconEngine::clone() const {
    auto* copy = new NamedIconEngine(name_, picture_);
    copy->inTheme_ = inTheme_;
    return copy;
}

}  // namespace ui::qt
