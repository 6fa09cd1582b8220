#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// A body that cannot be stored: the message (caption "Aviso") and the field
// the focus goes to ("CODIF", "NUMLIC", "LEI", "ANOLEI", "DTLEI", "PROCLIC").
class ErroOrgaoOficial : public std::runtime_error {
public:
    ErroOrgaoOficial(const QString& texto, const QString& campo)
        : std::runtime_error(texto.toStdString()), m_texto(texto), m_campo(campo)
    {
    }
    const QString& texto() const { return m_texto; }
    const QString& campo() const { return m_campo; }

private:
    QString m_texto;
    QString m_campo;
};

// One row of PR_ORGAOOFICIAL with the supplier's name (shown only).
struct OrgaoOficial {
    std::optional<int> IDPESSOA;
    int CODIGO = 0; // 0 until stored
    std::optional<int> CODIF;
    QString NOME;
    QDate DTINI;
    std::optional<int> TIPOORGAO;
    std::optional<int> NUMLIC;
    QString PROCLIC;
    std::optional<int> LEI;
    QDate DTLEI;
    QString ANOLEI;
    QString OBS;
    QDate DTBAIXA;
    QString MOTIVOBAIXA;
    bool operator==(const OrgaoOficial&) const = default;
};

// "1 - Empresa Contratada - Órgão Oficial" ... "4 - Veículo de Publicação Não Oficial".
const std::vector<QString>& tiposOrgao();

std::vector<OrgaoOficial> listarOrgaosOficiais(db::Attachment& att);

// The check made when the user leaves the process-number field: nothing for a
// blank number (or only "/"), "Licitação Não Existe." or "Licitação Não
// Encerrada." otherwise.
std::optional<QString> verificarProcessoOrgao(db::Attachment& att, const QString& proclic);

// The checks that need no database, in order (type 1 needs the procurement,
// any type but 4 needs the law's number, year and date). Throws
// ErroOrgaoOficial.
void validarOrgaoOficial(const OrgaoOficial& o);

// Stores the body in one transaction: a new one (`novo`) gets its code from
// the database and is returned with it; an edited one is found by the key it
// was read with. An active body (no stop date) is refused when its supplier
// already has another active body, on insert and on edit alike; the check
// runs in the same transaction as the write. NOME is never written.
OrgaoOficial gravarOrgaoOficial(db::Attachment& att, const OrgaoOficial& o, bool novo,
                                std::optional<std::pair<int, int>> chaveOriginal = {});

// Removes a body; answers whether it existed.
bool excluirOrgaoOficial(db::Attachment& att, int idpessoa, int codigo);

} // namespace vestra::maintenance
