#pragma once
#include <QString>

namespace vestra::db { class Attachment; class Transaction; }

namespace vestra::sequences {

// The last number given per entity, year, month and sequence key
// (PR_SEQGERENCIA). Both run inside the caller's transaction, so a month's
// numbers and its control row are committed together.

// Greatest ULTSEQ of the months before `mes` (text comparison of two-digit
// months) plus 1, or 0 when there is none greater than 0.
qint64 RETORNA_SEQ(db::Attachment& att, db::Transaction& tra, const QString& idpessoa, const QString& ano, const QString& mes,
                   const QString& tabela);

// Sets ULTSEQ of (entity, year, month, key), inserting the row when missing.
void SEQ_GERENCIA(db::Attachment& att, db::Transaction& tra, const QString& idpessoa, const QString& ano, qint64 ultimo,
                  const QString& mes, const QString& tabela);

} // namespace vestra::sequences
