#pragma once
#include "remessa/RunTypes.h"
#include "validation/LogModule.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace vestra::remessa {

// One layout file of the court as the generator window lists it.
struct FileInfo {
    QString name;           // layout name, also the file name without ".txt"
    QString description;    // the court's title of the file, upper case
    validation::LogModule module;
    bool inTree = true;     // false for the one file without a tree node (DescarteLicitacao)
    bool hasGenerator = true; // false for the three nodes that produce nothing
    bool stub = false;      // generator writes nothing and only advances the overall bar
    // Kind rules: a file whose rule declines the run's kind writes nothing,
    // leaves an existing file of its name alone, gets no status row and only
    // advances the overall bar, even when it was checked.
    bool openingOnly = false;   // only in "Abertura de Exercício"
    bool notInResend = false;   // never in "REENVIO DE LICITAÇÃO"

    bool declines(Remessa remessa) const
    {
        return (openingOnly && remessa != Remessa::Abertura) || (notInResend && remessa == Remessa::ReenvioLicitacao);
    }
};

// One of the eleven modules of a remessa.
struct ModuleInfo {
    validation::LogModule module;
    QString treeCaption;    // "TABELAS CADASTRAIS", "MÓDULO PLANEJAMENTO E ORÇAMENTO", ...
    QString label;          // status-list label: "Cadastros", ..., empty for payroll
    QStringList treeOrder;  // file names as the tree lists them
    QStringList generationOrder; // file names in the order the run generates them
};

// The complete, fixed catalogue of the remessa: every module and file, in
// tree order and in generation order, with the selections each kind of
// remessa makes. Declared once as data.
class FileRegistry {
public:
    static const FileRegistry& instance();

    const std::vector<ModuleInfo>& modules() const { return m_modules; } // tree order = generation order of modules
    const std::vector<FileInfo>& files() const { return m_files; }       // every file once, tree order
    const FileInfo* find(const QString& name) const;                      // nullptr when unknown
    const ModuleInfo& module(validation::LogModule m) const;

    // The 47 files a legislative chamber (TIPO "2") does not send monthly.
    const QStringList& chamberExcluded() const { return m_chamberExcluded; }
    // The ten files of "Abertura de Exercício" and the two of "Encerramento de Exercício".
    const QStringList& openingFiles() const { return m_openingFiles; }
    const QStringList& closingFiles() const { return m_closingFiles; }
    // The procurement files of "REENVIO DE LICITAÇÃO" (DescarteLicitacao included).
    const QStringList& resendFiles() const { return m_resendFiles; }

private:
    FileRegistry();
    std::vector<ModuleInfo> m_modules;
    std::vector<FileInfo> m_files;
    QStringList m_chamberExcluded, m_openingFiles, m_closingFiles, m_resendFiles;
};

} // namespace vestra::remessa
