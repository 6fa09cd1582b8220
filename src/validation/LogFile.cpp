/*
 * Stores module logs as XML files and reads them back. Two writers produce the same form:
 * LogFileWriter builds the whole document in a QSaveFile from records in memory, while LogSpool
 * streams records to a temporary file and on commit copies it into a QSaveFile, splicing the
 * record count into the root tag. loadLogFile parses that form strictly, throwing LogFileError of
 * kind Damaged for any fault. ModuleLogCycle connects a CdsLogErros to a spool through its sink
 * for one module's run and falls back to memory when no scratch file can be made.
 */
#include "validation/LogFile.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace vestra::validation {

namespace {

const QString kRoot = QStringLiteral("ERROLOG");
const QString kRecord = QStringLiteral("REGISTRO");
const QString kEncoding = QStringLiteral("codificacao");
const QString kBase64 = QStringLiteral("base64");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss.zzz");

// Characters XML 1.0 can carry (as text or character reference).
bool xmlSafe(const QString& s)
{
    // Tab, LF and CR pass; other controls below 0x20, U+FFFE, U+FFFF and unpaired surrogates fail,
    // and one failing character sends the whole text to base64.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c == 0x9 || c == 0xA || c == 0xD)
            continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

void writeText(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    xml.writeStartElement(name);
    if (!xmlSafe(value)) {
        xml.writeAttribute(kEncoding, kBase64);
        xml.writeCharacters(QString::fromLatin1(value.toUtf8().toBase64()));
    } else {
        // A raw CR would come back as LF; a character reference keeps it.
        qsizetype start = 0;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value.at(i) == u'\r') {
                if (i > start)
                    xml.writeCharacters(value.mid(start, i - start));
                // Text "a\rb" is written as "a", "&#13;", "b"; the reader turns the reference back
                // into a CR, where a raw one would come back as LF.
                xml.writeEntityReference(QStringLiteral("#13"));
                start = i + 1;
            }
        }
        if (start < value.size())
            xml.writeCharacters(value.mid(start));
    }
    xml.writeEndElement();
}

void writeRecord(QXmlStreamWriter& xml, const LogRecord& r)
{
    xml.writeStartElement(kRecord);
    writeText(xml, QStringLiteral("ARQUIVO"), r.ARQUIVO);
    xml.writeTextElement(QStringLiteral("LINHA"), QString::number(r.LINHA));
    writeText(xml, QStringLiteral("DESCRICAO"), r.DESCRICAO);
    writeText(xml, QStringLiteral("RESOLVER"), r.RESOLVER);
    xml.writeTextElement(QStringLiteral("DATA"), r.DATA.isValid() ? r.DATA.toString(kDateFormat) : QString());
    xml.writeTextElement(QStringLiteral("HORA"), r.HORA.isValid() ? r.HORA.toString(kTimeFormat) : QString());
    xml.writeEndElement();
}

// The start of a log file up to the root tag's version attribute; the record
// count comes next.
void startLog(QXmlStreamWriter& xml)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    // The root tag is still open after this, so the next attribute written lands in it; both
    // writers put the record count there.
    xml.writeAttribute(QStringLiteral("versao"), QStringLiteral("1"));
}

LogFileError writeFailed(const QString& path, const QString& reason)
{
    return LogFileError(LogFileError::Kind::WriteFailed,
                        QStringLiteral("Não foi possível gravar o Arquivo de Log \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

QString damagedMessage(const QString& path, const QXmlStreamReader& xml, const QString& reason)
{
    return QStringLiteral("O Arquivo de Log \"%1\" está danificado e não pode ser lido (linha %2, coluna %3): %4")
        .arg(QDir::toNativeSeparators(path))
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(reason);
}

} // namespace

LogFileError::LogFileError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_message(message)
{
}

LogFileWriter::LogFileWriter(const QString& path)
    : m_path(path)
    , m_file(std::make_unique<QSaveFile>(path))
{
    if (!m_file->open(QIODevice::WriteOnly))
        throw LogFileError(LogFileError::Kind::WriteFailed,
                           QStringLiteral("Não foi possível gravar o Arquivo de Log \"%1\": %2")
                               .arg(QDir::toNativeSeparators(path), m_file->errorString()));
    m_xml = std::make_unique<QXmlStreamWriter>(m_file.get());
    m_xml->setAutoFormatting(true);
    m_xml->setAutoFormattingIndent(1);
}

LogFileWriter::~LogFileWriter()
{
    // Without commit() the temporary file is discarded and the previous log stays.
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
}

void LogFileWriter::write(const std::vector<LogRecord>& records)
{
    QXmlStreamWriter& xml = *m_xml;
    startLog(xml);
    // Here the count is known up front, so it is written as an ordinary attribute of the
    // still-open root tag.
    xml.writeAttribute(QStringLiteral("registros"), QString::number(records.size()));
    for (const LogRecord& r : records)
        writeRecord(xml, r);
    xml.writeEndElement();
    xml.writeEndDocument();
    // Device errors are checked once, after the whole document; nothing is committed here, so a
    // failure leaves the previous log in place.
    if (xml.hasError())
        throw LogFileError(LogFileError::Kind::WriteFailed,
                           QStringLiteral("Não foi possível gravar o Arquivo de Log \"%1\": %2")
                               .arg(QDir::toNativeSeparators(m_path), m_file->errorString()));
}

void LogFileWriter::commit()
{
    if (!m_file->commit())
        throw LogFileError(LogFileError::Kind::WriteFailed,
                           QStringLiteral("Não foi possível gravar o Arquivo de Log \"%1\": %2")
                               .arg(QDir::toNativeSeparators(m_path), m_file->errorString()));
}

LogSpool::LogSpool(const QString& path)
    : m_path(path)
    , m_scratch(QDir::temp().filePath(QStringLiteral("vestra-log-XXXXXX.xml")))
{
    // Without a scratch file m_xml stays null, which is what isOpen reports; add and commit must
    // not be called then.
    if (!m_scratch.open())
        return;
    {
        // startLog runs once into a memory buffer only to learn how many bytes precede the place
        // of the record count; the scratch file then gets the same bytes with the count left out.
        QBuffer inicio;
        inicio.open(QIODevice::WriteOnly);
        QXmlStreamWriter xml(&inicio);
        startLog(xml);
        m_header = inicio.size();
    }
    m_xml = std::make_unique<QXmlStreamWriter>(&m_scratch);
    startLog(*m_xml);
}

LogSpool::~LogSpool() = default;

void LogSpool::add(const LogRecord& record)
{
    writeRecord(*m_xml, record);
    ++m_count;
}

void LogSpool::commit()
{
    m_xml->writeEndElement();
    m_xml->writeEndDocument();
    if (m_xml->hasError() || !m_scratch.flush())
        throw writeFailed(m_path, m_scratch.errorString());
    // The scratch file is the log file but for the record count, which goes
    // into the root tag now that it is known.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly) || !m_scratch.seek(0))
        throw writeFailed(m_path, out.errorString());
    // Copies the first m_header bytes, then the attribute with its leading space, then the rest;
    // with 3 records the root reads <ERROLOG versao="1" registros="3">.
    bool ok = out.write(m_scratch.read(m_header)) == m_header
        && out.write(QStringLiteral(" registros=\"%1\"").arg(m_count).toUtf8()) > 0;
    while (ok && !m_scratch.atEnd()) {
        // Copies in 1 MiB pieces so a large log is never held whole; an empty read before the end
        // counts as failure.
        const QByteArray parte = m_scratch.read(1 << 20);
        ok = !parte.isEmpty() && out.write(parte) == parte.size();
    }
    // Every failure throws before a successful commit, so QSaveFile discards its temporary and the
    // previous log file stays.
    if (!ok || !out.commit())
        throw writeFailed(m_path, out.errorString());
}

void saveLogFile(const QString& path, const std::vector<LogRecord>& records)
{
    LogFileWriter writer(path);
    writer.write(records);
    writer.commit();
}

std::vector<LogRecord> loadLogFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo::exists(path))
        throw LogFileError(LogFileError::Kind::NotFound, logNaoEncontradoMensagem());
    if (!file.open(QIODevice::ReadOnly))
        throw LogFileError(LogFileError::Kind::Unreadable,
                           QStringLiteral("Não foi possível abrir o Arquivo de Log \"%1\": %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));

    QXmlStreamReader xml(&file);
    auto damaged = [&](const QString& reason) {
        return LogFileError(LogFileError::Kind::Damaged, damagedMessage(path, xml, reason));
    };

    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            throw damaged(QStringLiteral("conteúdo não é XML válido."));
        throw damaged(QStringLiteral("arquivo vazio."));
    }
    if (xml.name() != kRoot)
        throw damaged(QStringLiteral("não é um Arquivo de Log."));
    bool countOk = false;
    // A missing or non-numeric registros leaves countOk false, and the count check at the end is
    // then skipped.
    const qlonglong declared = xml.attributes().value(QStringLiteral("registros")).toLongLong(&countOk);

    std::vector<LogRecord> records;
    while (xml.readNextStartElement()) {
        if (xml.name() != kRecord) {
            xml.skipCurrentElement();
            continue;
        }
        LogRecord r;
        bool hasLinha = false;
        while (xml.readNextStartElement()) {
            const QString name = xml.name().toString();
            const bool base64 = xml.attributes().value(kEncoding) == kBase64;
            // ErrorOnUnexpectedElement makes a field holding child elements an error, which ends
            // both loops through the hasError checks.
            QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml.hasError())
                break;
            if (base64) {
                // Strict decoding: malformed base64 is reported as damage instead of being decoded
                // to partial bytes.
                auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    throw damaged(QStringLiteral("texto codificado inválido em %1.").arg(name));
                text = QString::fromUtf8(*decoded);
            }
            if (name == u"ARQUIVO") {
                r.ARQUIVO = text;
            } else if (name == u"LINHA") {
                bool ok = false;
                r.LINHA = text.toInt(&ok);
                if (!ok)
                    throw damaged(QStringLiteral("número de linha inválido \"%1\".").arg(text));
                hasLinha = true;
            } else if (name == u"DESCRICAO") {
                r.DESCRICAO = text;
            } else if (name == u"RESOLVER") {
                r.RESOLVER = text;
            } else if (name == u"DATA") {
                if (!text.isEmpty()) {
                    r.DATA = QDate::fromString(text, kDateFormat);
                    if (!r.DATA.isValid())
                        throw damaged(QStringLiteral("data inválida \"%1\".").arg(text));
                }
            } else if (name == u"HORA") {
                if (!text.isEmpty()) {
                    r.HORA = QTime::fromString(text, kTimeFormat);
                    if (!r.HORA.isValid())
                        throw damaged(QStringLiteral("hora inválida \"%1\".").arg(text));
                }
            }
        }
        if (xml.hasError())
            break;
        // LINHA is the only required field; other missing fields keep their empty or invalid
        // defaults.
        if (!hasLinha)
            throw damaged(QStringLiteral("registro sem o campo LINHA."));
        records.push_back(std::move(r));
    }
    // Anything after the root element must still be well formed.
    while (!xml.hasError() && !xml.atEnd())
        xml.readNext();
    // A truncated file gets its own message; every other parse error, including one that ended the
    // record loops early, gets the generic one.
    if (xml.hasError())
        throw damaged(xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                          ? QStringLiteral("o arquivo está incompleto.")
                          : QStringLiteral("conteúdo não é XML válido."));
    // Example: a root declaring registros="5" with four REGISTRO elements throws, so a file that
    // parsed but lost records is caught.
    if (countOk && declared != qlonglong(records.size()))
        throw damaged(QStringLiteral("o arquivo declara %1 registro(s), mas contém %2.").arg(declared).arg(records.size()));
    return records;
}

void loadModuleLog(CdsLogErros& log, const QString& folder, LogModule module)
{
    // The file is read fully before assign, so a failing file throws and leaves the log's previous
    // content.
    log.assign(loadLogFile(logFilePath(folder, module)));
}

void saveModuleLog(const CdsLogErros& log, const QString& folder, LogModule module)
{
    saveLogFile(logFilePath(folder, module), log.records());
}

ModuleLogCycle::ModuleLogCycle(CdsLogErros& log, const QString& folder, LogModule module)
    : m_log(log)
    , m_folder(folder)
    , m_module(module)
    , m_spool(std::make_unique<LogSpool>(logFilePath(folder, module)))
{
    m_log.clear();
    // Without a scratch file the records stay in memory, as before.
    if (m_spool->isOpen())
        m_log.setSink([spool = m_spool.get()](const LogRecord& r) { spool->add(r); });
    else
        m_spool.reset();
}

// Dropping the sink keeps the log from calling into a spool about to be destroyed; an uncommitted
// spool leaves the old file.
ModuleLogCycle::~ModuleLogCycle() { m_log.setSink({}); }

bool ModuleLogCycle::finish(bool cancelled)
{
    m_log.setSink({});
    // A cancelled run returns without committing; the scratch file goes with the cycle and the
    // module's previous file stays.
    if (cancelled)
        return false;
    if (m_spool) {
        m_spool->commit();
        m_spool.reset();
    } else {
        saveModuleLog(m_log, m_folder, m_module);
    }
    return true;
}

} // namespace vestra::validation
