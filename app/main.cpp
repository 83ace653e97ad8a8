#include "animation_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command line: Qt sees only the program's name, so
    // that its own options (-style, -reverse, -qwindowtitle, ...) change
    // nothing. The platform's environment still applies.
    int qtArgc = qMin(argc, 1);
    QApplication app(qtArgc, argv);
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zindrel.Zindrel"));

    Form1 window;
    window.show();
    return app.exec();
}
