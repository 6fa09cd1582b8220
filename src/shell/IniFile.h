#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace vestra::shell {

// Reader and writer of the accounting product's INI file (KOVA.INI) and of any
// other INI file in the same dialect. The file is Windows-1252 text; section and
// key names are matched without regard to case; values are trimmed and a value
// wrapped in matching quotes loses them, as the Windows profile functions read it.
// Lines before the first section and lines without "=" are ignored; ";" starts a
// comment line.
//
// Writing a key rewrites only that key's line (or inserts one line, or appends
// the section at the end): every other byte of the file stays as it was, line
// endings included. The file is replaced atomically.
//
// A missing file reads as empty (every key takes its default). A file that exists
// but cannot be read, or holds binary data (a NUL byte), also reads as empty, but
// status() reports it so that the caller can tell the user; such a file is never
// written over.
class IniFile {
public:
    enum class Status { Ok, Missing, Unreadable, Corrupt };

    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    Status status() const { return m_status; }
    // True unless the file exists and could not be used.
    bool isUsable() const { return m_status == Status::Ok || m_status == Status::Missing; }
    // Why the last load or save failed (empty when it did not).
    const QString& errorString() const { return m_error; }

    bool contains(const QString& section, const QString& key) const;
    // The key's value, or `defaultValue` when the section or the key is absent.
    // A key present with an empty value yields the empty text.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;

    // Sets one key and saves the file at once. Refuses (returns false, with
    // errorString()) a file that could not be read, a value with a line break
    // (it would become extra lines of the file), a text that Windows-1252 cannot
    // hold, and any failure to write.
    bool setValue(const QString& section, const QString& key, const QString& value);

    // Re-reads the file from disk.
    void reload();

    // The user-facing text for a configuration file that cannot be used.
    static QString invalidMessage(const QString& path);

private:
    struct Line {
        QByteArray raw;  // bytes of the line as read, without its ending
        QByteArray eol;  // "\r\n", "\n", "\r" or empty for the last line
        QString text;    // decoded
    };
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        QString name;   // section or key name
        QString value;  // key value, unquoted
    };

    static Parsed parse(const QString& text);
    int findSection(const QString& section) const;
    int findKey(const QString& section, const QString& key) const;
    QByteArray defaultEol() const;
    bool save(const std::vector<Line>& lines);

    QString m_path;
    Status m_status = Status::Missing;
    QString m_error;
    std::vector<Line> m_lines;
};

} // namespace vestra::shell
