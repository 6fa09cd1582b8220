/*
 * Loads an INI file into a vector of lines that keep each line's bytes as read, its own line
 * ending and its decoded text, so that lookups parse the decoded text on demand and a write
 * changes a single line before the whole vector goes back to disk. reload fills m_lines and
 * m_status; parse classifies one line; findSection and findKey scan from the top on every call.
 * setValue edits a copy of the lines and adopts it only after save succeeds, so a failed write
 * leaves the loaded state untouched.
 */
#include "shell/IniFile.h"

#include "db/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vestra::shell {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString& path)
    : m_path(path)
{
    // Reading happens at once, so status() and value() are meaningful straight after construction.
    reload();
}

QString IniFile::invalidMessage(const QString& path)
{
    return QStringLiteral("Arquivo de configuração inválido: ") + path;
}

void IniFile::reload()
{
    // Cleared first so that every failed load below leaves an empty file and a fresh error text.
    m_lines.clear();
    m_error.clear();
    const QFileInfo info(m_path);
    if (!info.exists()) {
        m_status = Status::Missing;
        return;
    }
    QFile file(m_path);
    // A folder passes the exists() test above, so it is told apart here before any open is tried.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        m_status = Status::Unreadable;
        m_error = info.isDir() ? QStringLiteral("é uma pasta") : file.errorString();
        return;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_status = Status::Unreadable;
        m_error = file.errorString();
        return;
    }
    // A text INI never holds a NUL byte: such a file is binary garbage, a
    // truncated copy or a UTF-16 file, and reading keys out of it would be a guess.
    if (data.contains('\0')) {
        m_status = Status::Corrupt;
        m_error = QStringLiteral("conteúdo binário");
        return;
    }
    m_status = Status::Ok;

    // Splits on CR, LF or CRLF, keeping each ending. Example: "a\r\nb\nc" gives "a" with "\r\n",
    // "b" with "\n" and "c" with no ending; "x\n" gives one line, not an extra empty one, because
    // start then equals n.
    qsizetype start = 0;
    const qsizetype n = data.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        Line line;
        line.raw = data.mid(start, end - start);
        if (end < n) {
            if (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n')
                line.eol = QByteArrayLiteral("\r\n");
            else
                line.eol = data.mid(end, 1);
        }
        line.text = win1252::decode(line.raw);
        const qsizetype eolSize = line.eol.size();
        m_lines.push_back(std::move(line));
        // A line without an ending can only be the last one of the data.
        if (eolSize == 0)
            break;
        start = end + eolSize;
    }
}

// Blank and ";" lines are Other; a section name runs to the first "]" (or to the end when there is
// none); a key splits at the first "=", so values may hold "=". Quotes go only when both ends
// carry the same one: "'abc'" gives abc, while "\"abc'" is kept as written.
IniFile::Parsed IniFile::parse(const QString& text)
{
    Parsed p;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return p;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        p.kind = Kind::Section;
        p.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return p;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return p;
    p.kind = Kind::Key;
    p.name = t.left(eq).trimmed();
    QString v = t.mid(eq + 1).trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    p.value = v;
    return p;
}

// First matching header wins; -1 when none.
int IniFile::findSection(const QString& section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Section && sameName(p.name, section))
            return int(i);
    }
    return -1;
}

// inSection is reset at every header, so a section name that appears twice is searched in both
// places; keys before any header never match. The first match is returned.
int IniFile::findKey(const QString& section, const QString& key) const
{
    bool inSection = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Section)
            inSection = sameName(p.name, section);
        else if (inSection && p.kind == Kind::Key && sameName(p.name, key))
            return int(i);
    }
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int i = findKey(section, key);
    // The line is parsed again to get its unquoted value.
    return i < 0 ? defaultValue : parse(m_lines[size_t(i)].text).value;
}

// The ending of the first line that has one, so new lines match the file; "\r\n" for a file with
// no ending at all.
QByteArray IniFile::defaultEol() const
{
    for (const Line& l : m_lines)
        if (!l.eol.isEmpty())
            return l.eol;
    return QByteArrayLiteral("\r\n");
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    m_error.clear();
    // A Missing file passes: the first write creates it.
    if (!isUsable()) {
        m_error = invalidMessage(m_path);
        return false;
    }
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))) {
        m_error = QStringLiteral("O valor não pode conter quebra de linha.");
        return false;
    }
    // Any character Windows-1252 cannot hold makes the whole write fail with that text in the
    // message.
    auto encode = [this](const QString& text, QByteArray* out) {
        int lost = 0;
        *out = win1252::encode(text, &lost);
        if (lost > 0) {
            m_error = QStringLiteral("Caracteres não suportados no arquivo de configuração: ") + text;
            return false;
        }
        return true;
    };

    // Edits happen on a copy; m_lines changes only after a successful save.
    std::vector<Line> lines = m_lines;
    const QByteArray eol = defaultEol();
    const int keyLine = findKey(section, key);
    if (keyLine >= 0) {
        // Keep everything up to the value (indentation, the key's own spelling,
        // the spaces around "=") and replace only the value.
        Line& l = lines[size_t(keyLine)];
        const qsizetype eq = l.text.indexOf(QLatin1Char('='));
        // Example: "  Ano = 2023" keeps "  Ano = " and appends the new value; the line's ending is
        // left as it was.
        qsizetype valueStart = eq + 1;
        while (valueStart < l.text.size() && (l.text[valueStart] == QLatin1Char(' ') || l.text[valueStart] == QLatin1Char('\t')))
            ++valueStart;
        QByteArray encoded;
        if (!encode(l.text.left(valueStart) + value, &encoded))
            return false;
        l.raw = encoded;
        l.text = win1252::decode(encoded);
    } else {
        QByteArray encoded;
        if (!encode(key + QLatin1Char('=') + value, &encoded))
            return false;
        // A new key is written as key=value, with no spaces around "=".
        Line newLine{encoded, eol, win1252::decode(encoded)};
        const int sectionLine = findSection(section);
        if (sectionLine >= 0) {
            // After the last key of the section, so that blank lines and comments
            // that lead into the next section stay where they are.
            size_t insertAfter = size_t(sectionLine);
            for (size_t i = size_t(sectionLine) + 1; i < lines.size(); ++i) {
                const Parsed p = parse(lines[i].text);
                if (p.kind == Kind::Section)
                    break;
                if (p.kind == Kind::Key)
                    insertAfter = i;
            }
            // The insertion point may be the file's last line with no ending; it gets one so that
            // the new line does not run into it.
            if (lines[insertAfter].eol.isEmpty())
                lines[insertAfter].eol = eol;
            lines.insert(lines.begin() + qsizetype(insertAfter) + 1, newLine);
        } else {
            QByteArray header;
            if (!encode(QLatin1Char('[') + section + QLatin1Char(']'), &header))
                return false;
            if (!lines.empty() && lines.back().eol.isEmpty())
                lines.back().eol = eol;
            lines.push_back(Line{header, eol, win1252::decode(header)});
            lines.push_back(newLine);
        }
    }
    // save runs before the copy is adopted, so a failed disk write changes nothing in memory.
    if (!save(lines))
        return false;
    m_lines = std::move(lines);
    // A file that was Missing becomes Ok once written.
    m_status = Status::Ok;
    return true;
}

// Joins each line's bytes with its ending, so untouched lines are written back byte for byte.
// QSaveFile writes to a temporary file and commit() replaces the target, so on failure the old
// file stays as it was.
bool IniFile::save(const std::vector<Line>& lines)
{
    QByteArray data;
    for (const Line& l : lines) {
        data += l.raw;
        data += l.eol;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    file.write(data);
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vestra::shell
