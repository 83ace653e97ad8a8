#include "framepictures.h"

namespace FramePictures {

QString path(int n)
{
    Q_ASSERT(n >= 1 && n <= count);
    return QStringLiteral(":/frames/frame%1.bmp").arg(n);
}

QString iconPath()
{
    return QStringLiteral(":/icons/zindrel.ico");
}

} // namespace FramePictures
