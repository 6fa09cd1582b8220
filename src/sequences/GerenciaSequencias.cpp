/*
 * Maintains PR_SEQGERENCIA, the last sequence number per entity (IDPESSOA), year, month "00".."12"
 * and key name. The key catalogue is built once. For each chosen key an update ensures its 13
 * month rows exist, then fills the months still at 0 with the greatest number found in the key's
 * event table, limited by the entity's diary lock month. atualizarGerencia does this in one
 * transaction per attempt and retries on concurrent conflicts; atualizarGerenciaPorLinha commits
 * each statement on its own. Listing, an edit guard against locked months, saving and a startup
 * entry point that picks the entity complete the set.
 */
#include "sequences/GerenciaSequencias.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"

#include <QStringList>
#include <stdexcept>

namespace vestra::sequences {

namespace {

// Builds a key that gets only its month rows: tipo is not set to Preenchida, so the update passes
// skip its filling.
ChaveGerencia soLinhas(const char* chave)
{
    ChaveGerencia c;
    c.chave = QString::fromLatin1(chave);
    return c;
}

// `numero` is the column whose maximum becomes ULTSEQ, and `ano` the year column of `tabela`.
// `travaPorDtlan` makes the lock compare the month of DTLAN instead of MES; `mesDeDtlan` groups by
// DTLAN's month instead of reading MES.
ChaveGerencia preenchida(const char* chave, const char* tabela, const char* numero, bool travaPorDtlan, bool mesDeDtlan = false,
                         const char* ano = "ANO")
{
    ChaveGerencia c;
    c.chave = QString::fromLatin1(chave);
    c.tipo = TipoChave::Preenchida;
    c.tabela = QString::fromLatin1(tabela);
    c.numero = QString::fromLatin1(numero);
    c.anoColuna = QString::fromLatin1(ano);
    c.travaPorDtlan = travaPorDtlan;
    c.mesDeDtlan = mesDeDtlan;
    return c;
}

std::vector<ChaveGerencia> montarChaves()
{
    // Names for the `travaPorDtlan` argument: porMes compares the lock with the MES column,
    // porDtlan with the month of DTLAN.
    const bool porMes = false, porDtlan = true;
    std::vector<ChaveGerencia> v = {
        preenchida("DIARIOCONTABILIDADE", "PR_DIARIOCONTABILIDADE", "CODIGO", porMes),
        preenchida("LIQUIDACAOQUANTITATIVAEMPENHO", "PR_VIEWLIQ_QUANT", "SEQ", porMes),
        preenchida("ESTORNOLIQUIDACAOQUANTITATIVAEMPENHO", "PR_VIEWLIQ_QUANTEST", "SEQ", porMes),
        preenchida("MOVIMENTODIARIOCONTABANCARIA", "PR_MOVIMENTODIARIOBANCO", "CODIGO", porMes),
        preenchida("MOVIMENTODIARIOCAIXA", "PR_MOVIMENTODIARIOCAIXA", "CODIGO", porMes),
        soLinhas("ESTORNOEMPENHO"),
        preenchida("ESTORNOMOVIMENTODIARIOCONTABANCARIA", "PR_MOVIMENTODIARIOBANCOEST", "CODIGO", porMes),
        preenchida("ESTORNOMOVIMENTODIARIOCAIXA", "PR_MOVIMENTODIARIOCAIXAEST", "CODIGO", porMes),
        preenchida("DIARIOARRECADACAO", "PR_DIARIOARRECADACAO", "CODIGO", porDtlan),
        preenchida("ESTORNODIARIOARRECADACAO", "PR_ESTORNODIARIOARRECADACAO", "CODIGO", porDtlan),
        preenchida("PAGAMENTO", "PR_PAGAMENTOS", "CODIGO", porDtlan),
        preenchida("ESTORNOPAGAMENTO", "PR_PAGAMENTOS_EST", "CODIGO", porDtlan),
        preenchida("DEPOSITORESTITUIVELPASSIVO", "PR_DEPOSRESTITU", "CODIGO", porDtlan, true),
        preenchida("ESTORNODEPOSITORESTITUIVELPASSIVO", "PR_DEPOSRESTITU_EST", "CODIGO", porDtlan, true),
        preenchida("TRANSFERENCIAFINANCEIRA", "PR_TRANSFERENCIAFINANCEIRA", "CODIGO", porDtlan),
        soLinhas("LIQUIDACAO"),
        soLinhas("ESTORNOLIQUIDACAO"),
        preenchida("MOVIMENTOREALIZAVEL", "PR_MOVIMENTOREALIZAVEL", "CODIGO", porDtlan, true),
        preenchida("BAIXADIVIDA", "PR_BAIXADIVIDA", "CODIGO", porDtlan),
        preenchida("ESTORNOBAIXADIVIDA", "PR_ESTORNOBAIXADIVIDA", "CODIGO", porDtlan),
        soLinhas("ADITIVOCONVENIO"),
        soLinhas("INTERVENCAO"),
        soLinhas("CADASTROSECRETARIO"),
        // These three tables have no DTLAN: their lock reads MES.
        preenchida("CONSUMOCOMBUSTIVEL", "PR_CONSUMOCOMBUSTIVEL", "CODIGO", porMes),
        preenchida("CONCILIACAO", "VESTRA_CONCILIACAO", "SEQ", porMes, false, "EXERC"),
        preenchida("ESTORNODOCUMENTOFISCALLIQUIDACAO", "PR_ESTORNODOCUMENTOFISCALLIQUID", "CODIGO", porMes),
    };
    // Only this key also draws numbers from the cash records, in a second fill pass.
    for (ChaveGerencia& c : v)
        if (c.chave == QStringLiteral("TRANSFERENCIAFINANCEIRA"))
            c.transferencias = true;
    return v;
}

// Keeps digits only, e.g. "1.234-5" gives "12345", so formatted and plain CNPJs compare equal.
QString somenteDigitos(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// The 13 months "00".."12" as rows, for the inserts of the missing ones.
QString meses()
{
    QStringList partes;
    // Month 3 gives "03"; each part reads the one-row RDB$DATABASE table, so the union yields
    // exactly 13 rows.
    for (int m = 0; m <= 12; ++m)
        partes << QStringLiteral("SELECT CAST('%1' AS VARCHAR(2)) AS MES FROM RDB$DATABASE").arg(m, 2, 10, QChar('0'));
    return partes.join(QStringLiteral(" UNION ALL "));
}

// Rows of the key that are missing, created with ULTSEQ 0.
QString sqlInsercao()
{
    // Parameters in order: entity, year and key for the inserted values, then the same three for
    // NOT EXISTS. Only the missing months are inserted, so running it twice creates nothing the
    // second time.
    return QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) "
                          "SELECT CAST(? AS INTEGER), CAST(? AS VARCHAR(4)), M.MES, CAST(? AS VARCHAR(100)), 0 FROM (")
        + meses()
        + QStringLiteral(") M WHERE NOT EXISTS (SELECT 1 FROM PR_SEQGERENCIA S WHERE S.IDPESSOA = ? AND S.ANO = ? "
                         "AND S.TABELA = ? AND S.MES = M.MES)");
}

// Fills the key's months still at 0 from a source of (MES, ULT) rows.
QString sqlPreenchimento(const QString& fonte)
{
    // The source's own parameters come first, then entity, year and key. A month is updated only
    // when its stored value is null or 0 and the source value is not 0, so values already set are
    // never overwritten. Months missing from PR_SEQGERENCIA are not inserted.
    return QStringLiteral("MERGE INTO PR_SEQGERENCIA S USING (") + fonte
        + QStringLiteral(") X ON S.IDPESSOA = ? AND S.ANO = ? AND S.TABELA = ? AND S.MES = X.MES "
                         "WHEN MATCHED AND COALESCE(S.ULTSEQ, 0) = 0 AND COALESCE(X.ULT, 0) <> 0 THEN UPDATE SET S.ULTSEQ = X.ULT");
}

// The greatest number per month of the key's event table, for the entity in
// the exercise, limited by the lock when `mesTrava` > 0.
QString fonteChave(const ChaveGerencia& c, int mesTrava, QVariantList& params, const QString& idpessoa, int ano)
{
    // Pads the month of DTLAN to two digits: month 3 gives "003", and RIGHT(…, 2) gives "03",
    // matching the MES values of the rows.
    const QString mes = c.mesDeDtlan ? QStringLiteral("CAST(RIGHT('00' || EXTRACT(MONTH FROM A.DTLAN), 2) AS VARCHAR(2))")
                                     : QStringLiteral("A.MES");
    QString sql = QStringLiteral("SELECT %1 AS MES, MAX(A.%2) AS ULT FROM %3 A WHERE A.IDPESSOA = ? AND A.%4 = ?")
                      .arg(mes, c.numero, c.tabela, c.anoColuna);
    // Appends the parameters in placeholder order: entity and year first, then the lock month if
    // there is one.
    params << idpessoa << ano;
    if (mesTrava > 0) {
        if (c.travaPorDtlan) {
            sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) <= ?");
            params << mesTrava;
        } else {
            sql += QStringLiteral(" AND A.MES <= ?");
            // MES is compared as text, so the lock is padded: lock 4 gives "04", and "03" <= "04"
            // holds as a string comparison.
            params << QStringLiteral("%1").arg(mesTrava, 2, 10, QChar('0'));
        }
    }
    return sql + QStringLiteral(" GROUP BY 1");
}

// Last transfer numbers of the cash records of the exercise (no lock): an
// executive reads those of payment orders, other entities those of revenue
// orders.
QString fonteTransferencias(bool executivo)
{
    // Both variants take two parameters, the entity code and then the year.
    const QString mes = QStringLiteral("CAST(RIGHT('00' || EXTRACT(MONTH FROM A.DTLAN), 2) AS VARCHAR(2))");
    if (executivo)
        return QStringLiteral("SELECT ") + mes
            + QStringLiteral(" AS MES, MAX(COALESCE(A.SEQ_TRANSF_FINAN, 0)) AS ULT FROM ORDCAI A "
                             "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                             "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                             "INNER JOIN CHEQORD D ON D.CHEQORD = A.CHEQORD AND D.CONTA = A.CONTA "
                             "INNER JOIN SUBORD E ON E.ORDPG = D.ORDPG "
                             "INNER JOIN DESPES F ON F.PKEMP = E.PKEMP "
                             "INNER JOIN TRANSFENTIDADE G ON G.CODIGO = F.TRANSFENTIDADE "
                             "WHERE A.CHEQORD IS NOT NULL AND A.DEBIT <> 0 AND G.VALOR > 0 "
                             "AND UPPER(A.NOME) <> 'SALDO DE BALANCO' AND C.CODAUDESP = ? "
                             "AND EXTRACT(YEAR FROM A.DTLAN) = ? GROUP BY 1");
    return QStringLiteral("SELECT ") + mes
        + QStringLiteral(" AS MES, MAX(COALESCE(A.SEQ_TRANSF_FINAN, 0)) AS ULT FROM ORDCAI A "
                         "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                         "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                         "INNER JOIN ORDCRE D ON D.ORDCRE = A.ORDCRE "
                         "INNER JOIN TRANSFENTIDADE E ON E.CODIGO = D.TRANSFENTIDADE "
                         "WHERE A.ORDCRE IS NOT NULL AND UPPER(A.NOME) <> 'SALDO DE BALANCO' AND E.VALOR <> 0 "
                         "AND C.CODAUDESP = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? GROUP BY 1");
}

// A concurrent start created the same rows or deleted the same earlier years
// first: running again finds its work done.
bool conflitoConcorrente(const db::DbError& e)
{
    // Any other database error is not treated as concurrency, so it is raised at once without a
    // retry.
    switch (e.gdsCode()) {
    case 335544665: // unique key violation
    case 335544349: // duplicate value in a unique index
    case 335544336: // deadlock / update conflict
    case 335544345: // lock conflict
    case 335544451: // update conflict
        return true;
    default:
        // SQLSTATE 23000 is an integrity constraint violation and 40001 a serialization failure.
        return e.sqlState() == QStringLiteral("23000") || e.sqlState() == QStringLiteral("40001");
    }
}

ResultadoGerencia atualizarUmaVez(db::Attachment& att, const EntidadeGerencia& ent, const QString& ano,
                                  const std::vector<const ChaveGerencia*>& chaves)
{
    ResultadoGerencia r;
    const QString idpessoa = ent.idpessoa.trimmed();
    // The entity code is bound as an integer in PR_SEQGERENCIA, but passed as text to the
    // event-table source.
    const int idInt = idpessoa.toInt();
    const int anoInt = ano.toInt();
    const int mesTrava = mesFiltroTrava(ent.travaDiario, anoInt);
    db::Transaction tra(att);
    // Deletes earlier-year rows for all entities, not just this one. ANO is text, so this works as
    // long as years stay four digits.
    r.apagadas = db::execute(att, tra, QStringLiteral("DELETE FROM PR_SEQGERENCIA A WHERE A.ANO < ?"), {ano});
    db::Statement inserir(att, tra, sqlInsercao());
    for (const ChaveGerencia* c : chaves) {
        // Counts the month rows created for this key, from 0 to 13.
        r.criadas += inserir.execute(tra, {idInt, ano, c->chave, idInt, ano, c->chave});
        if (c->tipo != TipoChave::Preenchida)
            continue;
        QVariantList params;
        const QString fonte = fonteChave(*c, mesTrava, params, idpessoa, anoInt);
        // Appended after fonteChave's parameters to match the placeholders of sqlPreenchimento.
        params << idInt << ano << c->chave;
        r.preenchidas += db::execute(att, tra, sqlPreenchimento(fonte), params);
        if (c->transferencias) {
            // Runs in the same transaction as the first pass, so it sees the
            // months that pass filled and fills only those still at 0.
            r.preenchidas += db::execute(att, tra, sqlPreenchimento(fonteTransferencias(ent.tipo == 1)),
                                         {idInt, anoInt, idInt, ano, c->chave});
        }
    }
    // Nothing is committed before this point, so a failed attempt leaves none of its deletes,
    // inserts or fills behind.
    tra.commit();
    return r;
}

} // namespace

const std::vector<ChaveGerencia>& chavesGerencia()
{
    // Built once, on the first call, in a thread-safe way. The vector is never changed afterwards,
    // so pointers into it stay valid for the whole program.
    static const std::vector<ChaveGerencia> v = montarChaves();
    return v;
}

const ChaveGerencia* chaveGerencia(const QString& nome)
{
    // Matching is case-insensitive and ignores surrounding spaces, so " pagamento" finds
    // PAGAMENTO.
    for (const ChaveGerencia& c : chavesGerencia())
        if (c.chave.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::vector<EntidadeGerencia> entidadesGerencia(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<EntidadeGerencia> v;
    for (const db::Row& r : db::queryAll(att, tra,
                                         QStringLiteral("SELECT EMPRESA, CODAUDESP, NOME, CGC, TIPO, TRAVADIARIO FROM TABEMPRESA "
                                                        "ORDER BY EMPRESA"))) {
        EntidadeGerencia e;
        e.empresa = r.toInt(0);
        // A null CODAUDESP becomes an empty code, which the update refuses and the startup reports
        // through avisoSemCodigo.
        e.idpessoa = r.isNull(1) ? QString() : r.text(1).trimmed();
        e.nome = r.text(2).trimmed();
        e.cgc = somenteDigitos(r.text(3));
        e.tipo = r.isNull(4) ? 0 : r.toInt(4);
        // With a null date the lock keeps its default, which rotuloTrava and mesFiltroTrava treat
        // as no lock.
        if (!r.isNull(5))
            e.travaDiario = r.date(5);
        v.push_back(e);
    }
    tra.commit();
    return v;
}

int entidadeInicial(const std::vector<EntidadeGerencia>& entidades, const QString& cgcCliente)
{
    // Order of choice: the entity whose CNPJ matches the client's, else the first with tipo 1,
    // else the first one. Returns -1 only for an empty list.
    const QString cliente = somenteDigitos(cgcCliente);
    if (!cliente.isEmpty())
        for (size_t i = 0; i < entidades.size(); ++i)
            if (entidades[i].cgc == cliente)
                return int(i);
    for (size_t i = 0; i < entidades.size(); ++i)
        if (entidades[i].tipo == 1)
            return int(i);
    return entidades.empty() ? -1 : 0;
}

QString avisoSemCodigo(const QString& nome)
{
    return QStringLiteral("A entidade ") + nome + QStringLiteral(" não possui código do TCE informado em seu cadastro. ")
        + QStringLiteral("\r") + QStringLiteral(" Verifique em Parâmetros, Config. da Entidade!");
}

QString rotuloTrava(const QDate& travaDiario)
{
    static const char* const nomes[] = {"01 - Janeiro", "02 - Fevereiro", "03 - Março", "04 - Abril",   "05 - Maio",     "06 - Junho",
                                        "07 - Julho",   "08 - Agosto",    "09 - Setembro", "10 - Outubro", "11 - Novembro", "12 - Dezembro"};
    if (!travaDiario.isValid())
        return QStringLiteral("Trava não Utilizada.");
    // Month 1 maps to index 0, so "Travado até: 01 - Janeiro".
    return QStringLiteral("Travado até: ") + QString::fromUtf8(nomes[travaDiario.month() - 1]);
}

int mesFiltroTrava(const QDate& travaDiario, int ano)
{
    // A lock from another year does not limit this one: a lock in April 2024 gives 4 for 2024 and
    // 0 (no limit) for 2025.
    if (!travaDiario.isValid() || travaDiario.year() != ano)
        return 0;
    return travaDiario.month();
}

ResultadoGerencia atualizarGerencia(db::Attachment& att, const EntidadeGerencia& entidade, const QString& ano,
                                    const std::vector<QString>& chaves)
{
    if (entidade.idpessoa.trimmed().isEmpty())
        throw std::invalid_argument(avisoSemCodigo(entidade.nome).toStdString());
    std::vector<const ChaveGerencia*> lista;
    for (const ChaveGerencia& c : chavesGerencia()) {
        // An empty `chaves` selects every key; otherwise each key is kept when any given name
        // matches it.
        bool escolhida = chaves.empty();
        for (const QString& k : chaves)
            escolhida = escolhida || c.chave.compare(k.trimmed(), Qt::CaseInsensitive) == 0;
        if (escolhida)
            lista.push_back(&c);
    }
    // Unknown names are rejected before any database work, so a typo changes nothing.
    for (const QString& k : chaves)
        if (!chaveGerencia(k))
            throw std::invalid_argument(QStringLiteral("Sequência desconhecida: %1").arg(k).toStdString());
    const int kTentativas = 5;
    // Retries the whole transaction up to 5 times, only for conflicts with a concurrent run; a
    // rerun finds the rows already created and months already filled. `tentativas` records which
    // attempt succeeded.
    for (int tentativa = 1;; ++tentativa) {
        try {
            ResultadoGerencia r = atualizarUmaVez(att, entidade, ano, lista);
            r.tentativas = tentativa;
            return r;
        } catch (const db::DbError& e) {
            if (tentativa >= kTentativas || !conflitoConcorrente(e))
                throw;
        }
    }
}

ResultadoGerencia atualizarGerenciaPorLinha(db::Attachment& att, const EntidadeGerencia& ent, const QString& ano)
{
    ResultadoGerencia r;
    const QString idpessoa = ent.idpessoa.trimmed();
    const int idInt = idpessoa.toInt();
    const int anoInt = ano.toInt();
    const int mesTrava = mesFiltroTrava(ent.travaDiario, anoInt);
    // Each statement commits in its own transaction. If a later step fails, the rows already
    // created or filled stay in place, and there is no retry here.
    auto comando = [&](const QString& sql, const QVariantList& params) {
        db::Transaction tra(att);
        const qint64 n = db::execute(att, tra, sql, params);
        tra.commit();
        return n;
    };
    auto consulta = [&](const QString& sql, const QVariantList& params) {
        db::Transaction tra(att);
        auto rows = db::queryAll(att, tra, sql, params);
        tra.commit();
        return rows;
    };
    r.apagadas = comando(QStringLiteral("DELETE FROM PR_SEQGERENCIA A WHERE A.ANO < ?"), {ano});
    auto preencher = [&](const QString& chave, const std::vector<db::Row>& ultimos) {
        for (const db::Row& u : ultimos) {
            // Months whose greatest number is null or 0 are skipped, as in the MERGE of the
            // single-transaction path.
            if (u.isNull(1) || u.toInt64(1) == 0)
                continue;
            r.preenchidas += comando(QStringLiteral("UPDATE PR_SEQGERENCIA SET ULTSEQ = ? WHERE IDPESSOA = ? AND ANO = ? AND TABELA = ? "
                                                    "AND MES = ? AND COALESCE(ULTSEQ, 0) = 0"),
                                     {u.toInt64(1), idInt, ano, chave, u.text(0)});
        }
    };
    for (const ChaveGerencia& c : chavesGerencia()) {
        // Checks each of the 13 months before inserting, so existing rows are kept.
        for (int m = 0; m <= 12; ++m) {
            const QString mes = QStringLiteral("%1").arg(m, 2, 10, QChar('0'));
            if (consulta(QStringLiteral("SELECT 'X' FROM PR_SEQGERENCIA A WHERE A.IDPESSOA = ? AND A.ANO = ? AND A.MES = ? AND A.TABELA = ?"),
                         {idInt, ano, mes, c.chave})
                    .empty())
                r.criadas += comando(QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (?, ?, ?, ?, 0)"),
                                     {idInt, ano, mes, c.chave});
        }
        if (c.tipo != TipoChave::Preenchida)
            continue;
        QVariantList params;
        const QString fonte = fonteChave(c, mesTrava, params, idpessoa, anoInt);
        preencher(c.chave, consulta(fonte, params));
        // Runs after the key's own fill, so its guard on ULTSEQ being 0 touches only the months
        // still empty.
        if (c.transferencias)
            preencher(c.chave, consulta(fonteTransferencias(ent.tipo == 1), {idInt, anoInt}));
    }
    return r;
}

std::vector<LinhaGerencia> listarGerencia(db::Attachment& att, const QString& ano, const QString& idpessoa, const QString& tabela)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    QString sql = QStringLiteral("SELECT IDPESSOA, ANO, TABELA, MES, ULTSEQ FROM PR_SEQGERENCIA WHERE ANO = ?");
    QVariantList params{ano};
    // Blank filters are left out, so only the year is required; the entity is bound as an integer.
    if (!idpessoa.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND IDPESSOA = ?");
        params << idpessoa.trimmed().toInt();
    }
    if (!tabela.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND TABELA = ?");
        params << tabela.trimmed();
    }
    sql += QStringLiteral(" ORDER BY IDPESSOA, ANO, TABELA, MES");
    std::vector<LinhaGerencia> v;
    for (const db::Row& r : db::queryAll(att, tra, sql, params))
        v.push_back({r.toInt(0), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(), r.isNull(4) ? 0 : r.toInt64(4)});
    tra.commit();
    return v;
}

std::optional<QString> recusaAlteracao(shell::DataModule& dm, const LinhaGerencia& linha)
{
    qint64 gravado = 0;
    {
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        const auto rows = db::queryAll(dm.conexao(), tra,
                                       QStringLiteral("SELECT A.ULTSEQ FROM PR_SEQGERENCIA A WHERE A.IDPESSOA = ? AND A.ANO = ? "
                                                      "AND A.TABELA = ? AND A.MES = ? AND A.ULTSEQ <> 0"),
                                       {linha.idpessoa, linha.ano, linha.tabela, linha.mes});
        if (!rows.empty())
            gravado = rows.front().toInt64(0);
        tra.commit();
    }
    // A month with no stored row, or one still at 0, can always be edited.
    if (gravado == 0)
        return std::nullopt;
    QString mensagem;
    if (dm.TRAVA_ENTIDADE(QString::number(linha.idpessoa), linha.mes, linha.ano, &mensagem))
        return mensagem.isEmpty() ? QStringLiteral("Mês já fechado ou enviado ao TCE!!!") : mensagem;
    return std::nullopt;
}

void gravarGerencia(db::Attachment& att, const std::vector<LinhaGerencia>& linhas)
{
    // Checks every row before the transaction opens, so one value outside 0..2147483647 prevents
    // all the writes.
    for (const LinhaGerencia& l : linhas)
        if (l.ultseq < 0 || l.ultseq > 2147483647)
            throw std::invalid_argument("Último Seq. deve ser um número inteiro maior ou igual a zero.");
    db::Transaction tra(att);
    // Updates the row that matches the four key columns, or inserts it when none exists.
    db::Statement st(att, tra,
                     QStringLiteral("UPDATE OR INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) "
                                    "VALUES (?, ?, ?, ?, ?) MATCHING (IDPESSOA, ANO, MES, TABELA)"));
    for (const LinhaGerencia& l : linhas)
        st.execute(tra, {l.idpessoa, l.ano, l.mes, l.tabela, l.ultseq});
    tra.commit();
}

InicioGerencia atualizarGerenciaInicio(shell::DataModule& dm, const std::function<void(const QString&, const QString&)>& aviso)
{
    InicioGerencia inicio;
    const shell::Cliente cliente = dm.cliente();
    const QString ano = cliente.mexer.trimmed();
    // With no year in the client record nothing is updated, and `inicio` keeps its defaults.
    if (ano.isEmpty())
        return inicio;
    const std::vector<EntidadeGerencia> entidades = entidadesGerencia(dm.conexao());
    // A single entity without a TCE code stops the startup update for all entities, after the
    // warning if an `aviso` callback is given.
    for (const EntidadeGerencia& e : entidades)
        if (e.idpessoa.isEmpty()) {
            if (aviso)
                aviso(QStringLiteral("Atenção"), avisoSemCodigo(e.nome));
            return inicio;
        }
    const int i = entidadeInicial(entidades, cliente.cgc);
    if (i < 0)
        return inicio;
    inicio.entidade = i;
    inicio.escolhida = entidades[size_t(i)];
    // Updates every key for the chosen entity and year; database errors that are not concurrency
    // conflicts reach the caller.
    inicio.resultado = atualizarGerencia(dm.conexao(), inicio.escolhida, ano);
    return inicio;
}

} // namespace vestra::sequences
