#include "maintenance/LeiAtoJanelas.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/TextoGravavel.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vestra::maintenance {

// ---------------------------------------------------------------------------
// Registry window

bool FiltroLeiAto::vazio() const
{
    // True only when no part is set; texts holding only blanks count as unset, just as aceita
    // skips them.
    return !tipoCod && !escopoCod && tb.trimmed().isEmpty() && kovaCodigo.trimmed().isEmpty()
        && kovaLeiAto.trimmed().isEmpty();
}

// Each set part rejects the row on a mismatch and unset parts are skipped, so an empty filter
// accepts every row.
bool FiltroLeiAto::aceita(const LeiAtoLinha& l) const
{
    // This compares optionals, so a row with no TIPO_COD fails a set type filter; the scope test
    // below works the same way.
    if (tipoCod && l.TIPO_COD != tipoCod)
        return false;
    if (escopoCod && l.ESCOPO_COD != escopoCod)
        return false;
    if (!tb.trimmed().isEmpty() && l.TB.trimmed() != tb.trimmed())
        return false;
    // A typed code that is not a whole number, such as "12a", makes toLongLong fail, and the
    // filter then matches no row at all instead of being ignored. A row without KOVA_CODIGO also
    // fails.
    const QString codigo = kovaCodigo.trimmed();
    if (!codigo.isEmpty()) {
        bool ok = false;
        const qint64 v = codigo.toLongLong(&ok);
        if (!ok || !l.KOVA_CODIGO || *l.KOVA_CODIGO != v)
            return false;
    }
    // Texts compare as the database compares them: trailing blanks do not count.
    const QString leiato = kovaLeiAto.trimmed();
    if (!leiato.isEmpty() && l.KOVA_LEIATO.trimmed() != leiato)
        return false;
    return true;
}

namespace {

std::vector<OpcaoFiltro> comTodos(std::vector<OpcaoFiltro> itens)
{
    itens.insert(itens.begin(), OpcaoFiltro{QStringLiteral("Todos"), QString()});
    return itens;
}

// Collects distinct (code, trimmed name) pairs from the type or scope columns and skips rows
// without the code. The map drops duplicates and sorts by code, then name, so one code stored
// under two names gives two entries. The text pads the code to `digitos` places: type 1 named
// "Portaria" with 3 digits shows "001 - Portaria" and has the value "1".
std::vector<OpcaoFiltro> porCodigo(const std::vector<LeiAtoLinha>& linhas, int digitos, bool tipo)
{
    std::map<std::pair<int, QString>, bool> vistos;
    for (const LeiAtoLinha& l : linhas) {
        const std::optional<int>& cod = tipo ? l.TIPO_COD : l.ESCOPO_COD;
        if (!cod)
            continue;
        vistos[{*cod, (tipo ? l.TIPO : l.ESCOPO).trimmed()}] = true;
    }
    std::vector<OpcaoFiltro> out;
    for (const auto& [chave, _] : vistos)
        out.push_back({QStringLiteral("%1 - %2").arg(chave.first, digitos, 10, QChar('0')).arg(chave.second),
                       QString::number(chave.first)});
    return comTodos(std::move(out));
}

} // namespace

// Types are padded to three digits and scopes to two.
std::vector<OpcaoFiltro> opcoesTipo(const std::vector<LeiAtoLinha>& linhas) { return porCodigo(linhas, 3, true); }
std::vector<OpcaoFiltro> opcoesEscopo(const std::vector<LeiAtoLinha>& linhas) { return porCodigo(linhas, 2, false); }

// Distinct (registry name, table tag) pairs sorted by name; rows with a blank KOVA_CAD are left
// out. The value is the trimmed TB, the field that FiltroLeiAto::tb compares.
std::vector<OpcaoFiltro> opcoesCadastro(const std::vector<LeiAtoLinha>& linhas)
{
    std::set<std::pair<QString, QString>> vistos;
    for (const LeiAtoLinha& l : linhas)
        if (!l.KOVA_CAD.trimmed().isEmpty())
            vistos.insert({l.KOVA_CAD.trimmed(), l.TB.trimmed()});
    std::vector<OpcaoFiltro> out;
    for (const auto& [nome, tb] : vistos)
        out.push_back({nome, tb});
    return comTodos(std::move(out));
}

void gravarMarcasLeiAto(db::Attachment& att, const std::vector<MarcasLeiAto>& marcas)
{
    db::Transaction tra(att);
    db::Statement up(att, tra, QStringLiteral("UPDATE PR_LEIATO SET ENVIADO_TCE = ?, EXCLUIDO_SIMAM = ? WHERE CODIGO = ?"));
    // Each mark is stored as its first non-blank character, or NULL when blank: " S " becomes "S",
    // "Sim" becomes "S" and "" becomes NULL.
    auto marca = [](const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed().left(1)); };
    // One prepared UPDATE is reused for every row, and the commit comes only after the last one.
    for (const MarcasLeiAto& m : marcas)
        up.execute(tra, {marca(m.enviado), marca(m.excluido), m.codigo});
    tra.commit();
}

// The answer comes from the affected-row count, so false means no row had that code.
bool excluirLeiAto(db::Attachment& att, int codigo)
{
    db::Transaction tra(att);
    const qint64 n = db::execute(att, tra, QStringLiteral("DELETE FROM PR_LEIATO WHERE CODIGO = ?"), {codigo});
    tra.commit();
    return n > 0;
}

// ---------------------------------------------------------------------------
// Various laws

const std::vector<CodigoNome>& escoposLeisDiversas()
{
    // Built once on the first call and returned by reference. The order is the display order, not
    // code order: 55 comes before 16.
    static const std::vector<CodigoNome> lista = {
        {QStringLiteral("3"), QStringLiteral("LOA")},
        {QStringLiteral("4"), QStringLiteral("PMS")},
        {QStringLiteral("5"), QStringLiteral("ECA/FMDCA")},
        {QStringLiteral("6"), QStringLiteral("Fundo Especial - Legislativo")},
        {QStringLiteral("7"), QStringLiteral("Instrumento de Programação Financeira")},
        {QStringLiteral("9"), QStringLiteral("Plano PLACIC")},
        {QStringLiteral("55"), QStringLiteral("Orçamento Anual de Consórcios Públicos")},
        {QStringLiteral("16"), QStringLiteral("Comissão de Recebimento de Bens")},
        {QStringLiteral("59"), QStringLiteral("Ato de Fixação/Refixação dos Subsídios dos Agentes Políticos")},
        {QStringLiteral("57"), QStringLiteral("Descarte de Número de Licitação")},
        {QStringLiteral("38"), QStringLiteral("Orçamentos de Obras Públicas")},
    };
    return lista;
}

const std::vector<CodigoNome>& tiposLeisDiversas()
{
    // Built once, like the scopes; the codes are kept as text.
    static const std::vector<CodigoNome> lista = {
        {QStringLiteral("1"), QStringLiteral("Lei Ordinária")},
        {QStringLiteral("2"), QStringLiteral("Decreto ")},
        {QStringLiteral("9"), QStringLiteral("Resolução ")},
        {QStringLiteral("104"), QStringLiteral("Orçamento base (execução direta) ou do edital (execução indireta)")},
        {QStringLiteral("105"), QStringLiteral("Planilha Orçamentária Contratada")},
        {QStringLiteral("106"), QStringLiteral("Planilha Orçamentária Aditivo")},
        {QStringLiteral("107"), QStringLiteral("Termo de Paralisação")},
        {QStringLiteral("108"), QStringLiteral("Termo(s) de Recebimento Definitivo")},
    };
    return lista;
}

namespace {

// These helpers send an invalid date or a blank text as NULL; a text that is not blank is sent
// untrimmed.
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant texto(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

} // namespace

// Read in a read-only transaction. NULL dates become an invalid QDate, a NULL ANOINI stays unset,
// and only MODULO and TIPO_ANEXO are trimmed.
std::vector<LeiDiversa> listarLeisDiversas(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<LeiDiversa> out;
    for (const db::Row& r : db::queryAll(att, tra,
                                         QStringLiteral("SELECT CODLEI, LEI, DTLEI, ANOLEI, DTPUB, ANOINI, ANOFIM, DTENVIO, "
                                                        "DTAPROV, VEICPUB, JUSTIFICA, MODULO, DESCR_ANEXO, TIPO_ANEXO "
                                                        "FROM CAD_LEISDIVERSAS ORDER BY CODLEI"))) {
        LeiDiversa l;
        l.CODLEI = r.toInt(QStringLiteral("CODLEI"));
        l.LEI = r.text(QStringLiteral("LEI"));
        l.DTLEI = r.isNull(QStringLiteral("DTLEI")) ? QDate() : r.date(QStringLiteral("DTLEI"));
        l.ANOLEI = r.text(QStringLiteral("ANOLEI"));
        l.DTPUB = r.isNull(QStringLiteral("DTPUB")) ? QDate() : r.date(QStringLiteral("DTPUB"));
        if (!r.isNull(QStringLiteral("ANOINI")))
            l.ANOINI = r.toInt(QStringLiteral("ANOINI"));
        l.ANOFIM = r.text(QStringLiteral("ANOFIM"));
        l.DTENVIO = r.isNull(QStringLiteral("DTENVIO")) ? QDate() : r.date(QStringLiteral("DTENVIO"));
        l.DTAPROV = r.isNull(QStringLiteral("DTAPROV")) ? QDate() : r.date(QStringLiteral("DTAPROV"));
        l.VEICPUB = r.text(QStringLiteral("VEICPUB"));
        l.JUSTIFICA = r.text(QStringLiteral("JUSTIFICA"));
        l.MODULO = r.text(QStringLiteral("MODULO")).trimmed();
        l.DESCR_ANEXO = r.text(QStringLiteral("DESCR_ANEXO"));
        l.TIPO_ANEXO = r.text(QStringLiteral("TIPO_ANEXO")).trimmed();
        out.push_back(l);
    }
    return out;
}

// The first failure wins, in this order: number, date, justification, then the width checks that
// problemaTextoGravado makes for each listed text.
QString validarLeiDiversa(const LeiDiversa& lei)
{
    if (lei.LEI.trimmed().isEmpty())
        return QStringLiteral("Campo Número da Lei Obrigatório!");
    if (!lei.DTLEI.isValid())
        return QStringLiteral("Campo Data da Lei Obrigatório!");
    if (lei.JUSTIFICA.trimmed().isEmpty())
        return QStringLiteral("Campo Justificativa Obrigatório!");
    for (const auto& [campo, texto, largura] : {std::tuple{QStringLiteral("Lei/Ato"), lei.LEI, 12},
                                                 std::tuple{QStringLiteral("Veículo de Publicação"), lei.VEICPUB, 100},
                                                 std::tuple{QStringLiteral("Justificativa"), lei.JUSTIFICA, 0},
                                                 std::tuple{QStringLiteral("Descrição do Anexo da Lei/Ato"), lei.DESCR_ANEXO, 250}})
        if (const QString problema = problemaTextoGravado(campo, texto, largura); !problema.isEmpty())
            return problema;
    return {};
}

LeiDiversa gravarLeiDiversa(db::Attachment& att, const LeiDiversa& entrada)
{
    // Works on a copy; the returned law carries the new CODLEI and the derived ANOFIM and ANOLEI.
    // With an invalid date, ANOLEI keeps the caller's value.
    LeiDiversa lei = entrada;
    lei.ANOFIM = QStringLiteral("0000");
    if (lei.DTLEI.isValid())
        lei.ANOLEI = QString::number(lei.DTLEI.year());
    db::Transaction tra(att);
    // Column order after CODLEI is shared by both statements: the INSERT prepends the code, and
    // the UPDATE appends it for its WHERE.
    const QVariantList valores = {texto(lei.LEI),      data(lei.DTLEI),   texto(lei.ANOLEI),    data(lei.DTPUB),
                                  lei.ANOINI ? QVariant(*lei.ANOINI) : QVariant(), lei.ANOFIM,
                                  data(lei.DTENVIO),   data(lei.DTAPROV), texto(lei.VEICPUB),   texto(lei.JUSTIFICA),
                                  texto(lei.MODULO),   texto(lei.DESCR_ANEXO), texto(lei.TIPO_ANEXO)};
    if (!lei.CODLEI) {
        // The maximum is read inside the same write transaction that inserts the row. It is cast
        // to double and back: a maximum of 41 gives 42, and a NULL maximum (empty table) gives 1.
        const auto r = db::queryAll(att, tra,
                                    QStringLiteral("select cast(max(CODLEI) as DOUBLE PRECISION) as Valor from CAD_LEISDIVERSAS"));
        lei.CODLEI = (r.empty() || r.front().isNull(0)) ? 1 : int(r.front().toDouble(0)) + 1;
        QVariantList p = valores;
        p.prepend(*lei.CODLEI);
        db::execute(att, tra,
                    QStringLiteral("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, DTLEI, ANOLEI, DTPUB, ANOINI, ANOFIM, DTENVIO, "
                                   "DTAPROV, VEICPUB, JUSTIFICA, MODULO, DESCR_ANEXO, TIPO_ANEXO) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    p);
    } else {
        QVariantList p = valores;
        p.append(*lei.CODLEI);
        const qint64 n = db::execute(att, tra,
                                     QStringLiteral("UPDATE CAD_LEISDIVERSAS SET LEI = ?, DTLEI = ?, ANOLEI = ?, DTPUB = ?, "
                                                    "ANOINI = ?, ANOFIM = ?, DTENVIO = ?, DTAPROV = ?, VEICPUB = ?, "
                                                    "JUSTIFICA = ?, MODULO = ?, DESCR_ANEXO = ?, TIPO_ANEXO = ? "
                                                    "WHERE CODLEI = ?"),
                                     p);
        // No row updated means the law was removed after it was read; the throw leaves before the
        // commit.
        if (n == 0)
            throw LeiAtoError(QStringLiteral("O registro não existe mais: foi excluído por outro usuário."));
    }
    tra.commit();
    return lei;
}

void excluirLeiDiversa(db::Attachment& att, int codlei)
{
    db::Transaction tra(att);
    // The law's RTF document is removed first, then the law, in one transaction; a document or law
    // that is not there raises no error here.
    db::execute(att, tra,
                QStringLiteral("DELETE FROM DOCUMENTOS_RTF WHERE TIPO = '4' AND CHAVE = '9999/99' AND NUMERO = ?"), {codlei});
    db::execute(att, tra, QStringLiteral("DELETE FROM CAD_LEISDIVERSAS WHERE CODLEI = ?"), {codlei});
    tra.commit();
}

} // namespace vestra::maintenance
