/*
 * Parses compiled Windows resource files and PE32+ program files into Resource lists, and version
 * resources into VersionNode trees. ByteReader underlies every parser: a failed read marks it not
 * ok and yields zeros, so a parser can read a whole header and check ok() once. readPeFile finds
 * the sections, then hands the import and resource directories to readImports and
 * readResourceTree, which map image addresses to file offsets through fileOffset. Each parser
 * reports failure through its return value and the error string, and readVersionNode recurses over
 * its children.
 */
#include "windowsfiles.h"

#include <QtEndian>

#include <functional>

// Fails on a negative size, on a negative position such as fileOffset's -1, or on a read past the
// end; it then moves to the end and the reader stays not ok. A take(0) at the end still succeeds.
QByteArray ByteReader::take(qsizetype size)
{
    if (size < 0 || m_pos < 0 || m_pos + size > m_bytes.size()) {
        m_ok = false;
        m_pos = m_bytes.size();
        return {};
    }
    const QByteArray data = m_bytes.mid(m_pos, size);
    m_pos += size;
    return data;
}

quint8 ByteReader::u8()
{
    const QByteArray b = take(1);
    // A short read yields zero, so callers must check ok() to tell it from a real zero.
    return b.isEmpty() ? 0 : quint8(b.at(0));
}

quint16 ByteReader::u16()
{
    const QByteArray b = take(2);
    return b.size() == 2 ? qFromLittleEndian<quint16>(b.constData()) : 0;
}

quint32 ByteReader::u32()
{
    const QByteArray b = take(4);
    return b.size() == 4 ? qFromLittleEndian<quint32>(b.constData()) : 0;
}

// Stops at the first zero unit, which is consumed, or when a read fails; on failure the partial
// string is returned and ok() is false.
QString ByteReader::text()
{
    QString s;
    while (m_ok) {
        const quint16 c = u16();
        if (c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

namespace {

QString idName(quint32 id)
{
    return QLatin1Char('#') + QString::number(id);
}

// A resource type or name in a .res file: 0xFFFF and an id, or a string.
QString readResId(ByteReader &r)
{
    const qsizetype start = r.pos();
    // An id is 0xFFFF followed by the id, e.g. bytes FF FF 03 00 give "#3"; otherwise the position
    // is restored so the first unit is read as part of the string.
    if (r.u16() == 0xFFFF)
        return idName(r.u16());
    r.seek(start);
    return r.text();
}

} // namespace

// Each entry is dataSize, headerSize, type, name, padding to 4 and four more fields holding the
// language, then the data padded to 4. Empty input gives an empty list and no error.
QList<Resource> readResFile(const QByteArray &bytes, QString *error)
{
    QList<Resource> resources;
    ByteReader r(bytes);
    while (!r.atEnd()) {
        const qsizetype start = r.pos();
        const quint32 dataSize = r.u32();
        const quint32 headerSize = r.u32();
        Resource res;
        res.type = readResId(r);
        res.name = readResId(r);
        r.alignTo4();
        r.u32(); // data version
        r.u16(); // memory flags
        res.language = r.u16();
        r.u32(); // version
        r.u32(); // characteristics
        // headerSize counts from the entry's start, so the fields read must end exactly there; a
        // mismatch means an unexpected id or string layout.
        if (!r.ok() || r.pos() != start + qsizetype(headerSize)) {
            *error = QStringLiteral("bad resource header at %1").arg(start);
            return {};
        }
        res.data = r.take(dataSize);
        // Padding after the last entry may move past the end, which still ends the loop, as
        // atEnd() holds for any position at or beyond the end.
        r.alignTo4();
        if (!r.ok()) {
            *error = QStringLiteral("resource data at %1 runs past the end").arg(start);
            return {};
        }
        // The format's first entry is empty and sits at offset 0; any other empty entry is kept.
        if (!(start == 0 && dataSize == 0))
            resources.append(res);
    }
    return resources;
}

namespace {

// Where a section lies in the loaded image and where its raw bytes lie in the file.
struct Section
{
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

// The file offset of an address in the loaded image, or -1 where the file
// holds no bytes for it.
qsizetype fileOffset(const QList<Section> &sections, quint32 rva)
{
    for (const Section &s : sections) {
        // The first test keeps the unsigned subtraction from wrapping. Example: a section at
        // address 0x2000 with 0x400 raw bytes at file offset 0x600 maps 0x2010 to 0x610, and
        // 0x2400 to no offset.
        if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize)
            return qsizetype(s.rawOffset) + (rva - s.virtualAddress);
    }
    return -1;
}

QString asciiAt(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset >= bytes.size())
        return {};
    // A string with no terminating NUL before the end gives an empty string, as does an offset
    // outside the bytes.
    const qsizetype end = bytes.indexOf('\0', offset);
    return end < 0 ? QString() : QString::fromLatin1(bytes.mid(offset, end - offset));
}

bool readImports(const QByteArray &bytes, const QList<Section> &sections, quint32 rva,
    QStringList *dlls, QString *error)
{
    // Import descriptors of 20 bytes, the DLL's name at 12, up to an empty one.
    ByteReader r(bytes, fileOffset(sections, rva));
    // An offset of -1 from fileOffset makes the first take fail, reported as the table running
    // past the end.
    while (true) {
        const QByteArray descriptor = r.take(20);
        if (!r.ok()) {
            *error = QStringLiteral("import table runs past the end");
            return false;
        }
        // An all-zero descriptor ends the table.
        if (descriptor.count('\0') == descriptor.size())
            return true;
        const QString name = asciiAt(
            bytes, fileOffset(sections, qFromLittleEndian<quint32>(descriptor.constData() + 12)));
        if (name.isEmpty()) {
            *error = QStringLiteral("import without a DLL name");
            return false;
        }
        dlls->append(name);
    }
}

// Walks the three levels of the resource directory: type, name, language.
bool readResourceTree(const QByteArray &bytes, const QList<Section> &sections, quint32 rva,
    QList<Resource> *resources, QString *error)
{
    const qsizetype base = fileOffset(sections, rva);
    if (base < 0) {
        *error = QStringLiteral("resource directory outside the file");
        return false;
    }
    // Names with the top bit set point, relative to the directory base, to a 16-bit length and
    // that many UTF-16 units; others are numeric ids written "#id".
    const auto entryName = [&](quint32 name) {
        if (!(name & 0x80000000u))
            return idName(name);
        ByteReader r(bytes, base + (name & 0x7fffffffu));
        const quint16 length = r.u16();
        const QByteArray utf16 = r.take(length * 2);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()), length);
    };

    // `path` is taken by value, so each subdirectory works on its own copy carrying the type and
    // name chosen above it; a leaf adds the language and data and is appended.
    std::function<bool(quint32, int, Resource)> walk = [&](quint32 offset, int level,
                                                           Resource path) {
        ByteReader r(bytes, base + offset);
        // A directory starts with 12 bytes not needed here, then the counts of named and of id
        // entries; 8-byte entries follow.
        r.seek(r.pos() + 12);
        const int count = r.u16() + r.u16();
        for (int i = 0; i < count && r.ok(); ++i) {
            const quint32 name = r.u32();
            const quint32 target = r.u32();
            if (level == 0)
                path.type = entryName(name);
            else if (level == 1)
                path.name = entryName(name);
            else
                path.language = quint16(name);
            const bool isDirectory = target & 0x80000000u;
            // Levels 0 and 1 must point to subdirectories and level 2 to data entries; anything
            // else is rejected.
            if (isDirectory != (level < 2)) {
                *error = QStringLiteral("resource directory is not three levels deep");
                return false;
            }
            if (isDirectory) {
                if (!walk(target & 0x7fffffffu, level + 1, path))
                    return false;
                continue;
            }
            // A data entry gives the data's address in the image and its size; that address goes
            // through the sections, unlike directory offsets, which are relative to base.
            ByteReader entry(bytes, base + target);
            const quint32 dataRva = entry.u32();
            const quint32 size = entry.u32();
            ByteReader data(bytes, fileOffset(sections, dataRva));
            path.data = data.take(size);
            if (!entry.ok() || !data.ok()) {
                *error
                    = QStringLiteral("resource %1 %2 outside the file").arg(path.type, path.name);
                return false;
            }
            resources->append(path);
        }
        // The loop also stops when an entry read fails, which is reported here.
        if (!r.ok())
            *error = QStringLiteral("resource directory runs past the end");
        return r.ok();
    };
    return walk(0, 0, Resource());
}

} // namespace

bool readPeFile(const QByteArray &bytes, PeFile *pe, QString *error)
{
    ByteReader r(bytes);
    if (r.take(2) != "MZ") {
        *error = QStringLiteral("no MZ header");
        return false;
    }
    // Offset 0x3c of the MZ header holds the file offset of the PE signature; an offset past the
    // end makes the signature read fail.
    r.seek(0x3c);
    const quint32 peHeader = r.u32();
    r.seek(peHeader);
    if (r.take(4) != QByteArray("PE\0\0", 4)) {
        *error = QStringLiteral("no PE signature");
        return false;
    }
    // The file header.
    pe->machine = r.u16();
    const quint16 sectionCount = r.u16();
    // Skips the time stamp, the symbol table offset and the symbol count.
    r.seek(r.pos() + 12);
    const quint16 optionalHeaderSize = r.u16();
    r.u16(); // characteristics

    // The optional header, as laid out in PE32+.
    const qsizetype optionalHeader = r.pos();
    pe->optionalHeaderMagic = r.u16();
    if (pe->optionalHeaderMagic != 0x20b) {
        *error = QStringLiteral("not PE32+ (magic %1)").arg(pe->optionalHeaderMagic, 0, 16);
        return false;
    }
    // In PE32+ the subsystem is at 68 and the count of data directories at 108, with the
    // directories, each an address and a size, right after.
    r.seek(optionalHeader + 68);
    pe->subsystem = r.u16();
    r.seek(optionalHeader + 108);
    const quint32 directoryCount = r.u32();
    quint32 directories[3][2] = {};
    // Only the first three directories are read; a count below three leaves the rest zero, which
    // reads as absent.
    for (quint32 i = 0; i < qMin(directoryCount, 3u); ++i) {
        directories[i][0] = r.u32();
        directories[i][1] = r.u32();
    }

    // Section headers follow the optional header, at the size the file header gives for it.
    r.seek(optionalHeader + optionalHeaderSize);
    QList<Section> sections;
    for (int i = 0; i < sectionCount; ++i) {
        r.take(8); // name
        Section s;
        s.virtualSize = r.u32();
        s.virtualAddress = r.u32();
        // Raw bytes beyond the virtual size are not part of the image, so fileOffset never maps
        // into them.
        s.rawSize = qMin(r.u32(), s.virtualSize);
        s.rawOffset = r.u32();
        // The remaining 16 bytes of the 40-byte section header.
        r.take(16);
        sections.append(s);
    }
    if (!r.ok()) {
        *error = QStringLiteral("headers run past the end");
        return false;
    }

    enum { ImportDirectory = 1, ResourceDirectory = 2 };
    // Cleared first so a reused PeFile holds only this file's lists.
    pe->importedDlls.clear();
    pe->resources.clear();
    // A directory with size zero is absent and skipped.
    if (directories[ImportDirectory][1]
        && !readImports(bytes, sections, directories[ImportDirectory][0], &pe->importedDlls, error))
        return false;
    return !directories[ResourceDirectory][1]
        || readResourceTree(
            bytes, sections, directories[ResourceDirectory][0], &pe->resources, error);
}

QString VersionNode::textValue() const
{
    // Takes the value as UTF-16 units, dropping an odd last byte, and chops the trailing NULs that
    // text values carry.
    QString s = QString::fromUtf16(
        reinterpret_cast<const char16_t *>(value.constData()), value.size() / 2);
    while (s.endsWith(QChar(0)))
        s.chop(1);
    return s;
}

// A node is length, value length, type, the key as NUL-terminated UTF-16, padding to 4, the value,
// then children each padded to 4, all within `length` bytes of start. For the root, the 6 header
// bytes and "VS_VERSION_INFO" with its NUL (32 bytes) end at 38, padding reaches 40, and the
// 52-byte fixed part ends at 92, where the first child starts.
bool readVersionNode(const QByteArray &data, qsizetype start, VersionNode *node, qsizetype *end)
{
    ByteReader r(data, start);
    const quint16 length = r.u16();
    const quint16 valueLength = r.u16();
    node->type = r.u16();
    node->key = r.text();
    r.alignTo4();
    // For text values the length counts UTF-16 units, so it is doubled into bytes.
    node->value = r.take(node->type == 1 ? valueLength * 2 : valueLength);
    *end = start + length;
    // A length of at least 6 covers the three header words and makes every child advance the
    // position, so the loop below ends.
    if (!r.ok() || length < 6 || *end > data.size() || r.pos() > *end)
        return false;
    r.alignTo4();
    while (r.pos() < *end) {
        VersionNode child;
        qsizetype childEnd = 0;
        // A child may not run past its parent's end.
        if (!readVersionNode(data, r.pos(), &child, &childEnd) || childEnd > *end)
            return false;
        node->children.append(child);
        r.seek(childEnd);
        r.alignTo4();
    }
    return true;
}
