/*
 * Renders a list of log records three ways: a labelled text block per record, semicolon-separated
 * CSV and an indented JSON array. Invalid dates and times become empty fields in text and CSV and
 * null in JSON, so a record without a timestamp still renders.
 */
#include "validation/LogExport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vestra::validation {

namespace {

QString dateBr(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString timeText(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }

// Logged texts use CR (sometimes CR LF) for their line breaks.
QStringList textLines(const QString& text)
{
    // CR LF is replaced first so it yields one break; replacing lone CRs first would turn it into
    // two and leave an empty line.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

void appendField(QString& out, const QString& label, const QString& value)
{
    // Labels are padded to 11 columns and later lines get 11 spaces, so "Resolver:" with "a\rb"
    // gives "Resolver:  a" then eleven spaces and "b".
    static const int width = 11;
    const QStringList lines = textLines(value);
    out += label.leftJustified(width);
    // split never returns an empty list, so an empty value still writes its label and a line
    // break.
    out += lines.first();
    out += u'\n';
    for (qsizetype i = 1; i < lines.size(); ++i) {
        out += QString(width, u' ');
        out += lines.at(i);
        out += u'\n';
    }
}

QString csvField(const QString& value)
{
    // A value without separator, quote or line break is written bare; a"b becomes "a""b" in
    // quotes.
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString q = value;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

QString logToText(const std::vector<LogRecord>& records)
{
    QString out;
    for (size_t i = 0; i < records.size(); ++i) {
        const LogRecord& r = records[i];
        if (i > 0)
            out += u'\n';
        appendField(out, QStringLiteral("Arquivo:"), r.ARQUIVO);
        appendField(out, QStringLiteral("Linha:"), QString::number(r.LINHA));
        appendField(out, QStringLiteral("Descrição:"), r.DESCRICAO);
        appendField(out, QStringLiteral("Resolver:"), r.RESOLVER);
        // With an invalid date and time the joined single space trims to an empty value.
        appendField(out, QStringLiteral("Data/Hora:"), (dateBr(r.DATA) + u' ' + timeText(r.HORA)).trimmed());
    }
    return out;
}

QString logToCsv(const std::vector<LogRecord>& records)
{
    QString out = QStringLiteral("ARQUIVO;LINHA;DESCRICAO;RESOLVER;DATA;HORA\r\n");
    for (const LogRecord& r : records) {
        out += csvField(r.ARQUIVO) + u';' + QString::number(r.LINHA) + u';' + csvField(r.DESCRICAO) + u';'
            + csvField(r.RESOLVER) + u';' + dateBr(r.DATA) + u';' + timeText(r.HORA) + QStringLiteral("\r\n");
    }
    return out;
}

QByteArray logToJson(const std::vector<LogRecord>& records)
{
    QJsonArray array;
    for (const LogRecord& r : records) {
        QJsonObject o;
        o.insert(QStringLiteral("ARQUIVO"), r.ARQUIVO);
        o.insert(QStringLiteral("LINHA"), r.LINHA);
        o.insert(QStringLiteral("DESCRICAO"), r.DESCRICAO);
        o.insert(QStringLiteral("RESOLVER"), r.RESOLVER);
        o.insert(QStringLiteral("DATA"), r.DATA.isValid() ? QJsonValue(r.DATA.toString(Qt::ISODate)) : QJsonValue());
        o.insert(QStringLiteral("HORA"), r.HORA.isValid() ? QJsonValue(timeText(r.HORA)) : QJsonValue());
        array.append(o);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace vestra::validation
