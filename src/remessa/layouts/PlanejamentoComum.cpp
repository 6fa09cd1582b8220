/*
 * Reads the PR_LEIATO rows that carry a product key into a map keyed by key, trimmed tag and
 * trimmed exclusion mark, with each list kept in ascending code order. Lookups by year fall back
 * to the lowest code for plan and various laws. The row helpers turn a key column into that code,
 * treating null, blank, zero or non-numeric keys as no law, and the field builders wrap them as
 * seven-character text fields. The month guards push the run's values onto the caller's parameter
 * list and return the matching SQL condition, so the text must sit where those values line up with
 * its placeholders.
 */
#include "remessa/layouts/PlanejamentoComum.h"

#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa::planejamento {

LeisPlanejamento LeisPlanejamento::carregar(RowContext& ctx)
{
    LeisPlanejamento leis;
    const auto rows = ctx.lookup(QStringLiteral("SELECT CODIGO, KOVA_CODIGO, TB, EXCLUIDO_SIMAM, ANOINICIAL, ESCOPO_COD "
                                                "FROM PR_LEIATO WHERE KOVA_CODIGO IS NOT NULL ORDER BY CODIGO"));
    // Year and scope are trimmed here because lei compares the stored year with a trimmed
    // argument.
    for (const db::Row& r : rows)
        leis.incluir(r.toInt64(1), r.text(2), r.text(3), LeiRegistrada{r.toInt(0), r.text(4).trimmed(), r.text(5).trimmed()});
    return leis;
}

const LeisPlanejamento& LeisPlanejamento::daExecucao(RowContext& ctx)
{
    // The loader runs only when "planejamento.leis" is not yet cached, so every lookup of a run
    // shares one registry query.
    return ctx.cache().get<LeisPlanejamento>(QStringLiteral("planejamento.leis"), [&] { return carregar(ctx); });
}

void LeisPlanejamento::incluir(qint64 chave, const QString& tb, const QString& excluido, LeiRegistrada lei)
{
    // Tag and mark are trimmed so lookups, which trim too, find rows stored with padding.
    auto& v = m_leis[Chave{chave, tb.trimmed(), excluido.trimmed()}];
    auto pos = v.begin();
    // Skipping every entry whose code is at or below the new one keeps the list ascending and puts
    // equal codes in arrival order; codes 5 and 9 plus a new 7 give 5, 7, 9.
    while (pos != v.end() && pos->codigo <= lei.codigo)
        ++pos;
    v.insert(pos, std::move(lei));
}

std::optional<LeiRegistrada> LeisPlanejamento::lei(qint64 chave, const QString& tb, const QString& ano) const
{
    // Only the "N" exclusion mark is searched, so excluded acts are never returned.
    const auto it = m_leis.find(Chave{chave, tb.trimmed(), QStringLiteral("N")});
    if (it == m_leis.end())
        return std::nullopt;
    // The first exact-year entry wins, and because the list is ascending it is the lowest code of
    // that year.
    for (const LeiRegistrada& l : it->second)
        if (l.ano == ano.trimmed())
            return l;
    const QString t = tb.trimmed();
    // Example: a plan law stored only under its first year, asked for the plan's second year, has
    // no exact match and answers the lowest code of its key and tag.
    if ((t == TB_PPA || t == TB_DIVERSAS) && !it->second.empty())
        return it->second.front();
    return std::nullopt;
}

std::optional<LeiRegistrada> LeisPlanejamento::leiSemAno(qint64 chave, const QString& tb) const
{
    const auto it = m_leis.find(Chave{chave, tb.trimmed(), QStringLiteral("N")});
    if (it == m_leis.end() || it->second.empty())
        return std::nullopt;
    return it->second.front();
}

bool chaveEmBranco(const QString& chave)
{
    const QString t = chave.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    // A numeric text equal to zero, such as "0" or "000", also counts as blank; a non-numeric text
    // does not.
    const qint64 v = t.toLongLong(&ok);
    return ok && v == 0;
}

namespace {

std::optional<qint64> chaveDe(const db::Row& r, const QString& coluna)
{
    if (r.isNull(coluna))
        return std::nullopt;
    const QString t = r.text(coluna).trimmed();
    if (chaveEmBranco(t))
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<LeiRegistrada> achar(const db::Row& r, RowContext& c, const QString& colunaChave, const QString& tb,
                                   const QString& ano)
{
    const auto chave = chaveDe(r, colunaChave);
    if (!chave)
        return std::nullopt;
    // An empty year argument means the run's exercise year (Mexer).
    return LeisPlanejamento::daExecucao(c).lei(*chave, tb, ano.isEmpty() ? c.run.Mexer : ano);
}

} // namespace

QString codigoLei(const db::Row& r, RowContext& c, const QString& colunaChave, const QString& tb, const QString& ano)
{
    const auto l = achar(r, c, colunaChave, tb, ano);
    return l ? QString::number(l->codigo) : QStringLiteral("");
}

QString codigoLeiSemAno(const db::Row& r, RowContext& c, const QString& colunaChave, const QString& tb)
{
    const auto chave = chaveDe(r, colunaChave);
    if (!chave)
        return QStringLiteral("");
    const auto l = LeisPlanejamento::daExecucao(c).leiSemAno(*chave, tb);
    return l ? QString::number(l->codigo) : QStringLiteral("");
}

QString escopoLei(const db::Row& r, RowContext& c, const QString& colunaChave, const QString& tb, const QString& ano)
{
    const auto l = achar(r, c, colunaChave, tb, ano);
    return l ? l->escopo : QStringLiteral("");
}

FieldSpec campoLei(const char* colunaChave, const QString& tb)
{
    const QString col = QString::fromLatin1(colunaChave);
    // The column name serves both as the field's name and as the key column read for each row.
    return nomeado(colunaChave, calculado("S", 7, [col, tb](const db::Row& r, RowContext& c) { return codigoLei(r, c, col, tb); }));
}

FieldSpec campoLeiTabela(const char* colunaChave, const char* colunaTag)
{
    const QString col = QString::fromLatin1(colunaChave);
    const QString tag = QString::fromLatin1(colunaTag);
    return nomeado(colunaChave, calculado("S", 7, [col, tag](const db::Row& r, RowContext& c) {
        return codigoLei(r, c, col, r.text(tag).trimmed());
    }));
}

FieldSpec campoLeiAnoDe(const char* colunaChave, const QString& tb, const char* colunaAno)
{
    const QString col = QString::fromLatin1(colunaChave);
    const QString ano = QString::fromLatin1(colunaAno);
    return nomeado(colunaChave, calculado("S", 7, [col, tb, ano](const db::Row& r, RowContext& c) {
        return codigoLei(r, c, col, tb, r.text(ano).trimmed());
    }));
}

bool tipoSemLeiMovimento(const QString& tipoMov)
{
    const QString t = tipoMov.trimmed();
    return t == QLatin1String("1") || t == QLatin1String("3");
}

QString leiMovimento(const QString& tipoMov, const QString& codigo)
{
    return tipoSemLeiMovimento(tipoMov) ? QStringLiteral("") : codigo;
}

QString guardaJaneiro(QVariantList& params, const RunContext& run)
{
    // The bound month is compared with '01' as text, so the guard holds only when run.mes carries
    // the two-digit form.
    params << run.mes;
    return QStringLiteral("CAST(? AS VARCHAR(2)) = '01'");
}

QString leiNoMes(QVariantList& params, const RunContext& run, const QString& alias)
{
    // Values are pushed in placeholder order, month first and exercise year second, so the
    // returned condition must follow any placeholders already bound.
    params << run.mes.toInt() << run.Mexer.toInt();
    return QStringLiteral("EXTRACT(MONTH FROM %1.DTINIALT) = ? AND EXTRACT(YEAR FROM %1.DTINIALT) = ?").arg(alias);
}

QString leiNoMesSemAno(QVariantList& params, const RunContext& run, const QString& alias)
{
    params << run.mes.toInt();
    return QStringLiteral("EXTRACT(MONTH FROM %1.DTINIALT) = ?").arg(alias);
}

} // namespace vestra::remessa::planejamento
