#include "sequences/NumeracaoNoLugar.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "sequences/SeqGerencia.h"

#include <QElapsedTimer>
#include <memory>
#include <set>
#include <stdexcept>

namespace vestra::sequences {

namespace {

// One in-place sequence: where its events are, how they are ordered and where
// their number is written. `de` is the FROM ... WHERE part shared by the three
// reads; its parameters are the entity (when `porEntidade`) and the year, and
// each read adds the month. The events are ordered by the routine's own keys
// and then by the row's key, so that events tied on every date and number
// always get the same numbers.
struct SequenciaNoLugar {
    QString chave;        // TABELA of PR_SEQGERENCIA
    QString textoLacuna;  // gap warning, followed by the month
    bool porEntidade;
    QString de;           // FROM ... WHERE ... AND <year> = ?
    QString data;         // the dated column: month tests use it
    QString coluna;       // the sequence column as read
    QString eventos;      // selected columns of an event (its key), ORDER BY after the month test
    QString ordem;
    QString numera;       // UPDATE ... SET <column> = ? WHERE <key> = ?...
};

const QString kFiltroEmpenho = QStringLiteral("(C.EXTRA = 'N' OR (C.EXTRA = 'S' AND C.BALCO LIKE '3211%'))");

SequenciaNoLugar definicao(Opcao opcao)
{
    switch (opcao) {
    case Opcao::EmpenhosAN:
        return {QStringLiteral("ESTORNOEMPENHO"), QStringLiteral("Anulação de Empenho com código sequencial nulo para o mês "), true,
                QStringLiteral("FROM DESPES A "
                               "JOIN DESDIS C ON C.FICHA = A.FICHA "
                               "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA AND E.CODAUDESP = ? "
                               "WHERE A.VADEM < 0 AND A.TPEM IN ('AN','DA') AND ")
                    + kFiltroEmpenho + QStringLiteral(" AND EXTRACT(YEAR FROM A.DATAE) = ?"),
                QStringLiteral("A.DATAE"), QStringLiteral("A.ESTORNOSEQ_ORDCRONOL"), QStringLiteral("A.PKEMP"),
                QStringLiteral("ORDER BY A.DATAE, A.NEMPG, A.PKEMP"),
                QStringLiteral("UPDATE DESPES SET ESTORNOSEQ_ORDCRONOL = ? WHERE PKEMP = ?")};
    case Opcao::Liquidacao:
        return {QStringLiteral("LIQUIDACAO"), QStringLiteral("Liquidação com código sequencial nulo para o mês "), true,
                QStringLiteral("FROM VIEWLIQ A "
                               "JOIN DESPES B ON B.PKEMP = A.PKEMP "
                               "JOIN DESDIS C ON C.FICHA = B.FICHA "
                               "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA AND E.CODAUDESP = ? "
                               "WHERE A.VADEM > 0 "
                               "AND (C.EXTRA = 'N' OR (C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND C.RPROC = 'N')) "
                               "AND EXTRACT(YEAR FROM A.DATAE) = ?"),
                QStringLiteral("A.DATAE"), QStringLiteral("A.LIQSEQ_ORDCRONOL"), QStringLiteral("A.PKEMP, A.NUMSUB"),
                QStringLiteral("ORDER BY A.DATAE, B.NEMPG, A.NUMSUB, A.PKEMP"),
                QStringLiteral("UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = ? WHERE PKEMP = ? AND NUMSUB = ?")};
    case Opcao::LiquidacaoAN:
        return {QStringLiteral("ESTORNOLIQUIDACAO"), QStringLiteral("Liquidação de anulação com código sequencial nulo para o mês "), true,
                QStringLiteral("FROM VIEWLIQ A "
                               "JOIN DESPES B ON B.PKEMP = A.PKEMP "
                               "JOIN DESDIS C ON C.FICHA = B.FICHA "
                               "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA AND E.CODAUDESP = ? "
                               "WHERE A.VADEM < 0 AND ")
                    + kFiltroEmpenho + QStringLiteral(" AND EXTRACT(YEAR FROM A.DATAE) = ?"),
                QStringLiteral("A.DATAE"), QStringLiteral("A.LIQSEQ_ORDCRONOL"), QStringLiteral("A.PKEMP, A.NUMSUB"),
                QStringLiteral("ORDER BY A.DATAE, B.NEMPG, A.NUMSUB, A.PKEMP"),
                QStringLiteral("UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = ? WHERE PKEMP = ? AND NUMSUB = ?")};
    case Opcao::AditConv:
        // One number per agreement and date: every addendum of that day shares it.
        return {QStringLiteral("ADITIVOCONVENIO"), QStringLiteral("Aditivo de Convênio com código sequencial nulo para o mês "), true,
                QStringLiteral("FROM CADCONVADITAMENTO A "
                               "JOIN CADCONV B ON B.CONVENIO = A.CONVENIO "
                               "JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA AND E.CODAUDESP = ? "
                               "WHERE EXTRACT(YEAR FROM A.DTLAN) = ?"),
                QStringLiteral("A.DTLAN"), QStringLiteral("A.SEQ_ORDCRO"), QStringLiteral("DISTINCT A.CONVENIO, A.DTLAN"),
                QStringLiteral("ORDER BY A.DTLAN, A.CONVENIO"),
                QStringLiteral("UPDATE CADCONVADITAMENTO SET SEQ_ORDCRO = ? WHERE CONVENIO = ? AND DTLAN = ?")};
    case Opcao::Intervencao:
        return {QStringLiteral("INTERVENCAO"), QStringLiteral("Intervenção com código sequencial nulo para o mês "), true,
                QStringLiteral("FROM CADOBRA A "
                               "JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA AND E.CODAUDESP = ? "
                               "WHERE EXTRACT(YEAR FROM A.DATA) = ?"),
                QStringLiteral("A.DATA"), QStringLiteral("A.SEQ_ORDCRO"), QStringLiteral("A.SEQUENCIAL"),
                QStringLiteral("ORDER BY A.DATAINI, A.SEQUENCIAL"),
                QStringLiteral("UPDATE CADOBRA SET SEQ_ORDCRO = ? WHERE SEQUENCIAL = ?")};
    case Opcao::Autoriz:
        // Authorisers are numbered per (power, body, unit), for every entity, and
        // the number goes to every row of the triple whatever its date. A blank
        // part of the triple still matches its own rows.
        return {QStringLiteral("CADASTROSECRETARIO"),
                QStringLiteral("Registro de autorizador de despesa com código sequencial nulo para o mês "), false,
                QStringLiteral("FROM TABAUTORIZADOR A WHERE EXTRACT(YEAR FROM A.DTINI) = ?"), QStringLiteral("A.DTINI"),
                QStringLiteral("A.SEQ"), QStringLiteral("DISTINCT A.PODER, A.ORGAO, A.UNIDADE"), QStringLiteral("ORDER BY 1, 2, 3"),
                QStringLiteral("UPDATE TABAUTORIZADOR SET SEQ = ? WHERE PODER IS NOT DISTINCT FROM ? "
                               "AND ORGAO IS NOT DISTINCT FROM ? AND UNIDADE IS NOT DISTINCT FROM ?")};
    default:
        throw std::logic_error("not an in-place sequence");
    }
}

QString doisDigitos(qint64 mes)
{
    return QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
}

// Writes one event's number. Normally a statement prepared once and run in
// the option's transaction; for the benchmark's comparison, a statement
// prepared and committed per event.
class Escritor {
public:
    Escritor(ContextoNumeracao& ctx, db::Transaction& tra, const QString& sql) : m_ctx(ctx), m_tra(tra), m_sql(sql)
    {
        if (!ctx.porEventoAutocommit)
            m_st = std::make_unique<db::Statement>(ctx.att, tra, sql);
    }
    void executar(const QVariantList& valores)
    {
        if (m_st) {
            m_st->execute(m_tra, valores);
            return;
        }
        db::Transaction propria(m_ctx.att);
        db::Statement st(m_ctx.att, propria, m_sql);
        st.execute(propria, valores);
        propria.commit();
    }

private:
    ContextoNumeracao& m_ctx;
    db::Transaction& m_tra;
    QString m_sql;
    std::unique_ptr<db::Statement> m_st;
};

// Progress a few times a second, and always at the end.
class Progresso {
public:
    Progresso(SequenciasObserver& obs, qint64 total) : m_obs(obs), m_total(total)
    {
        m_relogio.start();
        m_obs.progresso(0, total);
    }
    void passo(qint64 feitos)
    {
        if (feitos == m_total || m_relogio.elapsed() >= 200) {
            m_obs.progresso(feitos, m_total);
            m_relogio.restart();
        }
    }

private:
    SequenciasObserver& m_obs;
    qint64 m_total;
    QElapsedTimer m_relogio;
};

std::vector<QVariantList> lerEventos(db::Attachment& att, db::Transaction& tra, const QString& sql, const QVariantList& valores)
{
    db::Statement st(att, tra, sql);
    auto cur = st.open(tra, valores);
    std::vector<QVariantList> eventos;
    while (cur->next()) {
        QVariantList chave;
        for (int i = 0; i < cur->row().columnCount(); ++i)
            chave << cur->row().value(i);
        eventos.push_back(std::move(chave));
    }
    return eventos;
}

qint64 primeiroInteiro(db::Attachment& att, db::Transaction& tra, const QString& sql, const QVariantList& valores, bool* achou = nullptr)
{
    db::Statement st(att, tra, sql);
    auto cur = st.open(tra, valores);
    const bool tem = cur->next() && !cur->row().isNull(0);
    if (achou)
        *achou = tem;
    return tem ? cur->row().toInt64(0) : 0;
}

ResultadoOpcao numerarPadrao(Opcao opcao, ContextoNumeracao& ctx)
{
    const SequenciaNoLugar s = definicao(opcao);
    const int mes = ctx.MES1.toInt();
    QVariantList base;
    if (s.porEntidade)
        base << ctx.IDPESSOA;
    base << ctx.MEXER.toInt();
    const QString mesDa = QStringLiteral(" AND EXTRACT(MONTH FROM %1) ").arg(s.data);
    const QString sqlEventos = QStringLiteral("SELECT %1 ").arg(s.eventos) + s.de + mesDa + QStringLiteral("= ? ") + s.ordem;
    ctx.obs.sqlMemo(SQL_MEMO(sqlEventos, info(opcao).legenda, QString()));

    db::Transaction tra(ctx.att);
    // Gap check: an earlier month of the exercise with an unnumbered event.
    if (mes > 1) {
        bool achou = false;
        const qint64 lacuna = primeiroInteiro(ctx.att, tra,
                                              QStringLiteral("SELECT DISTINCT EXTRACT(MONTH FROM %1) ").arg(s.data) + s.de + mesDa
                                                  + QStringLiteral("< ? AND (%1 IS NULL OR %1 = 0) ORDER BY 1").arg(s.coluna),
                                              base + QVariantList{mes}, &achou);
        if (achou)
            throw LacunaSequencia{s.textoLacuna + doisDigitos(lacuna)};
    }
    // Start: after the last number kept for the earlier months, or after the
    // greatest number the earlier months' events carry.
    qint64 n = RETORNA_SEQ(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, ctx.MES1, s.chave);
    if (n == 0)
        n = 1 + primeiroInteiro(ctx.att, tra, QStringLiteral("SELECT MAX(COALESCE(%1, 0)) ").arg(s.coluna) + s.de + mesDa + QStringLiteral("< ?"),
                                base + QVariantList{mes});

    const std::vector<QVariantList> eventos = lerEventos(ctx.att, tra, sqlEventos, base + QVariantList{mes});
    ResultadoOpcao r{opcao};
    Escritor escritor(ctx, tra, s.numera);
    Progresso progresso(ctx.obs, qint64(eventos.size()));
    for (const QVariantList& chave : eventos) {
        escritor.executar(QVariantList{n} + chave);
        r.ultimo = n++;
        progresso.passo(++r.eventos);
    }
    if (r.eventos > 0)
        SEQ_GERENCIA(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, r.ultimo, ctx.MES1, s.chave);
    tra.commit();
    return r;
}

// Planning actions not correlated to the budget: actions of the plan sent in
// January ('NV'), actions included by an alteration law ('IN') and
// alterations of actions ('AL'), numbered together by date. No year test and
// no PR_SEQGERENCIA row: the sequence runs over the plan.
const QString kAcoesNV = QStringLiteral(
    "SELECT D.DTENVIO AS DT, A.CODACAO, A.CODLEI, CAST('NV' AS CHAR(2)) AS TIPO, CAST(NULL AS INTEGER) AS CODALT, "
    "A.SEQ_ORDCRO_NCORR AS SEQ "
    "FROM PPA_ACOES A "
    "JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
    "JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA AND E.CODAUDESP = ? "
    "JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI "
    "WHERE B.PPA <> B.LDO AND A.CODLEI_DIVERSAS IS NULL AND D.MODULO IN ('PPA','LDO')");
const QString kAcoesIN = QStringLiteral(
    "SELECT D.DTINIALT AS DT, A.CODACAO, A.CODLEI, CAST('IN' AS CHAR(2)) AS TIPO, CAST(NULL AS INTEGER) AS CODALT, "
    "A.SEQ_ORDCRO_NCORR AS SEQ "
    "FROM PPA_ACOES A "
    "JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
    "JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA AND E.CODAUDESP = ? "
    "JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI "
    "WHERE B.PPA <> B.LDO AND A.CODLEI_DIVERSAS IS NULL AND A.TIPO_LANC = 'IN' AND EXTRACT(MONTH FROM D.DTINIALT) ");
const QString kAcoesAL = QStringLiteral(
    "SELECT D.DTINIALT AS DT, A.CODACAO, A.CODLEI, CAST('AL' AS CHAR(2)) AS TIPO, A.CODALT, "
    "A.SEQ_ORDCRO_NCORR AS SEQ "
    "FROM PPA_ACAOALT A "
    "JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
    "JOIN PPA_ACOES H ON H.CODACAO = A.CODACAO "
    "JOIN TABEMPRESA E ON E.EMPRESA = H.EMPRESA AND E.CODAUDESP = ? "
    "JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI "
    "WHERE B.PPA <> B.LDO AND H.CODLEI_DIVERSAS IS NULL AND EXTRACT(MONTH FROM D.DTINIALT) ");

ResultadoOpcao numerarAcaoNaoCorrelacionada(ContextoNumeracao& ctx)
{
    const int mes = ctx.MES1.toInt();
    const bool janeiro = ctx.MES1 == QStringLiteral("01");
    const QVariantList mesAtual{ctx.IDPESSOA, mes};
    QString sqlEventos = kAcoesIN + QStringLiteral("= ? UNION ALL ") + kAcoesAL + QStringLiteral("= ? ");
    QVariantList valores = mesAtual + mesAtual;
    if (janeiro) {
        sqlEventos = kAcoesNV + QStringLiteral(" UNION ALL ") + sqlEventos;
        valores.prepend(ctx.IDPESSOA);
    }
    // By date, action and law; the kind and the alteration break what ties remain.
    sqlEventos += QStringLiteral("ORDER BY 1, 2, 3, 4, 5");
    ctx.obs.sqlMemo(SQL_MEMO(sqlEventos, info(Opcao::Acao_NCorr).legenda, QString()));

    db::Transaction tra(ctx.att);
    if (mes > 1) {
        bool achou = false;
        const qint64 lacuna = primeiroInteiro(
            ctx.att, tra,
            QStringLiteral("SELECT EXTRACT(MONTH FROM DT) FROM (") + kAcoesIN + QStringLiteral("< ? UNION ALL ") + kAcoesAL
                + QStringLiteral("< ?) WHERE SEQ IS NULL OR SEQ = 0 ORDER BY 1"),
            QVariantList{ctx.IDPESSOA, mes, ctx.IDPESSOA, mes}, &achou);
        if (achou)
            throw LacunaSequencia{QStringLiteral("Ações com código sequencial nulo para o mês ") + doisDigitos(lacuna)};
    }
    qint64 n = 1;
    if (!janeiro)
        n = 1 + primeiroInteiro(ctx.att, tra,
                                QStringLiteral("SELECT MAX(COALESCE(SEQ, 0)) FROM (") + kAcoesNV + QStringLiteral(" UNION ALL ") + kAcoesIN
                                    + QStringLiteral("< ? UNION ALL ") + kAcoesAL + QStringLiteral("< ?)"),
                                QVariantList{ctx.IDPESSOA, ctx.IDPESSOA, mes, ctx.IDPESSOA, mes});

    const std::vector<QVariantList> eventos = lerEventos(ctx.att, tra, sqlEventos, valores);
    ResultadoOpcao r{Opcao::Acao_NCorr};
    Escritor acao(ctx, tra, QStringLiteral("UPDATE PPA_ACOES SET SEQ_ORDCRO_NCORR = ? WHERE CODACAO = ?"));
    Escritor alteracao(ctx, tra, QStringLiteral("UPDATE PPA_ACAOALT SET SEQ_ORDCRO_NCORR = ? WHERE CODALT = ?"));
    Progresso progresso(ctx.obs, qint64(eventos.size()));
    // An action listed twice in the month (sent in January and included in
    // January) holds one number: a second number would overwrite the first
    // and leave a hole in the sequence.
    std::set<std::pair<bool, qint64>> numerados;
    qint64 lidos = 0;
    for (const QVariantList& e : eventos) {
        const bool ehAlteracao = e[3].toString() == QStringLiteral("AL");
        const qint64 alvo = ehAlteracao ? e[4].toLongLong() : e[1].toLongLong();
        progresso.passo(++lidos);
        if (!numerados.insert({ehAlteracao, alvo}).second)
            continue;
        (ehAlteracao ? alteracao : acao).executar({n, alvo});
        r.ultimo = n++;
        ++r.eventos;
    }
    tra.commit();
    return r;
}

} // namespace

ResultadoOpcao numerarNoLugar(Opcao opcao, ContextoNumeracao& ctx)
{
    if (opcao == Opcao::Acao_NCorr)
        return numerarAcaoNaoCorrelacionada(ctx);
    return numerarPadrao(opcao, ctx);
}

} // namespace vestra::sequences
