/*
 * Loads every TIPODOC/DOC pair of PR_PESSOAAM once into a set keyed by kind and the document's
 * digits, and answers lookups from that set only. digitos normalises both sides, so punctuation in
 * the registry or in the query does not change the result.
 */
#include "maintenance/IndicePessoas.h"

#include "db/Row.h"
#include "db/Statement.h"

namespace vestra::maintenance {

std::shared_ptr<const IndicePessoas> IndicePessoas::carregar(db::Attachment& att, db::Transaction& tra)
{
    auto out = std::make_shared<IndicePessoas>();
    const auto rows = db::queryAll(att, tra, QStringLiteral("SELECT TIPODOC, DOC FROM PR_PESSOAAM"));
    for (const db::Row& r : rows) {
        // Rows with a NULL kind are skipped, and so are documents with no digits.
        if (r.isNull(0))
            continue;
        const QString d = digitos(r.text(1));
        if (!d.isEmpty())
            out->m_chaves.emplace(r.toInt(0), d);
    }
    return out;
}

bool IndicePessoas::contem(const QString& tipodoc, const QString& doc) const
{
    bool ok = false;
    // The kind is trimmed before it is read, so " 2" finds the same people as "2".
    const int tipo = tipodoc.trimmed().toInt(&ok);
    const QString d = digitos(doc);
    if (!ok || d.isEmpty())
        return false;
    return m_chaves.count({tipo, d}) > 0;
}

QString IndicePessoas::digitos(const QString& doc)
{
    QString out;
    out.reserve(doc.size());
    for (const QChar c : doc)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

} // namespace vestra::maintenance
