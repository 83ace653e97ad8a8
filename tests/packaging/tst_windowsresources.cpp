// Checks the icon and version resources of Zindrel.exe, read from the file
// ZINDREL_RESOURCES: the resource script compiled with MinGW's windres into a
// .res file, or the program file itself.

#include "windowsfiles.h"

#include <QFile>
#include <QTest>

namespace {

// Resource type ids; find() turns them into the "#id" names that the readers produce.
constexpr quint16 rtIcon = 3;
constexpr quint16 rtGroupIcon = 14;
constexpr quint16 rtVersion = 16;
// Language ids compared with Resource::language and with the Translation value.
constexpr quint16 langNeutral = 0;
constexpr quint16 langChinesePrc = 0x0804; // 2052

// Returns an empty array when the file cannot be opened, which the callers' size and emptiness
// checks report as a failure.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class tst_WindowsResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsIconGroupIconImageAndVersion();
    void iconGroupNamesImage30001();
    void iconImageIsTheWindowIcon();
    void versionFixedPart_data();
    void versionFixedPart();
    void versionStrings();
    void versionTranslation();

private:
    const Resource *find(quint16 type, quint16 name) const;
    // Filled once by initTestCase and read by every later test slot; the pointers that find()
    // returns point into m_resources.
    QByteArray m_ico;
    QList<Resource> m_resources;
    VersionNode m_version;
};

// Matches only resources whose type and name are numeric ids, e.g. find(3, 30001) looks for type
// "#3" and name "#30001"; returns null when nothing matches.
const Resource *tst_WindowsResources::find(quint16 type, quint16 name) const
{
    const QString t = QLatin1Char('#') + QString::number(type);
    const QString n = QLatin1Char('#') + QString::number(name);
    for (const Resource &res : m_resources) {
        if (res.type == t && res.name == n)
            return &res;
    }
    return nullptr;
}

void tst_WindowsResources::initTestCase()
{
    // 22 bytes is the smallest icon file with one image: a 6-byte header and one 16-byte directory
    // entry, which is where iconImageIsTheWindowIcon expects the image to start.
    m_ico = readFile(QStringLiteral(ZINDREL_ICO));
    QVERIFY2(m_ico.size() >= 22, ZINDREL_ICO);

    const QByteArray bytes = readFile(QStringLiteral(ZINDREL_RESOURCES));
    QVERIFY2(!bytes.isEmpty(), ZINDREL_RESOURCES);
    QString error;
    // A program file starts with "MZ"; anything else is read as a .res file, whose reader reports
    // failure only through `error`.
    if (bytes.startsWith("MZ")) {
        PeFile pe;
        QVERIFY2(readPeFile(bytes, &pe, &error), qPrintable(error));
        m_resources = pe.resources;
    } else {
        m_resources = readResFile(bytes, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The version tree is parsed once here for all version tests; `end` equal to the data size
    // means no bytes follow the root node.
    const Resource *version = find(rtVersion, 1);
    QVERIFY(version);
    qsizetype end = 0;
    QVERIFY(readVersionNode(version->data, 0, &m_version, &end));
    QCOMPARE(end, version->data.size());
}

void tst_WindowsResources::holdsIconGroupIconImageAndVersion()
{
    // Entries are written "type name language" and sorted as text, so "#14" and "#16" come before
    // "#3"; the expected list is in that order, and any extra or duplicate resource fails the
    // comparison.
    QStringList found;
    for (const Resource &res : m_resources)
        found << QStringLiteral("%1 %2 %3").arg(res.type, res.name).arg(res.language);
    found.sort();
    const QStringList expected = {
        QStringLiteral("#14 #1 %1").arg(langNeutral),
        QStringLiteral("#16 #1 %1").arg(langChinesePrc),
        QStringLiteral("#3 #30001 %1").arg(langNeutral),
    };
    QCOMPARE(found, expected);
}

void tst_WindowsResources::iconGroupNamesImage30001()
{
    const Resource *group = find(rtGroupIcon, 1);
    QVERIFY(group);
    // A 6-byte group header and one 14-byte entry.
    QCOMPARE(group->data.size(), 6 + 14);

    ByteReader r(group->data);
    QCOMPARE(r.u16(), 0); // reserved
    QCOMPARE(r.u16(), 1); // icon
    QCOMPARE(r.u16(), 1); // one entry
    // The 12 bytes from width to image size, taken before the reads below move on to the 2-byte
    // id.
    const QByteArray entry = group->data.mid(6, 12);
    QCOMPARE(r.u8(), 32); // width
    QCOMPARE(r.u8(), 32); // height
    QCOMPARE(r.u8(), 0); // colour count: 256 colours
    QCOMPARE(r.u8(), 0); // reserved
    QCOMPARE(r.u16(), 1); // planes
    QCOMPARE(r.u16(), 8); // bits per pixel
    QCOMPARE(r.u32(), 2216u); // image bytes
    // The id of the icon image resource that iconImageIsTheWindowIcon looks up.
    QCOMPARE(r.u16(), 30001);
    QVERIFY(r.ok());

    // The entry is the icon file's own directory entry, bar the image offset.
    QCOMPARE(entry, m_ico.mid(6, 12));
}

void tst_WindowsResources::iconImageIsTheWindowIcon()
{
    const Resource *image = find(rtIcon, 30001);
    QVERIFY(image);
    ByteReader ico(m_ico);
    // In the icon file's only directory entry the image size is at 14 and its offset follows at
    // 18: the 6-byte header plus 8 bytes from width to bits per pixel.
    ico.seek(14);
    const quint32 size = ico.u32();
    const quint32 offset = ico.u32();
    QCOMPARE(offset, 22u);
    // The image must run to the end of the file, so the icon holds exactly one image.
    QCOMPARE(offset + size, quint32(m_ico.size()));
    QCOMPARE(image->data, m_ico.mid(offset, size));
}

void tst_WindowsResources::versionFixedPart_data()
{
    // Each row gives the index of a 32-bit word in the fixed part and its expected value.
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("expected");
    const struct
    {
        const char *field;
        quint32 value;
    } fields[] = {
        { "signature", 0xFEEF04BD },
        { "structure version", 0x00010000 },
        { "file version, high", 0x00010000 }, // 1.0
        { "file version, low", 0 }, // .0.0
        { "product version, high", 0x00010000 },
        { "product version, low", 0 },
        { "flags mask", 0 },
        { "flags", 0 },
        { "operating system", 4 }, // 32-bit Windows
        { "file type", 1 }, // application
        { "file subtype", 0 },
        { "file date, high", 0 },
        { "file date, low", 0 },
    };
    int index = 0;
    for (const auto &f : fields)
        QTest::newRow(f.field) << index++ << f.value;
}

void tst_WindowsResources::versionFixedPart()
{
    QFETCH(int, index);
    QFETCH(quint32, expected);
    QCOMPARE(m_version.key, QStringLiteral("VS_VERSION_INFO"));
    QCOMPARE(m_version.type, 0);
    QCOMPARE(m_version.value.size(), 13 * 4);
    // Reads the word at byte index * 4, e.g. row "operating system" has index 8 and reads bytes 32
    // to 35.
    ByteReader r(m_version.value, index * 4);
    QCOMPARE(r.u32(), expected);
}

void tst_WindowsResources::versionStrings()
{
    QStringList keys;
    for (const VersionNode &node : m_version.children)
        keys << node.key;
    QCOMPARE(
        keys, QStringList({ QStringLiteral("StringFileInfo"), QStringLiteral("VarFileInfo") }));

    const VersionNode &stringFileInfo = m_version.children.at(0);
    QCOMPARE(stringFileInfo.children.size(), 1);
    const VersionNode &table = stringFileInfo.children.at(0);
    // The table key ties the strings to the language and code page that versionTranslation checks.
    QCOMPARE(table.key, QStringLiteral("080404B0"));

    QList<std::pair<QString, QString>> strings;
    for (const VersionNode &node : table.children) {
        // Type 1 marks a text value, which textValue() decodes.
        QCOMPARE(node.type, 1);
        strings.append({ node.key, node.textValue() });
    }
    const QList<std::pair<QString, QString>> expected = {
        { QStringLiteral("CompanyName"), QStringLiteral("Zindrel") },
        { QStringLiteral("ProductName"), QStringLiteral("Zindrel") },
        { QStringLiteral("FileVersion"), QStringLiteral("1.00") },
        { QStringLiteral("ProductVersion"), QStringLiteral("1.00") },
        { QStringLiteral("InternalName"), QStringLiteral("Zindrel") },
        { QStringLiteral("OriginalFilename"), QStringLiteral("Zindrel.exe") },
    };
    // The pairs are compared in order, so the strings must appear in this order and no others may
    // be present.
    QCOMPARE(strings, expected);
}

void tst_WindowsResources::versionTranslation()
{
    QCOMPARE(m_version.children.size(), 2);
    const VersionNode &varFileInfo = m_version.children.at(1);
    QCOMPARE(varFileInfo.key, QStringLiteral("VarFileInfo"));
    QCOMPARE(varFileInfo.children.size(), 1);
    const VersionNode &translation = varFileInfo.children.at(0);
    QCOMPARE(translation.key, QStringLiteral("Translation"));
    QCOMPARE(translation.type, 0);
    // The Translation value is one language id followed by one code page; atEnd() shows it holds
    // exactly these 4 bytes.
    ByteReader r(translation.value);
    QCOMPARE(r.u16(), langChinesePrc);
    QCOMPARE(r.u16(), 0x04B0); // UTF-16
    QVERIFY(r.ok());
    QVERIFY(r.atEnd());
}

// No application object is created, as the tests only read files.
QTEST_APPLESS_MAIN(tst_WindowsResources)
#include "tst_windowsresources.moc"
