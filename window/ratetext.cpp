/*
 * Builds the rate caption: 2000 ms reads as 2 seconds, locale-formatted.
 */
#include "ratetext.h"

#include <QLocale>

QString rateText(qint16 frameInterval)
{
    const double seconds = double(frameInterval) / 1000.0;
    return QLocale().toString(seconds) + QStringLiteral("秒播放一帧图片，请观察动画的效果。");
}
