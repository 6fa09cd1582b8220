#pragma once
#include "remessa/Historico.h"
#include "validation/LogResumo.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vestra::shell { class DataModule; }

namespace vestra::remessa {

// The delivery board: for every entity and period of a year (opening "00",
// months "01" to "12", closing "13", and the daily ranges generated), what
// has been done and what is missing, from the generation history, the
// sequence control (PR_SEQGERENCIA) and the lock.

enum class StatusSituacao { Pendente, GeradoComErros, Gerado, Empacotado, NaoEntregavel };
// "Pendente", "Gerado com erros", "Gerado", "Empacotado", "Não entregável".
QString textoStatus(StatusSituacao s);

// One line of "what to fix first": a summary line of the period's log, with
// its module.
struct ItemCorrigir {
    QString modulo; // "CAD", "PLA", ...
    validation::ItemResumo item;
};

struct LinhaSituacao {
    int empresa = 0;
    QString nomeEntidade;
    QString idpessoa;            // court code
    QString periodo;             // "00".."13"; the range for a daily row
    bool diario = false;
    QDate de, ate;               // daily rows
    QString motivo;              // why an entity is not deliverable
    QString sequencias;          // "Sim" / "Não" / "" (not known for this year or row)
    QString travado;             // "Sim" / "Não" / ""
    std::optional<RegistroHistorico> geracao;    // last generation that ran
    std::optional<RegistroHistorico> verificacao; // last check
    std::optional<RegistroHistorico> pacote;      // last package made after that generation
    StatusSituacao status = StatusSituacao::Pendente;
    std::vector<ItemCorrigir> corrigir;           // filled on request (detail)

    // The folder of the period's own log copies (empty when not generated).
    QString pastaLogs() const;
};

struct QuadroSituacao {
    QString ano;
    std::vector<LinhaSituacao> linhas;
    QStringList avisos;          // history lines skipped, logs unreadable
};

// Builds the board of `ano` (empty = the exercise year) for one entity
// (`empresa` > 0) or all. With `detalhe`, the rows with errors get their
// "what to fix first" list. Reads only: the database in one read-only
// transaction, the history and the log copies. Throws on database errors.
QuadroSituacao montarSituacao(shell::DataModule& dm, const QString& ano, int empresa, bool detalhe);

// The period's log summary ordered as the court validates: modules in
// generation order (a file that blocks the ones after it comes first), then
// by count. Unreadable logs are reported in `avisos`.
std::vector<ItemCorrigir> corrigirPrimeiro(const LinhaSituacao& linha, QStringList* avisos = nullptr);

QString situacaoEmTexto(const QuadroSituacao& q);
QString situacaoEmCsv(const QuadroSituacao& q);
QByteArray situacaoEmJson(const QuadroSituacao& q);

// The columns of the board, as the window and the text show them.
QStringList colunasSituacao();
QStringList celulasSituacao(const LinhaSituacao& l);

} // namespace vestra::remessa
