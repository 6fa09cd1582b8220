/*
 * Data functions behind three review windows: action marks, December achieved goals and the raw
 * movement-table editor. Each call opens its own transaction on the given attachment. Listings use
 * a read-only transaction and copy rows into plain structs. Current plan values are the initial
 * column plus the summed alterations of the same program. Writes find a row by its values as read
 * and commit only when every write succeeded; a row that no longer matches counts as a failure.
 */
#include "maintenance/AcaoRevisao.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "db/Row.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/FiltroMemoria.h"

#include <algorithm>

namespace vestra::maintenance {

namespace {

// Keeps NULL apart from 0, so "no law" is not read as law 0.
std::optional<int> inteiroOpcional(const db::Row& r, const QString& col)
{
    if (r.isNull(col))
        return std::nullopt;
    return r.toInt(col);
}

// An empty optional binds as a null QVariant, which writes NULL.
QVariant opcional(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

db::Decimal soma(const db::Decimal& a, const db::Decimal& b)
{
    const int scale = std::max(a.scale, b.scale);
    // Both sides are brought to the larger scale first. 1.5 (15, scale 1) plus 0.25 (25, scale 2)
    // becomes 150 + 25 = 175 at scale 2, which is 1.75.
    return db::Decimal{a.rescaled(scale).units + b.rescaled(scale).units, scale};
}

db::Decimal decimalOuZero(const db::Row& r, const QString& col)
{
    return r.isNull(col) ? db::Decimal{0, 2} : r.decimal(col);
}

ValorAlterado valorAlterado(const db::Row& r, const QString& base)
{
    ValorAlterado v;
    // These names must match the aliases colunasAlteradas writes. With base "META1" it reads
    // META1_INI and META1_ALT.
    v.inicial = decimalOuZero(r, base + QStringLiteral("_INI"));
    v.alteracao = decimalOuZero(r, base + QStringLiteral("_ALT"));
    v.atual = soma(v.inicial, v.alteracao);
    return v;
}

// Columns "<C>_INI" and "<C>_ALT" of one plan column: its value (0 when
// missing) and the sum of the same column over the item's alterations within
// the same program.
QString colunasAlteradas(const QString& tabelaAlt, const QString& chave, const QString& col)
{
    // The leading ", " lets the text be appended straight after a select list. `col`, `tabelaAlt`
    // and `chave` are pasted into the SQL as identifiers, so they must be column and table names.
    return QStringLiteral(", COALESCE(A.%1, 0) AS %1_INI, "
                          "COALESCE((SELECT SUM(X.%1) FROM %2 X WHERE X.%3 = A.%3 AND X.CODPROG = A.CODPROG), 0) AS %1_ALT")
        .arg(col, tabelaAlt, chave);
}

// An item excluded ('EX') by an alteration of a law already in force.
QString naoExcluido(const QString& tabelaAlt, const QString& chave)
{
    // The text starts and ends with a blank so it fits between "AND" and "ORDER BY". Its single
    // "?" takes the date, which must be bound after the caller's own parameters.
    return QStringLiteral(" NOT EXISTS (SELECT 1 FROM %1 X INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI "
                          "WHERE X.%2 = A.%2 AND X.SITUACAO = 'EX' AND L.DTINIALT IS NOT NULL AND L.DTINIALT <= ?) ")
        .arg(tabelaAlt, chave);
}

// LIKE as the product's searches use it, on the list in memory.
bool comeca(const QString& valor, const QString& texto)
{
    const QString t = texto.trimmed();
    // A blank filter accepts everything. Otherwise the trailing '%' turns the match into a prefix
    // match, so "10" accepts "1001".
    return t.isEmpty() || casaFiltro(valor, t + QLatin1Char('%'), ModoFiltro::Curinga);
}

} // namespace

// ---------------------------------------------------------------------------
// Action alteration window

std::vector<AcaoLinha> listarAcoes(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // The inner joins leave out any action whose program or project/activity has no matching row.
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT A.codacao, B.codlei, B.programa, A.FUNCAO, A.subfuncao,  A.codlei_diversas,\n"
                                                  "    A.ENVIOTCE, A.TIPOMOVTCE, A.NATUREZA,\n"
                                                  "    C.nome\n"
                                                  "FROM ppa_acoes A\n"
                                                  "INNER JOIN ppa_programa B ON B.codprog = A.codprog\n"
                                                  "INNER JOIN tabacao C ON C.projativ = A.projativ\n"
                                                  "ORDER BY A.codacao"));
    std::vector<AcaoLinha> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows) {
        AcaoLinha a;
        a.CODACAO = r.toInt(QStringLiteral("CODACAO"));
        a.CODLEI = inteiroOpcional(r, QStringLiteral("CODLEI"));
        a.PROGRAMA = r.text(QStringLiteral("PROGRAMA"));
        a.FUNCAO = r.text(QStringLiteral("FUNCAO"));
        a.SUBFUNCAO = r.text(QStringLiteral("SUBFUNCAO"));
        a.CODLEI_DIVERSAS = inteiroOpcional(r, QStringLiteral("CODLEI_DIVERSAS"));
        a.ENVIOTCE = r.text(QStringLiteral("ENVIOTCE"));
        a.TIPOMOVTCE = inteiroOpcional(r, QStringLiteral("TIPOMOVTCE"));
        a.NATUREZA = inteiroOpcional(r, QStringLiteral("NATUREZA"));
        a.NOME = r.text(QStringLiteral("NOME"));
        out.push_back(a);
    }
    return out;
}

bool FiltroAcao::aceita(const AcaoLinha& a) const
{
    const QString n = nome.trimmed();
    // The name is wrapped in '%' on both sides, so it may appear anywhere in the action's name.
    if (!n.isEmpty() && !casaFiltro(a.NOME, QLatin1Char('%') + n + QLatin1Char('%'), ModoFiltro::Curinga))
        return false;
    // All three prefix filters must accept the action.
    return comeca(a.PROGRAMA, programa) && comeca(a.FUNCAO, funcao) && comeca(a.SUBFUNCAO, subfuncao);
}

void gravarMarcasAcao(db::Attachment& att, const std::vector<MarcasAcao>& marcas)
{
    // A read-write transaction. The commit comes only after every action is written, so a throw on
    // any action leaves none of this call's updates committed.
    db::Transaction tra(att);
    db::Statement upd(att, tra,
                      QStringLiteral("UPDATE PPA_ACOES SET CODLEI_DIVERSAS = ?, ENVIOTCE = ?, TIPOMOVTCE = ? WHERE CODACAO = ?"));
    for (const MarcasAcao& m : marcas) {
        // A blank or all-space mark is stored as NULL, not as an empty text.
        const QString envio = m.ENVIOTCE.trimmed();
        // The parameters follow the placeholders: law, send mark, movement type, then the key.
        if (upd.execute(tra, {opcional(m.CODLEI_DIVERSAS), envio.isEmpty() ? QVariant() : QVariant(envio),
                              opcional(m.TIPOMOVTCE), m.CODACAO})
            == 0)
            throw AcaoRevisaoError(QStringLiteral("A ação %1 não existe mais no PPA.").arg(m.CODACAO));
    }
    tra.commit();
}

const std::vector<TipoMovimento>& tiposMovimentoAcao()
{
    // Numbers 1 to 4, in the order the window lists them.
    static const std::vector<TipoMovimento> tipos = {
        {1, QStringLiteral("Inclusão do Primeiro Registro na Tabela por força de Lei/Ato")},
        {2, QStringLiteral("Alteração por força de nova Lei/Ato")},
        {3, QStringLiteral("Alteração por Incorreção de Dados")},
        {4, QStringLiteral("Cancelamento por força de nova Lei/Ato")},
    };
    return tipos;
}

std::vector<LeiAcao> listarLeisAcao(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // The scope is a text column: compared as text, so a law with another kind
    // of scope cannot make the whole list fail.
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT * FROM CAD_LEISDIVERSAS\n"
                                                  "WHERE\n"
                                                  "TRIM(MODULO) IN ('4', '5')\n"
                                                  "ORDER BY CODLEI"));
    std::vector<LeiAcao> out;
    for (const db::Row& r : rows) {
        LeiAcao l;
        l.CODLEI = r.toInt(QStringLiteral("CODLEI"));
        l.LEI = r.text(QStringLiteral("LEI"));
        l.DTLEI = r.date(QStringLiteral("DTLEI"));
        l.MODULO = r.text(QStringLiteral("MODULO"));
        l.DESCR_ANEXO = r.text(QStringLiteral("DESCR_ANEXO"));
        l.JUSTIFICA = r.text(QStringLiteral("JUSTIFICA"));
        out.push_back(l);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Achieved-goal window

int criarApuracoesDezembro(db::Attachment& att)
{
    // Both inserts share one transaction, so either both sets of rows are committed or neither is.
    db::Transaction tra(att);
    int n = 0;
    // MES is stored as the text '12'. NOT EXISTS makes the insert skip items that already have
    // that month. With 10 actions, 3 of which already have one, 7 rows are inserted; a rerun then
    // inserts 0.
    n += int(db::execute(att, tra,
                         QStringLiteral("INSERT INTO PPA_ACOES_APURA (CODACAO, MES) "
                                        "SELECT A.CODACAO, '12' FROM ppa_acoes A WHERE NOT EXISTS "
                                        "(SELECT 'X' FROM ppa_acoes_apura Z WHERE Z.codacao = A.codacao AND Z.mes = '12')")));
    n += int(db::execute(att, tra,
                         QStringLiteral("INSERT INTO PPA_METAS_APURA (CODMETA, MES) "
                                        "SELECT A.CODMETA, '12' FROM ppa_metas A WHERE NOT EXISTS "
                                        "(SELECT 'X' FROM ppa_metas_apura Z WHERE Z.codmeta = A.codmeta AND Z.mes = '12')")));
    tra.commit();
    return n;
}

std::vector<ProgramaApura> listarProgramasApura(db::Attachment& att, const QDate& hoje)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // The LEFT JOIN keeps programs that have no TABPROGRAMA row, with empty name and texts. The
    // long texts are cut to 255 characters. Only programs with PPA = 'S' are listed, and `hoje`
    // fills the date placeholder of naoExcluido.
    const auto rows = db::queryAll(
        att, tra,
        QStringLiteral("SELECT DISTINCT A.CODPROG, A.PROGRAMA, T.NOME, CAST(SUBSTRING(A.JUSTIF FROM 1 FOR 255) AS VARCHAR(255)) AS JUSTIF, "
                       "CAST(SUBSTRING(T.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) AS OBJETIVO, "
                       "CAST(SUBSTRING(T.PUBLICO FROM 1 FOR 255) AS VARCHAR(255)) AS PUBLICO, A.TIPO_LANC "
                       "FROM ppa_programa A LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = A.PROGRAMA "
                       "WHERE A.PPA = 'S' AND")
            + naoExcluido(QStringLiteral("PPA_PROGALT"), QStringLiteral("CODPROG")) + QStringLiteral("ORDER BY A.CODPROG"),
        {hoje});
    std::vector<ProgramaApura> out;
    for (const db::Row& r : rows) {
        ProgramaApura p;
        p.CODPROG = r.toInt(QStringLiteral("CODPROG"));
        p.PROGRAMA = r.text(QStringLiteral("PROGRAMA"));
        p.NOME = r.text(QStringLiteral("NOME"));
        p.JUSTIF = r.text(QStringLiteral("JUSTIF"));
        p.OBJETIVO = r.text(QStringLiteral("OBJETIVO"));
        p.PUBLICO = r.text(QStringLiteral("PUBLICO"));
        p.TIPO_LANC = r.text(QStringLiteral("TIPO_LANC"));
        out.push_back(p);
    }
    return out;
}

std::vector<AcaoApura> listarAcoesApura(db::Attachment& att, int codprog, const QDate& hoje)
{
    // Each part is COALESCEd so that one NULL part does not make the whole code NULL.
    QString sql = QStringLiteral("SELECT A.CODACAO, A.EMPRESA, COALESCE(A.PODER, '') || COALESCE(A.ORGAO, '') || COALESCE(A.UNIDADE, '') AS CODLO, "
                                 "A.PROJATIV, A.FUNCAO, A.SUBFUNCAO, A.FONGRUPO, A.FONCODIGO, A.CATEGORIA, A.NATUREZA, "
                                 "A.CODLEI_DIVERSAS, A.VERSAO2012_PR, A.ACAO2012_PR");
    // Adds 16 columns: META1..META4 and ANO1..ANO4, each with an _INI and an _ALT.
    for (int i = 1; i <= 4; ++i) {
        sql += colunasAlteradas(QStringLiteral("PPA_ACAOALT"), QStringLiteral("CODACAO"), QStringLiteral("META%1").arg(i));
        sql += colunasAlteradas(QStringLiteral("PPA_ACAOALT"), QStringLiteral("CODACAO"), QStringLiteral("ANO%1").arg(i));
    }
    sql += QStringLiteral(" FROM ppa_acoes A WHERE A.CODPROG = ? AND") + naoExcluido(QStringLiteral("PPA_ACAOALT"), QStringLiteral("CODACAO"))
        + QStringLiteral("ORDER BY A.CODACAO");
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // The order codprog, hoje matches "A.CODPROG = ?" followed by the placeholder of naoExcluido.
    const auto rows = db::queryAll(att, tra, sql, {codprog, hoje});
    std::vector<AcaoApura> out;
    for (const db::Row& r : rows) {
        AcaoApura a;
        a.CODACAO = r.toInt(QStringLiteral("CODACAO"));
        a.EMPRESA = r.text(QStringLiteral("EMPRESA"));
        a.CODLO = r.text(QStringLiteral("CODLO"));
        a.PROJATIV = r.text(QStringLiteral("PROJATIV"));
        a.FUNCAO = r.text(QStringLiteral("FUNCAO"));
        a.SUBFUNCAO = r.text(QStringLiteral("SUBFUNCAO"));
        a.FONGRUPO = r.text(QStringLiteral("FONGRUPO"));
        a.FONCODIGO = r.text(QStringLiteral("FONCODIGO"));
        a.CATEGORIA = r.text(QStringLiteral("CATEGORIA"));
        a.NATUREZA = r.text(QStringLiteral("NATUREZA"));
        a.CODLEI_DIVERSAS = r.text(QStringLiteral("CODLEI_DIVERSAS"));
        a.VERSAO2012_PR = r.text(QStringLiteral("VERSAO2012_PR"));
        a.ACAO2012_PR = r.text(QStringLiteral("ACAO2012_PR"));
        for (int i = 0; i < 4; ++i) {
            // Array position 0 holds META1 and ANO1.
            a.meta[size_t(i)] = valorAlterado(r, QStringLiteral("META%1").arg(i + 1));
            a.ano[size_t(i)] = valorAlterado(r, QStringLiteral("ANO%1").arg(i + 1));
        }
        out.push_back(a);
    }
    return out;
}

std::vector<MetaApura> listarMetasApura(db::Attachment& att, int codprog, const QDate& hoje)
{
    QString sql = QStringLiteral("SELECT A.CODMETA, A.DESCRICAO, A.UNIDADE, U.DESCRICAO AS DESCRICAO_UNIDADE, "
                                 "A.TIPOINDIC, A.NATURINDIC, A.OBJET_MILENIO");
    // Each of the six becomes an _INI/_ALT pair read back by valorAlterado.
    const QStringList cols = {QStringLiteral("INDICER"), QStringLiteral("INDICEF"), QStringLiteral("ANO1"),
                              QStringLiteral("ANO2"),    QStringLiteral("ANO3"),    QStringLiteral("ANO4")};
    for (const QString& c : cols)
        sql += colunasAlteradas(QStringLiteral("PPA_METAALT"), QStringLiteral("CODMETA"), c);
    sql += QStringLiteral(" FROM ppa_metas A LEFT JOIN PPA_CADUNIMEDIDA U ON U.CODIGO = A.CODCADUNIMEDIDA "
                          "WHERE A.CODPROG = ? AND")
        + naoExcluido(QStringLiteral("PPA_METAALT"), QStringLiteral("CODMETA")) + QStringLiteral("ORDER BY A.CODMETA");
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(att, tra, sql, {codprog, hoje});
    std::vector<MetaApura> out;
    for (const db::Row& r : rows) {
        MetaApura m;
        m.CODMETA = r.toInt(QStringLiteral("CODMETA"));
        m.DESCRICAO = r.text(QStringLiteral("DESCRICAO"));
        m.UNIDADE = r.text(QStringLiteral("UNIDADE"));
        m.DESCRICAO_UNIDADE = r.text(QStringLiteral("DESCRICAO_UNIDADE"));
        m.TIPOINDIC = r.text(QStringLiteral("TIPOINDIC"));
        m.NATURINDIC = r.text(QStringLiteral("NATURINDIC"));
        m.OBJET_MILENIO = r.text(QStringLiteral("OBJET_MILENIO"));
        m.indiceRecente = valorAlterado(r, QStringLiteral("INDICER"));
        m.indiceFuturo = valorAlterado(r, QStringLiteral("INDICEF"));
        for (int i = 0; i < 4; ++i)
            m.ano[size_t(i)] = valorAlterado(r, QStringLiteral("ANO%1").arg(i + 1));
        out.push_back(m);
    }
    return out;
}

namespace {

QString tabelaApura(ItemApura item) { return item == ItemApura::Acao ? QStringLiteral("ppa_acoes_apura") : QStringLiteral("ppa_metas_apura"); }
QString chaveApura(ItemApura item) { return item == ItemApura::Acao ? QStringLiteral("CODACAO") : QStringLiteral("CODMETA"); }

} // namespace

std::vector<Apuracao> listarApuracoes(db::Attachment& att, ItemApura item, int codigo)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // Rows come back ordered by MES. MES is text, so the order is by text.
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT * FROM %1 A \nWHERE A.%2 = ? ORDER BY A.MES")
                                       .arg(tabelaApura(item), chaveApura(item).toLower()),
                                   {codigo});
    std::vector<Apuracao> out;
    for (const db::Row& r : rows) {
        Apuracao a;
        a.MES = r.text(QStringLiteral("MES"));
        a.CODLEI = inteiroOpcional(r, QStringLiteral("CODLEI"));
        // A NULL achieved goal leaves the optional empty, which the save writes back as NULL.
        if (!r.isNull(QStringLiteral("METAREALIZADA")))
            a.METAREALIZADA = r.decimal(QStringLiteral("METAREALIZADA"));
        out.push_back(a);
    }
    return out;
}

void gravarApuracao(db::Attachment& att, ItemApura item, int codigo, const Apuracao& lida,
                    const std::optional<db::Decimal>& valor)
{
    db::Transaction tra(att);
    // The row is found by code together with the month and law as read. IS NOT DISTINCT FROM lets
    // a NULL month or law match NULL. ROWS 1 limits the update to one row when several match. An
    // empty `valor` writes NULL.
    const qint64 n = db::execute(
        att, tra,
        QStringLiteral("UPDATE %1 SET METAREALIZADA = ? WHERE %2 = ? AND MES IS NOT DISTINCT FROM ? "
                       "AND CODLEI IS NOT DISTINCT FROM ? ROWS 1")
            .arg(tabelaApura(item), chaveApura(item)),
        {valor ? QVariant::fromValue(*valor) : QVariant(), codigo, lida.MES.isNull() ? QVariant() : QVariant(lida.MES),
         opcional(lida.CODLEI)});
    // No row matched: its month or law changed, or it was deleted after listing. The throw comes
    // before the commit.
    if (n == 0)
        throw AcaoRevisaoError(QStringLiteral("O registro do mês %1 não existe mais.").arg(lida.MES));
    tra.commit();
}

// ---------------------------------------------------------------------------
// Movement tables window

QString nomeTabela(TabelaMovimento t)
{
    switch (t) {
    case TabelaMovimento::Programa:
        return QStringLiteral("PR_MOVIMENTOPROGRAMA");
    case TabelaMovimento::Indicador:
        return QStringLiteral("PR_MOVIMENTOINDICADOR");
    case TabelaMovimento::Acao:
        return QStringLiteral("PR_MOVIMENTOACAO");
    }
    // A value outside the enum gives an empty name.
    return {};
}

Movimentos carregarMovimentos(db::Attachment& att, TabelaMovimento t)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    db::Statement st(att, tra, QStringLiteral("SELECT * FROM ") + nomeTabela(t));
    // A cursor is opened instead of queryAll so the column list and types are available together
    // with the rows.
    auto cur = st.open(tra);
    Movimentos m;
    for (const db::Column& c : cur->columns())
        m.colunas.push_back({c.name, t != TabelaMovimento::Programa || c.name == QLatin1String("SEQ_ORDCRO"), c.type});
    while (cur->next()) {
        const db::Row& r = cur->row();
        std::vector<QVariant> linha;
        linha.reserve(size_t(r.columnCount()));
        // Values are kept by position, so linha[i] belongs to colunas[i].
        for (int i = 0; i < r.columnCount(); ++i)
            linha.push_back(r.value(i));
        m.linhas.push_back(std::move(linha));
    }
    return m;
}

ResultadoMovimentos gravarMovimentos(db::Attachment& att, TabelaMovimento t, const Movimentos& como,
                                     const std::vector<AlteracaoMovimento>& alteracoes)
{
    ResultadoMovimentos res;
    // With no edits, no transaction is opened and all counters stay at zero.
    if (alteracoes.empty())
        return res;
    QStringList sets, onde;
    // SET takes the editable columns and WHERE takes every column. The parameters are therefore
    // the new editable values first, then all read values. With 3 columns of which 1 is editable,
    // that makes 1 + 3 = 4 parameters.
    for (const ColunaMovimento& c : como.colunas) {
        if (c.editavel)
            sets << c.nome + QStringLiteral(" = ?");
        onde << c.nome + QStringLiteral(" IS NOT DISTINCT FROM ?");
    }
    const QString sql = QStringLiteral("UPDATE ") + nomeTabela(t) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND ")) + QStringLiteral(" ROWS 1");
    db::Transaction tra(att);
    db::Statement upd(att, tra, sql);
    for (const AlteracaoMovimento& a : alteracoes) {
        QVariantList params;
        for (size_t i = 0; i < como.colunas.size(); ++i)
            if (como.colunas[i].editavel)
                params << (i < a.nova.size() ? a.nova[i] : QVariant());
        for (size_t i = 0; i < como.colunas.size(); ++i)
            params << (i < a.lida.size() ? a.lida[i] : QVariant());
        try {
            // A row that matched nothing is counted and only the first message is kept. The loop
            // goes on so every failure is counted.
            if (upd.execute(tra, params) == 0) {
                ++res.falhas;
                if (res.erro.isEmpty())
                    res.erro = QStringLiteral("O registro não foi encontrado: foi alterado ou excluído por outro usuário.");
                continue;
            }
            ++res.gravadas;
        } catch (const db::DbError& e) {
            ++res.falhas;
            if (res.erro.isEmpty())
                res.erro = e.message();
        }
    }
    if (res.falhas > 0) {
        // Any failure discards the whole batch. gravadas is reset to 0 even though some updates
        // ran.
        tra.rollback();
        res.gravadas = 0;
        return res;
    }
    tra.commit();
    return res;
}

} // namespace vestra::maintenance
