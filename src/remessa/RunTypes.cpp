/*
 * Maps each FileStatus to the status list's icon index and to the Portuguese word the command line
 * prints. The two functions are independent switch tables over the same enum.
 */
#include "remessa/RunTypes.h"

namespace vestra::remessa {

int statusIcon(FileStatus s)
{
    switch (s) {
    case FileStatus::WithErrors: return 0;
    case FileStatus::Success: return 1;
    case FileStatus::NoRecords: return 2;
    case FileStatus::Filling: return 3;
    case FileStatus::NotGenerated: return 4;
    // Cancelled, Failed and NotImplemented all return -1, so a row in any of these states shows no
    // icon. The return after the switch covers a value outside the enum.
    case FileStatus::Cancelled:
    case FileStatus::Failed:
    case FileStatus::NotImplemented: return -1;
    }
    return -1;
}

QString statusText(FileStatus s)
{
    switch (s) {
    case FileStatus::WithErrors: return QStringLiteral("Arquivo com Erro(s)");
    case FileStatus::Success: return QStringLiteral("Gerado com Sucesso");
    case FileStatus::NoRecords: return QStringLiteral("Arquivo sem Registros");
    case FileStatus::Filling: return QStringLiteral("Preenchendo Arquivo");
    case FileStatus::NotGenerated: return QStringLiteral("Não Gerado");
    case FileStatus::Cancelled: return QStringLiteral("Cancelado");
    case FileStatus::Failed: return QStringLiteral("Interrompido por erro");
    case FileStatus::NotImplemented: return QStringLiteral("não implementado");
    }
    return {};
}

} // namespace vestra::remessa
