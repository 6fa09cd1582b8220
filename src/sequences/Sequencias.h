#pragma once
#include <QString>
#include <QStringList>
#include <set>
#include <utility>
#include <vector>

namespace vestra::shell { class DataModule; }

namespace vestra::sequences {

// The chronological sequence updater: numbers one month of an entity's events,
// option by option, in the fixed order below, continuing from the last number
// kept for the earlier months in PR_SEQGERENCIA.
//
// Each option runs in one transaction of its own, its PR_SEQGERENCIA row
// included: an option either numbers the whole month or leaves it as it was.

// Every check box of the updater, in the order in which the options run. The
// last three count as a selection but have no routine.
enum class Opcao {
    ViewliqQuant,
    ViewliqQuantEst,
    EmpenhosAN,
    Liquidacao,
    LiquidacaoAN,
    DocFiscalEst,
    Acao,
    Indicador,
    Diario,
    Diario_Caixa,
    Diario_Banco,
    Diario_BancoEst,
    Diario_CaixaEst,
    Acao_NCorr,
    Pagamentos,
    PagamentosAN,
    MovReal,
    DepRestitu,
    DepRestituEst,
    TransfRepasse,
    AditConv,
    Intervencao,
    Autoriz,
    BaixaDivida,
    BaixaDividaEst,
    MovimentoProgr,
    ConsComb,
    DiarioArrec,
    DiarioArrecEst,
    Conciliacao,
    TransfEstorno,
    MovBem,
    BemEmpenhoEst,
};

enum class TipoOpcao {
    NoLugar,     // writes a sequence column of the accounting table itself
    Tabela,      // rebuilds an event table of the program (not built yet here)
    SemRotina,   // a check box that runs nothing
};

struct OpcaoInfo {
    Opcao id;
    QString checkBox;  // "CkLiquidacao"
    QString rotulo;    // the check box's caption
    QString legenda;   // the wait window's caption while it runs
    TipoOpcao tipo;
    QString nome() const; // command-line name: the check box without "Ck", in lower case
};

// All options, in run order (the three without routine last).
const std::vector<OpcaoInfo>& opcoes();
const OpcaoInfo& info(Opcao id);
// By command-line name (case-insensitive); nullptr when unknown.
const OpcaoInfo* opcaoPorNome(const QString& nome);

enum class Remessa { Mensal, Abertura, Encerramento };

struct Pedido {
    int empresa = 0;           // local entity code (TABEMPRESA.EMPRESA)
    QString mes;               // "01".."12"; forced to "01"/"12" for the opening and closing remessas
    Remessa remessa = Remessa::Mensal;
    std::set<Opcao> selecionadas;
    // Benchmark only: each event's write prepared anew and committed on its own,
    // as the numbering was done before options ran in one transaction.
    bool porEventoAutocommit = false;
};

struct Mensagem {
    enum class Icone { Informacao, Aviso, Erro };
    QString titulo;
    QString texto;
    Icone icone = Icone::Informacao;
};

enum class StatusOpcao {
    Numerada,        // ran to its end (possibly with no event in the month)
    NaoImplementada, // rebuilds an event table: not available in this version
    SemRotina,       // check box without routine
    Lacuna,          // an earlier month has unnumbered events: refused
    Recusada,        // a prerequisite of the option is missing: refused
    Falha,           // a database error: the option's work was rolled back
};

struct ResultadoOpcao {
    Opcao opcao;
    StatusOpcao status = StatusOpcao::Numerada;
    qint64 eventos = 0;  // events numbered
    qint64 ultimo = 0;   // last number given (0 when none)
    qint64 posteriores = 0; // rows of later months an event table lost (those months must be run again)
    // Rows written per table by the options that rebuild movement tables
    // without keeping a sequence (actions, indicators, programs).
    std::vector<std::pair<QString, qint64>> reconstruidas = {};
};

struct Resumo {
    bool recusado = false;     // refused before any option ran
    bool interrompido = false; // Ctrl+C or SIGTERM: the option under way was undone, the rest not run
    int Erros = 0;             // the error flag: 1 when a routine refused or failed
    QString mes;               // the month that was numbered
    Mensagem mensagemFinal;
    std::vector<ResultadoOpcao> resultados;
};

// What a run reports, in order, from the thread that runs it. The window shows
// the wait window from opcaoIniciada/progresso and message boxes from mensagem.
class SequenciasObserver {
public:
    virtual ~SequenciasObserver() = default;
    virtual void opcaoIniciada(const OpcaoInfo& /*opcao*/) {}
    virtual void progresso(qint64 /*feitos*/, qint64 /*total*/) {}
    virtual void opcaoConcluida(const ResultadoOpcao& /*resultado*/) {}
    virtual void mensagem(const Mensagem& /*mensagem*/) {}
    // The SQL memo of the diagnostic page: one block per selecting statement.
    virtual void sqlMemo(const QString& /*texto*/) {}
};

// The month a request numbers: its own, or January/December for the opening
// and closing remessas.
QString mesEfetivo(const Pedido& pedido);

// One run ("&Executar"). Uses the data module's current-year connection;
// a worker thread gives it a data module of its own. Database errors are
// reported through the observer and the summary, never thrown.
Resumo executar(shell::DataModule& dm, const Pedido& pedido, SequenciasObserver& observer);

// Appends a block to the SQL memo text the way the diagnostic page shows it.
QString SQL_MEMO(const QString& sql, const QString& nome, const QString& observacao);

} // namespace vestra::sequences
