#include "animation_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zindrel.Zindrel"));

    Form1 window;
    window.show();
    return app.exec();
}
