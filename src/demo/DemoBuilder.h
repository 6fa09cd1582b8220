#pragma once
#include <QString>
#include <functional>

namespace vestra::db { class Attachment; }

namespace vestra::demo {

struct DemoOptions {
    QString pasta;        // installation folder (created)
    int ano = 2017;       // exercise year
    int escala = 1;       // volume multiplier for benchmarks
    bool semDados = false; // schema only
};

struct DemoResult {
    QString iniPath;
    QString baseAtual, baseAnterior, basePcasp;
    QString pastaLogs;    // folder of code "D"
};

// Builds a complete local installation for the embedded engine: a KOVA.INI in
// local mode, the current and previous years' accounting databases and the
// court chart database at the paths the resolver gives, filled with a
// synthetic municipality. Deterministic for a given year and scale. Refuses a
// folder that already holds an installation.
DemoResult buildDemo(const DemoOptions& options, const std::function<void(const QString&)>& progress = {});

// Fills an accounting database (schema already applied) with the synthetic
// municipality of `ano`. Used by the demo and by tests.
void fillAccountingDatabase(db::Attachment& att, int ano, int escala, const std::function<void(const QString&)>& progress = {});
void fillChartDatabase(db::Attachment& att, int ano);

// Area fillers, each in its own source (DemoData<Area>.cpp), called in this
// order by fillAccountingDatabase after the installation and entity rows.
void fillCadastros(db::Attachment& att, int ano, int escala);   // people, laws and acts, registry sources
void fillSequencias(db::Attachment& att, int ano, int escala);  // commitments, liquidations, payments, journal
void fillContabil(db::Attachment& att, int ano, int escala);   // journal, chart, revenue, items and the accounting opening and closing entries
void fillContabilEmpenhos(db::Attachment& att, int ano, int escala);   // what the commitment, liquidation, payment and per-diem files read
void fillContabilDivida(db::Attachment& att, int ano, int escala);   // funded debt, realizable assets, deposits, transfers and agreements
void fillPlanejamentoPPA(db::Attachment& att, int ano, int escala);   // the plan: programs, indicators, actions and their movements
void fillPlanejamentoLDO(db::Attachment& att, int ano, int escala);   // guidelines-law annexes, budget structure, forecasts and alterations
void fillLicitacoes(db::Attachment& att, int ano, int escala);   // procurement processes and their detail rows
void fillTesouraria(db::Attachment& att, int ano, int escala);   // bank and cash accounts and their movements
void fillObras(db::Attachment& att, int ano, int escala);   // public works and their detail rows

// Key of the o-th work (from 1) registered by the sequence area. Keys 100 to
// 1999 belong to the works area's own rows, so from the 100th on the sequence
// area's works take keys of 100000 up.
inline int chaveObraSequencias(int o) { return o < 100 ? o : 100000 + o; }
void fillContratos(db::Attachment& att, int ano, int escala);   // contracts, parties and addenda
void fillPatrimonio(db::Attachment& att, int ano, int escala);   // assets, vehicles, fuel, payroll and tax
void fillPessoas(db::Attachment& att, int ano, int escala);   // the people registry's sources and the daily remessa's days
void fillDiario(db::Attachment& att, int ano, int escala);   // the daily remessa's days: commitments, budget movements and processes of fixed January days
void fillEnvioEntidade(db::Attachment& att, int ano, int escala);   // sent marks of the six controlled tables and the entities' configuration
void fillFontesPesquisa(db::Attachment& att, int ano, int escala);   // application codes and their court associations, and what the search windows find
void fillBensPPA(db::Attachment& att, int ano, int escala);   // asset types, units of measure, plan actions and goals under review
void fillAjustes(db::Attachment& att, int ano, int escala);   // publication bodies, procurement adjustments, payroll by commitment and document fixes

} // namespace vestra::demo
