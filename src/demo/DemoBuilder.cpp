/*
 * Builds a demo installation in an empty folder. It writes KOVA.INI in Windows-1252 with CR LF
 * line ends, then reads the database and log paths back through shell::CaminhoDB from that file.
 * It creates the current-year, previous-year and chart databases and applies each one's schema.
 * Unless semDados is set, it fills all three through the area fillers. Progress text goes to an
 * optional callback, and any failure is thrown as std::runtime_error.
 */
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "db/SqlScript.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"
#include "shell/Paths.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vestra::demo {

namespace {

// Lets every caller pass an empty std::function; the message is then dropped instead of calling an
// empty target.
void say(const std::function<void(const QString&)>& progress, const QString& msg)
{
    if (progress)
        progress(msg);
}

// The databases are created by the account the program connects with, so that
// account owns them (the embedded engine applies SQL privileges to it).
db::ConnectionParams embedded(const QString& path, const QString& iniPath)
{
    // Only the database path and the user from the INI's credentials are set; every other
    // connection field keeps its default.
    db::ConnectionParams p;
    p.database = path;
    p.user = shell::credenciaisBanco(iniPath).user;
    return p;
}

QString withSlash(QString s)
{
    // KOVA_8 must end in a slash because the base folder is built by plain concatenation after it.
    if (!s.endsWith(QChar('/')))
        s += QChar('/');
    return s;
}

// Fills Ano with the year, Caminho_Base_Dados with base and Diretorio_Servidor with kova8; the
// two-argument arg replaces %2 and %3 in one pass.
void writeIni(const QString& path, const QString& base, const QString& kova8, int ano)
{
    // Written as the accounting product writes it: Windows-1252, CR LF.
    const QString text = QStringLiteral(
                             "[KOVA]\r\n"
                             "Ano=%1\r\n"
                             "DLL=fbclient.dll\r\n"
                             "Servidor=\r\n"
                             "SO_Servidor=LINUX\r\n"
                             "Caminho_Base_Dados=%2\r\n"
                             "Diretorio_Servidor=%3\r\n"
                             "TERMINAL_SERVICES=N\r\n"
                             "\r\n"
                             "[Vestra2013]\r\n"
                             "BLOCO_NOTAS=\r\n"
                             "PASTAAUTOMATICA=S\r\n"
                             "PASTACAMINHO=\r\n")
                             .arg(ano)
                             .arg(base, kova8);
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves no half-written INI behind.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Não foi possível gravar " + path).toStdString());
    f.write(win1252::encode(text));
    if (!f.commit())
        throw std::runtime_error(("Não foi possível gravar " + path).toStdString());
}

std::unique_ptr<db::Attachment> createDatabase(const QString& path, const QString& area, const QString& iniPath)
{
    // The parent folders are created first, so the database file has a folder to go into.
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto att = db::Attachment::create(embedded(path, iniPath));
    // An empty area gives the accounting schema; "pcasp" gives the chart database's schema.
    db::applyStandInSchema(*att, area);
    return att;
}

} // namespace

DemoResult buildDemo(const DemoOptions& o, const std::function<void(const QString&)>& progress)
{
    QDir root(o.pasta);
    // mkpath(".") creates the root and any missing parents, and succeeds if the root already
    // exists.
    if (!root.mkpath(QStringLiteral(".")))
        throw std::runtime_error(("Não é possível criar o diretório: " + o.pasta).toStdString());
    DemoResult r;
    r.iniPath = root.filePath(QStringLiteral("KOVA.INI"));
    // A KOVA.INI already in the folder means an earlier build, which is never overwritten.
    if (QFile::exists(r.iniPath))
        throw std::runtime_error(("Já existe uma instalação em " + o.pasta + " (remova a pasta para recriá-la)").toStdString());

    const QString kova8 = withSlash(root.filePath(QStringLiteral("KOVA_8")));
    const QString base = kova8 + QStringLiteral("Cidades/Demo/");
    writeIni(r.iniPath, base, kova8, o.ano);

    // The INI must already be written here, because the resolver reads these paths from it. For
    // example, with ano 2017 the files are KOVA2017.FDB and KOVA2016.FDB under the folders of
    // codes B and BA.
    r.baseAtual = shell::CaminhoDB(r.iniPath, QStringLiteral("B")) + QStringLiteral("KOVA%1.FDB").arg(o.ano);
    r.baseAnterior = shell::CaminhoDB(r.iniPath, QStringLiteral("BA")) + QStringLiteral("KOVA%1.FDB").arg(o.ano - 1);
    r.basePcasp = shell::CaminhoDB(r.iniPath, QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
    r.pastaLogs = shell::CaminhoDB(r.iniPath, QStringLiteral("D"));
    QDir().mkpath(r.pastaLogs);
    shell::pastaTrabalho(r.iniPath);

    say(progress, QStringLiteral("Criando %1").arg(r.baseAtual));
    auto atual = createDatabase(r.baseAtual, {}, r.iniPath);
    say(progress, QStringLiteral("Criando %1").arg(r.baseAnterior));
    auto anterior = createDatabase(r.baseAnterior, {}, r.iniPath);
    say(progress, QStringLiteral("Criando %1").arg(r.basePcasp));
    auto pcasp = createDatabase(r.basePcasp, QStringLiteral("pcasp"), r.iniPath);

    // When semDados is set, the three databases keep their schema and get no rows.
    if (!o.semDados) {
        fillAccountingDatabase(*atual, o.ano, o.escala, progress);
        // The previous year is always filled at scale 1, whatever escala the current year uses.
        fillAccountingDatabase(*anterior, o.ano - 1, 1, progress);
        fillChartDatabase(*pcasp, o.ano);
    }
    return r;
}

} // namespace vestra::demo
