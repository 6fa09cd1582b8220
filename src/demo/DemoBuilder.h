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

} // namespace vestra::demo
