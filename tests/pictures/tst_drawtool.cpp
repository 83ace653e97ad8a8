/*
 * Compares every file the drawing tool writes into a temporary directory, byte for byte, with its
 * committed copy, one data row per file.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the drawing tool and checks that it makes exactly the committed
// pictures and icon. Antialiasing may change between Qt versions, so on a
// version other than the one that made the files the comparison is skipped.
class tst_DrawTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void remakesCommittedFile_data();
    void remakesCommittedFile();

private:
    static QByteArray readAll(const QString &path);

    QTemporaryDir m_output;
};

QByteArray tst_DrawTool::readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void tst_DrawTool::initTestCase()
{
    const QByteArray madeWith
        = readAll(QStringLiteral(ZINDREL_RESOURCES_DIR "/qt-version.txt")).trimmed();
    QVERIFY(!madeWith.isEmpty());
    // Skipping in initTestCase skips every test in the class.
    if (madeWith != qVersion()) {
        QSKIP(
            qPrintable(QStringLiteral("the committed pictures were drawn with Qt %1, this is Qt %2")
                           .arg(QString::fromLatin1(madeWith), QString::fromLatin1(qVersion()))));
    }

    QVERIFY(m_output.isValid());
    QProcess tool;
    // The tool gets the output directory as its only argument and runs once for all rows.
    tool.start(QStringLiteral(ZINDREL_DRAW_TOOL), { m_output.path() });
    // A tool running longer than a minute fails the test instead of hanging it.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
}

void tst_DrawTool::remakesCommittedFile_data()
{
    QTest::addColumn<QString>("name");
    for (int n = 1; n <= 7; ++n) {
        const QString name = QStringLiteral("frames/frame%1.bmp").arg(n);
        QTest::newRow(qPrintable(name)) << name;
    }
    // qt-version.txt is itself among the compared files, so the tool must write the version it ran
    // with.
    for (const char *name : { "zindrel.ico", "zindrel.png", "qt-version.txt" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_DrawTool::remakesCommittedFile()
{
    QFETCH(QString, name);
    const QByteArray committed = readAll(QStringLiteral(ZINDREL_RESOURCES_DIR "/") + name);
    // A file the tool did not write reads as empty and fails the size comparison, which shows both
    // sizes before the byte comparison.
    const QByteArray drawn = readAll(m_output.filePath(name));
    QVERIFY(!committed.isEmpty());
    QCOMPARE(drawn.size(), committed.size());
    QVERIFY2(drawn == committed, "the drawing tool's output differs from the committed file");
}

QTEST_GUILESS_MAIN(tst_DrawTool)
#include "tst_drawtool.moc"
