#include <QApplication>

#include "platform/ui/Session.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/qt/WindowSystemChoice.h"

namespace ui::detail {

namespace {
// Qt keeps pointers to these for the life of the application object.
int applicationArgc = 1;
char applicationName[] = "quelda";
std::string programName;
char platformSwitch[] = "-platform";
char offscreenPlatform[] = "offscreen";
std::string desktopPlatform;
char* desktopArgv[] = {applicationName, platformSwitch, nullptr, nullptr};
char* offscreenArgv[] = {applicationName, platformSwitch, offscreenPlatform, nullptr};
// Never destroyed: Qt's own objects may outlive any session.
QApplication* application = nullptr;

// X11 takes the window class from the application name, Wayland the app id
// from the desktop file name.
void nameApplication() {
    if (!programName.empty() && QCoreApplication::instance() != nullptr) {
        QCoreApplication::setApplicationName(toQString(programName));
        QGuiApplication::setDesktopFileName(toQString(programName));
    }
}
}  // namespace

void ensureQtApplication(bool desktop) {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (desktop) {
        desktopPlatform = qt::chooseQtPlatformFromEnvironment();
        desktopArgv[2] = desktopPlatform.data();
        applicationArgc = desktopPlatform.empty() ? 1 : 3;
        application = new QApplication(applicationArgc, desktopArgv);
        qt::releaseXServerProbe();
    } else {
        applicationArgc = 3;
        application = new QApplication(applicationArgc, offscreenArgv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    nameApplication();
}

std::string qtPlatformName() {
    return QCoreApplication::instance() != nullptr ? fromQString(QGuiApplication::platformName())
                                                   : std::string{};
}

}  // namespace ui::detail

namespace ui {

void setProgramName(const std::string& name) {
    detail::programName = name;
    // The window class's instance part is the first argument's name.
    detail::desktopArgv[0] = detail::programName.data();
    detail::offscreenArgv[0] = detail::programName.data();
    detail::nameApplication();
}

}  // namespace ui
