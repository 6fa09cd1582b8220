#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vestra::db { class Attachment; }
namespace vestra::shell { class DataModule; }

namespace vestra::sequences {

// The sequence manager keeps PR_SEQGERENCIA complete: 13 rows (months "00" to
// "12") per entity, year and sequence key, and fills the last number of each
// month that is still 0 from the event tables the sequence updater wrote.
// The user reads and corrects those last numbers, for instance to align them
// with what the court's system already holds.
//
// Every update is one transaction: the earlier years' rows go, the missing
// rows are created and the months still at 0 are filled together, or nothing
// changes. Two program starts at the same time do not trip over each other:
// the one that loses the race on the primary key runs again and then finds
// the rows the other created.

enum class TipoChave {
    SoLinhas,    // only its 13 rows are kept; nothing fills them
    Preenchida,  // filled from an event table of the program
};

struct ChaveGerencia {
    QString chave;          // "DIARIOCONTABILIDADE"
    TipoChave tipo = TipoChave::SoLinhas;
    QString tabela;         // event table the last numbers come from
    QString numero;         // its number column (CODIGO or SEQ)
    QString anoColuna;      // its year column (ANO; EXERC for the reconciliation)
    bool mesDeDtlan = false;     // the month is that of DTLAN, not the MES column
    bool travaPorDtlan = false;  // the lock compares the month of DTLAN, not MES
    bool transferencias = false; // a second pass reads the cash records' transfer numbers
};

// The 26 keys, in the order in which an update processes them.
const std::vector<ChaveGerencia>& chavesGerencia();
// By name, case-insensitive; nullptr when unknown.
const ChaveGerencia* chaveGerencia(const QString& nome);

struct EntidadeGerencia {
    int empresa = 0;
    QString idpessoa;   // court code (CODAUDESP); blank when not informed
    QString nome;
    QString cgc;        // the CNPJ, digits only
    int tipo = 0;       // 1 executive
    QDate travaDiario;  // invalid when the entity has no lock
};

// Every entity, by EMPRESA.
std::vector<EntidadeGerencia> entidadesGerencia(db::Attachment& att);

// The entity the manager starts on: the one whose CNPJ (digits) is the
// client's; else the first executive (kind 1); else the first. -1 when there
// is none.
int entidadeInicial(const std::vector<EntidadeGerencia>& entidades, const QString& cgcCliente);

// The warning shown when an entity has no court code; the update then stops.
QString avisoSemCodigo(const QString& nome);

// "Travado até: 03 - Março", or "Trava não Utilizada." without a lock.
QString rotuloTrava(const QDate& travaDiario);

// The month (1..12) up to which the lock keeps the fill in exercise `ano`: the
// lock's month when it is of that year; 0 (no filter) for no lock or a lock of
// another year.
int mesFiltroTrava(const QDate& travaDiario, int ano);

struct ResultadoGerencia {
    qint64 apagadas = 0;      // rows of earlier years deleted
    qint64 criadas = 0;       // rows created
    qint64 preenchidas = 0;   // months that received their last number
    int tentativas = 1;       // runs of the transaction (more than 1 after a concurrent start)
};

// One update for the entity in exercise year `ano`: deletes the rows of earlier
// years, then for each key in `chaves` (in the fixed order; empty = all 26)
// makes sure of its 13 rows and fills its months still at 0. One transaction;
// throws db::DbError on failure and then nothing has changed.
ResultadoGerencia atualizarGerencia(db::Attachment& att, const EntidadeGerencia& entidade, const QString& ano,
                                    const std::vector<QString>& chaves = {});

// Benchmark only: the same refresh of every key done one row at a time, each
// statement prepared anew and committed on its own (a lookup and an insert per
// missing month, an update per filled month), as the refresh once worked.
ResultadoGerencia atualizarGerenciaPorLinha(db::Attachment& att, const EntidadeGerencia& entidade, const QString& ano);

struct LinhaGerencia {
    int idpessoa = 0;
    QString ano;
    QString tabela;
    QString mes;
    qint64 ultseq = 0;
};

// The rows of exercise `ano`, by entity, key and month; `idpessoa` or `tabela`
// blank takes all.
std::vector<LinhaGerencia> listarGerencia(db::Attachment& att, const QString& ano, const QString& idpessoa = {},
                                          const QString& tabela = {});

// Whether a month's last number may be changed: a number already stored other
// than 0 in a month the lock closes is kept. Returns the guard's message when
// refused.
std::optional<QString> recusaAlteracao(shell::DataModule& dm, const LinhaGerencia& linha);

// Stores the last numbers of the given rows (creating a missing row), all in one
// transaction; throws on a database error and then nothing has changed. A
// negative number is refused (std::invalid_argument) before anything is written.
void gravarGerencia(db::Attachment& att, const std::vector<LinhaGerencia>& linhas);

// What the program start runs: the update of every key for the installation's
// own entity. `aviso(caption, text)` shows the warning of an entity without
// court code (nothing is then changed). Returns the entity's index, or -1 when
// nothing ran. Throws db::DbError when the update failed (nothing changed).
struct InicioGerencia {
    int entidade = -1;
    EntidadeGerencia escolhida;
    ResultadoGerencia resultado;
};
InicioGerencia atualizarGerenciaInicio(shell::DataModule& dm, const std::function<void(const QString&, const QString&)>& aviso);

} // namespace vestra::sequences
