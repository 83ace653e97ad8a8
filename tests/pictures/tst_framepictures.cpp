#include "framepictures.h"

#include <QImage>
#include <QTest>

class tst_FramePictures : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
};

void tst_FramePictures::decodes_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= FramePictures::count; ++n)
        QTest::addRow("frame %d", n) << n;
}

void tst_FramePictures::decodes()
{
    QFETCH(int, n);
    const QImage image(FramePictures::path(n));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(FramePictures::width, FramePictures::height));
}

QTEST_GUILESS_MAIN(tst_FramePictures)
#include "tst_framepictures.moc"
