/*
 * Serves the window that relates application codes (VINCODIGO) to the court's funding-source
 * associations, the search over those associations (PR_ASSOCIAFONTES joined to its name tables),
 * and the group-and-code tree of the application code search. Each database function opens its own
 * transaction: read-only for listings, and one without that mode in gravarVinculosFonte, committed
 * only after every row was updated. When rows are read, lido keeps NULL apart from empty text, and
 * gravado turns a null QString back into NULL, so a value the user left alone is written back as
 * it was read. problemaVinculosFonte checks each row's "Código TCE" through associacaoDoCodigo and
 * writes nothing. montarArvoreVinculos depends on the group-then-code order that pesquisarVinculos
 * returns.
 */
#include "maintenance/Fontes.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/Lookups.h"
#include "maintenance/FiltroMemoria.h"
#include "maintenance/Pesquisa.h"

#include <algorithm>
#include <stdexcept>

namespace vestra::maintenance {

namespace {

// A text column as read: NULL stays a null QString, anything else is never null.
QString lido(const db::Row& r, const char* coluna)
{
    // Column names are plain ASCII constants, so Latin-1 conversion reproduces them exactly.
    const QString nome = QString::fromLatin1(coluna);
    // NULL is tested before the text is read, so a NULL column gives a null QString rather than
    // whatever text() returns for it.
    if (r.isNull(nome))
        return QString();
    const QString t = r.text(nome);
    // If text() returns a null QString for a non-NULL value, that value becomes an empty, non-null
    // string, so only a real NULL stays null.
    return t.isNull() ? QStringLiteral("") : t;
}

// Pairs with lido: a null QString becomes a NULL parameter, while any other text, the empty one
// included, is bound as text.
QVariant gravado(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }

} // namespace

// ---------------------------------------------------------------------------
// Relation window

std::vector<VinculoFonte> listarVinculosFonte(db::Attachment& att)
{
    // The listing only reads, so a read-only transaction is enough; it ends when the function
    // returns.
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<VinculoFonte> out;
    db::Statement st(att, tra,
                     QStringLiteral("SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, \r\n"
                                    "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE2, V.VINCODIGO_TCE, V.TIPOREENVIO, V.ENVIADO_TCE\r\n"
                                    "FROM VINCODIGO V\r\n"
                                    "ORDER BY V.VINGRUPO, V.VINCODIGO"));
    auto cur = st.open(tra);
    while (cur->next()) {
        const db::Row& r = cur->row();
        // The braces fill VinculoFonte in declaration order: VINGRUPO, VINCODIGO, DESCRICAO,
        // VINCODIGO_TCE2, VINCODIGO_TCE, TIPOREENVIO, ENVIADO_TCE.
        out.push_back({lido(r, "VINGRUPO"), lido(r, "VINCODIGO"), lido(r, "DESCRICAO"), lido(r, "VINCODIGO_TCE2"),
                       lido(r, "VINCODIGO_TCE"), lido(r, "TIPOREENVIO"), lido(r, "ENVIADO_TCE")});
    }
    return out;
}

bool FiltroVinculoFonte::aceita(const VinculoFonte& v) const
{
    // The typed text is a pattern of its own: begins with, ends with, contains.
    const QString g = grupo.trimmed();
    // A '%' is appended to the group for a begins-with match, e.g. "01" becomes "01%"; any '%' or
    // '_' the user typed stays a wildcard.
    if (!g.isEmpty() && !casaFiltro(v.VINGRUPO, g + QChar('%'), ModoFiltro::Curinga))
        return false;
    const QString c = codigo.trimmed();
    // A '%' is put in front of the code for an ends-with match, e.g. "5" becomes "%5" and matches
    // "005" and "015".
    if (!c.isEmpty() && !casaFiltro(v.VINCODIGO, QChar('%') + c, ModoFiltro::Curinga))
        return false;
    const QString d = descricao.trimmed();
    // '%' on both sides of the description makes a contains match.
    if (!d.isEmpty() && !casaFiltro(v.DESCRICAO, QChar('%') + d + QChar('%'), ModoFiltro::Curinga))
        return false;
    return true;
}

QString alternarEnviado(const QString& valor)
{
    // The value is trimmed first, so "S " counts as sent and becomes "N"; "N", blank or null all
    // become "S".
    return valor.trimmed() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
}

void gravarVinculosFonte(db::Attachment& att, const std::vector<VinculoFonte>& linhas)
{
    // With nothing to save, no transaction is opened at all.
    if (linhas.empty())
        return;
    db::Transaction tra(att);
    db::Statement up(att, tra,
                     QStringLiteral("UPDATE VINCODIGO SET VINCODIGO_TCE2 = ?, VINCODIGO_TCE = ?, TIPOREENVIO = ?, "
                                    "ENVIADO_TCE = ? WHERE VINGRUPO = ? AND VINCODIGO = ?"));
    for (const VinculoFonte& v : linhas) {
        // The bound values follow the placeholders: the four SET columns, each NULL when the field
        // is a null QString, then the two key columns.
        const qint64 n = up.execute(tra, {gravado(v.VINCODIGO_TCE2), gravado(v.VINCODIGO_TCE), gravado(v.TIPOREENVIO),
                                          gravado(v.ENVIADO_TCE), v.VINGRUPO, v.VINCODIGO});
        // Zero affected rows means no row has that group and code. The throw skips the commit at
        // the end, so none of the rows updated before it are committed.
        if (n == 0)
            throw std::runtime_error(
                QStringLiteral("O código de aplicação %1 não existe mais.").arg(v.CODIGO()).toStdString());
    }
    tra.commit();
}

QString problemaVinculosFonte(db::Attachment& att, const std::vector<VinculoFonte>& linhas)
{
    for (const VinculoFonte& v : linhas) {
        // A blank code means the row is not related and is allowed. A code that is not a whole
        // number makes associacaoDoCodigo return nothing, so it is reported like an unknown code.
        const QString codigo = v.VINCODIGO_TCE2.trimmed();
        if (codigo.isEmpty() || associacaoDoCodigo(att, codigo))
            continue;
        // Only the first offending row is reported, named by CODIGO() (group, blank, code).
        return QStringLiteral("O \"Código TCE\" %1 do vínculo %2 não existe na tabela de fontes do TCE.\n"
                              "Escolha o código com F2 ou deixe o campo em branco.")
            .arg(codigo, v.CODIGO());
    }
    // An empty string tells the caller that every row may be stored.
    return {};
}

// ---------------------------------------------------------------------------
// Associations

namespace {

// The trailing space lets callers append a WHERE clause directly. The inner joins leave out any
// association that lacks a row in one of the five name tables.
const char* const kAssociacoes =
    "SELECT A.CODIGO, A.FONTE, F.NOME_FONTE, A.ORIGEM, O.NOME_ORIGEM, A.APLICACAO, P.NOME_APLICACAO, "
    "A.DESDOBRAMENTO, D.NOME_DESDOBRAMENTO, A.DETALHAMENTO, T.NOME_DETALHAMENTO, F.PERM_DESDOBR, A.DESDOBRO "
    "FROM PR_ASSOCIAFONTES A "
    "INNER JOIN PR_ORIGEM O ON O.ORIGEM = A.ORIGEM "
    "INNER JOIN PR_APLICACAO P ON P.APLICACAO = A.APLICACAO "
    "INNER JOIN PR_DESDOBRAMENTO D ON D.DESDOBRAMENTO = A.DESDOBRAMENTO "
    "INNER JOIN PR_DETALHAMENTO T ON T.DETALHAMENTO = A.DETALHAMENTO "
    "INNER JOIN PR_FONTEPADRAO F ON F.FONTE = A.FONTE ";

// Columns are read by name. The text columns go through text() with no NULL check, unlike lido.
AssociacaoFonte associacao(const db::Row& r)
{
    AssociacaoFonte a;
    a.CODIGO = r.toInt(QStringLiteral("CODIGO"));
    a.FONTE = r.text(QStringLiteral("FONTE"));
    a.NOME_FONTE = r.text(QStringLiteral("NOME_FONTE"));
    a.ORIGEM = r.text(QStringLiteral("ORIGEM"));
    a.NOME_ORIGEM = r.text(QStringLiteral("NOME_ORIGEM"));
    a.APLICACAO = r.text(QStringLiteral("APLICACAO"));
    a.NOME_APLICACAO = r.text(QStringLiteral("NOME_APLICACAO"));
    a.DESDOBRAMENTO = r.text(QStringLiteral("DESDOBRAMENTO"));
    a.NOME_DESDOBRAMENTO = r.text(QStringLiteral("NOME_DESDOBRAMENTO"));
    a.DETALHAMENTO = r.text(QStringLiteral("DETALHAMENTO"));
    a.NOME_DETALHAMENTO = r.text(QStringLiteral("NOME_DETALHAMENTO"));
    a.PERM_DESDOBR = r.text(QStringLiteral("PERM_DESDOBR"));
    a.DESDOBRO = r.text(QStringLiteral("DESDOBRO"));
    return a;
}

// Trims the text before reading it. Blank text, extra characters ("12a") or a number too large for
// int give nothing.
std::optional<int> inteiro(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

std::optional<AssociacaoFonte> associacaoDoCodigo(db::Attachment& att, const QString& codigoTce)
{
    // A blank or non-numeric code returns nothing without querying the database.
    const auto codigo = inteiro(codigoTce);
    if (!codigo)
        return std::nullopt;
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(att, tra,
                                   QString::fromLatin1(kAssociacoes) + QStringLiteral("WHERE\r\nA.CODIGO = ?\r\nORDER BY A.CODIGO"),
                                   {*codigo});
    // No row means the code is not in PR_ASSOCIAFONTES, or its association lacks one of its name
    // rows.
    if (rows.empty())
        return std::nullopt;
    return associacao(rows.front());
}

std::vector<AssociacaoFonte> pesquisarAssociacoes(db::Attachment& att, const FiltroAssociacao& f)
{
    // Each condition pushes its values right after itself, so the '?' placeholders and `valores`
    // stay in the same order.
    QStringList condicoes;
    QVariantList valores;
    if (!f.descricao.trimmed().isEmpty()) {
        const format::SearchCondition p = pesquisaPalavras(QStringLiteral("NOME_FONTE"), f.descricao);
        condicoes << p.condition;
        valores << p.values;
    }
    if (!f.codigo.trimmed().isEmpty()) {
        const auto codigo = inteiro(f.codigo);
        // A code box that is not a whole number returns an empty list at once, whatever the other
        // boxes hold.
        if (!codigo)
            return {};
        condicoes << QStringLiteral(" A.CODIGO = ? ");
        valores << *codigo;
    }
    // Compares the trimmed text with the whole column value; a blank box adds no condition.
    auto igual = [&](const QString& valor, const char* coluna) {
        if (valor.trimmed().isEmpty())
            return;
        // Cast, so a typed text longer than the column finds nothing instead of failing.
        condicoes << QStringLiteral(" %1 = CAST(? AS VARCHAR(100)) ").arg(QLatin1String(coluna));
        valores << valor.trimmed();
    };
    igual(f.fonte, "A.fonte");
    igual(f.origem, "A.Origem");
    igual(f.aplicacao, "A.aplicacao");
    igual(f.desdobramento, "A.desdobramento");
    igual(f.detalhamento, "A.detalhamento");
    QString sql = QString::fromLatin1(kAssociacoes);
    // With every box blank, the whole listed set is returned, ordered by CODIGO.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY A.CODIGO");
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<AssociacaoFonte> out;
    db::Statement st(att, tra, sql);
    auto cur = st.open(tra, valores);
    while (cur->next())
        out.push_back(associacao(cur->row()));
    return out;
}

// The limit is 10^(digitos-1), reached by repeated multiplication; for three digits it is 100. "5"
// gives 5 < 100 and becomes "005"; "123" is not below 100 and comes back as typed. Negative or
// non-numeric input also comes back as typed, untrimmed.
QString completarCodigo(const QString& texto, int digitos)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    qint64 limite = 1;
    for (int i = 1; i < digitos; ++i)
        limite *= 10;
    if (!ok || v < 0 || v >= limite)
        return texto;
    // Pads with '0' to a field width of `digitos`.
    return QStringLiteral("%1").arg(v, digitos, 10, QChar('0'));
}

// ---------------------------------------------------------------------------
// Application code search

std::vector<VinculoArvore> pesquisarVinculos(db::Attachment& att, const QString& texto, bool somenteUsados)
{
    // There are three queries. The word search uses LEFT JOIN, so codes whose group has no
    // VINGRUPO row are kept. The used-codes query uses INNER JOIN and keeps codes referenced in
    // RECDIS, DESDIS or DESCON. The plain list uses LEFT JOIN.
    QString sql;
    QVariantList valores;
    if (!texto.trimmed().isEmpty()) {
        const format::SearchCondition p = pesquisaPalavras(QStringLiteral("VINCODIGO.VINCODIGONOME"), texto);
        sql = QStringLiteral("SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                             "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO WHERE ")
            + p.condition + QStringLiteral(" ORDER BY VINGRUPO.VINGRUPONOME,VINCODIGO.VINCODIGONOME");
        valores = p.values;
    } else if (somenteUsados) {
        sql = QStringLiteral(
            "SELECT VINCODIGO.* , VINGRUPO.VINGRUPONOME FROM VINCODIGO INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = "
            "VINCODIGO.VINGRUPO WHERE EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND "
            "RECDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = "
            "VINCODIGO.VINGRUPO AND DESDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON WHERE "
            "DESCON.VINGRUPO = VINCODIGO.VINGRUPO AND DESCON.VINCODIGO = VINCODIGO.VINCODIGO) ORDER BY "
            "VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO");
    } else {
        sql = QStringLiteral("SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                             "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
    }
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<VinculoArvore> out;
    db::Statement st(att, tra, sql);
    auto cur = st.open(tra, valores);
    while (cur->next()) {
        const db::Row& r = cur->row();
        out.push_back({r.text(QStringLiteral("VINGRUPO")), r.text(QStringLiteral("VINCODIGO")),
                       r.text(QStringLiteral("VINCODIGONOME")), r.text(QStringLiteral("VINGRUPONOME"))});
    }
    // The list is walked by group and code, whatever the query's own order.
    std::stable_sort(out.begin(), out.end(), [](const VinculoArvore& a, const VinculoArvore& b) {
        // QString's operator< compares UTF-16 code units and is case-sensitive, so "10" sorts
        // before "9"; rows with equal group and code keep the query's order.
        if (a.VINGRUPO != b.VINGRUPO)
            return a.VINGRUPO < b.VINGRUPO;
        return a.VINCODIGO < b.VINCODIGO;
    });
    return out;
}

// A new group node is started only when the group text differs from the previous row's, so the
// input must keep each group's rows together. Example: rows of group "01" named "PESSOAL" give one
// node "01   PESSOAL", with items such as "01 001   " followed by the code name.
std::vector<GrupoArvoreVinculo> montarArvoreVinculos(const std::vector<VinculoArvore>& linhas)
{
    std::vector<GrupoArvoreVinculo> out;
    const QString tres = QStringLiteral("   ");
    for (const VinculoArvore& l : linhas) {
        const QString grupo = l.VINGRUPO + tres + l.VINGRUPONOME;
        // The comparison is on the whole group text, code and name together, so the same group
        // code with a different group name starts a separate node.
        if (out.empty() || out.back().texto != grupo)
            out.push_back({grupo, l.VINGRUPO, {}});
        out.back().itens.push_back({l.VINGRUPO + QChar(' ') + l.VINCODIGO + tres + l.VINCODIGONOME, l.VINGRUPO, l.VINCODIGO});
    }
    return out;
}

} // namespace vestra::maintenance

namespace vestra::maintenance {

QString tituloAjudaRelacionarFonte()
{
    // A fixed title for the help report.
    return QStringLiteral("Relacionamento de Fonte Padrão TCE com Código de Aplicação");
}

QStringList linhasAjudaRelacionarFonte()
{
    // The null QString entries are blank lines between the paragraphs of the report.
    return {
        QStringLiteral("Esse formulário tem a finalidade de relacionar os Vínculos do KOVA com as Fontes de Recursos do TCE."),
        QString(),
        QStringLiteral("< Regra: 5042 >"),
        QStringLiteral("O campo Ano Vínculo KOVA tem a finalidade de registrar o ano da inclusão do Código de Aplicação no KOVA."),
        QStringLiteral("Este campo será utilizado somente na remessa de \"Abertura do Exercício\" exclusiva para 2013."),
        QStringLiteral("O campo é necessário pois não se pode verificar o ano do vínculo pelo campo de data de inserção."),
        QStringLiteral("O motivo é que falta do cadastro de vínculo que está somente no SIM AM 2012 para a base do exercício de 2013."),
        QString(),
        QStringLiteral("IMPORTANTE: Os desdobros de fontes da entidade estão sendo informados no campo Vínculo Código do KOVA."),
    };
}

} // namespace vestra::maintenance
