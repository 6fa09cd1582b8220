/*
 * Writes one remessa file through a temporary file and counts its lines the way the status list
 * does. LineCounter keeps its state across calls, so bytes can arrive in chunks (quantaslin reads
 * 64 KiB at a time) or as whole written lines (writeLine feeds each encoded line before its CR LF
 * is appended). A RemessaFile must end in commit or abort, and the destructor aborts one left
 * open. commit moves the temporary file to the final name only after a successful flush.
 */
#include "remessa/RemessaFile.h"

#include "db/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vestra::remessa {

// A CR LF pair split between two calls still counts as one break, because m_lastWasCR survives the
// call: "A\r" then "\nB" gives 1 break plus pending text, so lines() is 2.
void LineCounter::feed(const char* data, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        const char c = data[i];
        m_sawAnything = true;
        if (c == '\n' && m_lastWasCR) {
            m_lastWasCR = false;
            continue; // second half of CR LF
        }
        if (c == '\r' || c == '\n') {
            ++m_breaks;
            m_pendingText = false;
            m_lastWasCR = c == '\r';
            continue;
        }
        m_lastWasCR = false;
        // Any text before the first break means the first line is not empty, which lines() needs
        // to tell a lone empty line from a real one.
        if (m_breaks == 0)
            m_firstLineEmpty = false;
        m_pendingText = true;
    }
}

void LineCounter::feedLine(const QByteArray& line)
{
    // The common case, a line without breaks of its own, needs no scan byte by
    // byte: it is one more line ended by CR LF.
    if (!m_lastWasCR && !line.isEmpty() && !std::memchr(line.constData(), '\r', size_t(line.size()))
        && !std::memchr(line.constData(), '\n', size_t(line.size()))) {
        if (m_breaks == 0)
            m_firstLineEmpty = false;
        m_sawAnything = true;
        // The break is counted even when writeLine leaves the CR LF off: a single line "ABC" gives
        // 1 break and lines() 1, the same count quantaslin gets from a file holding "ABC" without
        // a line end.
        ++m_breaks;
        m_pendingText = false;
        m_lastWasCR = false;
        return;
    }
    // An empty line, or one holding its own CR or LF, goes through the byte scan so it is split
    // into lines as the file will hold them.
    feed(line.constData(), line.size());
    feed("\r\n", 2);
}

qint64 LineCounter::lines() const
{
    if (!m_sawAnything)
        return 0;
    // A last line without a break counts as one more: "A\r\nB" gives 1 break plus pending text, 2
    // lines, while "A\r\n" gives 1.
    const qint64 n = m_breaks + (m_pendingText ? 1 : 0);
    // A file holding only a line break, "\r\n", has n 1 and no text before the break, so it counts
    // 0.
    if (n == 1 && m_firstLineEmpty)
        return 0;
    return n;
}

qint64 quantaslin(const QString& path)
{
    QFile f(path);
    // An unreadable file counts 0 lines, the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    LineCounter counter;
    char buf[65536];
    for (;;) {
        const qint64 got = f.read(buf, sizeof(buf));
        // A read error ends the count with the lines seen so far.
        if (got <= 0)
            break;
        counter.feed(buf, got);
    }
    return counter.lines();
}

qint64 tamanhoKb(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists())
        return 1;
    // Rounds to nearest: 1536 bytes give 1.5 and llround makes it 2, while 511 bytes give 0, so an
    // existing file under 512 bytes shows 0.
    return qint64(std::llround(double(fi.size()) / 1024.0));
}

RemessaFile::RemessaFile(const QString& folder, const QString& layoutName)
{
    QDir dir(folder);
    m_finalPath = dir.filePath(layoutName + QStringLiteral(".txt"));
    m_tempPath = dir.filePath(QStringLiteral(".") + layoutName + QStringLiteral(".txt.parcial"));
    // The old file is deleted before anything is written, so a failed run leaves no file of that
    // name. A file that cannot be deleted stops the run here.
    if (QFile::exists(m_finalPath) && !QFile::remove(m_finalPath))
        throw std::runtime_error(QStringLiteral("Não foi possível excluir o arquivo %1").arg(QDir::toNativeSeparators(m_finalPath)).toStdString());
    // A temporary file left by an earlier run is removed. If removal fails, Truncate still empties
    // it on open.
    QFile::remove(m_tempPath);
    m_file.setFileName(m_tempPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(m_finalPath), m_file.errorString())
                                     .toStdString());
}

RemessaFile::~RemessaFile()
{
    // A file neither committed nor aborted, as when an exception leaves its scope, loses its
    // temporary file here.
    if (!m_done)
        abort();
}

int RemessaFile::writeLine(const QString& line, bool lineEnd)
{
    int lost = 0;
    QByteArray bytes = win1252::encode(line, &lost);
    // Counted from the encoded bytes before the CR LF is appended, the form feedLine expects.
    m_counter.feedLine(bytes);
    if (lineEnd)
        bytes.append("\r\n", 2);
    // A short write throws. The temporary file stays until abort or the destructor removes it.
    if (m_file.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Erro de gravação no arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(m_finalPath), m_file.errorString())
                                     .toStdString());
    return lost;
}

void RemessaFile::commit()
{
    if (!m_file.flush()) {
        abort();
        throw std::runtime_error(QStringLiteral("Erro de gravação no arquivo %1").arg(QDir::toNativeSeparators(m_finalPath)).toStdString());
    }
    m_file.close();
    // The final name is cleared first, because QFile::rename does not replace an existing file.
    QFile::remove(m_finalPath);
    if (!QFile::rename(m_tempPath, m_finalPath)) {
        abort();
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(m_finalPath)).toStdString());
    }
    m_done = true;
}

void RemessaFile::abort()
{
    m_file.close();
    QFile::remove(m_tempPath);
    // Marked done so the destructor does not abort again. commit calls this before throwing.
    m_done = true;
}

} // namespace vestra::remessa
