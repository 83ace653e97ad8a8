// The floors that the program's start-up, memory and CPU are measured against:
// an empty top-level window of the program's client size, and (with
// FLOOR_WITH_LABEL) the same window holding one label with the rate text,
// which makes Qt load a CJK font.

#include <QApplication>
#include <QWidget>
#ifdef FLOOR_WITH_LABEL
#include <QLabel>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zindrel floor"));
    window.resize(622, 365);
#ifdef FLOOR_WITH_LABEL
    QLabel label(QStringLiteral("2秒播放一帧图片，请观察动画的效果。"), &window);
    label.setGeometry(368, 296, 241, 17);
    label.setAlignment(Qt::AlignCenter);
#endif
    window.show();
    return app.exec();
}
