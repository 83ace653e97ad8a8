#include "animation_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QtTest>

// Runs with a fontconfig setup that holds no Kai face (see CMakeLists.txt),
// so the heading's "楷体_GB2312" must be stood in for by another face.
class tst_HeadingFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void standInKeepsSizeWeightColourAndPlace();
};

static bool isKai(const QString &family)
{
    return family.contains(QLatin1String("kai"), Qt::CaseInsensitive)
        || family.contains(QStringLiteral("楷"));
}

void tst_HeadingFont::initTestCase()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY2(!families.isEmpty(), "no font at all: the fontconfig setup is broken");
    for (const QString &family : families)
        QVERIFY2(!isKai(family), qPrintable(QStringLiteral("a Kai face is installed: ") + family));
}

void tst_HeadingFont::standInKeepsSizeWeightColourAndPlace()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *heading = form.findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY(heading);

    const QFontInfo used(heading->font());
    QVERIFY2(!isKai(used.family()), qPrintable(used.family()));
    QCOMPARE(used.pointSizeF(), 15.75);
    QVERIFY(used.bold());
    QCOMPARE(heading->palette().color(heading->foregroundRole()), QColor(255, 0, 0));
    // 960, 4560 twips; 3975 x 375 twips.
    QCOMPARE(heading->geometry(), QRect(64, 304, 265, 25));
    QVERIFY(heading->isVisible());

    // The stand-in draws the heading: red ink inside the label.
    const QImage image = heading->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    }
    QVERIFY2(red > 100, qPrintable(QStringLiteral("%1 red pixels").arg(red)));
}

QTEST_MAIN(tst_HeadingFont)
#include "tst_headingfont.moc"
