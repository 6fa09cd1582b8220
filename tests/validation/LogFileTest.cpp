/*
 * Tests the XML log file layer. saveLogFile and loadLogFile round trips keep every record, and
 * each module has its own file name. ModuleLogCycle empties the log at start, streams records to a
 * scratch file, and writes the module file on finish unless the run is cancelled. LogFileWriter
 * replaces the target only when committed. LogFileError reports missing, unwritable and damaged
 * files by kind and message. bigLog produces realistic records through TMSG with a clock that
 * advances 1237 ms per call, so stamps differ and carry milliseconds.
 */
#include "validation/LogFile.h"
#include "validation/TMSG.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::validation;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened, so a missing file reads as empty
    // bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT in a void helper ends only the helper; the calling test continues.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A log as the generators produce it: accents, CR and CR LF line breaks,
// texts at the 5000 limit, blanks at both ends, plus a few awkward characters.
std::vector<LogRecord> bigLog(int count)
{
    CdsLogErros log;
    QDateTime t(QDate(2017, 3, 31), QTime(8, 0, 0, 0));
    // Advances before returning, so the first record is stamped 08:00:01.237, the second
    // 08:00:02.474, and so on.
    TMSG msg(log, [&] { t = t.addMSecs(1237); return t; });
    const QStringList samples = {
        QString::fromUtf8("CPF do Contador não informado."),
        QString::fromUtf8("REGRA 5117: O Poder: 01 Órgão: 02 Unidade: 003 não possui Autorizador de Despesa informado."),
        QString::fromUtf8("Ação \"çãõéü\" <tag> & 'aspas'\r\nsegunda linha\rterceira\nquarta"),
        QString::fromUtf8("  espaços nas pontas \t "),
        QString::fromUtf8("controle \x01\x1f e emoji 😀 e ¤ € ß"),
        QString(),
    };
    for (int i = 0; i < count; ++i) {
        // Cycles through the six samples. Index 2 holds a CR LF, a lone CR and a lone LF; index 5
        // is a null text.
        QString desc = samples[i % samples.size()];
        // True for i = 0, 997, 1994…, so record 0 gets 5200 'ã', which TMSG cuts to 5000.
        if (i % 997 == 0)
            desc = QString(5200, u'ã');
        // ARQUIVO is ResponsavelModulo when i is a multiple of 3, otherwise EmpenhoAM. LINHA is
        // i/2+1; for example i = 5 gives 3.
        msg.Log(i % 3 ? QStringLiteral("EmpenhoAM") : QStringLiteral("ResponsavelModulo"), desc,
                QString::fromUtf8("MÓDULO CONTAS - CADASTRO DE OBRAS \r (OBRA Nº %1)").arg(i), i / 2 + 1);
    }
    return log.records();
}

} // namespace

TEST(LogFileRoundTrip, ThousandsOfRecordsComeBackUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ERROLOG_CON.XML");
    const std::vector<LogRecord> records = bigLog(4000);
    saveLogFile(path, records);
    const std::vector<LogRecord> back = loadLogFile(path);
    ASSERT_EQ(back.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(back[i], records[i]) << "record " << i << ": " << records[i].DESCRICAO.toStdString();
    // The line breaks are kept byte for byte, not normalised by the parser.
    EXPECT_EQ(back[2].DESCRICAO.count(u'\r'), 2);
    EXPECT_EQ(back[0].RESOLVER.count(u'\r'), 1);
}

TEST(LogFileRoundTrip, EmptyLogIsAFileWithNoRecords)
{
    QTemporaryDir dir;
    CdsLogErros log;
    // A cycle that logs nothing still writes a file when finished without cancelling.
    ModuleLogCycle cycle(log, dir.path(), LogModule::TES);
    ASSERT_TRUE(cycle.finish(false));
    ASSERT_TRUE(QFile::exists(dir.filePath("ERROLOG_TES.XML")));
    // The log is made non-empty first, so the test shows that loading replaces its contents with
    // the file's zero records.
    log.assign({LogRecord{}});
    loadModuleLog(log, dir.path(), LogModule::TES);
    EXPECT_TRUE(log.isEmpty());
}

TEST(LogFileRoundTrip, RecordWithoutStampKeepsEmptyDateAndTime)
{
    QTemporaryDir dir;
    LogRecord r;
    r.ARQUIVO = "LeiAto";
    // A negative line and a default (null) date and time must survive the round trip unchanged.
    r.LINHA = -1;
    saveLogFile(dir.filePath("x.xml"), {r});
    const auto back = loadLogFile(dir.filePath("x.xml"));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], r);
}

TEST(ModuleLogFiles, EachModuleHasItsOwnFile)
{
    const QStringList expected = {"ERROLOG_CAD.XML", "ERROLOG_PLA.XML", "ERROLOG_CON.XML", "ERROLOG_LIC.XML",
                                  "ERROLOG_TES.XML", "ERROLOG_PAT.XML", "ERROLOG_OBR.XML", "ERROLOG_CTR.XML",
                                  "ERROLOG_INT.XML", "ERROLOG_FOL.XML", "ERROLOG_TRB.XML"};
    QStringList names;
    for (const auto& m : logModules()) {
        names << m.fileName;
        // logModuleInfo returns a reference into the same table logModules() lists. findLogModule
        // finds a module by its lower-cased code, so the lookup ignores case.
        EXPECT_EQ(&logModuleInfo(m.module), &m);
        EXPECT_EQ(findLogModule(m.code.toLower()), &m);
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(findLogModule("XYZ"), nullptr);
    EXPECT_EQ(logModuleInfo(LogModule::CAD).phrase, QString::fromUtf8("das Tabelas Cadastrais."));
    EXPECT_EQ(logModuleInfo(LogModule::INT).phrase, QString::fromUtf8("do Módulo Controle Interno."));
}

TEST(ModuleLogCycle, CancelledRunKeepsThePreviousFile)
{
    QTemporaryDir dir;
    CdsLogErros log;
    // No clock is passed, so records carry the default stamp; this test compares file bytes only
    // before and after.
    TMSG msg(log);
    {
        ModuleLogCycle cad(log, dir.path(), LogModule::CAD);
        msg.Log("PessoaAM", "primeira geração", "r", 1);
        ASSERT_TRUE(cad.finish(false));
    }
    const QByteArray before = readAll(dir.filePath("ERROLOG_CAD.XML"));
    {
        ModuleLogCycle cad(log, dir.path(), LogModule::CAD);
        // Starting a cycle empties the shared log, so the second run does not see the first run's
        // record.
        EXPECT_TRUE(log.isEmpty()) << "a module starts with an empty log";
        msg.Log("PessoaAM", "segunda geração", "r", 1);
        // finish(true) marks the run as cancelled, returns false and leaves the earlier file
        // unchanged.
        EXPECT_FALSE(cad.finish(true));
    }
    EXPECT_EQ(readAll(dir.filePath("ERROLOG_CAD.XML")), before);
    // A later module of the cancelled run writes nothing either.
    ModuleLogCycle pla(log, dir.path(), LogModule::PLA);
    pla.finish(true);
    EXPECT_FALSE(QFile::exists(dir.filePath("ERROLOG_PLA.XML")));
}

// A module's records are streamed to a scratch file as they are logged and
// not kept in memory; the module's file is byte for byte what writing the
// whole log at once gives, whatever the records hold.
class StreamedModuleLog : public ::testing::TestWithParam<int> {};

TEST_P(StreamedModuleLog, IsTheSameFileAsTheWholeLogWrittenAtOnce)
{
    QTemporaryDir dir;
    const std::vector<LogRecord> records = bigLog(GetParam());
    saveLogFile(dir.filePath("inteiro.xml"), records);
    // Lists the scratch files before the cycle, so the final check catches only files this cycle
    // leaves behind.
    const QStringList scratchBefore = QDir::temp().entryList({"vestra-log-*"}, QDir::Files);

    CdsLogErros log;
    ModuleLogCycle cycle(log, dir.path(), LogModule::CON);
    // While the cycle is active, append sends each record to the scratch file. size() still counts
    // them but records() stays empty.
    for (const LogRecord& r : records)
        log.append(r);
    EXPECT_EQ(log.size(), int(records.size()));
    EXPECT_TRUE(log.records().empty()) << "records go to the file, not to memory";
    ASSERT_TRUE(cycle.finish(false));

    EXPECT_EQ(readAll(dir.filePath("ERROLOG_CON.XML")), readAll(dir.filePath("inteiro.xml")));
    EXPECT_EQ(loadLogFile(dir.filePath("ERROLOG_CON.XML")), records);
    EXPECT_EQ(QDir::temp().entryList({"vestra-log-*"}, QDir::Files), scratchBefore) << "scratch file left behind";
}

// Zero records checks that an empty stream gives the same file as an empty save; 2500 crosses the
// 997 spacing of the 5000-unit records.
INSTANTIATE_TEST_SUITE_P(Records, StreamedModuleLog, ::testing::Values(0, 1, 7, 2500));

TEST(LogFileAtomic, AbandonedWriterLeavesThePreviousLogIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ERROLOG_LIC.XML");
    const auto previous = bigLog(10);
    saveLogFile(path, previous);
    const QByteArray before = readAll(path);
    {
        // The writer goes out of scope without a commit, so the target file keeps its old bytes
        // and the writer's temporary file is removed.
        LogFileWriter writer(path);
        writer.write(bigLog(3000)); // written in full, but never committed
    }
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(loadLogFile(path), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ERROLOG_LIC.XML"}) << "no temporary file left";
}

TEST(LogFileAtomic, UnwritableFolderIsReportedAndNothingIsReplaced)
{
    QTemporaryDir dir;
    // The parent folders do not exist, so the save fails with WriteFailed and a message starting
    // with the fixed Portuguese text.
    const QString path = dir.filePath("nao/existe/ERROLOG_CAD.XML");
    try {
        saveLogFile(path, bigLog(1));
        FAIL() << "expected an error";
    } catch (const LogFileError& e) {
        EXPECT_EQ(e.kind(), LogFileError::Kind::WriteFailed);
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Não foi possível gravar o Arquivo de Log")));
    }
}

TEST(LogFileLoad, MissingFileIsNotFound)
{
    QTemporaryDir dir;
    try {
        loadLogFile(dir.filePath("ERROLOG_OBR.XML"));
        FAIL() << "expected an error";
    } catch (const LogFileError& e) {
        EXPECT_EQ(e.kind(), LogFileError::Kind::NotFound);
        // The exact text is checked, with its spelling, because the CLI test matches the same
        // message.
        EXPECT_EQ(e.message(), QString::fromUtf8("Arquivo de Log não Econtrado!"));
    }
}

struct DamagedCase {
    const char* name;
    QByteArray content;
};

class DamagedLogFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLogFile, GivesAClearMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ERROLOG_CTR.XML");
    // The file path is fixed because the message must name the damaged file.
    writeBytes(path, GetParam().content);
    try {
        loadLogFile(path);
        FAIL() << "expected an error";
    } catch (const LogFileError& e) {
        EXPECT_EQ(e.kind(), LogFileError::Kind::Damaged);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("está danificado"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("ERROLOG_CTR.XML"));
    }
}

namespace {
QByteArray goodFile()
{
    // Builds a valid 5-record file. The truncated case keeps its first two thirds, cutting inside
    // the XML.
    QTemporaryDir dir;
    saveLogFile(dir.filePath("g.xml"), bigLog(5));
    return readAll(dir.filePath("g.xml"));
}
// One well-formed record. Each case below changes a single detail of it, so each case targets one
// parse check.
const QByteArray kRec = "<REGISTRO><ARQUIVO>A</ARQUIVO><LINHA>1</LINHA><DESCRICAO>d</DESCRICAO>"
                        "<RESOLVER>r</RESOLVER><DATA>2017-03-01</DATA><HORA>10:00:00.000</HORA></REGISTRO>";
} // namespace

// Damaged cases: empty, binary, truncated, wrong root element, a LINHA that is not a number, a
// missing LINHA, an invalid date, invalid base64 text, a registros count of 2 with only one
// record, and extra markup after the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLogFile,
    ::testing::Values(
        DamagedCase{"empty", ""},
        DamagedCase{"binary", QByteArray("\x00\x01\x02garbage\xff", 11)},
        DamagedCase{"truncated", goodFile().left(goodFile().size() * 2 / 3)},
        DamagedCase{"wrong_root", "<?xml version=\"1.0\"?><DATAPACKET/>"},
        DamagedCase{"bad_line", "<ERROLOG>" + QByteArray(kRec).replace("<LINHA>1<", "<LINHA>um<") + "</ERROLOG>"},
        DamagedCase{"no_line", "<ERROLOG>" + QByteArray(kRec).replace("<LINHA>1</LINHA>", "") + "</ERROLOG>"},
        DamagedCase{"bad_date", "<ERROLOG>" + QByteArray(kRec).replace("2017-03-01", "31/02/2017") + "</ERROLOG>"},
        DamagedCase{"bad_base64", "<ERROLOG>" + QByteArray(kRec).replace("<DESCRICAO>d<", "<DESCRICAO codificacao=\"base64\">*?*<") + "</ERROLOG>"},
        DamagedCase{"count_mismatch", "<ERROLOG registros=\"2\">" + kRec + "</ERROLOG>"},
        DamagedCase{"trailing_garbage", "<ERROLOG>" + kRec + "</ERROLOG><x>"}),
    [](const auto& info) { return std::string(info.param.name); });
