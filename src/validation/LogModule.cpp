/*
 * Keeps one fixed table describing each module's error log and answers lookups over it: by enum
 * value, by code text, and as a file path inside a folder. The table is a function-local static
 * built on the first call and returned by reference, so the references and pointers the lookups
 * hand out point at the same rows for the rest of the run.
 */
#include "validation/LogModule.h"
#include <QDir>

namespace vestra::validation {

const std::vector<LogModuleInfo>& logModules()
{
    // The payroll and tax logs have no menu item; their phrases follow the
    // pattern of the others so that every log can be reported the same way.
    static const std::vector<LogModuleInfo> modules = {
        {LogModule::CAD, QStringLiteral("CAD"), QStringLiteral("ERROLOG_CAD.XML"), QStringLiteral("Tabelas Cadastrais"), QStringLiteral("das Tabelas Cadastrais.")},
        {LogModule::PLA, QStringLiteral("PLA"), QStringLiteral("ERROLOG_PLA.XML"), QStringLiteral("Módulo Planejamento e Orçamento"), QStringLiteral("do Módulo Planejamento e Orçamento.")},
        {LogModule::CON, QStringLiteral("CON"), QStringLiteral("ERROLOG_CON.XML"), QStringLiteral("Módulo Contábil"), QStringLiteral("do Módulo Contábil.")},
        {LogModule::LIC, QStringLiteral("LIC"), QStringLiteral("ERROLOG_LIC.XML"), QStringLiteral("Módulo Licitações"), QStringLiteral("do Módulo Licitações.")},
        {LogModule::TES, QStringLiteral("TES"), QStringLiteral("ERROLOG_TES.XML"), QStringLiteral("Módulo Tesouraria"), QStringLiteral("do Módulo Tesouraria.")},
        {LogModule::PAT, QStringLiteral("PAT"), QStringLiteral("ERROLOG_PAT.XML"), QStringLiteral("Módulo Patrimônio"), QStringLiteral("do Módulo Patrimônio.")},
        {LogModule::OBR, QStringLiteral("OBR"), QStringLiteral("ERROLOG_OBR.XML"), QStringLiteral("Módulo Obras Públicas"), QStringLiteral("do Módulo Obras Públicas.")},
        {LogModule::CTR, QStringLiteral("CTR"), QStringLiteral("ERROLOG_CTR.XML"), QStringLiteral("Módulo Contratos"), QStringLiteral("do Módulo Contratos.")},
        {LogModule::INT, QStringLiteral("INT"), QStringLiteral("ERROLOG_INT.XML"), QStringLiteral("Módulo Controle Interno"), QStringLiteral("do Módulo Controle Interno.")},
        {LogModule::FOL, QStringLiteral("FOL"), QStringLiteral("ERROLOG_FOL.XML"), QString(), QStringLiteral("do Módulo Folha de Pagamento.")},
        {LogModule::TRB, QStringLiteral("TRB"), QStringLiteral("ERROLOG_TRB.XML"), QString(), QStringLiteral("do Módulo Tributário.")},
    };
    return modules;
}

const LogModuleInfo& logModuleInfo(LogModule module)
{
    // Indexes by the enum's integer value, so the rows above must stay in the enum's declaration
    // order; LogModule::CON is 2 and picks the third row.
    return logModules()[size_t(module)];
}

const LogModuleInfo* findLogModule(const QString& code)
{
    // Compares against the trimmed code, ignoring case, so " con " finds the CON row; the first
    // matching row wins.
    for (const auto& m : logModules())
        if (m.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return &m;
    // An empty, blank or unknown code matches no row and ends here.
    return nullptr;
}

QString logFilePath(const QString& folder, LogModule module)
{
    // QDir::filePath joins the folder and the module's file name, e.g. folder "C:/D" with CAD
    // gives "C:/D/ERROLOG_CAD.XML".
    return QDir(folder).filePath(logModuleInfo(module).fileName);
}

} // namespace vestra::validation
