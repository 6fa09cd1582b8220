/*
 * Loads asset types (PT_CADTIP) and assets (PT_CADPAT) for checking against TCE code lists, and
 * stores corrected detail codes and asset types. Code lists are read from a data package file by
 * lerListaCodigos. Asset rows all come from the shared kSelectBens query and are converted by
 * bemDe, which also derives CATEGORIA from the PCASP account and the detail code. Filters run in
 * memory over the loaded rows. situacaoBem and avisoBem judge a row against an optional
 * remessa::AgrupamentoBem, and a null grouping skips the combination check. Each write runs in its
 * own transaction and throws BensError before committing when its target row is missing.
 */
#include "maintenance/Bens.h"

#include "db/Attachment.h"
#include "db/Row.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/Lookups.h"
#include "format/PacoteDados.h"
#include "maintenance/FiltroMemoria.h"
#include "remessa/layouts/Patrimonio.h"

#include <algorithm>

namespace vestra::maintenance {

namespace {

// Trims, then parses a whole number: " 42 " gives 42, while "4a" and "" give an empty optional.
std::optional<int> numero(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Typed text compared as the product's LIKE with '%' around it.
bool contem(const QString& valor, const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || casaFiltro(valor, QLatin1Char('%') + t + QLatin1Char('%'), ModoFiltro::Curinga);
}

// A blank box accepts everything; otherwise the trimmed value must equal the trimmed box.
bool igual(const QString& valor, const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || casaFiltro(valor.trimmed(), t, ModoFiltro::Igual);
}

// Ends in a space with no WHERE or ORDER BY, so callers append one. Example: account 123210401
// gets TIPO_UTIL '2' from the 1232104 prefix and TIPO_NATUR '2' from 1232. An account matching
// none of the TIPO_NATUR prefixes gets NULL.
const char* const kSelectBens =
    "SELECT A.CODIGO_TIP_PAT, A.CODIGO_PAT, A.datae_pat AS DT_AQUISICAO, D.TITCO, A.CODIGO_GRU_PAT, A.CHAPA_PAT, "
    "EXTRACT(YEAR FROM A.datae_pat) AS ANOPAT, A.codigo_cpl_pat AS CONTA_PCASP, T.CODIGO_TCE_TIP, A.DISCR_PAT, "
    "CASE WHEN A.codigo_cpl_pat LIKE '1232101%' THEN '3' "
    "WHEN A.codigo_cpl_pat LIKE '1232105%' OR A.codigo_cpl_pat LIKE '1232104%' THEN '2' ELSE '1' END AS TIPO_UTIL, "
    "CASE WHEN A.codigo_cpl_pat LIKE '124%' THEN '3' WHEN A.codigo_cpl_pat LIKE '1231%' THEN '1' "
    "WHEN A.codigo_cpl_pat LIKE '1232%' THEN '2' END AS TIPO_NATUR "
    "FROM PT_CADPAT A "
    "LEFT JOIN conpla_tce D ON D.balco = A.codigo_cpl_pat "
    "LEFT JOIN PT_CADTIP T ON T.CODIGO_TIP = A.CODIGO_TIP_PAT ";

BemLinha bemDe(const db::Row& r)
{
    BemLinha b;
    // A NULL type code leaves the field at its default.
    if (!r.isNull(QStringLiteral("CODIGO_TIP_PAT")))
        b.CODIGO_TIP_PAT = r.toInt(QStringLiteral("CODIGO_TIP_PAT"));
    b.CODIGO_PAT = r.toInt(QStringLiteral("CODIGO_PAT"));
    b.DT_AQUISICAO = r.date(QStringLiteral("DT_AQUISICAO"));
    b.TITCO = r.text(QStringLiteral("TITCO"));
    b.CODIGO_GRU_PAT = r.text(QStringLiteral("CODIGO_GRU_PAT"));
    b.CHAPA_PAT = r.text(QStringLiteral("CHAPA_PAT"));
    b.ANOPAT = r.text(QStringLiteral("ANOPAT"));
    b.CONTA_PCASP = r.text(QStringLiteral("CONTA_PCASP"));
    b.CODIGO_TCE_TIP = r.text(QStringLiteral("CODIGO_TCE_TIP"));
    b.DISCR_PAT = r.text(QStringLiteral("DISCR_PAT"));
    b.TIPO_UTIL = r.text(QStringLiteral("TIPO_UTIL"));
    b.TIPO_NATUR = r.text(QStringLiteral("TIPO_NATUR"));
    // A detail that is not a whole number selects none of the special cases.
    b.CATEGORIA = format::Retorna_TipoCategoriaBem(b.CONTA_PCASP.trimmed(), numero(b.CODIGO_TCE_TIP).value_or(0));
    return b;
}

} // namespace

QString mensagemXmlNaoEncontrado()
{
    return QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                          "Instale a Atualização ");
}

// Empty only when the package cannot be read. Rows whose Codigo is not a whole number are skipped,
// so an empty vector is also possible.
std::optional<std::vector<CodigoDescricao>> lerListaCodigos(const QString& path)
{
    const auto pacote = format::lerPacoteDados(path);
    if (!pacote)
        return std::nullopt;
    std::vector<CodigoDescricao> out;
    for (const auto& linha : pacote->linhas) {
        const auto cod = numero(linha.value(QStringLiteral("Codigo")));
        if (cod)
            out.push_back({*cod, linha.value(QStringLiteral("Descr"))});
    }
    return out;
}

// The description is a substring match. A code box that is not numeric matches no row.
bool FiltroListaCodigos::aceita(const CodigoDescricao& c) const
{
    if (!contem(c.Descr, descricao))
        return false;
    const QString cod = codigo.trimmed();
    if (cod.isEmpty())
        return true;
    const auto n = numero(cod);
    return n && *n == c.Codigo;
}

// ---------------------------------------------------------------------------
// Asset types

std::vector<TipoBem> listarTiposBem(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT T.CODIGO_TCE_TIP, T.CODIGO_TIP, T.DESCRICAO_TIP\r\nFROM PT_CADTIP T\r\n"
                                                  "ORDER BY 2"));
    std::vector<TipoBem> out;
    for (const db::Row& r : rows)
        out.push_back({r.toInt(1), r.text(2), r.text(0)});
    return out;
}

bool FiltroTipoBem::aceita(const TipoBem& t) const
{
    if (!contem(t.DESCRICAO_TIP, descricao))
        return false;
    const auto codigoTce = numero(t.CODIGO_TCE_TIP);
    // de is an inclusive lower bound and ate an inclusive upper bound. With 10 to 20, code 15
    // passes while 9 and 21 fail. A non-numeric bound, or a type without a numeric TCE code,
    // rejects the row whenever a bound is filled.
    for (const auto& [limite, minimo] : {std::pair{de, true}, std::pair{ate, false}}) {
        if (limite.trimmed().isEmpty())
            continue;
        const auto n = numero(limite);
        if (!n || !codigoTce || (minimo ? *codigoTce < *n : *codigoTce > *n))
            return false;
    }
    if (!codigo.trimmed().isEmpty()) {
        const auto n = numero(codigo);
        if (!n || *n != t.CODIGO_TIP)
            return false;
    }
    return true;
}

// Returns the first matching description, or empty when the code is non-numeric or not in the
// list.
QString descricaoDetalhe(const QString& codigo, const std::vector<CodigoDescricao>& detalhes)
{
    const auto n = numero(codigo);
    if (!n)
        return {};
    for (const CodigoDescricao& d : detalhes)
        if (d.Codigo == *n)
            return d.Descr;
    return {};
}

// A type is invalid when its code is non-numeric or absent from the list, so with an empty list
// every type is invalid.
bool detalheInvalido(const TipoBem& t, const std::vector<CodigoDescricao>& detalhes)
{
    const auto n = numero(t.CODIGO_TCE_TIP);
    return !n || std::none_of(detalhes.begin(), detalhes.end(), [&](const CodigoDescricao& d) { return d.Codigo == *n; });
}

void gravarDetalhesTipo(db::Attachment& att, const std::vector<DetalheTipo>& tipos)
{
    db::Transaction tra(att);
    db::Statement upd(att, tra, QStringLiteral("UPDATE PT_CADTIP SET CODIGO_TCE_TIP = ? WHERE CODIGO_TIP = ?"));
    for (const DetalheTipo& t : tipos) {
        const QString cod = t.CODIGO_TCE_TIP.trimmed();
        // A blank code is stored as NULL. Zero rows means the type was removed, and the throw
        // skips the commit for all of the types.
        if (upd.execute(tra, {cod.isEmpty() ? QVariant() : QVariant(cod), t.CODIGO_TIP}) == 0)
            throw BensError(QStringLiteral("O Tipo de Bem %1 não existe mais.").arg(t.CODIGO_TIP));
    }
    tra.commit();
}

// ---------------------------------------------------------------------------
// Assets

std::vector<BemLinha> listarBens(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    db::Statement st(att, tra, QString::fromLatin1(kSelectBens) + QStringLiteral("ORDER BY A.CODIGO_PAT"));
    // The rows are fetched one at a time through the cursor, not collected by queryAll.
    auto cur = st.open(tra);
    std::vector<BemLinha> out;
    while (cur->next())
        out.push_back(bemDe(cur->row()));
    return out;
}

std::optional<BemLinha> lerBem(db::Attachment& att, int codigoPat)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // Empty when no asset has this code.
    const auto rows = db::queryAll(att, tra, QString::fromLatin1(kSelectBens) + QStringLiteral("WHERE A.CODIGO_PAT = ?"), {codigoPat});
    if (rows.empty())
        return std::nullopt;
    return bemDe(rows.front());
}

std::vector<QString> anosAquisicao(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // Latest year first. Assets with no acquisition date give a NULL year, which the loop skips.
    const auto rows = db::queryAll(
        att, tra, QStringLiteral("SELECT DISTINCT EXTRACT(YEAR FROM Z.datae_pat) AS \"ANOPAT\" FROM PT_CADPAT Z ORDER BY 1 DESC"));
    std::vector<QString> out;
    for (const db::Row& r : rows)
        if (!r.isNull(0))
            out.push_back(r.text(0));
    return out;
}

bool FiltroBem::aceita(const BemLinha& b) const
{
    if (!contem(b.DISCR_PAT, descricao))
        return false;
    const QString c = conta.trimmed();
    // The account box is a prefix: "1232" accepts every account starting with it.
    if (!c.isEmpty() && !casaFiltro(b.CONTA_PCASP, c + QLatin1Char('%'), ModoFiltro::Curinga))
        return false;
    const QString a = ano.trimmed();
    if (!a.isEmpty() && a != QLatin1String("Todos") && b.ANOPAT.trimmed() != a)
        return false;
    return igual(b.CODIGO_GRU_PAT, grupo) && igual(b.CHAPA_PAT, chapa) && igual(b.CATEGORIA, categoria);
}

// A missing category is reported before anything else. All three codes must be numeric and form a
// key in the grouping.
SituacaoBem situacaoBem(const BemLinha& b, const remessa::AgrupamentoBem* agrupamento)
{
    if (b.CATEGORIA.isEmpty())
        return SituacaoBem::ContaSemCategoria;
    if (!agrupamento)
        return SituacaoBem::Certo;
    const auto nat = numero(b.TIPO_NATUR), det = numero(b.CODIGO_TCE_TIP), util = numero(b.TIPO_UTIL);
    if (!nat || !det || !util || !agrupamento->contem(*nat, b.CATEGORIA, *det, *util))
        return SituacaoBem::CombinacaoErrada;
    return SituacaoBem::Certo;
}

std::optional<std::pair<int, int>> faixaDetalhamento(const remessa::AgrupamentoBem& agrupamento,
                                                     const QString& natureza, const QString& categoria)
{
    const auto nat = numero(natureza);
    if (!nat)
        return std::nullopt;
    std::optional<std::pair<int, int>> faixa;
    // Keeps the smallest and largest detail code among keys with this nature and the trimmed
    // category; util is ignored. Keys with details 3, 7 and 5 give (3, 7). With no such key the
    // result is empty.
    for (const auto& [n, cat, det, util] : agrupamento.chaves()) {
        (void)util;
        if (n != *nat || cat != categoria.trimmed())
            continue;
        if (!faixa)
            faixa = std::pair{det, det};
        faixa->first = std::min(faixa->first, det);
        faixa->second = std::max(faixa->second, det);
    }
    return faixa;
}

AvisoBem avisoBem(const BemLinha& b, const remessa::AgrupamentoBem* agrupamento)
{
    if (b.CATEGORIA.isEmpty())
        return {QStringLiteral("AVISO: A Conta Contábil do Bem não existe no quadro ContaContabilXTipoCategoriaBem de "
                               "relacionamento do TCE."),
                true};
    if (!agrupamento)
        return {};
    const auto faixa = faixaDetalhamento(*agrupamento, b.TIPO_NATUR, b.CATEGORIA);
    const QString de = faixa ? QString::number(faixa->first) : QString();
    const QString ate = faixa ? QString::number(faixa->second) : QString();
    const auto det = numero(b.CODIGO_TCE_TIP);
    // Out of range when there is no range, the detail is not numeric, or it falls outside the
    // inclusive bounds. With no range, the text is still built, with empty bounds.
    const bool fora = !faixa || !det || *det < faixa->first || *det > faixa->second;
    return {QStringLiteral("AVISO: O Tipo de Detalhamento relacionado ao Tipo de Bem KOVA deve ser de ") + de
                + QStringLiteral(" até ") + ate,
            fora};
}

bool tipoBemExiste(db::Attachment& att, int codigoTip)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    return !db::queryAll(att, tra, QStringLiteral("SELECT T.CODIGO_TIP FROM PT_CADTIP T WHERE T.codigo_tip = ?"), {codigoTip})
                .empty();
}

void gravarTipoDoBem(db::Attachment& att, int codigoPat, int codigoTip)
{
    db::Transaction tra(att);
    // The type check and the update share one transaction, and either failure throws before the
    // commit.
    if (db::queryAll(att, tra, QStringLiteral("SELECT T.CODIGO_TIP FROM PT_CADTIP T WHERE T.codigo_tip = ?"), {codigoTip}).empty())
        throw BensError(QStringLiteral("Tipo de Bem não existe."));
    if (db::execute(att, tra, QStringLiteral("UPDATE PT_CADPAT SET CODIGO_TIP_PAT = ? WHERE CODIGO_PAT = ?"), {codigoTip, codigoPat}) == 0)
        throw BensError(QStringLiteral("O Bem %1 não existe mais.").arg(codigoPat));
    tra.commit();
}

} // namespace vestra::maintenance
