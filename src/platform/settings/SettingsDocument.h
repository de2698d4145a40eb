#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

// The program's settings file as a document: the INI text the program has
// always written ("[General]", one "key=value" line per setting, lists as
// "@ByteArray(...)"), parsed by the program itself so that nothing in it is
// ever decoded into anything but text, and nothing it does not own is lost.
//
// Values read as QString (or QByteArray for "@ByteArray(...)"). A value the
// program does not read — "@Variant(...)" and the other typed forms, text that
// is not one well-formed value, a value over `maximumValueSize` — reads as a
// KeptValue holding its text. Comments, other sections and lines that are no
// setting are kept as well; the composed text has every line of the parsed one
// byte for byte except those of the keys whose values changed.
class SettingsDocument {
public:
    // The text of a value as it stands in the file after "key=". It shares the
    // bytes of the line it came from, so that a large value is held once.
    struct KeptValue {
        QByteArray line;
        qsizetype valueStart = 0;

        QByteArrayView text() const { return QByteArrayView(line).sliced(valueStart); }
        friend bool operator==(const KeptValue &a, const KeptValue &b) { return a.text() == b.text(); }
    };

    static constexpr qsizetype maximumValueSize = 1024 * 1024;

    SettingsDocument() = default;
    static SettingsDocument parse(const QByteArray &text);
    QByteArray compose() const;

    // The settings by key; a key the file sets twice has its last value.
    const QMap<QString, QVariant> &values() const { return m_values; }

    // Whether the file has a form for the value: text, bytes, a truth value, a
    // number, or a KeptValue.
    static bool canStore(const QVariant &value);
    // False, and the document unchanged, for a value canStore refuses.
    bool setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

private:
    // One line of the file as read, without its line break. `key` is set when
    // the line is a setting of that key, with `value` what it read as; a key set
    // again further down reads as its last line, the earlier ones are `superseded`.
    struct Line {
        QByteArray text;
        QString key;
        QVariant value;
        bool crlf = false;
        bool superseded = false;
    };

    QList<Line> m_lines;
    // Where keys the file does not hold yet go: after the last line of the
    // "[General]" part, or nowhere when the file has no such part.
    qsizetype m_generalEnd = -1;
    // A UTF-8 byte-order mark the file starts with, kept ahead of the first line.
    QByteArray m_byteOrderMark;
    // Lines the document adds end as the file's first line does.
    bool m_crlf = false;
    QMap<QString, QVariant> m_values;
};

Q_DECLARE_METATYPE(SettingsDocument::KeptValue)
