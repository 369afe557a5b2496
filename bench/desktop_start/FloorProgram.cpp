// The toolkit's floor for a desktop start: a Qt program of nothing but the
// toolkit that shows one borderless window of the panel's size drawing one
// picture of that size and one line of text. Whatever it costs, any Qt program
// with a picture and a caption pays on this machine.
//
//   toolkit_floor_program PICTURE
//
// It stays open until it is closed or killed, as the programs measured beside it;
// with QUELDA_EXIT_AT_FIRST_FRAME set (for profiling), as soon as its first frame
// is on the display, as the programs do with the same switch.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage picture) : picture_(std::move(picture)) {
        setWindowFlags(Qt::FramelessWindowHint);
        setFixedSize(picture_.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
        painter.setPen(Qt::white);
        painter.drawText(24, 40, QStringLiteral("Connected: headset ready"));
        if (!painted_ && std::getenv("QUELDA_EXIT_AT_FIRST_FRAME") != nullptr) {
            painted_ = true;
            // Queued: the frame reaches the display once this paint returns.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
    }

private:
    QImage picture_;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        return 1;
    }
    PictureWindow window(std::move(picture));
    window.show();
    return application.exec();
}
