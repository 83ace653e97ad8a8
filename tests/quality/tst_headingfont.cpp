#include "animation_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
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
    QCOMPARE(used.pixelSize(), 21);
    QVERIFY(used.bold());
    QCOMPARE(heading->palette().color(heading->foregroundRole()), QColor(255, 0, 0));
    // 960, 4560 twips; 3975 x 375 twips.
    QCOMPARE(heading->geometry(), QRect(64, 304, 265, 25));
    QVERIFY(heading->isVisible());
    // The heading still fits across its place.
    const int advance = heading->fontMetrics().horizontalAdvance(heading->text());
    qDebug("stand-in %s: heading %d px wide, line %d px high", qPrintable(used.family()), advance,
        heading->fontMetrics().height());
    QVERIFY2(advance <= heading->contentsRect().width(), qPrintable(QString::number(advance)));

    // Every character of the heading has a real glyph in some face (no
    // missing-glyph boxes), and none of those faces is a Kai face.
    QTextLayout layout(heading->text(), heading->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        QVERIFY2(!isKai(family), qPrintable(family));
        for (quint32 index : run.glyphIndexes()) {
            QVERIFY2(index != 0, qPrintable(QStringLiteral("missing glyph in ") + family));
            ++glyphs;
        }
    }
    QCOMPARE(glyphs, int(heading->text().size()));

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
