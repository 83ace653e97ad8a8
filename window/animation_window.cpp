#include "animation_window.h"

#include "framepictures.h"

#include <QIcon>

Form1::Form1(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Zindrel"));
    setWindowIcon(QIcon(FramePictures::iconPath()));
}
