#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::sequences {

// What the sequence updater's window reads besides the run itself: the text
// of the lock label, the discount splits without a revenue record and the two
// help reports it prints.

// A help report: a title and its lines, as the window prints them.
struct RelatorioAjuda {
    QString titulo;
    QStringList linhas;
};

// The month names of the lock label, "01 - Janeiro" .. "12 - Dezembro";
// empty for a month outside 1..12.
QString nomeMesTrava(int mes);

// Text of the lock label of entity `empresa` (TABEMPRESA.EMPRESA):
// "Travado até: " and the month of TRAVADIARIO, or "Trava não Utilizada."
// when the entity has no lock. The label follows the refusal of a run: a lock
// dated in an earlier year closes nothing of the exercise `mexer` (no lock in
// use for it), one dated in a later year closes every month (December).
QString PREENCHE_TRAVA(db::Attachment& att, int empresa, const QString& mexer);

// One (entity, year, month) with a discount split of a payment that carries no
// revenue record.
struct RateioSemFicha {
    int empresa = 0;
    int ano = 0;   // 0 when the split has no date
    int mes = 0;   // 0 when the split has no date
};

// Discount splits ("DESCON" in the cheque text) without a revenue record, one
// row per entity, year and month, ordered by them.
std::vector<RateioSemFicha> VERIFICA_RATEIO_PAGAMENTO_DESCONTO(db::Attachment& att);

// The warning report listing those months; its lines name each entity and
// month ("Empresa: 1 e Mês: 03").
RelatorioAjuda relatorioRateioDesconto(const std::vector<RateioSemFicha>& linhas);

// The help button's report.
RelatorioAjuda ajudaAtualizaViewliq();

} // namespace vestra::sequences
