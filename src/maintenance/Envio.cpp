/*
 * Describes the six sent-mark tables in one static table of definitions and drives from it the
 * listing, the in-memory filter, the per-row store and the bulk mark change. Each Definicao
 * carries the listing query, the columns shown, the fields the two search boxes use, the written
 * table, its key and a base condition on alias A for the rows the tab lists. listarEnvio reads
 * rows into LinhaEnvio values that keep both the read and the edited marks, and gravarEnvio writes
 * back only rows whose marks differ. condicoesSql is the SQL counterpart of FiltroEnvio::aceita;
 * contarMudancaEnvio and aplicarMudancaEnvio both build on it, so the count and the change select
 * the same rows.
 */
#include "maintenance/Envio.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/FiltroMemoria.h"

namespace vestra::maintenance {

namespace {

// One tab's definition; its strings are UTF-8 literals, turned into QString by u.
struct Definicao {
    TabelaEnvio tabela;
    const char* aba;
    const char* cli;
    const char* rotuloDescricao;
    const char* rotuloCodigo;
    std::vector<const char*> titulos;  // after "Enviado?"
    const char* consulta;              // the listing
    std::vector<const char*> colunas;  // fields shown after "Enviado?" (and "Seq. TCE")
    // The row columns copied into LinhaEnvio::descricao and LinhaEnvio::codigo; condicoesSql
    // searches the same columns on alias A.
    const char* campoDescricao;
    const char* campoCodigo;
    const char* nomeTabela;            // the table written
    // Key values are stored in LinhaEnvio::chave in this order, and gravarEnvio binds them in this
    // same order in its WHERE.
    std::vector<const char*> chave;    // its key
    // This is joined with AND ahead of the filter's own conditions, so it must be a complete
    // boolean expression; "1 = 1" is used where the tab lists every row.
    const char* selecao;               // the rows the tab lists, on alias A of the written table
};

const std::vector<Definicao>& definicoes()
{
    // For the creditors' accounts the key has four columns, and selecao uses EXISTS to keep only
    // accounts whose creditor exists, matching the inner join of the listing.
    static const std::vector<Definicao> d = {
        {TabelaEnvio::PlanoContabil, "Plano Contábil", "plano-contabil", "Descrição", "Código PCASP",
         {"Balco", "Descrição da Conta", "Origem", "Tipo", "Escrituração", "ISF"},
         "SELECT A.balco, A.titco, A.D_C, A.tipo,\n"
         "       A.escrituracao, A.identificador_sup_finan, A.enviado_tce\n"
         "FROM conpla_tce A\nORDER BY A.BALCO",
         {"BALCO", "TITCO", "D_C", "TIPO", "ESCRITURACAO", "IDENTIFICADOR_SUP_FINAN"}, "TITCO", "BALCO", "CONPLA_TCE",
         {"BALCO"}, "1 = 1"},
        {TabelaEnvio::Receitas, "Plano de Receitas", "receitas", "Descrição", "Receita",
         {"Receita", "Descrição", "Receita Origem", "Tipo"},
         "SELECT A.ENVIADO_TCE, A.codre, A.CODRE_ORIGEM, A.nomre, A.tipo FROM RECTAB A WHERE A.VALIDO = 'S'\n"
         "ORDER BY A.CODRE",
         {"CODRE", "NOMRE", "CODRE_ORIGEM", "TIPO"}, "NOMRE", "CODRE", "RECTAB", {"CODRE"}, "A.VALIDO = 'S'"},
        {TabelaEnvio::Projetos, "Projeto Atividade", "projetos", "Descrição", "ProjAtiv",
         {"Projeto Atividade", "Descrição"},
         "SELECT A.enviado_tce, A.projativ, A.nome FROM tabprojativ A\nORDER BY A.PROJATIV", {"PROJATIV", "NOME"}, "NOME",
         "PROJATIV", "TABPROJATIV", {"PROJATIV"}, "1 = 1"},
        {TabelaEnvio::Despesas, "Plano de Despesa", "despesas", "Descrição", "Categoria",
         {"Categoria Econômica", "Tipo", "Descrição"},
         "SELECT A.* FROM tabcatec_sub A WHERE A.VALIDO = 'S'\nORDER BY A.CATECSUB", {"CATECSUB", "TIPO_CAT", "NOME"}, "NOME",
         "CATECSUB", "TABCATEC_SUB", {"CATECSUB"}, "A.VALIDO = 'S'"},
        {TabelaEnvio::ContasFornecedores, "Conta Corrente (Fornecedores)", "contas-fornecedores", "Nome Fornecedor",
         "Cód. Fornec.",
         {"Seq. TCE", "Banco", "Agência", "Conta", "Cód. Fornec.", "Tipo Doc.", "CPF/CNPJ", "Nome Fornecedor"},
         "SELECT B.ENVIADO_TCE, B.SEQ_ORDCRO, B.CONTA, B.UF, B.CODIF, B.AGENCIA, B.BANCO,\n"
         "       SUBSTRING(B.CODCIDADE FROM 3 FOR 5) AS IBGE, F.INSMF AS CNPJCREDOR,\n"
         "       CASE F.CODTIP WHEN 1 THEN 'CNPJ' WHEN 2 THEN 'CPF' END AS TIPODOC, F.NOME\n"
         "FROM DESFOR_BANCO B\nINNER JOIN DESFOR F ON F.CODIF = B.CODIF\n"
         "ORDER BY F.NOME, B.CODIF, B.BANCO, B.AGENCIA, B.CONTA",
         {"BANCO", "AGENCIA", "CONTA", "CODIF", "TIPODOC", "CNPJCREDOR", "NOME"}, "NOME", "CODIF", "DESFOR_BANCO",
         {"CONTA", "BANCO", "AGENCIA", "CODIF"}, "EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = A.CODIF)"},
        {TabelaEnvio::ContasBancarias, "Conta Corrente", "contas-bancarias", "Conta Compl.", "Conta Red.",
         {"Empresa", "Banco", "Agência", "Conta Red.", "Conta Compl.", "Descrição", "Data Abertura", "Tipo", "Vínculo Gr.",
          "Vínculo Cód."},
         "SELECT A.* FROM DESCON A\n"
         "WHERE\n"
         "(A.BALCO NOT LIKE '3111%' AND A.BALCO NOT LIKE '3114%')\n"
         "AND (A.DATA_ENCERRA IS NULL OR A.DATA_ENCERRA >= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))\n"
         "ORDER BY A.CONTA",
         {"EMPRESA", "BANCO", "AGENCIA", "CONTA", "CONTAC", "RECUR", "DTLAN", "TIPO", "VINGRUPO", "VINCODIGO"}, "CONTAC",
         "CONTA", "DESCON", {"CONTA"},
         "(A.BALCO NOT LIKE '3111%' AND A.BALCO NOT LIKE '3114%') "
         "AND (A.DATA_ENCERRA IS NULL OR A.DATA_ENCERRA >= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI))"},
    };
    return d;
}

const Definicao& def(TabelaEnvio t)
{
    // Falls back to the first definition when no entry matches; each of the six enumerators has an
    // entry.
    for (const Definicao& d : definicoes())
        if (d.tabela == t)
            return d;
    return definicoes().front();
}

QString u(const char* s) { return QString::fromUtf8(s); }

// The mark as kept in memory: trimmed, "" for null.
QString marca(const db::Row& r) { return r.text(QStringLiteral("ENVIADO_TCE")).trimmed(); }

// An empty mark is bound as NULL; any other text is bound as it stands.
QVariant valorMarca(const QString& m) { return m.isEmpty() ? QVariant() : QVariant(m); }

// An absent sequence is bound as NULL.
QVariant valorSeq(const std::optional<int>& s) { return s ? QVariant(*s) : QVariant(); }

// Expense-category pattern: the box's blank positions stand for any one
// character, and the pattern matches any longer category.
QString padraoCategoria(const QString& texto)
{
    QString p = texto;
    p.replace(QLatin1Char(' '), QLatin1Char('_'));
    return p + QLatin1Char('%');
}

// A text searched inside a LIKE pattern, its wildcard characters taken plainly.
QString escaparLike(const QString& s)
{
    // Example: "50%" becomes "50\%"; the backslash pairs with the ESCAPE '\' clause that
    // condicoesSql adds to its LIKE conditions.
    QString out;
    for (const QChar c : s) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

struct Condicoes {
    QStringList sql;
    QVariantList params;
};

// The SQL form of a filter on alias A of the written table, values bound.
Condicoes condicoesSql(TabelaEnvio t, const FiltroEnvio& f)
{
    const Definicao& d = def(t);
    Condicoes c;
    // The tab's base condition comes first, so a bulk change never reaches rows the tab does not
    // list.
    c.sql << u(d.selecao);
    const QString desc = f.descricao.trimmed();
    const QString cod = f.codigo.trimmed();
    // The bound parameter is cast to text for LIKE, and ESCAPE '\' makes the characters that
    // escaparLike prefixed match themselves.
    const QString like = QStringLiteral(" LIKE CAST(? AS VARCHAR(1000)) ESCAPE '\\'");
    if (!desc.isEmpty()) {
        // The creditor's name lives in DESFOR, not in the written table, so the description is
        // searched through a correlated EXISTS on CODIF.
        if (t == TabelaEnvio::ContasFornecedores)
            c.sql << QStringLiteral("EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = A.CODIF AND UPPER(F.NOME)") + like
                         + QStringLiteral(")");
        else
            c.sql << QStringLiteral("UPPER(A.%1)").arg(u(d.campoDescricao)) + like;
        // Both sides are upper-cased, and the text is wrapped in % to match anywhere in the value;
        // for example, "rede" gives "%REDE%".
        c.params << QVariant(QLatin1Char('%') + escaparLike(desc.toUpper()) + QLatin1Char('%'));
    }
    switch (t) {
    case TabelaEnvio::PlanoContabil:
    case TabelaEnvio::Receitas:
        if (!cod.isEmpty()) {
            // Matched by its beginning: "1.1" gives "1.1%".
            c.sql << QStringLiteral("UPPER(A.%1)").arg(u(d.campoCodigo)) + like;
            c.params << QVariant(escaparLike(cod.toUpper()) + QLatin1Char('%'));
        }
        break;
    case TabelaEnvio::Projetos:
        if (!cod.isEmpty()) {
            // PROJATIV is cast to text so its beginning can be matched as in memory; this code is
            // not upper-cased.
            c.sql << QStringLiteral("CAST(A.PROJATIV AS VARCHAR(20))") + like;
            c.params << QVariant(escaparLike(cod) + QLatin1Char('%'));
        }
        break;
    case TabelaEnvio::Despesas:
        // Tests the raw box text rather than the trimmed one, because blank positions in the
        // masked box are pattern positions; there is no ESCAPE here, so a typed "_" stays a
        // wildcard.
        if (categoriaPreenchida(f.codigo)) {
            c.sql << QStringLiteral("UPPER(A.CATECSUB) LIKE CAST(? AS VARCHAR(1000))");
            c.params << QVariant(padraoCategoria(f.codigo).toUpper());
        }
        break;
    case TabelaEnvio::ContasFornecedores:
        if (!cod.isEmpty()) {
            bool ok = false;
            // A code that is not an integer adds "1 = 0", so no row matches, as in
            // FiltroEnvio::aceita.
            const int codif = cod.toInt(&ok);
            if (ok) {
                c.sql << QStringLiteral("A.CODIF = ?");
                c.params << codif;
            } else {
                c.sql << QStringLiteral("1 = 0");
            }
        }
        break;
    case TabelaEnvio::ContasBancarias:
        if (!cod.isEmpty()) {
            c.sql << QStringLiteral("UPPER(A.CONTA) = CAST(? AS VARCHAR(1000))");
            c.params << QVariant(cod.toUpper());
        }
        break;
    }
    // When unset, no mark condition is added; false also selects NULL marks, through COALESCE.
    if (f.enviados)
        c.sql << (*f.enviados ? QStringLiteral("A.ENVIADO_TCE = 'S'") : QStringLiteral("COALESCE(A.ENVIADO_TCE, 'N') <> 'S'"));
    return c;
}

QString condicaoMudanca(bool marcar)
{
    // Marking selects rows not yet "S", including null; clearing selects only rows marked "S", so
    // a null mark is never turned into "N".
    return marcar ? QStringLiteral("COALESCE(A.ENVIADO_TCE, 'N') <> 'S'") : QStringLiteral("A.ENVIADO_TCE = 'S'");
}

} // namespace

// Any mark other than "S", including "" for null, becomes "S".
void LinhaEnvio::alternar() { enviado = enviadoSim() ? QStringLiteral("N") : QStringLiteral("S"); }

const std::vector<TabelaEnvio>& tabelasEnvio()
{
    static const std::vector<TabelaEnvio> t = {TabelaEnvio::PlanoContabil, TabelaEnvio::Receitas,
                                               TabelaEnvio::Projetos,      TabelaEnvio::Despesas,
                                               TabelaEnvio::ContasFornecedores, TabelaEnvio::ContasBancarias};
    return t;
}

QString tituloAba(TabelaEnvio t) { return u(def(t).aba); }
QString nomeCli(TabelaEnvio t) { return u(def(t).cli); }
QString rotuloDescricao(TabelaEnvio t) { return u(def(t).rotuloDescricao); }
QString rotuloCodigo(TabelaEnvio t) { return u(def(t).rotuloCodigo); }

std::optional<TabelaEnvio> tabelaDoNomeCli(const QString& nome)
{
    // The name is trimmed and compared without regard to case, so " Receitas " finds
    // TabelaEnvio::Receitas.
    for (const Definicao& d : definicoes())
        if (nome.trimmed().compare(u(d.cli), Qt::CaseInsensitive) == 0)
            return d.tabela;
    return std::nullopt;
}

QStringList titulosColunas(TabelaEnvio t)
{
    QStringList out{QStringLiteral("Enviado?")};
    for (const char* s : def(t).titulos)
        out << u(s);
    return out;
}

bool categoriaPreenchida(const QString& textoCaixa)
{
    // True as soon as any character is not '.', ' ' or '_'; an empty text gives false.
    for (const QChar c : textoCaixa)
        if (c != QLatin1Char('.') && c != QLatin1Char(' ') && c != QLatin1Char('_'))
            return true;
    return false;
}

bool FiltroEnvio::aceita(TabelaEnvio t, const LinhaEnvio& l) const
{
    // Each condition that is set must hold; the first one that fails returns false.
    if (enviados && l.enviadoSim() != *enviados)
        return false;
    const QString desc = descricao.trimmed();
    if (!desc.isEmpty() && !casaFiltro(l.descricao, desc, ModoFiltro::Contem))
        return false;
    const QString cod = codigo.trimmed();
    switch (t) {
    case TabelaEnvio::PlanoContabil:
    case TabelaEnvio::Receitas:
    case TabelaEnvio::Projetos:
        return cod.isEmpty() || casaFiltro(l.codigo, cod, ModoFiltro::Comeca);
    case TabelaEnvio::Despesas:
        // Uses the same pattern that condicoesSql builds, so "3.1. " accepts "3.1.9" both in
        // memory and in the bulk SQL.
        return !categoriaPreenchida(codigo) || casaFiltro(l.codigo, padraoCategoria(codigo), ModoFiltro::Curinga);
    case TabelaEnvio::ContasFornecedores: {
        if (cod.isEmpty())
            return true;
        bool ok = false;
        const int v = cod.toInt(&ok);
        // Compares against the number's canonical text, so "007" accepts a row whose code is "7".
        return ok && l.codigo.trimmed() == QString::number(v);
    }
    case TabelaEnvio::ContasBancarias:
        return cod.isEmpty() || casaFiltro(l.codigo, cod, ModoFiltro::Igual);
    }
    return true;
}

std::vector<LinhaEnvio> listarEnvio(db::Attachment& att, TabelaEnvio t)
{
    const Definicao& d = def(t);
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<LinhaEnvio> out;
    // Which rows appear is decided by the listing query; the bulk change uses selecao instead.
    db::Statement st(att, tra, u(d.consulta));
    auto cur = st.open(tra);
    while (cur->next()) {
        const db::Row& r = cur->row();
        LinhaEnvio l;
        // Key values are stored raw and in key order, so gravarEnvio can bind them back unchanged.
        for (const char* k : d.chave)
            l.chave << r.value(u(k));
        // Both copies start equal, so a freshly listed row is not alterada.
        l.enviado = l.enviadoLido = marca(r);
        // Only creditors' accounts carry SEQ_ORDCRO; when it is NULL, both optionals stay empty.
        if (t == TabelaEnvio::ContasFornecedores && !r.isNull(QStringLiteral("SEQ_ORDCRO")))
            l.seq = l.seqLido = r.toInt(QStringLiteral("SEQ_ORDCRO"));
        for (const char* c : d.colunas)
            l.colunas << r.text(u(c));
        l.descricao = r.text(u(d.campoDescricao));
        l.codigo = r.text(u(d.campoCodigo));
        out.push_back(std::move(l));
    }
    return out;
}

int gravarEnvio(db::Attachment& att, TabelaEnvio t, const std::vector<LinhaEnvio>& linhas)
{
    const Definicao& d = def(t);
    const bool fornecedores = t == TabelaEnvio::ContasFornecedores;
    QStringList onde;
    // For creditors' accounts, IS NOT DISTINCT FROM lets a NULL key column match the NULL that was
    // read; the other tables compare with =.
    for (const char* k : d.chave)
        onde << (fornecedores ? QStringLiteral("%1 IS NOT DISTINCT FROM ?") : QStringLiteral("%1 = ?")).arg(u(k));
    const QString chave = onde.join(QStringLiteral(" AND "));
    // The trailing IS DISTINCT FROM conditions skip rows already holding the wanted values, so the
    // returned count covers only real changes.
    const QString sqlUpdate =
        fornecedores
            ? QStringLiteral("UPDATE DESFOR_BANCO SET ENVIADO_TCE = ?, SEQ_ORDCRO = ? WHERE %1 "
                             "AND (ENVIADO_TCE IS DISTINCT FROM ? OR SEQ_ORDCRO IS DISTINCT FROM ?)")
                  .arg(chave)
            : QStringLiteral("UPDATE %1 SET ENVIADO_TCE = ? WHERE %2 AND ENVIADO_TCE IS DISTINCT FROM ?")
                  .arg(u(d.nomeTabela), chave);
    // Run only when the update touched no row, to tell "already equal" apart from "row gone".
    const QString sqlExiste = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(u(d.nomeTabela), chave);

    db::Transaction tra(att);
    // Both statements are prepared once and reused for every row inside the single transaction.
    db::Statement up(att, tra, sqlUpdate);
    db::Statement existe(att, tra, sqlExiste);
    int n = 0;
    for (const LinhaEnvio& l : linhas) {
        if (!l.alterada())
            continue;
        // Parameter order follows the placeholders: new mark, new sequence, key values, then mark
        // and sequence again for the DISTINCT checks. For a creditors' account this gives S, 12,
        // CONTA, BANCO, AGENCIA, CODIF, S, 12.
        QVariantList p;
        p << valorMarca(l.enviado);
        if (fornecedores)
            p << valorSeq(l.seq);
        p << l.chave;
        p << valorMarca(l.enviado);
        if (fornecedores)
            p << valorSeq(l.seq);
        const qint64 mudou = up.execute(tra, p);
        // If no row changed, the row either already held these values or was deleted; the count
        // decides, and a missing row throws before commit, so nothing is stored.
        if (mudou == 0) {
            auto cur = existe.open(tra, l.chave);
            const bool achou = cur->next() && cur->row().toInt64(0) > 0;
            cur->close();
            if (!achou)
                throw EnvioError(QStringLiteral("O registro %1 não existe mais na base de dados.")
                                     .arg(l.chave.value(0).toString().trimmed()));
        }
        n += int(mudou);
    }
    // Reached only after every changed row has gone through without an error.
    tra.commit();
    return n;
}

qint64 contarMudancaEnvio(db::Attachment& att, TabelaEnvio t, const FiltroEnvio& filtro, bool marcar)
{
    // Builds the same conditions as aplicarMudancaEnvio, so the count matches what it would change
    // unless others write in between.
    Condicoes c = condicoesSql(t, filtro);
    c.sql << condicaoMudanca(marcar);
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto r = db::queryAll(
        att, tra, QStringLiteral("SELECT COUNT(*) FROM %1 A WHERE %2").arg(u(def(t).nomeTabela), c.sql.join(QStringLiteral(" AND "))),
        c.params);
    // An empty result is treated as zero.
    return r.empty() ? 0 : r.front().toInt64(0);
}

qint64 aplicarMudancaEnvio(db::Attachment& att, TabelaEnvio t, const FiltroEnvio& filtro, bool marcar)
{
    Condicoes c = condicoesSql(t, filtro);
    c.sql << condicaoMudanca(marcar);
    QVariantList p;
    // The new mark comes first because its placeholder, in SET, precedes those of the WHERE.
    p << (marcar ? QStringLiteral("S") : QStringLiteral("N"));
    p << c.params;
    db::Transaction tra(att);
    // Aliasing the updated table as A lets the base and filter conditions, which are written on
    // alias A, be reused unchanged.
    const qint64 n = db::execute(
        att, tra,
        QStringLiteral("UPDATE %1 A SET A.ENVIADO_TCE = ? WHERE %2").arg(u(def(t).nomeTabela), c.sql.join(QStringLiteral(" AND "))),
        p);
    tra.commit();
    return n;
}

} // namespace vestra::maintenance
