#pragma once
#include <QFile>
#include <QString>

namespace vestra::remessa {

// Counts lines the way the status list counts them: CR LF, CR or LF end a
// line, a final line break does not start another line, and a file whose only
// line is empty counts 0.
class LineCounter {
public:
    void feed(const char* data, qint64 size);
    // One written line (its bytes without the CR LF that ends it).
    void feedLine(const QByteArray& line);
    qint64 lines() const;

private:
    qint64 m_breaks = 0;
    bool m_pendingText = false;    // bytes after the last break
    bool m_lastWasCR = false;
    bool m_firstLineEmpty = true;
    bool m_sawAnything = false;
};

// Line count of a file on disk (0 when it cannot be read).
qint64 quantaslin(const QString& path);

// Size shown in the status list: bytes / 1024 rounded to the nearest whole
// number; 1 when the file cannot be found.
qint64 tamanhoKb(const QString& path);

// One remessa file being written. Lines go to a temporary file in the output
// folder, which takes the layout's name only when `commit` is called, so a
// cancelled or failed file never leaves a half file under the court's name.
// Creating it deletes the previous file of that name, as every run does.
class RemessaFile {
public:
    RemessaFile(const QString& folder, const QString& layoutName);
    ~RemessaFile();

    // Writes one line (CR LF added) in Windows-1252; returns how many
    // characters had to be replaced by '?'.
    // `lineEnd` false leaves the line without CR LF (a file of one line the
    // court reads without a line end).
    int writeLine(const QString& line, bool lineEnd = true);
    void commit();   // throws std::runtime_error on I/O failure
    void abort();    // removes the temporary file

    const QString& finalPath() const { return m_finalPath; }
    qint64 lines() const { return m_counter.lines(); }

private:
    QString m_finalPath;
    QString m_tempPath;
    QFile m_file;
    LineCounter m_counter;
    bool m_done = false;
};

} // namespace vestra::remessa
