#include "animation_window.h"
#include "intervaltimer.h"

#include <QAbstractButton>
#include <QFile>
#include <QtTest>

#include <unistd.h>

// Resident memory of this process in bytes, from /proc/self/statm.
static qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

class tst_Soak : public QObject
{
    Q_OBJECT

private slots:
    void residentMemoryStaysFlat();
};

// 10,000 ticks and 10,000 presses of the rate buttons on a shown window, each
// followed by a pass of the event loop so that the window repaints. Memory
// that each event leaks would show as growth between the 1,000th event and
// the later ones.
void tst_Soak::residentMemoryStaysFlat()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's quarantine holds freed memory, so resident memory says nothing");
#endif
    if (!QFile::exists(QStringLiteral("/proc/self/statm")))
        QSKIP("needs /proc/self/statm");

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *slower = form.findChild<QAbstractButton *>(QStringLiteral("Command1"));
    auto *faster = form.findChild<QAbstractButton *>(QStringLiteral("Command2"));
    auto *timer = form.findChild<IntervalTimer *>(QStringLiteral("Timer1"));
    QVERIFY(slower && faster && timer);

    constexpr int ticks = 10000;
    constexpr int presses = 10000;
    constexpr qint64 allowedGrowth = 256 * 1024;
    qint64 atFirstThousand = 0;
    qint64 atTenThousand = 0;
    int pressCount = 0;

    for (int n = 1; n <= ticks + presses; ++n) {
        if (n % 2 == 1) {
            emit timer->timer();
        } else {
            // Runs of 400 presses each way reach the ceiling and the floor
            // and press on past them.
            QAbstractButton *button = (pressCount / 400) % 2 == 0 ? slower : faster;
            button->click();
            ++pressCount;
        }
        QCoreApplication::processEvents();
        if (n == 1000)
            atFirstThousand = residentBytes();
        else if (n == 10000)
            atTenThousand = residentBytes();
    }
    const qint64 atEnd = residentBytes();
    QVERIFY(atFirstThousand > 0);

    qDebug("resident memory: %lld KiB at event 1,000, %+lld KiB at 10,000, %+lld KiB at 20,000",
        atFirstThousand / 1024, (atTenThousand - atFirstThousand) / 1024,
        (atEnd - atFirstThousand) / 1024);
    QVERIFY2(atTenThousand - atFirstThousand <= allowedGrowth,
        qPrintable(QStringLiteral("grew %1 KiB from event 1,000 to 10,000")
                       .arg((atTenThousand - atFirstThousand) / 1024)));
    QVERIFY2(atEnd - atFirstThousand <= allowedGrowth,
        qPrintable(QStringLiteral("grew %1 KiB from event 1,000 to 20,000")
                       .arg((atEnd - atFirstThousand) / 1024)));
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
