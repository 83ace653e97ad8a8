#ifndef WINDOWSFILES_H
#define WINDOWSFILES_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Readers of the Windows files that the packaging tests look into: compiled
// resource files (.res) and 64-bit program files (PE32+).

// Reads little-endian values from a byte array; a read past the end sets
// `ok` to false and yields zeros.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &bytes, qsizetype pos = 0)
        : m_bytes(bytes)
        , m_pos(pos)
    { }

    bool ok() const { return m_ok; }
    qsizetype pos() const { return m_pos; }
    void seek(qsizetype pos) { m_pos = pos; }
    void alignTo4() { m_pos = (m_pos + 3) & ~qsizetype(3); }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    QByteArray take(qsizetype size);
    quint8 u8();
    quint16 u16();
    quint32 u32();
    // A NUL-terminated UTF-16 string.
    QString text();

private:
    const QByteArray &m_bytes;
    qsizetype m_pos;
    bool m_ok = true;
};

// One resource. Its type and name are ids, written "#id", or strings.
struct Resource
{
    QString type;
    QString name;
    quint16 language = 0;
    QByteArray data;
};

// The entries of a .res file, leaving out the empty first entry that marks
// the format. On failure, returns nothing and sets `error`.
QList<Resource> readResFile(const QByteArray &bytes, QString *error);

struct PeFile
{
    quint16 machine = 0;
    quint16 optionalHeaderMagic = 0;
    quint16 subsystem = 0;
    QStringList importedDlls;
    QList<Resource> resources;
};

// The headers, imports and resources of a PE32+ program file. On failure,
// returns false and sets `error`.
bool readPeFile(const QByteArray &bytes, PeFile *pe, QString *error);

// One node of a version resource: a key, a value and child nodes.
struct VersionNode
{
    QString key;
    quint16 type = 0; // 1: the value is text
    QByteArray value;
    QList<VersionNode> children;

    QString textValue() const;
};

// Reads the version node at `start` and its children; `end` is where it ends.
bool readVersionNode(const QByteArray &data, qsizetype start, VersionNode *node, qsizetype *end);

#endif // WINDOWSFILES_H
