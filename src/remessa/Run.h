#pragma once
#include "remessa/RunTypes.h"
#include "validation/LogModule.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

namespace vestra::db { class Attachment; class Transaction; }

namespace vestra::remessa {

// What the user chose in the generator window (or on the command line).
struct RunRequest {
    QString iniPath;
    int empresa = 0;            // local entity code (TABEMPRESA.EMPRESA)
    QString mes;                // two digits, "01".."12"
    Remessa remessa = Remessa::Mensal;
    QString pasta;              // output folder; empty = the automatic folder
    QStringList arquivos;       // checked files; empty = the kind's own selection
    bool narrowOnly = false;    // `arquivos` only narrows the kind's own selection
    bool diagnostico = false;   // collect the SQL of every file
    int paralelo = 1;           // modules generated at once, each on a connection of its own
    const class LayoutRegistry* layouts = nullptr; // nullptr = every layout built into the program
};

// What a run wrote for one module (only modules with files written).
struct ModuleSummary {
    validation::LogModule module;
    QString label;              // status-list label of the module
    int arquivos = 0;           // files written
    qint64 linhas = 0;          // lines in them
    int erros = 0;              // records in the module's error log
    qint64 ms = 0;              // time spent writing its files
};

struct RunSummary {
    bool refused = false;       // stopped before generating anything
    bool failed = false;        // an error stopped the run
    bool cancelled = false;
    bool existeErro = false;    // some file closed with errors (or was cancelled)
    RunMessage finalMessage;    // the summary (or refusal/failure) message
    std::vector<FileRow> rows;  // every file's row, in run order
    std::vector<ModuleSummary> modules; // modules with files written, in run order
    QString pasta;              // the folder the files went to
};

// The selection that each kind of remessa makes, for an entity of the given
// TIPO ("2" = legislative chamber). File names only, in tree order.
QStringList selecaoPadrao(Remessa remessa, const QString& tipoIdpessoa);

// A file without a node of its own (the discard of procurements) follows the
// selection of the file generated just before it, in every kind.
void seguirArquivosSemNo(std::set<QString>& selecionados);

// The files a run of the kind's own selection writes, in generation order:
// declined files, stubs and files without a layout left out.
QStringList arquivosGerados(Remessa remessa, const QString& tipoIdpessoa, const class LayoutRegistry& layouts);

// The automatic output folder: working folder + entity code (three digits) +
// period folder (year and two-digit month, e.g. "201703").
QString pastaAutomatica(const QString& varLocalServidor, int empresa, const QString& mexer, const QString& mes);

// The numbers of the entity's procurements whose send month is `mes`, read
// in `tra`: the procurements a monthly run sends.
QStringList licitacoesDoMes(db::Attachment& att, db::Transaction& tra, const QString& idpessoa, const QString& mes);

// One generation run: modules in their fixed order, each file through the
// common loop, module logs saved, summary, ledger lock. Opens its own database
// connections (so it can run on a worker thread). Errors inside the run end it
// and are reported in the summary, never thrown, except for programming errors.
RunSummary gerarRemessa(const RunRequest& request, RunObserver& observer, const CancelFlag& cancel);

} // namespace vestra::remessa
