// The delivery board and the runs over every entity, through the real
// command line, on an installation with four entities (executive, chamber,
// fund, and one without a court code) and no movements: every file of a month
// is generated (most empty, a few logging errors).
#include "remessa/Historico.h"
#include "remessa/Pacote.h"
#include "remessa/layouts/Patrimonio.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"
#include "validation/LogModule.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include <csignal>

using namespace vestra;
using namespace vestra::test;

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing zip
// hashes as empty data instead of stopping the test.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every .txt file under a folder, by its path inside it.
std::map<QString, QByteArray> arquivosTxt(const QString& pasta)
{
    // Keys are paths relative to pasta, so the period folders of two installations map to equal
    // keys and can be compared with ==.
    std::map<QString, QByteArray> out;
    QDirIterator it(pasta, {"*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString c = it.next();
        out[QDir(pasta).relativeFilePath(c)] = lerArquivo(c);
    }
    return out;
}

// Waits until the process has printed `texto` on its standard output.
bool esperarSaida(QProcess& p, const QString& texto)
{
    // Output accumulates across polls, so a marker split between two reads is still found.
    QByteArray lido;
    QElapsedTimer relogio;
    relogio.start();
    // Polls every 100 ms for at most 60 seconds, and returns false as soon as the process stops
    // running without having printed the marker.
    while (relogio.elapsed() < 60000) {
        p.waitForReadyRead(100);
        lido += p.readAllStandardOutput();
        if (QString::fromUtf8(lido).contains(texto))
            return true; // what follows (the summary) is left for the caller
        if (p.state() != QProcess::Running)
            return false;
    }
    return false;
}

// The suite builds one base installation and a "quadro" copy, on which eight commands run once in
// a fixed order. Tests read those results and the history they leave, and tests that change files
// work on their own copies made by copia.
class Quadro : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Allocated on the heap so it lives for the whole suite. TearDownTestSuite deletes it.
        s_dir = new QTemporaryDir();
        s_base = instalacaoVazia(s_dir->filePath("base"));
        {
            shell::DataModule dm(s_base.iniPath);
            db::Attachment& att = dm.conexao();
            db::Transaction tra(att);
            // Entities 1 to 3 get court codes 1701 to 1703. Entity 4 gets none, and the board
            // lists it as not deliverable while runs over every entity skip it.
            db::execute(att, tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
            db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
            db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 1702, 2)");
            db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 1703, 3)");
            db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (4, 'CONSORCIO', 3)");
            tra.commit();
        }
        // The asset files read the grouping of asset types from the court's folder.
        const QString td = shell::CaminhoDB(s_base.iniPath, QStringLiteral("TD"));
        // The TD folder, resolved from the ini file, is created first so the grouping file has a
        // place to go.
        QDir().mkpath(td);
        remessa::AgrupamentoBem::gravar(td + remessa::AgrupamentoBem::nomeArquivo(), {{1, QStringLiteral("3"), 55, 1}});

        // January generated and packaged (after a check that replaced the
        // module logs), February generated with errors, March not generated,
        // the chamber locked through February, one daily range.
        s_quadro = copia("quadro");
        // The order matters. The history test expects records in this sequence. The JSON log taken
        // right after January's generation is the reference for later reads of January's log copy.
        // The package with --mesmo-com-erros succeeds, while the one after the check, without that
        // option, is refused.
        s_gerarJan = cli(s_quadro, {"gerar", "--entidade", "1", "--mes", "01"});
        s_logJan = cli(s_quadro, {"log", "--modulo", "CON", "--formato", "json"});
        s_pacoteJan = cli(s_quadro, {"pacote", "--entidade", "1", "--mes", "01", "--mesmo-com-erros"});
        s_verificarJan = cli(s_quadro, {"verificar", "--entidade", "1", "--mes", "01"});
        s_pacoteRecusado = cli(s_quadro, {"pacote", "--entidade", "1", "--mes", "01"});
        s_gerarFev = cli(s_quadro, {"gerar", "--entidade", "1", "--mes", "02"});
        // Locking the chamber through February makes its periods 00 to 02 show as locked.
        s_trava = cli(s_quadro, {"trava", "definir", "--entidade", "2", "--mes", "02", "--confirmar"});
        // The dates are day/month/year, 2 to 5 January 2017, and the range's files go outside the
        // work folder.
        s_diario = cli(s_quadro, {"diario", "--entidade", "1", "--de", "02/01/2017", "--ate", "05/01/2017", "--pasta",
                                  s_dir->filePath("diario")});
    }
    static void TearDownTestSuite() { delete s_dir; }

    // Copies the base installation, with its entities and grouping file but none of the quadro
    // runs, into a new folder.
    static demo::DemoResult copia(const QString& nome)
    {
        return copiarInstalacao(s_dir->filePath("base"), s_base, s_dir->filePath(nome));
    }
    // Each command gets --ini for the given copy, so runs on different copies never share a work
    // folder.
    static CliResult cli(const demo::DemoResult& d, const QStringList& args)
    {
        return runCli(QStringList{"--ini", d.iniPath} + args);
    }
    static QString trabalho(const demo::DemoResult& d) { return shell::pastaTrabalho(d.iniPath); }
    static QString periodo(const demo::DemoResult& d, const QString& entidade, const QString& mes)
    {
        // Builds the period folder from the entity code, the year 2017 and the month: "001" and
        // "01" give "<work>/001/201701".
        return QDir(trabalho(d)).filePath(entidade + "/2017" + mes);
    }
    // The board's rows as JSON objects, by entity and period.
    static std::map<std::pair<int, QString>, QJsonObject> linhas(const QByteArray& json)
    {
        // Rows are keyed by entity number and period text. The daily row uses its range text as
        // period, and the entity without a court code uses an empty one.
        std::map<std::pair<int, QString>, QJsonObject> out;
        for (const QJsonValue& v : QJsonDocument::fromJson(json).object().value("linhas").toArray()) {
            const QJsonObject o = v.toObject();
            out[{o.value("entidade").toInt(), o.value("periodo").toString()}] = o;
        }
        return out;
    }

    static QTemporaryDir* s_dir;
    static demo::DemoResult s_base, s_quadro;
    static CliResult s_gerarJan, s_logJan, s_pacoteJan, s_verificarJan, s_pacoteRecusado, s_gerarFev, s_trava, s_diario;
};
QTemporaryDir* Quadro::s_dir = nullptr;
demo::DemoResult Quadro::s_base, Quadro::s_quadro;
CliResult Quadro::s_gerarJan, Quadro::s_logJan, Quadro::s_pacoteJan, Quadro::s_verificarJan, Quadro::s_pacoteRecusado,
    Quadro::s_gerarFev, Quadro::s_trava, Quadro::s_diario;

} // namespace

TEST_F(Quadro, EachRunLeavesItsRecordInTheHistory)
{
    // Exit code 1 means the generation finished with errors in the logs. Packaging January exits 0
    // because --mesmo-com-erros was given.
    ASSERT_EQ(s_gerarJan.exitCode, 1) << s_gerarJan.err.toStdString();
    ASSERT_EQ(s_pacoteJan.exitCode, 0) << s_pacoteJan.err.toStdString();
    ASSERT_EQ(s_gerarFev.exitCode, 1) << s_gerarFev.err.toStdString();
    ASSERT_EQ(s_trava.exitCode, 0) << s_trava.err.toStdString();
    ASSERT_LE(s_diario.exitCode, 1) << s_diario.err.toStdString();

    // Reads the 2017 history file in the work folder, which must read without problem lines.
    const remessa::LeituraHistorico h = remessa::lerHistorico(remessa::caminhoHistorico(trabalho(s_quadro), "2017"));
    EXPECT_TRUE(h.problemas.isEmpty());
    QStringList vistos;
    for (const remessa::RegistroHistorico& r : h.registros)
        vistos << remessa::textoTipo(r.tipo) + "/" + remessa::textoDesfecho(r.desfecho) + "/" + r.periodo;
    const QString verificado = s_verificarJan.exitCode == 0 ? "verificar/sucesso/01" : "verificar/com-erros/01";
    // The log and lock commands add no records, so eight runs leave six. The check and the daily
    // run may end with or without errors, so their expected text follows their exit codes.
    EXPECT_EQ(vistos, QStringList({"gerar/com-erros/01", "pacote/com-erros/01", verificado, "pacote/recusado/01",
                                   "gerar/com-erros/02", s_diario.exitCode == 0 ? "diario/sucesso/" : "diario/com-erros/"}));
    ASSERT_EQ(h.registros.size(), 6u);

    // The generation's counts are the folder's and the logs'.
    const remessa::RegistroHistorico& jan = h.registros[0];
    EXPECT_EQ(jan.empresa, 1);
    EXPECT_EQ(jan.idpessoa, "1701");
    EXPECT_EQ(jan.remessa, "mensal");
    EXPECT_EQ(jan.versao, VESTRA_VERSION);
    EXPECT_FALSE(jan.usuario.isEmpty());
    // escritos must equal the number of .txt files in January's folder, and the error total must
    // equal the records in the module log copies kept under LOG_01.
    EXPECT_EQ(jan.escritos, QDir(periodo(s_quadro, "001", "01")).entryList({"*.txt"}, QDir::Files).size());
    int copias = 0;
    for (const validation::LogModuleInfo& m : validation::logModules()) {
        const QString c = validation::logFilePath(periodo(s_quadro, "001", "01") + "/LOG_01", m.module);
        if (QFile::exists(c))
            copias += int(validation::loadLogFile(c).size());
    }
    EXPECT_GT(copias, 0);
    EXPECT_EQ(jan.totalErros(), copias);
    int porArquivo = 0;
    for (const auto& [arquivo, n] : jan.errosPorArquivo)
        porArquivo += n;
    EXPECT_EQ(porArquivo, copias);

    // The package's record holds the zip and its digest.
    const remessa::RegistroHistorico& pac = h.registros[1];
    const QString zip = QDir(trabalho(s_quadro)).filePath("001/001_201701.zip");
    EXPECT_EQ(QDir::fromNativeSeparators(pac.pacote), zip);
    // The digest is the hex SHA-256 of the zip's bytes as they are now on disk.
    EXPECT_EQ(pac.sha256, QString::fromLatin1(QCryptographicHash::hash(lerArquivo(zip), QCryptographicHash::Sha256).toHex()));

    const remessa::RegistroHistorico& dia = h.registros[5];
    // The daily record keeps the range dates instead of a period. Its logs go to a folder named
    // after both dates, inside the --pasta folder.
    EXPECT_EQ(dia.de, QDate(2017, 1, 2));
    EXPECT_EQ(dia.ate, QDate(2017, 1, 5));
    EXPECT_TRUE(QDir(s_dir->filePath("diario/LOG_D20170102_20170105")).exists());
}

TEST_F(Quadro, PackageAndLogReadThePeriodsOwnGenerationLogs)
{
    // After the check and February's generation replaced the module logs,
    // January's errors are still January's.
    const CliResult log = cli(s_quadro, {"log", "--entidade", "1", "--mes", "01", "--modulo", "CON", "--formato", "json"});
    // With --entidade and --mes the log is read from January's copy and must match the output
    // taken right after January's generation. Without them the current logs are read, and
    // February's generation has replaced those.
    ASSERT_EQ(log.exitCode, 0) << log.err.toStdString();
    EXPECT_EQ(log.out, s_logJan.out);
    EXPECT_NE(cli(s_quadro, {"log", "--modulo", "CON", "--formato", "json"}).out, s_logJan.out) << "the current log is February's";
    const CliResult semCopia = cli(s_quadro, {"log", "--entidade", "1", "--mes", "03", "--modulo", "CON"});
    // March was never generated, so it has no copy; the command exits with 2 and a message.
    EXPECT_EQ(semCopia.exitCode, 2);
    EXPECT_TRUE(semCopia.err.contains(QString::fromUtf8("Não há cópia dos logs"))) << semCopia.err.toStdString();

    // The package refused after the check lists the generation's records,
    // file by file, and the manifest made before counted the same.
    std::map<QString, int> esperado;
    // For the expected counts, each log record adds one to its ARQUIVO plus ".txt".
    for (const validation::LogModuleInfo& m : validation::logModules()) {
        const QString c = validation::logFilePath(periodo(s_quadro, "001", "01") + "/LOG_01", m.module);
        if (QFile::exists(c))
            for (const validation::LogRecord& r : validation::loadLogFile(c))
                ++esperado[r.ARQUIVO + ".txt"];
    }
    ASSERT_EQ(s_pacoteRecusado.exitCode, 2);
    std::map<QString, int> recusados;
    // Each refused file is a stderr line "<name>.txt: <n> registro(s) no log de erros.", and
    // MultilineOption lets ^ and $ match at every line.
    const QRegularExpression linha(QString::fromUtf8("^(\\S+\\.txt): (\\d+) registro\\(s\\) no log de erros\\.$"),
                                   QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(s_pacoteRecusado.err); it.hasNext();) {
        const auto m = it.next();
        recusados[m.captured(1)] = m.captured(2).toInt();
    }
    std::map<QString, int> esperadoNaRemessa;
    // Log records whose file is absent from January's folder are left out of the expectation.
    for (const auto& [arquivo, n] : esperado)
        if (QFile::exists(QDir(periodo(s_quadro, "001", "01")).filePath(arquivo)))
            esperadoNaRemessa[arquivo] = n;
    EXPECT_FALSE(recusados.empty());
    EXPECT_EQ(recusados, esperadoNaRemessa) << s_pacoteRecusado.err.toStdString();
}

TEST_F(Quadro, BoardRowsAndStatusesAreExact)
{
    const CliResult json = cli(s_quadro, {"situacao", "--formato", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const auto l = linhas(json.out.toUtf8());
    // 14 periods for each of the three deliverable entities, the daily range,
    // and the entity without a court code.
    EXPECT_EQ(l.size(), 3u * 14 + 1 + 1);
    // at() throws on a missing row, so a period absent from the board fails the test instead of
    // comparing against an empty value.
    auto status = [&](int e, const QString& p) { return l.at({e, p}).value("situacao").toString(); };
    // Every period from 00 to 13 is listed: January was packaged, February generated with errors,
    // and the rest are pending.
    EXPECT_EQ(status(1, "00"), "Pendente");
    EXPECT_EQ(status(1, "01"), "Empacotado");
    EXPECT_EQ(status(1, "02"), "Gerado com erros");
    EXPECT_EQ(status(1, "03"), "Pendente");
    EXPECT_EQ(status(1, "13"), "Pendente");
    EXPECT_TRUE(l.at({1, "02/01 a 05/01"}).value("diario").toBool());
    // The chamber and the fund were never generated. The fund is never locked and shows no
    // sequences.
    for (const QString p : {"00", "01", "02", "03", "12"}) {
        EXPECT_EQ(status(2, p), "Pendente") << p.toStdString();
        EXPECT_EQ(status(3, p), "Pendente") << p.toStdString();
        EXPECT_EQ(l.at({3, p}).value("travado").toString(), QString::fromUtf8("Não"));
        EXPECT_EQ(l.at({3, p}).value("sequencias").toString(), QString::fromUtf8("Não"));
    }
    for (const QString p : {"00", "01", "02"})
        EXPECT_EQ(l.at({2, p}).value("travado").toString(), "Sim") << p.toStdString();
    for (const QString p : {"03", "12", "13"})
        EXPECT_EQ(l.at({2, p}).value("travado").toString(), QString::fromUtf8("Não")) << p.toStdString();
    // The entity without a court code has a single row with an empty period and a reason instead
    // of periods.
    const QJsonObject consorcio = l.at({4, ""});
    EXPECT_EQ(consorcio.value("situacao").toString(), QString::fromUtf8("Não entregável"));
    EXPECT_EQ(consorcio.value("motivo").toString(), QString::fromUtf8("Entidade não possui Código do Órgão do TCE cadastrado no sistema"));
    EXPECT_EQ(l.at({1, "01"}).value("pacote").toObject().value("desfecho").toString(), "com-erros");
    EXPECT_EQ(l.at({1, "02"}).value("geracao").toObject().value("desfecho").toString(), "com-erros");
    // February was never packaged, so its row has no pacote object.
    EXPECT_FALSE(l.at({1, "02"}).contains("pacote"));

    // The text shows the same rows, one per line.
    const CliResult texto = cli(s_quadro, {"situacao"});
    ASSERT_EQ(texto.exitCode, 0) << texto.err.toStdString();
    std::map<std::pair<QString, QString>, QStringList> celulas;
    // Only lines with exactly 13 cells count, which leaves out titles and separators. The header
    // also has 13 cells, hence the extra one in the expected size.
    for (const QString& linha : texto.out.split('\n')) {
        QStringList c = linha.split(" | ");
        for (QString& x : c)
            x = x.trimmed();
        if (c.size() == 13)
            celulas[{c[0], c[1]}] = c;
    }
    EXPECT_EQ(celulas.size(), 3u * 14 + 1 + 1 + 1) << "rows and the header";
    // Cell 3 is the lock, cell 5 the generation result, cell 11 the package file and cell 12 the
    // status. A period never run has cells 4 to 11 empty.
    EXPECT_EQ(celulas.at({"001", "01"}).mid(11), QStringList({"001_201701.zip", "Empacotado"}));
    EXPECT_EQ(celulas.at({"001", "02"}).at(5), "Com erros");
    EXPECT_EQ(celulas.at({"001", "02"}).at(12), "Gerado com erros");
    EXPECT_EQ(celulas.at({"001", "03"}).mid(4), QStringList({"", "", "", "", "", "", "", "", "Pendente"}));
    EXPECT_EQ(celulas.at({"002", "02"}).at(3), "Sim");
    EXPECT_TRUE(celulas.at({"004", ""}).at(12).startsWith(QString::fromUtf8("Não entregável: Entidade não possui")));

    // And the CSV, one line per row after its header.
    const CliResult csv = cli(s_quadro, {"situacao", "--formato", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // CSV lines end with CRLF, and empty pieces are dropped before counting.
    const QStringList linhasCsv = csv.out.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhasCsv.size(), 3 * 14 + 1 + 1 + 1);
    EXPECT_EQ(linhasCsv[0], "ENTIDADE;PERIODO;SEQUENCIAS;TRAVADO;GERADO_EM;GERACAO;ARQUIVOS;ERROS;VERIFICADO_EM;VERIFICACAO;"
                            "EMPACOTADO_EM;PACOTE;SITUACAO");
    EXPECT_EQ(linhasCsv.filter(QRegularExpression("^001;01;.*;001_201701\\.zip;Empacotado$")).size(), 1) << csv.out.toStdString();
}

TEST_F(Quadro, WhatToFixFirstFollowsTheModuleOrderThenTheCount)
{
    // Filtering to entity 1 keeps its 14 periods and its daily row.
    const CliResult json = cli(s_quadro, {"situacao", "--entidade", "1", "--formato", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const auto l = linhas(json.out.toUtf8());
    EXPECT_EQ(l.size(), 15u) << "one entity: its 14 periods and its daily range";
    const QJsonObject fev = l.at({1, "02"});
    const QJsonArray itens = fev.value("corrigirPrimeiro").toArray();
    ASSERT_FALSE(itens.isEmpty());
    // Returns a module's position in logModules(), the order the court validates in according to
    // the test, or -1 for a code not in that list.
    auto ordem = [](const QString& codigo) {
        const auto& m = validation::logModules();
        for (size_t i = 0; i < m.size(); ++i)
            if (m[i].code == codigo)
                return int(i);
        return -1;
    };
    // The loop checks that module positions never decrease and that, within one module, quantities
    // never increase: CON 7 then CON 3 passes, while CON 3 then CON 7 fails.
    int total = 0, moduloAnterior = -1, quantidadeAnterior = 0;
    for (const QJsonValue& v : itens) {
        const QJsonObject i = v.toObject();
        const int modulo = ordem(i.value("modulo").toString());
        ASSERT_GE(modulo, moduloAnterior) << "modules in the order the court validates them";
        if (modulo == moduloAnterior) {
            EXPECT_LE(i.value("quantidade").toInt(), quantidadeAnterior) << "then the most frequent first";
        }
        moduloAnterior = modulo;
        quantidadeAnterior = i.value("quantidade").toInt();
        total += quantidadeAnterior;
    }
    // The quantities must add up to February's generation error counts by module, so every log
    // record is counted in the list exactly once.
    int registros = 0;
    for (const QJsonValue v : fev.value("geracao").toObject().value("errosPorModulo").toObject())
        registros += v.toInt();
    EXPECT_EQ(total, registros);
    // March has no generation and therefore no list.
    EXPECT_FALSE(l.at({1, "03"}).contains("corrigirPrimeiro"));

    const CliResult texto = cli(s_quadro, {"situacao", "--entidade", "1"});
    EXPECT_TRUE(texto.out.contains(QString::fromUtf8("Corrigir primeiro - entidade 001, período 02:"))) << texto.out.toStdString();
}

TEST_F(Quadro, EveryEntityAtOnceIsEachEntityAsIfRunAlone)
{
    // Two independent copies: one runs every entity at once and the other each entity alone, so
    // their outputs can be compared file by file.
    const demo::DemoResult todas = copia("todas");
    const demo::DemoResult sozinha = copia("sozinha");
    // The chamber's folder cannot be made: its run is refused, the others go on.
    QFile bloqueio(QDir(trabalho(todas)).filePath("002"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    const CliResult r = cli(todas, {"gerar", "--entidade", "todas", "--mes", "01"});
    // The overall code is the worst of the entities' codes: the chamber's refusal gives 2,
    // although the others only had errors.
    EXPECT_EQ(r.exitCode, 2) << "the worst of the entities' codes";
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Não é possível criar o diretório"))) << r.err.toStdString();
    const qsizetype i = r.out.indexOf("Resumo (gerar --entidade todas)");
    ASSERT_GE(i, 0) << r.out.toStdString();
    QStringList resumo;
    // Summary rows start two lines after the "Resumo" title. Each row has six cells, and the last
    // is the duration ending in " s", or empty for an entity that did not run. Only the first five
    // cells are compared.
    for (const QString& linha : r.out.mid(i).split('\n', Qt::SkipEmptyParts).mid(2)) {
        QStringList c = linha.split(" | ");
        for (QString& x : c)
            x = x.trimmed();
        ASSERT_EQ(c.size(), 6) << linha.toStdString();
        EXPECT_TRUE(c[5].isEmpty() || c[5].endsWith(" s")) << linha.toStdString();
        resumo << c.mid(0, 5).join('|');
    }
    // The history holds three records in entity order, because the entity without a court code
    // leaves none, so index 2 is the fund.
    const auto h = remessa::lerHistorico(remessa::caminhoHistorico(trabalho(todas), "2017")).registros;
    ASSERT_EQ(h.size(), 3u);
    auto erros = [&](int e) { return QString::number(h[size_t(e)].totalErros()); };
    auto escritos = [&](int e) { return QString::number(h[size_t(e)].escritos); };
    EXPECT_EQ(resumo, QStringList({"001|PREFEITURA|Com erros|" + escritos(0) + "|" + erros(0),
                                   "002|CAMARA|Recusado|0|0",
                                   "003|FUNDO|Com erros|" + escritos(2) + "|" + erros(2),
                                   QString::fromUtf8("004|CONSORCIO|Ignorada: sem código do TCE||")}));

    // Each entity runs alone on the second copy and must exit with at most 1.
    ASSERT_LE(cli(sozinha, {"gerar", "--entidade", "1", "--mes", "01"}).exitCode, 1);
    ASSERT_LE(cli(sozinha, {"gerar", "--entidade", "3", "--mes", "01"}).exitCode, 1);
    for (const QString e : {"001", "003"}) {
        const auto a = arquivosTxt(periodo(todas, e, "01"));
        const auto b = arquivosTxt(periodo(sozinha, e, "01"));
        // Each entity must have more than 100 files, byte-equal between the two runs and keyed by
        // relative path.
        ASSERT_GT(a.size(), 100u);
        EXPECT_TRUE(a == b) << e.toStdString();
    }

    // A shared --pasta for every entity is refused with exit code 2.
    EXPECT_EQ(cli(todas, {"gerar", "--entidade", "todas", "--mes", "01", "--pasta", s_dir->path()}).exitCode, 2)
        << "one folder for every entity would mix their files";
}

TEST_F(Quadro, CtrlCStopsAfterTheEntityUnderWayIsCancelled)
{
    // A separate copy, so the acts inserted here do not slow the other runs.
    const demo::DemoResult d = copia("interrompida");
    {
        // Enough acts for the first entity's run to last many seconds.
        shell::DataModule dm(d.iniPath);
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att);
        // One EXECUTE BLOCK inserts 100000 acts dated in January 2017, within this transaction,
        // and KOVA_LEIATO cycles through 1 to 9999 by MOD.
        db::execute(att, tra,
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
                    "INSERT INTO PR_LEIATO (CODIGO, KOVA_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL) "
                    "VALUES (:I, MOD(:I, 9999) + 1, 1, 1, '2017-01-02', '2017', '2017'); I = I + 1; END END");
        tra.commit();
    }
    QProcess p;
    // Starts the command line directly, not through runCli, so the test can signal it while it
    // runs. Only the LeiAto file is generated.
    p.start(cliPath(), {"--ini", d.iniPath, "gerar", "--entidade", "todas", "--mes", "01", "--arquivos", "LeiAto"});
    ASSERT_TRUE(p.waitForStarted());
    // Entity 001's marker appears when its run starts, and the 300 ms wait lets the run get under
    // way before the signal.
    ASSERT_TRUE(esperarSaida(p, "== Entidade 001"));
    QThread::msleep(300);
    ASSERT_EQ(p.state(), QProcess::Running) << "the first entity ended before the signal; make it longer";
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 130) << err.toStdString();
    EXPECT_TRUE(err.contains("Progresso Cancelado"));
    QStringList resumo;
    // Keeps the first three cells of each summary row, with trailing blanks removed. Entities
    // after the cancelled one show "Não executada", and the entity without a court code is still
    // listed as skipped.
    for (const QString& linha : out.mid(out.indexOf("Resumo (")).split('\n', Qt::SkipEmptyParts).mid(2))
        resumo << linha.split(" | ").mid(0, 3).replaceInStrings(QRegularExpression("\\s+$"), "").join('|');
    EXPECT_EQ(resumo, QStringList({"001|PREFEITURA|Cancelado", QString::fromUtf8("002|CAMARA|Não executada"),
                                   QString::fromUtf8("003|FUNDO|Não executada"),
                                   QString::fromUtf8("004|CONSORCIO|Ignorada: sem código do TCE")}))
        << out.toStdString();
    // The cancelled run leaves no LeiAto.txt, and the chamber's period folder is never made.
    EXPECT_FALSE(QFile::exists(QDir(periodo(d, "001", "01")).filePath("LeiAto.txt")));
    EXPECT_FALSE(QDir(periodo(d, "002", "01")).exists()) << "nothing of the entities after the cancel";
    const auto h = remessa::lerHistorico(remessa::caminhoHistorico(trabalho(d), "2017")).registros;
    // Only the cancelled entity gets a history record.
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].desfecho, remessa::Desfecho::Cancelado);
}
