/*
 * Resolves where the program finds its INI file, its databases and its working folder.
 * camIniUsuario chooses between the program folder and a per-user copy under APPDATA, depending on
 * the program folder INI's TERMINAL_SERVICES key; caminhoKovaIni adds the INI's name to that
 * folder. CaminhoDB reads KovaConfig from the INI on every call and builds either workstation
 * folders or "server:path" connection strings for a code. File names are matched without regard to
 * case through arquivoNaPasta.
 */
#include "shell/Paths.h"

#include "shell/IniFile.h"
#include "shell/Process.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace vestra::shell {

namespace {

QString nativeSep()
{
    return QString(QDir::separator());
}

// Whether a workstation-side value already ends with a folder separator. On
// Windows both separators end a folder name.
bool endsWithNativeSep(const QString& value)
{
#ifdef Q_OS_WIN
    return value.endsWith(QLatin1Char('\\')) || value.endsWith(QLatin1Char('/'));
#else
    return value.endsWith(QLatin1Char('/'));
#endif
}

QString withTrailingNativeSep(const QString& folder)
{
    return endsWithNativeSep(folder) ? folder : folder + nativeSep();
}

// Spaces around the year are tolerated; any other text throws PathError quoting the value as read.
int anoNumerico(const QString& ano)
{
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    if (!ok)
        throw PathError(QStringLiteral("Ano inválido no arquivo de configuração: \"") + ano + QLatin1Char('"'));
    return n;
}

// "BA" alone is one year back; "BA<n>" is n years back.
int anosAtras(const QString& code)
{
    // The code arrives upper-cased and starting with "BA": "BA" gives 1, "BA3" gives 3, "BA0"
    // gives 0 and "BAX" throws.
    const QString rest = code.mid(2);
    if (rest.isEmpty())
        return 1;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(rest).hasMatch())
        throw std::invalid_argument("código de caminho desconhecido: " + code.toStdString());
    return rest.toInt();
}

} // namespace

PathError::PathError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

QString arquivoNaPasta(const QString& dir, const QString& fileName)
{
    // The exact spelling is tried first; otherwise the first listed file, hidden and system ones
    // included, whose name matches in any case.
    const QDir d(dir);
    if (d.exists(fileName))
        return d.filePath(fileName);
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return d.filePath(fileName);
}

QString pastaKova8Padrao()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\KOVA_8\\");
#else
    return QDir::homePath() + QStringLiteral("/KOVA_8/");
#endif
}

// Example: "D:\Dados\KOVA_8\ARQ2023\" gives "D:\Dados\KOVA_8", without the trailing separator.
QString cortaAposKova8(const QString& value)
{
    static const QString marker = QStringLiteral("KOVA_8");
    const qsizetype at = value.indexOf(marker, 0, Qt::CaseInsensitive);
    return at < 0 ? value : value.left(at + marker.size());
}

QString camIniUsuario(const QString& arqIni, bool substituir, const QString& programDir)
{
    const QString programFolder = withTrailingNativeSep(QDir::toNativeSeparators(programDir));

    QString privateFolder;
    const QString appData = GetEnvVarValue(QStringLiteral("APPDATA"));
    if (!appData.trimmed().isEmpty()) {
#ifdef Q_OS_WIN
        // The separator follows APPDATA's own spelling when it already uses "/".
        const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
#else
        const QString sep = QStringLiteral("/");
#endif
        privateFolder = appData + sep + QStringLiteral("Dravoni") + sep + QStringLiteral("KOVA_8") + sep;
    }

    const IniFile programIni(arquivoNaPasta(programFolder, arqIni));
    // Only an exact "S" after trimming, together with a set APPDATA, turns the private copy on;
    // anything else returns the program folder.
    const QString terminal = programIni.value(ini::kSectionKova, ini::kTerminalServices, QStringLiteral("N")).trimmed();
    if (terminal != QLatin1String("S") || privateFolder.isEmpty())
        return programFolder;

    const bool privateExists = QFileInfo::exists(arquivoNaPasta(privateFolder, arqIni));
    if (!privateExists || substituir) {
        if (!QDir().mkpath(privateFolder))
            return programFolder;
        // Never overwrites: an existing private copy makes the copy fail.
        const QString source = arquivoNaPasta(programFolder, arqIni);
        // The copy keeps the source's spelling of the file name.
        const QString target = privateFolder + QFileInfo(source).fileName();
        // With substituir set and a private copy already present, the existence test fails the
        // step and the program folder is returned.
        if (QFileInfo::exists(arquivoNaPasta(privateFolder, arqIni)) || !QFile::copy(source, target))
            return programFolder;
    }
    // The private folder is returned only when the INI file is actually there.
    if (QFileInfo::exists(arquivoNaPasta(privateFolder, arqIni)))
        return privateFolder;
    return programFolder;
}

QString caminhoKovaIni(const QString& programDir)
{
    return arquivoNaPasta(camIniUsuario(ini::kFileName, false, programDir), ini::kFileName);
}

// Example in server mode with servidor "srv", caminhoBaseDados "/dados/", ano "2023" and separator
// "/": "B" gives "srv:/dados/ARQ2023/" and "BA2" gives "srv:/dados/ARQ2021/".
QString CaminhoDB(const QString& iniPath, const QString& code)
{
    const KovaConfig c = lerKovaConfig(iniPath);
    const QString tipo = code.trimmed().toUpper();
    const QString arq = QStringLiteral("ARQ");
    const QString tabdef = QStringLiteral("TABDEF");
    const QString ws = nativeSep();

    const bool isBA = tipo.startsWith(QLatin1String("BA"));
    if (tipo != QLatin1String("D") && tipo != QLatin1String("B") && !isBA
        && tipo != QLatin1String("TD") && tipo != QLatin1String("TB"))
        throw std::invalid_argument("código de caminho desconhecido: " + code.toStdString());
    // Evaluated before the mode is chosen, so a bad "BA" suffix throws in either mode.
    const int back = isBA ? anosAtras(tipo) : 0;

    if (c.modoServidor()) {
        const QString s = c.separadorServidor();
        if (tipo == QLatin1String("D"))
            return c.diretorioServidor + arq + c.ano + ws;
        if (tipo == QLatin1String("B"))
            return c.servidor + QLatin1Char(':') + c.caminhoBaseDados + arq + c.ano + s;
        if (isBA)
            return c.servidor + QLatin1Char(':') + c.caminhoBaseDados + arq
                + QString::number(anoNumerico(c.ano) - back) + s;
        if (tipo == QLatin1String("TD")) {
            // mkpath creates every missing level of the TABDEF folder.
            const QString folder = withTrailingNativeSep(cortaAposKova8(c.diretorioServidorTABDEF)) + tabdef + ws;
            if (!QDir().mkpath(folder))
                throw PathError(QStringLiteral("Não é possível criar o diretório: ") + folder);
            return folder;
        }
        // TB
        QString base = c.caminhoBaseDadosTABDEF;
        // The server path gets the server's separator before TABDEF is appended.
        if (!base.endsWith(s))
            base += s;
        return c.servidorTABDEF + QLatin1Char(':') + base + tabdef + s;
    }

    // Local mode: the embedded engine opens files of this workstation.
    if (tipo == QLatin1String("D") || tipo == QLatin1String("B"))
        return c.caminhoBaseDados + arq + c.ano + ws;
    if (isBA)
        return c.caminhoBaseDados + arq + QString::number(anoNumerico(c.ano) - back) + ws;
    // TD, TB
    return withTrailingNativeSep(cortaAposKova8(c.caminhoBaseDados)) + tabdef + ws;
}

QString pastaTrabalho(const QString& iniPath, bool* ok)
{
    const IniFile ini(iniPath);
    QString base = ini.value(ini::kSectionKova, ini::kDiretorioServidor);
    // A blank value would make the folder relative to whatever the current
    // directory happens to be.
    if (base.trimmed().isEmpty())
        base = pastaKova8Padrao();
    // Diretorio_Servidor is joined without adding a separator of its own.
    const QString folder = base + QStringLiteral("Vestra2014") + nativeSep();
    QDir dir(folder);
    // mkdir creates one level only, so ok is false when the parent folder is missing as well.
    bool exists = dir.exists() || QDir().mkdir(folder);
    if (ok)
        *ok = exists;
    return folder;
}

} // namespace vestra::shell
