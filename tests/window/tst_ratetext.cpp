/*
 * Checks rateText, which turns a frame interval in milliseconds into a number of seconds,
 * formatted by the default QLocale and followed by a fixed Chinese sentence. Each row sets the
 * locale, calls rateText and compares both the whole text and its length.
 */
#include "ratetext.h"

#include <QLocale>
#include <QTest>

class tst_RateText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void composes_data();
    void composes();
};

// The fixed tail is 17 characters long, so a row's length is the number's length plus 17: "1.9"
// gives 3 + 17 = 20, "32.7" gives 4 + 17 = 21.
static const QString sentence = QStringLiteral("秒播放一帧图片，请观察动画的效果。");

void tst_RateText::cleanup()
{
    // Puts the default locale back so one row's setDefault does not carry into the next row or
    // test.
    QLocale::setDefault(QLocale::system());
}

void tst_RateText::composes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("frameInterval");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("length");

    const QString point = QStringLiteral("en_US");
    QTest::newRow("start") << point << 2000 << QStringLiteral("2") << 18;
    QTest::newRow("one step faster") << point << 1900 << QStringLiteral("1.9") << 20;
    QTest::newRow("one second") << point << 1000 << QStringLiteral("1") << 18;
    QTest::newRow("floor") << point << 100 << QStringLiteral("0.1") << 20;
    // 32700 ms still fits the qint16 that rateText takes, whose top is 32767.
    QTest::newRow("slowest") << point << 32700 << QStringLiteral("32.7") << 21;
    QTest::newRow("Chinese") << QStringLiteral("zh_CN") << 1900 << QStringLiteral("1.9") << 20;

    const QString comma = QStringLiteral("de_DE");
    QTest::newRow("comma, start") << comma << 2000 << QStringLiteral("2") << 18;
    QTest::newRow("comma, one step faster") << comma << 1900 << QStringLiteral("1,9") << 20;
    QTest::newRow("comma, slowest") << comma << 32700 << QStringLiteral("32,7") << 21;
}

void tst_RateText::composes()
{
    QFETCH(QString, locale);
    QFETCH(int, frameInterval);
    QFETCH(QString, number);
    QFETCH(int, length);

    QLocale::setDefault(QLocale(locale));
    const QString text = rateText(qint16(frameInterval));
    QCOMPARE(text, number + sentence);
    QCOMPARE(text.size(), length);
}

QTEST_GUILESS_MAIN(tst_RateText)
#include "tst_ratetext.moc"
