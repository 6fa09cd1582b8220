/*
 * Reads and writes data-packet XML files. The reader loads the whole file, rejects stray NUL bytes
 * and a wrong root, then walks every element, collecting FIELD names and ROW attribute maps. It
 * returns a packet only when the document ended cleanly and a ROWDATA was seen. The writer emits
 * METADATA and then one empty ROW per record through a QSaveFile, so the old file stays in place
 * until commit.
 */
#include "format/PacoteDados.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vestra::format {

std::optional<PacoteDados> lerPacoteDados(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // NUL bytes belong to no text of a packet (outside UTF-16, which starts
    // with its byte-order mark); the XML reader would stop at them silently
    // and take the rows before them for the whole table.
    if (bytes.contains('\0') && !bytes.startsWith("\xff\xfe") && !bytes.startsWith("\xfe\xff"))
        return std::nullopt;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DATAPACKET"))
        return std::nullopt;
    PacoteDados p;
    bool viuDados = false;
    bool fim = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndDocument())
            fim = true;
        if (!xml.isStartElement())
            continue;
        // FIELD and ROW are matched by name wherever they sit; the reader does not check that they
        // are under METADATA or ROWDATA.
        if (xml.name() == QLatin1String("ROWDATA")) {
            viuDados = true;
            continue;
        }
        if (xml.name() == QLatin1String("FIELD")) {
            const QString nome = xml.attributes().value(QLatin1String("attrname")).toString();
            if (!nome.isEmpty())
                p.campos.push_back(nome);
            continue;
        }
        if (xml.name() != QLatin1String("ROW"))
            continue;
        QHash<QString, QString> linha;
        for (const QXmlStreamAttribute& a : xml.attributes())
            linha.insert(a.name().toString(), a.value().toString());
        p.linhas.push_back(std::move(linha));
    }
    // A truncated or malformed file stops the loop with an error before the end of the document,
    // so the rows read up to that point are dropped rather than returned.
    if (xml.hasError() || !viuDados || !fim)
        return std::nullopt;
    return p;
}

bool gravarPacoteDados(const QString& path, const std::vector<std::pair<QString, QString>>& campos,
                       const std::vector<std::vector<QString>>& linhas)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&f);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const auto& [nome, tipo] : campos) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), nome);
        xml.writeAttribute(QStringLiteral("fieldtype"), tipo);
        if (tipo == QLatin1String("string"))
            xml.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("250"));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const auto& linha : linhas) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        // Values beyond the field list are ignored, and a short row simply lacks its last
        // attributes.
        for (size_t i = 0; i < campos.size() && i < linha.size(); ++i)
            if (!linha[i].isEmpty())
                xml.writeAttribute(campos[i].first, linha[i]);
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    // commit is reached only when the writer saw no error. Otherwise the QSaveFile is discarded
    // and the file on disk is left unchanged.
    return !xml.hasError() && f.commit();
}

} // namespace vestra::format
