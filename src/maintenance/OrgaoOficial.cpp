/*
 * Backs the official publication body window (PR_ORGAOOFICIAL). It lists bodies with their
 * supplier's name, checks a procurement process number, and validates, stores and removes bodies.
 * gravarOrgaoOficial runs the one-active-body-per-supplier check, then validarOrgaoOficial, then
 * the INSERT or UPDATE, all in one transaction. Failures are thrown as ErroOrgaoOficial with the
 * field to focus. A row is keyed by IDPESSOA and CODIGO together.
 */
#include "maintenance/OrgaoOficial.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/TextoGravavel.h"

#include <tuple>

namespace vestra::maintenance {

namespace {

// A NULL column becomes an unset optional rather than 0, so an empty field stays apart from a
// stored zero.
std::optional<int> inteiro(const db::Row& r, const QString& col)
{
    if (r.isNull(col))
        return std::nullopt;
    return r.toInt(col);
}

// The column is read as a timestamp and only its date is kept; NULL gives an invalid QDate.
QDate data(const db::Row& r, const QString& col)
{
    return r.isNull(col) ? QDate() : r.timestamp(col).date();
}

QVariant opt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
// Writes go the other way: a valid date is sent as midnight of that day and an invalid one as
// NULL. textoOuNulo sends trimmed text, or NULL when blank.
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
QVariant textoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Shared opening of the three law messages for types other than 4.
const QString kInicio = QStringLiteral("Tipo de Órgão é diferente de \"4 - Veículo de Publicação Não Oficial\", portanto, ");

} // namespace

const std::vector<QString>& tiposOrgao()
{
    static const std::vector<QString> tipos = {QStringLiteral("1 - Empresa Contratada - Órgão Oficial"),
                                               QStringLiteral("2 - Órgão Oficial Próprio"),
                                               QStringLiteral("3 - Órgão Oficial Eletrônico"),
                                               QStringLiteral("4 - Veículo de Publicação Não Oficial")};
    return tipos;
}

// The LEFT JOIN keeps bodies with no matching supplier; rows are ordered by entity, then code.
std::vector<OrgaoOficial> listarOrgaosOficiais(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<OrgaoOficial> out;
    for (const db::Row& r : db::queryAll(att, tra,
                                         QStringLiteral("SELECT A.*, B.NOME FROM PR_ORGAOOFICIAL A\r\n"
                                                        "LEFT JOIN DESFOR B ON B.CODIF = A.CODIF\r\n"
                                                        "ORDER BY A.IDPESSOA, A.CODIGO"))) {
        OrgaoOficial o;
        o.IDPESSOA = inteiro(r, QStringLiteral("IDPESSOA"));
        o.CODIGO = r.toInt(QStringLiteral("CODIGO"));
        o.CODIF = inteiro(r, QStringLiteral("CODIF"));
        o.NOME = r.text(QStringLiteral("NOME")).trimmed();
        o.DTINI = data(r, QStringLiteral("DTINI"));
        o.TIPOORGAO = inteiro(r, QStringLiteral("TIPOORGAO"));
        o.NUMLIC = inteiro(r, QStringLiteral("NUMLIC"));
        o.PROCLIC = r.text(QStringLiteral("PROCLIC")).trimmed();
        o.LEI = inteiro(r, QStringLiteral("LEI"));
        o.DTLEI = data(r, QStringLiteral("DTLEI"));
        o.ANOLEI = r.text(QStringLiteral("ANOLEI")).trimmed();
        o.OBS = r.text(QStringLiteral("OBS"));
        o.DTBAIXA = data(r, QStringLiteral("DTBAIXA"));
        o.MOTIVOBAIXA = r.text(QStringLiteral("MOTIVOBAIXA"));
        out.push_back(o);
    }
    return out;
}

std::optional<QString> verificarProcessoOrgao(db::Attachment& att, const QString& proclic)
{
    // A blank number or "/" alone returns nothing without any query.
    const QString p = proclic.trimmed();
    if (p.isEmpty() || p == QLatin1String("/"))
        return std::nullopt;
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto r = db::queryAll(att, tra, QStringLiteral("SELECT A.comp FROM CADLIC A WHERE (A.PROCLIC = ?) "), {p});
    if (r.empty())
        return QStringLiteral("Licitação Não Existe.");
    // Only the first matching CADLIC row decides. A COMP of 3 counts as closed; NULL or any other
    // value gives "Licitação Não Encerrada."
    if (r.front().isNull(0) || r.front().toInt(0) != 3)
        return QStringLiteral("Licitação Não Encerrada.");
    return std::nullopt;
}

void validarOrgaoOficial(const OrgaoOficial& o)
{
    // Throws on the first failure, in this order: type 1 without NUMLIC, the law fields for types
    // other than 4, the widths, then IDPESSOA. An unset TIPOORGAO is not equal to 4, so it also
    // requires the law fields.
    if (o.TIPOORGAO == 1 && !o.NUMLIC)
        throw ErroOrgaoOficial(QStringLiteral("Tipo de Órgão é igual a \"1 - Empresa Contratada - Órgão Oficial\", "
                                              "portanto, \r é necessário informar a licitação"),
                               QStringLiteral("PROCLIC"));
    if (o.TIPOORGAO != 4) {
        if (!o.LEI)
            throw ErroOrgaoOficial(kInicio + QStringLiteral("\r é necessário digitar o Número da Lei"), QStringLiteral("LEI"));
        if (o.ANOLEI.trimmed().isEmpty())
            throw ErroOrgaoOficial(kInicio + QStringLiteral("\r é necessário digitar o Ano da Lei"), QStringLiteral("ANOLEI"));
        if (!o.DTLEI.isValid())
            throw ErroOrgaoOficial(kInicio + QStringLiteral("\r é necessário digitar a Data da Lei"), QStringLiteral("DTLEI"));
    }
    // Each text is checked against its width; the thrown error names the column so the window can
    // focus it.
    for (const auto& [campo, rotulo, texto, largura] :
         {std::tuple{QStringLiteral("PROCLIC"), QStringLiteral("Processo"), o.PROCLIC, 9},
          std::tuple{QStringLiteral("ANOLEI"), QStringLiteral("Ano da Lei"), o.ANOLEI, 4},
          std::tuple{QStringLiteral("OBS"), QStringLiteral("Observação"), o.OBS, 250},
          std::tuple{QStringLiteral("MOTIVOBAIXA"), QStringLiteral("Motivo da Baixa"), o.MOTIVOBAIXA, 250}})
        if (const QString problema = problemaTextoGravado(rotulo, texto, largura); !problema.isEmpty())
            throw ErroOrgaoOficial(problema, campo);
    // The entity is half of the key: the database would refuse the row.
    if (!o.IDPESSOA)
        throw ErroOrgaoOficial(QStringLiteral("O campo \"Entidade TCE\" deve ser preenchido.\n"
                                              "Digite o código do TCE da entidade que publica neste órgão."),
                               QStringLiteral("IDPESSOA"));
}

OrgaoOficial gravarOrgaoOficial(db::Attachment& att, const OrgaoOficial& entrada, bool novo,
                                std::optional<std::pair<int, int>> chaveOriginal)
{
    OrgaoOficial o = entrada;
    db::Transaction tra(att);
    // One active body per supplier: checked for new rows and for edits that
    // leave the row active (an edit may move a body onto another supplier).
    if (o.CODIF && (novo || !o.DTBAIXA.isValid())) {
        QString sql = QStringLiteral("SELECT FIRST 1 CODIGO FROM PR_ORGAOOFICIAL  WHERE DTBAIXA IS NULL  AND CODIF = ?");
        QVariantList p = {*o.CODIF};
        // For an edit, the row's original key is excluded so a body does not clash with itself:
        // editing (10, 3) ignores the row with IDPESSOA 10 and CODIGO 3.
        if (!novo && chaveOriginal) {
            sql += QStringLiteral(" AND NOT (IDPESSOA = ? AND CODIGO = ?)");
            p << chaveOriginal->first << chaveOriginal->second;
        }
        if (!db::queryAll(att, tra, sql, p).empty())
            throw ErroOrgaoOficial(QStringLiteral("Já existe registro de Órgão Oficial para este Fornecedor."),
                                   QStringLiteral("CODIF"));
    }
    // Runs after the supplier check, so a duplicate supplier is reported before any field error.
    validarOrgaoOficial(o);
    // Same column order in both statements; the UPDATE adds the key for its WHERE.
    const QVariantList valores = {opt(o.IDPESSOA),       opt(o.CODIF),        dataOuNulo(o.DTINI),
                                  opt(o.TIPOORGAO),      opt(o.NUMLIC),       textoOuNulo(o.PROCLIC),
                                  opt(o.LEI),            dataOuNulo(o.DTLEI), textoOuNulo(o.ANOLEI),
                                  textoOuNulo(o.OBS),    dataOuNulo(o.DTBAIXA), textoOuNulo(o.MOTIVOBAIXA)};
    if (novo) {
        // CODIGO is sent as 0, and the code returned by RETURNING is put into the result.
        db::Statement ins(att, tra,
                          QStringLiteral("INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIF, DTINI, TIPOORGAO, NUMLIC, PROCLIC, "
                                         "LEI, DTLEI, ANOLEI, OBS, DTBAIXA, MOTIVOBAIXA, CODIGO) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) RETURNING CODIGO"));
        ins.execute(tra, valores);
        o.CODIGO = ins.returned().toInt(0);
    } else {
        // Without chaveOriginal, the current IDPESSOA (0 when unset) and CODIGO are the key. The
        // SET also rewrites IDPESSOA, so an edit that changes it needs the original key passed in.
        const auto chave = chaveOriginal ? *chaveOriginal : std::make_pair(o.IDPESSOA.value_or(0), o.CODIGO);
        QVariantList p = valores;
        p << chave.first << chave.second;
        const qint64 n = db::execute(att, tra,
                                     QStringLiteral("UPDATE PR_ORGAOOFICIAL SET IDPESSOA = ?, CODIF = ?, DTINI = ?, "
                                                    "TIPOORGAO = ?, NUMLIC = ?, PROCLIC = ?, LEI = ?, DTLEI = ?, ANOLEI = ?, "
                                                    "OBS = ?, DTBAIXA = ?, MOTIVOBAIXA = ? "
                                                    "WHERE IDPESSOA = ? AND CODIGO = ?"),
                                     p);
        // No row updated means the body was removed after it was read. The empty field name gives
        // the window no field to focus.
        if (n == 0)
            throw ErroOrgaoOficial(QStringLiteral("Este registro foi excluído por outro usuário!!"), QString());
    }
    tra.commit();
    return o;
}

bool excluirOrgaoOficial(db::Attachment& att, int idpessoa, int codigo)
{
    db::Transaction tra(att);
    // The answer comes from the affected-row count, so false means no row had that key.
    const qint64 n = db::execute(att, tra, QStringLiteral("DELETE FROM PR_ORGAOOFICIAL WHERE IDPESSOA = ? AND CODIGO = ?"),
                                 {idpessoa, codigo});
    tra.commit();
    return n > 0;
}

} // namespace vestra::maintenance
