// Every option of the command line that takes text, and the files the
// program reads, fed with what users and damaged disks produce: apostrophes,
// injection text, wildcards, very long and unencodable text, empty values,
// truncated and NUL-filled files. Each gives a clear message and exit 2, and
// leaves nothing behind.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::test;

namespace {

// All tests of the suite share one installation, built once in SetUpTestSuite and seeded with one
// client row and entity 1 so that the commands naming entity 1 find it. A test that changes data
// must put it back for the others.
class BadInput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // It is heap-allocated because it must outlive each test. Deleting it in TearDownTestSuite
        // removes the folder, with the installation and anything the commands wrote.
        s_dir = new QTemporaryDir();
        s_inst = instalacaoVazia(s_dir->filePath("inst"));
        shell::DataModule dm(s_inst.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        db::execute(dm.conexao(), tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        // The rows are committed here so they are in place for the connections the later commands
        // open.
        tra.commit();
    }
    static void TearDownTestSuite() { delete s_dir; }
    static QTemporaryDir* s_dir;
    static demo::DemoResult s_inst;
};
QTemporaryDir* BadInput::s_dir = nullptr;
demo::DemoResult BadInput::s_inst;

// The list is built once, on first call. It holds an apostrophe, a quote-closing injection, the
// two SQL LIKE wildcards, 300 characters, non-Latin text and a null QString, which is passed to
// the command as an empty argument.
const QStringList& textosRuins()
{
    static const QStringList t = {"'", "' OR 1=1 --", "%", "_", QString(300, 'A'), QString::fromUtf8("Ω漢字"), QString()};
    return t;
}

} // namespace

TEST_F(BadInput, TextOptionsAreRefusedWithAMessageAndChangeNothing)
{
    // No case may create this folder. All gerar cases share it, so one that did would also fail
    // the existence check for every later case.
    const QString saida = s_dir->filePath("saida");
    // Each command with the bad text in place of "@".
    const QList<QStringList> comandos = {
        {"gerar", "--entidade", "@", "--mes", "01", "--pasta", saida},
        {"gerar", "--entidade", "1", "--mes", "@", "--pasta", saida},
        {"gerar", "--entidade", "1", "--mes", "01", "--remessa", "@", "--pasta", saida},
        {"gerar", "--entidade", "1", "--mes", "01", "--arquivos", "@", "--pasta", saida},
        {"verificar", "--entidade", "1", "--mes", "@"},
        {"verificar", "--entidade", "1", "--mes", "01", "--modulos", "@"},
        {"sequencias", "--entidade", "1", "--mes", "01", "--opcoes", "@"},
        {"sequencias", "--entidade", "1", "--mes", "01", "--remessa", "@", "--todas"},
        {"trava", "definir", "--entidade", "1", "--mes", "@"},
        {"trava", "@"},
        {"leis", "listar", "--enviados", "@"},
        {"leis", "@"},
        {"log", "--modulo", "@"},
        {"log", "--modulo", "CAD", "--formato", "@"},
        {"pacote", "--entidade", "1", "--mes", "01", "--remessa", "@"},
        {"pacote", "--entidade", "@", "--mes", "01"},
    };
    // 16 commands times 7 texts make 112 runs, each checked on its own.
    for (const QStringList& c : comandos)
        for (const QString& texto : textosRuins()) {
            // --ini comes first, and mid(2) below drops these two items so the failure label shows
            // only the command.
            QStringList args = {"--ini", s_inst.iniPath};
            for (const QString& a : c)
                args << (a == "@" ? texto : a);
            const CliResult r = runCli(args);
            // The label is cut to 120 characters so the 300-character case stays readable in the
            // failure output.
            const std::string caso = args.mid(2).join(' ').left(120).toStdString();
            EXPECT_EQ(r.exitCode, 2) << caso << "\n" << r.err.toStdString();
            EXPECT_FALSE(r.err.trimmed().isEmpty()) << caso;
            // Stderr must not carry the word "SQL", so database error text reaching the user
            // counts as a failure.
            EXPECT_FALSE(r.err.contains("SQL")) << caso << "\n" << r.err.toStdString();
            EXPECT_FALSE(QDir(saida).exists()) << caso;
        }
}

TEST_F(BadInput, DamagedModuleLogsAreReportedNotShown)
{
    const QString pasta = shell::CaminhoDB(s_inst.iniPath, "D");
    // The folder may not exist yet in an empty installation, so it is made before the log is
    // written into it.
    QDir().mkpath(pasta);
    const QString log = QDir(pasta).filePath("ERROLOG_CAD.XML");
    // A complete packet with one row. Its left(size / 2) below gives a document cut off in the
    // middle.
    const QByteArray inteiro = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                               "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"100\"/></FIELDS></METADATA>"
                               "<ROWDATA><ROW ARQUIVO=\"Orgao\"/></ROWDATA></DATAPACKET>";
    const QList<QByteArray> danificados = {
        QByteArray(),                                   // empty
        inteiro.left(inteiro.size() / 2),               // truncated
        QByteArray(64, '\0'),                           // NUL bytes
        QByteArray("\xff\xfe<\0D\0A\0", 8),             // another encoding
        QByteArray("texto qualquer, não XML"),
    };
    // Each content overwrites the same file, since WriteOnly truncates it. Every format must then
    // fail with exit 2, a message and an empty stdout, so no rows are printed before the damage is
    // found.
    for (const QByteArray& conteudo : danificados) {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        for (const char* formato : {"texto", "csv", "json"}) {
            const CliResult r = runCli({"--ini", s_inst.iniPath, "log", "--modulo", "CAD", "--formato", formato});
            EXPECT_EQ(r.exitCode, 2) << conteudo.toHex().left(40).toStdString() << " " << formato;
            EXPECT_FALSE(r.err.trimmed().isEmpty());
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
        // The --resumo form must refuse the same contents.
        const CliResult resumo = runCli({"--ini", s_inst.iniPath, "log", "--modulo", "CAD", "--resumo"});
        EXPECT_EQ(resumo.exitCode, 2);
        QFile lido(log);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        // This compare runs after all four reads of this content, so any read that rewrote the
        // file fails here.
        EXPECT_EQ(lido.readAll(), conteudo) << "reading a log never rewrites it";
    }
    // The log is removed so later tests on the shared installation do not meet it.
    QFile::remove(log);
}

TEST_F(BadInput, DamagedConfigurationIsNamedAndLeftAlone)
{
    // The explicit length 16 keeps the three NUL bytes after "Ano=20", which a C-string
    // constructor would stop before.
    const QList<QByteArray> danificados = {QByteArray(128, '\0'), QByteArray("[KOVA]\nAno=20\0\0\0", 16)};
    for (const QByteArray& conteudo : danificados) {
        // A separate file is used so the shared installation's configuration stays valid.
        const QString ini = s_dir->filePath("ruim.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        // Each of the three commands must report the same invalid-configuration message.
        for (const QStringList& c : QList<QStringList>{{"info"}, {"gerar", "--entidade", "1", "--mes", "01"}, {"leis", "atualizar"}}) {
            const CliResult r = runCli(QStringList{"--ini", ini} + c);
            EXPECT_EQ(r.exitCode, 2) << c.join(' ').toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromUtf8("Arquivo de configuração inválido: "))) << r.err.toStdString();
        }
        QFile lido(ini);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        // The damaged bytes must be unchanged: no command repairs or rewrites the file.
        EXPECT_EQ(lido.readAll(), conteudo);
    }
}

TEST_F(BadInput, PeopleAreStoredAsTypedOrRefusedAndFoundLiterally)
{
    {
        // The inner block ends dm and tra before any command runs. The table is emptied and given
        // exactly one person, whom the final listing counts.
        shell::DataModule dm(s_inst.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, "DELETE FROM PR_PESSOAAM");
        db::execute(dm.conexao(), tra,
                    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO) "
                    "VALUES (2, '52998224725', 'CARLOS SILVA', 'RUA A, 1', 4106902, 'PR', '86010390', 'N')");
        tra.commit();
    }
    struct Caso {
        QString texto;
        const char* recusa; // part of the message when refused; nullptr when stored
    };
    // The first four texts could act as SQL or as LIKE wildcards, and they must be stored
    // verbatim. The last three are refused with the given message fragment.
    const QList<Caso> casos = {
        {QString::fromUtf8("D'Ávila"), nullptr},
        {"' OR 1=1 --", nullptr},
        {"%", nullptr},
        {"_", nullptr},
        {QString(300, 'A'), "aceita no máximo 100 caracteres"},
        {QString::fromUtf8("Conferido ✓ 漢字"), "não podem ser gravados"},
        {QString(), "não pode ser vazio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.left(20).toStdString());
        // The person is added with document type 4 and number 900. Each stored case is deleted
        // before the next one, so that pair is free every time.
        const CliResult r = runCli({"--ini", s_inst.iniPath, "pessoas", "incluir", "--tipodoc", "4", "--doc", "900", "--nome",
                                    c.texto, "--endereco", c.texto.left(250), "--uf", "PR", "--cep", "80000000", "--ibge",
                                    "4106902"});
        // The listing runs for every case, refused ones included, and searches names by the same
        // text.
        const CliResult lista = runCli({"--ini", s_inst.iniPath, "pessoas", "listar", "--por", "nome", "--texto", c.texto});
        EXPECT_EQ(lista.exitCode, 0) << lista.err.toStdString();
        QStringList achadas = lista.out.split('\n', Qt::SkipEmptyParts);
        // The first and last lines are dropped. For example, a heading, one row and "1 pessoa(s)"
        // leave one row.
        achadas = achadas.mid(1, achadas.size() - 2); // without the heading and the count
        for (const QString& linha : achadas)
            EXPECT_TRUE(linha.section('|', 2, 2).contains(c.texto)) << linha.toStdString();
        if (c.recusa) {
            EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.recusa))) << r.err.toStdString();
            // An empty text is contained in every name, so the listing may hold the seeded person.
            // It is checked to be empty only for non-empty texts.
            if (!c.texto.isEmpty()) {
                EXPECT_TRUE(achadas.isEmpty());
            }
        } else {
            // ASSERT stops the case here, because the row checks and the deletion below rely on
            // the insert.
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            ASSERT_EQ(achadas.size(), 1) << lista.out.toStdString();
            EXPECT_TRUE(achadas[0].startsWith("4|900|" + c.texto + "|")) << achadas[0].toStdString();
            const CliResult ex = runCli({"--ini", s_inst.iniPath, "pessoas", "excluir", "--tipodoc", "4", "--doc", "900"});
            EXPECT_EQ(ex.exitCode, 0) << ex.err.toStdString();
        }
    }
    // Refused cases left no row and stored ones were deleted, so only the seeded person remains.
    const CliResult fim = runCli({"--ini", s_inst.iniPath, "pessoas", "listar"});
    EXPECT_TRUE(fim.out.contains("1 pessoa(s)")) << fim.out.toStdString();
}
