/*
 * Maps frame numbers 1 to count to built-in resource paths and short descriptions, and names the
 * icon's resource.
 */
#include "framepictures.h"

namespace FramePictures {

QString path(int n)
{
    Q_ASSERT(n >= 1 && n <= count);
    return QStringLiteral(":/frames/frame%1.bmp").arg(n);
}

QString description(int n)
{
    Q_ASSERT(n >= 1 && n <= count);
    static const char16_t *const descriptions[count] = {
        u"蛋杯里一个完整的蛋",
        u"蛋的左边裂开一道缝",
        u"裂缝横贯整个蛋",
        u"蛋壳顶部掀起，露出小鸡的嘴尖",
        u"小鸡出壳，翅膀向上，嘴闭着",
        u"小鸡翅膀向下，嘴张大",
        u"小鸡翅膀向下，嘴张开，头发竖起",
    };
    // Frame n sits at index n - 1.
    return QString::fromUtf16(descriptions[n - 1]);
}

QString iconPath()
{
    return QStringLiteral(":/icons/zindrel.ico");
}

} // namespace FramePictures
