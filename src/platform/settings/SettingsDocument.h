#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The program's settings file as a document: the INI text the program has
// always written ("[General]", one "key=value" line per setting, lists as
// "@ByteArray(...)"), parsed by the program itself so that nothing in it is
// ever decoded into anything but text, and nothing it does not own is lost.
//
// The document holds the file's text once, with the place of each setting in
// it; a value is decoded when it is asked for. Sections, line ends and values
// read as the INI form of the earlier releases read them ("[general]" is the
// "[General]" part, a line may end in CR, LF or both, an unknown escape drops
// its letter).
//
// Values read as QString (or QByteArray for "@ByteArray(...)"). A value the
// program does not read — "@Variant(...)" and the other typed forms, text that
// is not one well-formed value, a value over `maximumValueSize` — reads as a
// KeptValue holding its text. Comments, other sections and lines that are no
// setting are kept as well; the composed text has every byte of the parsed one
// except the lines of the keys whose values changed.
class SettingsDocument {
public:
    // The text of a value as it stands in the file after "key=". It shares the
    // document's text, so that a large value is held once.
    struct KeptValue {
        QByteArray file;
        qsizetype start = 0;
        qsizetype size = 0;

        QByteArrayView text() const { return QByteArrayView(file).sliced(start, size); }
        friend bool operator==(const KeptValue &a, const KeptValue &b) { return a.text() == b.text(); }
    };

    // A line of the "[General]" part that is no setting the program reads, numbered from 1.
    struct SkippedLine {
        qsizetype number = 0;
        QString reason;
        // The line's text as a hash, to tell it again in another reading.
        size_t textHash = 0;
    };

    static constexpr qsizetype maximumValueSize = 1024 * 1024;

    SettingsDocument() = default;
    static SettingsDocument parse(const QByteArray &text);
    QByteArray compose() const;

    // The value of `key`, invalid when the document has none; a key the file
    // sets twice has its last value.
    QVariant value(const QString &key) const;
    QStringList keys() const;

    // Whether the file has a form for the value: text, bytes, a truth value, a
    // number, or a KeptValue.
    static bool canStore(const QVariant &value);
    // False, and the document unchanged, for a value canStore refuses.
    bool setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Whether `value` is what `stored` holds: the file gives typed values back
    // as text, so a stored "true" is the same as true.
    static bool sameValue(const QVariant &stored, const QVariant &value);

    // The first `limit` lines skipped, and in `count` how many there are in all.
    QList<SkippedLine> skippedLines(qsizetype limit, qsizetype *count) const;

private:
    // A setting's line: [start, end) without its line break, "=" at `equals`.
    struct Entry {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype equals = 0;
    };
    struct Edit {
        QString key;
        std::optional<QVariant> value;
    };

    QByteArrayView keyOf(qsizetype entry) const;
    // The entries of a key in the order of the file, by index into m_byKey.
    std::pair<qsizetype, qsizetype> rangeOf(QByteArrayView key) const;
    // The line whose value the key has; none when the file does not set it.
    const Entry *lastEntryOf(QByteArrayView key) const;
    QByteArrayView rawValue(const Entry &entry) const;
    QVariant valueOf(const Entry &entry) const;
    qsizetype nextLine(const Entry &entry) const;

    QByteArray m_text;
    // Only parsing makes the entries, so that the copies made to set values
    // in share them, as they share the text.
    QList<Entry> m_entries;
    // The entries ordered by key, those of one key in the order of the file.
    QList<quint32> m_byKey;
    // The keys of entries that the file spells otherwise than the program
    // writes them ("%41" for "A"), as the program writes them.
    QMap<qsizetype, QByteArray> m_spelledKeys;
    // Where keys the file does not hold yet go: after the line break of the
    // last line of the "[General]" part, or nowhere when the file has no such part.
    qsizetype m_generalEnd = -1;
    // Lines the document adds end as the file's first line does.
    QByteArray m_lineBreak = "\n";
    // Values set or removed since parsing, by key as the file writes it.
    QMap<QByteArray, Edit> m_edits;
};

Q_DECLARE_METATYPE(SettingsDocument::KeptValue)
