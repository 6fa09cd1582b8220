#pragma once
// The daily package: the commitments issued in a range of days with the
// registry, planning and procurement tables they rely on, for one entity.
#include "remessa/Layout.h"
#include "remessa/RunTypes.h"
#include "validation/LogModule.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vestra::daily {

// One node of the file tree, in tree order (26 nodes: four module nodes, each
// followed by its files).
struct NoDiario {
    int indice = 0;
    QString nome;       // module title, or the layout name (file name without ".txt")
    QString descricao;  // the court's description of a file; empty for a module node
    bool modulo = false;
    QString texto() const { return modulo ? nome : nome + QStringLiteral(" | ") + descricao; }
};
const std::vector<NoDiario>& arvoreDiario();

// The four steps of a package, each with its module node, its files (in
// order) and its log.
struct PassoDiario {
    QString rotina;      // GERA_CADASTRO ...
    QString legenda;     // caption of the step's row ("Tabelas Cadastrais")
    int noModulo = 0;    // index of the module node
    validation::LogModule modulo;
    QStringList arquivos;
};
const std::vector<PassoDiario>& passosDiario();

// What the daily package reads in its queries besides the remessa's context:
// the range of days and the month that starts it.
struct ContextoDiario {
    QDate ini, fim;
    int mesInicio = 0;   // month of `ini` (January guards, procurement month)
};

// The daily package's layouts: a registry of their own, the names being the
// monthly ones.
const remessa::LayoutRegistry& layoutsDiarios();
// The daily values of the file being written (set by the run for every file).
const ContextoDiario& contextoDiario(remessa::RowContext& ctx);

enum class PacoteDiario { Normal, ReenvioLicitacao };

struct PedidoDiario {
    QString iniPath;
    int empresa = 0;            // local entity code; 0 = none chosen
    QDate ini, fim;
    PacoteDiario pacote = PacoteDiario::Normal;
    QString pasta;              // output folder
    QStringList desmarcados;    // tree nodes unchecked (layout names or module titles); empty = all checked
    bool diagnostico = false;   // collect the SQL of every file
};

// The row of one step in the window's list.
enum class EstadoPasso { Gerado, ComErros, NaoGerado };
struct ResultadoPasso {
    QString rotina, legenda;
    EstadoPasso estado = EstadoPasso::NaoGerado;
    int erros = 0;
};
QString textoEstado(EstadoPasso e); // "Gerado com Sucesso", "Erros Encontrados", "Não Gerado"

struct ResumoDiario {
    bool refused = false;       // stopped before writing anything
    bool failed = false;        // an error stopped the run
    bool cancelled = false;
    bool errado = false;        // some file logged validation errors
    remessa::RunMessage finalMessage;
    std::vector<ResultadoPasso> passos;
    std::vector<remessa::FileRow> arquivos; // files written, in order
    QString pasta;
    QString exercicio, idpessoa, pastaTrabalho; // for the run's history record
};

// Runs the package. Opens its own connection (a worker thread may call it).
// The module logs are also kept in the folder's copies of the range
// ("LOG_D<de>_<até>") and the run appends one record to the history.
// Each file is written to a temporary file and takes its name only when it is
// complete; its sent marks commit with it. A database error ends the run with
// the translated message; a cancel discards the open file and its marks.
ResumoDiario gerarDiario(const PedidoDiario& pedido, remessa::RunObserver& observer, const remessa::CancelFlag& cancel);

// Warnings shown when the window opens (application codes without the court's
// source), each as caption and text.
std::vector<remessa::RunMessage> avisosAbertura(const QString& iniPath);

} // namespace vestra::daily

namespace vestra::daily {

// The folder the window proposes: key PASTACAMINHO of section Vestra2013.
QString pastaPadrao(const QString& iniPath);

// The tree nodes left unchecked when exactly `arquivos` are to be written:
// the other files, and every module node none of whose files is named.
QStringList desmarcadosPara(const QStringList& arquivos);

} // namespace vestra::daily
