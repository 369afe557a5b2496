// The toolkit's floor for a desktop start: a Qt program of nothing but the
// toolkit that shows one borderless window of the panel's size drawing one
// picture of that size and one line of text. Whatever it costs, any Qt program
// with a picture and a caption pays on this machine.
//
//   toolkit_floor_program PICTURE
//
// It stays open until it is closed or killed, as the programs measured beside it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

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
    }

private:
    QImage picture_;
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
