#pragma once
// The court's closed code lists of the planning files (units of measure,
// Millennium objectives, target publics, indicator type and nature), the
// product's units with their court unit, and the local register of indicators
// of plans older than 2013.
#include "db/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

class TabelasPPAError : public std::runtime_error {
public:
    explicit TabelasPPAError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// ---------------------------------------------------------------------------
// Code lists

struct CodigoNomeTce {
    int Codigo = 0;
    QString Nome;
};

// The picker's rows of a list kind ("OBJETIVO_MILENIO", "PUBLICO_ALVO",
// "UNIDADE_MEDIDA"), by code; empty for any other kind.
std::vector<CodigoNomeTce> listaTiposTce(const QString& tipo);

// The lines of the unit window's side list, heading and dashes included.
QStringList linhasUnidadesTce();

struct TipoNatureza {
    QString IdTipo;  // text 3
    QString IdNatur; // text 1
};
// The twelve allowed pairs of indicator type and nature.
const std::vector<TipoNatureza>& paresTipoNatureza();
// The two side lists of the type-nature picker, heading and dashes included.
QStringList linhasTiposIndicador();
QStringList linhasNaturezasIndicador();

// ---------------------------------------------------------------------------
// Units of measure (CADUNIMEDIDA)

struct UnidadeMedida {
    QString SIGLA;
    QString DESCRICAO;
    QString TCEMT_COD;
};

std::vector<UnidadeMedida> listarUnidades(db::Attachment& att);

// Writes TCEMT_COD of the units by SIGLA in one transaction (an empty code
// is stored as NULL); a unit no longer in the table fails the whole save.
void gravarUnidades(db::Attachment& att, const std::vector<UnidadeMedida>& unidades);
// Why the units cannot be stored, naming the unit and the field; empty when
// they can. A court code must be one of the court's list (or blank).
QString problemaUnidades(const std::vector<UnidadeMedida>& unidades);

// ---------------------------------------------------------------------------
// Previous-year indicator register

inline QString arquivoIndicadorExercicioAnterior() { return QStringLiteral("IndicadorExercicioAnterior.xml"); }
QString caminhoIndicadorExercicioAnterior(const QString& pastaD);

struct IndicadorAnterior {
    QString EntidadeTCE;
    QString CodigoIndicador;
    QString Descricao;
    QDate DataBase;
    std::optional<int> TipoMovimento;
    QDate DataMovimento;
    std::optional<int> TipoIndicador;
    QString NaturezaIndicador;
    QString TipoPublicoAlvo;
    std::optional<int> UnidadeMedida;
    std::optional<db::Decimal> MedidaInicial;
    std::optional<int> CtrlLeiAtoMovimento;
    QString NotaExplicativa;
    std::optional<db::Decimal> MedidaEsperada;
    std::optional<int> Objet_Milenio;
    QString Programa;
    bool operator==(const IndicadorAnterior&) const = default;
};

// Reads the register. Throws TabelasPPAError when the file cannot be opened
// or is damaged (it is then left as it is).
std::vector<IndicadorAnterior> lerIndicadoresAnteriores(const QString& path);
// Writes the whole register to a temporary file and puts it in place of the
// old one only when it was written whole: a failed save leaves the old file.
void gravarIndicadoresAnteriores(const QString& path, const std::vector<IndicadorAnterior>& linhas);

} // namespace vestra::maintenance
