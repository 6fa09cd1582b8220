/*
 * Reads and writes the PR_SEQGERENCIA control rows with statements run inside the caller's
 * transaction. RETORNA_SEQ gives the start number for a month from the rows of the months before
 * it. SEQ_GERENCIA records the last number a month used.
 */
#include "sequences/SeqGerencia.h"

#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::sequences {

qint64 RETORNA_SEQ(db::Attachment& att, db::Transaction& tra, const QString& idpessoa, const QString& ano, const QString& mes,
                   const QString& tabela)
{
    db::Statement st(att, tra,
                     QStringLiteral("SELECT MAX(ULTSEQ) FROM PR_SEQGERENCIA "
                                    "WHERE IDPESSOA = ? AND ANO = ? AND TABELA = ? AND MES < ?"));
    // The court code is trimmed here, and SEQ_GERENCIA trims it the same way, so a padded code
    // still finds the rows that the other function wrote.
    auto cur = st.open(tra, {idpessoa.trimmed(), ano, tabela, mes});
    qint64 maior = 0;
    if (cur->next() && !cur->row().isNull(0))
        maior = cur->row().toInt64(0);
    // Example: earlier months holding ULTSEQ 40 and 75 give 76. No earlier row, or a greatest
    // value of 0 or less, gives 0, and every caller then falls back to the MAX of its own table.
    return maior > 0 ? maior + 1 : 0;
}

void SEQ_GERENCIA(db::Attachment& att, db::Transaction& tra, const QString& idpessoa, const QString& ano, qint64 ultimo,
                  const QString& mes, const QString& tabela)
{
    // UPDATE OR INSERT on the primary key: one statement whether or not the
    // month already has its row.
    db::Statement st(att, tra,
                     QStringLiteral("UPDATE OR INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) "
                                    "VALUES (?, ?, ?, ?, ?) MATCHING (IDPESSOA, ANO, MES, TABELA)"));
    st.execute(tra, {idpessoa.trimmed(), ano, mes, tabela, ultimo});
}

} // namespace vestra::sequences
