// The guidelines-law and budget files of the planning module, end to end on
// a small municipality: annexes, budget structure, forecasts and
// alterations, the schedule, the sent marks, the module's log and the
// reconciliations of budget totals with the journal.
#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"
#include "maintenance/LeiAto.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "remessa/layouts/PlanejamentoLDO.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"
#include "validation/CdsLogErros.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Returns a marker text when the file cannot be opened, so a missing file fails a comparison
// against an empty expected file instead of passing.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Ends every line in CR LF, the last one too, and encodes the whole text as Windows-1252, as the
// generated files are.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

void expectArquivo(const QByteArray& escrito, const QByteArray& esperado)
{
    // Decoded text first so a failure prints readable lines; the raw byte comparison then catches
    // encoding differences that decode to the same text.
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(esperado).toStdString());
    EXPECT_EQ(escrito, esperado);
}

// Keeps every closed-file event in order. status and gerado return the first record for a layout,
// so a layout that closed twice reports its first status.
struct Silencioso : RunObserver {
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        // A layout that never closed reads as not generated.
        return FileStatus::NotGenerated;
    }
    bool gerado(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return true;
        return false;
    }
};

// Seed rows for one municipality in 2017 with two entities, audit codes 1701 and 1702. Every test
// starts from these rows and changes them only through executar.
const char* const kFixture[] = {
    "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)",
    // Laws: budget law 900, the guidelines law, decrees of the budget law and
    // of law 950, the financial programming law (scope 7).
    "INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('900', '2016-12-15')",
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, LEI, DTLEI) VALUES (2, 'LDO', 2017, 'NV', '1700', '2016-07-10')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (10, '900', '2017-03-05')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (11, '950', '2017-03-06')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12, '950', '2017-03-07')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (13, '900', '2017-01-10')",
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, TIPO_ANEXO) VALUES (3, '77', 2017, '2017-01-10', '7', '1')",
    // Annexes.
    "INSERT INTO LDO_RISCOS (ANO, TIPO, DESC2, VANO1, VANO2) VALUES (2017, '1', 'DEMANDAS', 1500, 250)",
    "INSERT INTO LDO_RISCOS (ANO, TIPO, DESC2, VANO1, VANO2) VALUES (2017, '10', 'AVAIS', -1234567.80, NULL)",
    "INSERT INTO LDO_RISCOS (ANO, TIPO, DESC2, VANO1, VANO2) VALUES (2016, '2', 'ANTIGO', 1, 1)",
    "INSERT INTO LDO_META (ANO, COD, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC) "
    "VALUES (2017, '49', 1, 2, 0.125, 3, 4, 0.5, 5, 6, NULL)",
    "INSERT INTO LDO_META (ANO, COD, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC) "
    "VALUES (2017, '56', 7, 0, 0, 8, 0, 0, 9, 0, 0)",
    "INSERT INTO LDO_RENUNCIA (ANO, COD, SETOR, COMPE, VANO1, VANO2, VANO3) VALUES (2017, '2', 'ITBI', 'X', 1, 2, 3)",
    "INSERT INTO LDO_RENUNCIA (ANO, COD, SETOR, COMPE, VANO1, VANO2, VANO3) VALUES (2017, '1', 'IPTU', 'FISC', 100, -5, NULL)",
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES (2017, '49', 10)",
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES (2017, '50', 20)",
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES (2017, '51', 30)",
    "INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES (2017, '56', 60)",
    // Application codes and sources.
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('00001', 'LIVRES')",
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('00103', 'EDUCAÇÃO')",
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) VALUES (1, '00001', '0', '0', '0', '1')",
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) VALUES (2, '00103', '1', '3', '0', '0')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2, TIPOREENVIO) VALUES ('01', '001', '1', NULL)",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2, TIPOREENVIO) VALUES ('01', '002', '2', '2017')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2, ENVIADO_TCE) VALUES ('02', '003', '1', 'S')",
    // Organs, units, programs; an action of an organ without budget lines.
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'GABINETE')",
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '05', 'PLANEJAMENTO')",
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('99', '99', 'RESERVA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '01', '001', 'ADM')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '05', '001', 'ASSESSORIA')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (3, 'SAUDE')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (9999, 'RESERVA')",
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI) VALUES (1, 77, 1)",
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 1, 1, '01', '05', '001')",
    // Expense plan.
    "INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT, VALIDO) "
    "VALUES ('3.3.90.30.00.00', '3', '3', '90', '30', '00', '00', 'MATERIAL' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' DE CONSUMO', "
    "'A ', 'S')",
    "INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT, VALIDO) "
    "VALUES ('3.3.90.39.00.00', '3', '3', '90', '39', '00', '00', 'SERVIÇOS', 'X', 'S')",
    "INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT, VALIDO, "
    "ENVIADO_TCE) VALUES ('4.4.90.52.00.00', '4', '4', '90', '52', '00', '00', 'EQUIPAMENTOS', 'A', 'S', 'S')",
    "INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT, VALIDO) "
    "VALUES ('3.1.90.11.00.00', '3', '1', '90', '11', '00', '00', 'VENCIMENTOS', 'A', 'N')",
    // Revenue plan: an analytic code sent under its analytic origin.
    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO) VALUES ('1000.00.00.00.00', NULL, 'RECEITAS CORRENTES', 'S', 'S')",
    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO) VALUES ('1112.02.00.00.00', '1000.00.00.00.00', 'IPTU', 'A', 'S')",
    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO) VALUES ('1112.04.31.00.00', '1000.00.00.00.00', 'IRRF', 'A', 'S')",
    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO) VALUES ('1112.04.30.00.00', '1112.04.31.00.00', 'IRRF SERV', 'A', 'S')",
    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO) VALUES ('9511.00.00.00.00', NULL, 'DEDUCOES', 'A', 'S')",
    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO) VALUES ('9999.00.00.00.00', NULL, 'CONTROLE', 'S', 'S')",
    // Expense lines: a regular one, the contingency reserve without source,
    // a special-credit line, a reopened one, and a line of the chamber.
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, "
    "GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES (1, 1, '01', '01', '001', '04', '122', 3, 2001, "
    "'01', '001', '3', '3', '90', '30', '3.3.90.30', 1000, 'N', 'OR', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, "
    "GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES (2, 1, '99', '99', '999', '99', '999', 9999, 9999, "
    "NULL, NULL, '9', '9', '99', '99', '9.9.99.99', 200, 'N', 'OR', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, "
    "GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES (3, 1, '01', '01', '001', '04', '122', 3, 2002, "
    "'01', '001', '3', '3', '90', '39', '3.3.90.39', 0, 'N', 'ES', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, "
    "GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES (4, 1, '01', '01', '001', '04', '122', 3, 2003, "
    "'01', '001', '3', '3', '90', '39', '3.3.90.39', 500, 'N', 'OR', 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, "
    "GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES (5, 2, '01', '01', '001', '01', '031', 3, 2001, "
    "'01', '001', '3', '3', '90', '30', '3.3.90.30', 70, 'N', 'OR', 'N')",
    // Movements: the budget law's decree 10 (plus and minus on line 1, a
    // special credit, an exception lifting the limit on the reopened line),
    // decree 11 of law 950 with resource kind 0, decree 12 summing to zero,
    // decree 13 in January.
    "INSERT INTO DESALD_EXCECAO_JUST (CODJUST, EXCLULIM, TIPOEXCLU) VALUES (1, 'S', 1)",
    "INSERT INTO AUTORCAM (CODIGO, TIPOEXCLU, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, JUSTIFICATIVA) "
    "VALUES ('0001', 1, 'LOA', '1', 'ART. 5', 20, 'JUST A')",
    "INSERT INTO AUTORCAM (CODIGO, TIPOEXCLU, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, JUSTIFICATIVA) "
    "VALUES ('0002', 2, 'OUTRA', '2', 'ART. 6', NULL, 'JUST B')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 10, 1, 100, '2017-03-05')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 10, 1, 50, '2017-03-05')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 10, 1, -30, '2017-03-05')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (3, 10, 2, 40, '2017-03-05')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN, EXCECAO_JUST) VALUES (4, 10, 6, 20, '2017-03-05', 1)",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 11, 0, 70, '2017-03-06')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (4, 12, 1, 15, '2017-03-07')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (4, 12, 1, -15, '2017-03-07')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 13, 1, 5, '2017-01-10')",
    // Revenue lines, deductions, updates.
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, TOTOR, EXTRA, EMPRESA) VALUES (7001, '1112.02.00.00.00', '01', '001', 500, 'N', 1)",
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, TOTOR, EXTRA, EMPRESA) VALUES (7002, '1112.04.30.00.00', '01', '002', 120, 'N', 1)",
    "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, TOTOR, EXTRA, EMPRESA) VALUES (7003, '9511.00.00.00.00', '01', '001', -10, 'N', 1)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, VALOR) VALUES (7001, 40)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, VALOR) VALUES (7001, 10)",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (7001, '2017-03-10', 25, '1')",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (7001, '2017-03-11', 5, '1')",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (7002, '2017-03-12', -8, '5')",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (7001, '2017-01-05', 99, '1')",
    // Budgets and schedules.
    "INSERT INTO CROTRAN (EMPRESA, TOTAL, STATUS, TJAN, TMAR) VALUES (1, 100, 'A REPASSAR', 5, 7)",
    "INSERT INTO CROTRAN (EMPRESA, TOTAL, STATUS) VALUES (2, 50, 'A RECEBER')",
    "INSERT INTO DESORC (EMPRESA, FICHA, DOTAC) VALUES (1, 1, 1000)",
    "INSERT INTO DESORC (EMPRESA, FICHA, DOTAC) VALUES (2, 5, -5)",
    "INSERT INTO RECORC (EMPRESA, FICHA, TOTOR) VALUES (1, 7001, 2000)",
    "INSERT INTO CRODES (EMPRESA, FICHA, VINGRUPO, VINCODIGO, VJANEIRO, VFEVEREIRO) VALUES (1, 1, '01', '001', 10, 20)",
    "INSERT INTO PREREC (EMPRESA, FICHA, CODRE, VJANEIRO, VMARCO) VALUES (1, 7001, '1112.02.00.00.00', 10, 20)",
    // The journal: programming of disbursement and its change.
    "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('723110200', 'PROGRAMACAO')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('723110300', 'ALTERACAO')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) VALUES (1, '723110200', '2017-01-20', 3, 0, 4, '001')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) VALUES (1, '723110300', '2017-01-21', 0, 2, 4, NULL)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) VALUES (1, '723110200', '2017-03-02', 9, 0, 4, '001')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) VALUES (2, '723110200', '2017-03-02', 50, 0, 4, '001')",
};

// The guidelines-law annex layouts, generated together in the first test.
const QStringList kLdo = {"RiscosFiscaisLDO", "MetasAnuaisLDO", "RenunciaReceitaLDO", "ExpansaoDespesaContinuada"};
// The budget-structure layouts, whose rows are marked as sent once written.
const QStringList kEstrutura = {"FonteReceita", "Orgao", "Unidade", "ProgramaLOA", "PlanoDespOrcamentaria", "PlanoRecOrcamentaria"};
// The forecast and alteration layouts, generated together for March.
const QStringList kPrevisoes = {"PrevisaoInicialDespesa", "AtualizacaoPrevisaoDespesa", "AlteracaoOrcamentaria",
                                "AtoAlteracaoOrcamentaria", "LeiCreditoAdicional", "PrevisaoInicialReceita",
                                "RevisaoPrevisaoInicialReceita", "PrevisaoAtualizadaReceita", "AutorizacaoCreditoAdicional",
                                "ExclusaoCreditoAdicional", "ProgramacaoFinanceira"};

// n field separators in a row, standing for n empty fields in the expected lines.
QString zeros(int n) { return QString(n, QChar('|')); }

class PlanejamentoLDOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh empty installation inside its own temporary directory, so tests
        // share no database or log state.
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        executar(std::vector<QString>(std::begin(kFixture), std::end(kFixture)));
        shell::DataModule dm(m_demo.iniPath);
        // Runs after the fixture commit, so the laws and decrees just inserted are seen. The later
        // UPDATE of PR_LEIATO rows relies on rows written in this step.
        maintenance::atualizarLeiAto(dm.conexao());
    }

    // One transaction per call, committed once after the last statement. Each call opens its own
    // DataModule, so later connections see the committed rows.
    void executar(const std::vector<QString>& sqls)
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        for (const QString& s : sqls)
            db::execute(dm.conexao(), tra, s);
        tra.commit();
    }

    // Generates the layouts for a month and entity into saida<mes>/ with a cancel flag that is
    // never raised. A failed run fails the test but the summary is still returned; two runs of the
    // same month share one folder.
    RunSummary gerar(const QString& mes, const QStringList& arquivos, Silencioso& obs, Remessa remessa = Remessa::Mensal,
                     int empresa = 1)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = empresa;
        r.mes = mes;
        r.remessa = remessa;
        // The trailing slash makes this a folder path; arquivo reads <layout>.txt from the same
        // place.
        r.pasta = m_dir.filePath("saida" + mes + "/");
        r.arquivos = arquivos;
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, obs, cancel);
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    QByteArray arquivo(const QString& mes, const QString& layout)
    {
        return lerArquivo(m_dir.filePath("saida" + mes + "/" + layout + ".txt"));
    }

    // Reads back, whole, the planning module's error log that runs and checks write in the
    // installation's log folder.
    std::vector<validation::LogRecord> logPla()
    {
        return validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_PLA.XML"));
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

// One expected log record: layout, line within the file (0 in the records these tests expect from
// reconciliations and the missing-law case), description and fix hint.
struct Reg {
    const char* arquivo;
    int linha;
    const char* descricao;
    const char* resolver;
};

// Compares records in order. On a count mismatch it stops and prints every record as layout, line
// and description, which shows at once what was added or lost.
void expectLog(const std::vector<validation::LogRecord>& log, std::initializer_list<Reg> esperado)
{
    std::string todos;
    for (const auto& r : log)
        todos += r.ARQUIVO.toStdString() + " " + std::to_string(r.LINHA) + " " + r.DESCRICAO.toStdString() + "\n";
    ASSERT_EQ(log.size(), esperado.size()) << todos;
    size_t i = 0;
    for (const Reg& e : esperado) {
        // Tags each failure with the index of the record it concerns.
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO, QString::fromUtf8(e.arquivo));
        EXPECT_EQ(log[i].LINHA, e.linha);
        EXPECT_EQ(log[i].DESCRICAO.toStdString(), std::string(e.descricao));
        EXPECT_EQ(log[i].RESOLVER.toStdString(), std::string(e.resolver));
        ++i;
    }
}

TEST_F(PlanejamentoLDOTest, AnnexFilesAreByteExact)
{
    Silencioso obs;
    // January run of the four annexes. The 2016 risk row must not appear, and AVAIS's NULL second
    // value comes out as zero.
    gerar("01", kLdo, obs);
    // No separator after the last field.
    expectArquivo(arquivo("01", "RiscosFiscaisLDO"), linhas({
                                                      "1701|2|01|1|2017|0000000001500.00|DEMANDAS|0000000000250.00",
                                                      "1701|2|10|2|2017|-000001234567.80|AVAIS|0000000000000.00",
                                                  }));
    // Goals without a row keep their three places empty.
    const QString tail = QStringLiteral("0.000|0.000|0.000|0.000|0.000|0.000|");
    // Each goal code fills one block of three fields across the year rows: code 49 takes 2017 from
    // its A columns, 2018 from B and 2019 from C, and code 56 fills a later block. zeros(15)
    // stands for five goal codes with no row. VPIBA 0,125 becomes 0.13, and the NULL VPIBC becomes
    // 0.00.
    expectArquivo(arquivo("01", "MetasAnuaisLDO"),
                  linhas({
                      "1701|2|2017|0000000000001.00|0000000000002.00|0000000000000.13|" + zeros(15)
                          + "0000000000007.00|0000000000000.00|0000000000000.00|" + tail,
                      "1701|2|2018|0000000000003.00|0000000000004.00|0000000000000.50|" + zeros(15)
                          + "0000000000008.00|0000000000000.00|0000000000000.00|" + tail,
                      "1701|2|2019|0000000000005.00|0000000000006.00|0000000000000.00|" + zeros(15)
                          + "0000000000009.00|0000000000000.00|0000000000000.00|" + tail,
                  }));
    // One line per year and waiver, sorted by year then code, so IPTU (code 1) comes before ITBI
    // although it was inserted later. IPTU's -5 keeps its sign and its NULL third value is written
    // as zero.
    expectArquivo(arquivo("01", "RenunciaReceitaLDO"), linhas({
                                                        "1701|2|2017|999|1|IPTU|0000000000100.00|FISC|",
                                                        "1701|2|2017|999|2|ITBI|0000000000001.00|X|",
                                                        "1701|2|2018|999|1|IPTU|-000000000005.00|FISC|",
                                                        "1701|2|2018|999|2|ITBI|0000000000002.00|X|",
                                                        "1701|2|2019|999|1|IPTU|0000000000000.00|FISC|",
                                                        "1701|2|2019|999|2|ITBI|0000000000003.00|X|",
                                                    }));
    // One line, no line end; code 53 has no row and keeps its place.
    EXPECT_EQ(arquivo("01", "ExpansaoDespesaContinuada"),
              QByteArray("1701|2|0000000000030.00||0000000000060.00||0000000000010.00|0000000000020.00"));
    // The margin file has no line end, so it is compared raw instead of through linhas. A file
    // whose rows logged errors is still written but closes WithErrors.
    EXPECT_EQ(obs.status("RiscosFiscaisLDO"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("RenunciaReceitaLDO"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("MetasAnuaisLDO"), FileStatus::Success);
    expectLog(logPla(),
              {{"RiscosFiscaisLDO", 2,
                "ERRO 141: O Tipo de Risco Fiscal não foi informado ou não existe na tabela padrão do TCE RiscoFiscal. ",
                "MÓDULO PPA - CADASTRO DE ANEXOS (PREVIDÊNCIA AVAIS)"},
               {"RiscosFiscaisLDO", 2, "ERRO 143: O valor estimado do Risco Fiscal apresenta valor negativo ",
                "MÓDULO PPA - CADASTRO DE ANEXOS DA LDO (PREVIDÊNCIA AVAIS COM VALOR -1.234.567,80)"},
               {"RenunciaReceitaLDO", 3, "ERRO 152: O valor da Renúncia apresenta valor negativo ",
                "MÓDULO PPA - CADASTRO DE ANEXOS DA LDO (RENÚNCIA 1 COM VALOR -5,00)"}});
}

TEST_F(PlanejamentoLDOTest, AYearWithoutAnnexRowsStillHasItsLines)
{
    // With both annex tables empty, each of the three years still gets its row: 21 empty fields
    // (seven codes of three places) before the zero tail. The margin line keeps all six of its
    // places empty.
    executar({"DELETE FROM LDO_META", "DELETE FROM LDO_MARGEM"});
    Silencioso obs;
    gerar("01", {"MetasAnuaisLDO", "ExpansaoDespesaContinuada"}, obs);
    const QString tail = QStringLiteral("0.000|0.000|0.000|0.000|0.000|0.000|");
    expectArquivo(arquivo("01", "MetasAnuaisLDO"), linhas({"1701|2|2017|" + zeros(21) + tail, "1701|2|2018|" + zeros(21) + tail,
                                                          "1701|2|2019|" + zeros(21) + tail}));
    EXPECT_EQ(arquivo("01", "ExpansaoDespesaContinuada"), QByteArray("1701|2||||||"));
}

// The fixed block of deduction codes that follows the plan's own codes in the revenue-plan file,
// all for 2017.
const QStringList kFundeb = {
    "1701|9|7|0|0|00|00|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB|S|",
    "1701|9|7|2|0|00|00|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - TRANSFERÊNCIAS|S|",
    "1701|9|7|2|1|00|00|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - TRANSFERÊNCIAS DA UNIÃO|S|",
    "1701|9|7|2|1|01|00|00|00|2017|DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIAS DA UNIÃO|S|",
    "1701|9|7|2|1|01|02|00|00|2017|DEDUÇÃO DE RECEITA DO FPM - FUNDEB E REDUTOR FINANCEIRO|A|",
    "1701|9|7|2|1|01|05|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - ITR|A|",
    "1701|9|7|2|1|36|00|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - ICMS - DESONERAÇÃO - LEI COMPLEMENTAR 87/96|A|",
    "1701|9|7|2|2|00|00|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - TRANSFERÊNCIA DOS ESTADOS|S|",
    "1701|9|7|2|2|01|00|00|00|2017|DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIA DOS ESTADOS|S|",
    "1701|9|7|2|2|01|01|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - ICMS|A|",
    "1701|9|7|2|2|01|02|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - IPVA|A|",
    "1701|9|7|2|2|01|04|00|00|2017|DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - IPI - EXPORTAÇÃO|A|",
};

TEST_F(PlanejamentoLDOTest, StructureFilesAreByteExactAndSentOnce)
{
    Silencioso obs;
    gerar("01", kEstrutura, obs);
    // Each line has the application code, the source and its four association parts padded to two
    // digits: 0, 0, 0, 1 give 00|00|00|01. Code 02-003, already marked sent, is left out.
    expectArquivo(arquivo("01", "FonteReceita"), linhas({"1701|001|00001|00|00|00|01|LIVRES|", "1701|002|00103|01|03|00|00|EDUCAÇÃO|"}));
    expectArquivo(arquivo("01", "Orgao"), linhas({"1701|01|2017|GABINETE|", "1701|05|2017|PLANEJAMENTO|"}));
    expectArquivo(arquivo("01", "Unidade"), linhas({"1701|01|001|2017|ADM|", "1701|05|001|2017|ASSESSORIA|"}));
    // Programs from both program tables, written in four digits: 3, 77 from the multiyear plan,
    // and 9999.
    expectArquivo(arquivo("01", "ProgramaLOA"), linhas({"1701|0003|2017|", "1701|0077|2017|", "1701|9999|2017|"}));
    expectArquivo(arquivo("01", "PlanoDespOrcamentaria"), linhas({"1701|3|3|90|30|00|00|2017|MATERIAL DE CONSUMO|A|",
                                                                  "1701|3|3|90|39|00|00|2017|SERVIÇOS|X|"}));
    // The first four digits of a code become single fields and the rest pairs. 1112.04.30 is not
    // listed: its origin 1112.04.31 stands for it. 9511 and 9999 do not appear.
    QStringList receitas = {"1701|1|0|0|0|00|00|00|00|2017|RECEITAS CORRENTES|S|", "1701|1|1|1|2|02|00|00|00|2017|IPTU|A|",
                            "1701|1|1|1|2|04|31|00|00|2017|IRRF|A|"};
    expectArquivo(arquivo("01", "PlanoRecOrcamentaria"), linhas(receitas + kFundeb));
    expectLog(logPla(), {{"PlanoDespOrcamentaria", 2, "ERRO 180: Categoria Econômica com tipo definido diferente de 'A' ou 'S'.",
                          "MÓDULO CONTAS - CADASTRO DE PLANO DE DESPESA \r (CATEGORIA TCE Nº 3.3.90.39.00.00)"}});

    // Nothing already sent goes again; the analytic code sent under its
    // origin is marked too.
    Silencioso segunda;
    // A March run of the same layouts after the January run. Every row written in January is now
    // marked, so those files are empty and close NoRecords. ProgramaLOA is written again in full,
    // so it does not follow the marks.
    gerar("03", kEstrutura, segunda);
    for (const char* f : {"FonteReceita", "PlanoDespOrcamentaria", "PlanoRecOrcamentaria", "Orgao", "Unidade"}) {
        EXPECT_EQ(arquivo("03", f), QByteArray()) << f;
        EXPECT_EQ(segunda.status(f), FileStatus::NoRecords) << f;
    }
    expectArquivo(arquivo("03", "ProgramaLOA"), linhas({"1701|0003|2017|", "1701|0077|2017|", "1701|9999|2017|"}));
    shell::DataModule dm(m_demo.iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    const auto r = db::queryAll(dm.conexao(), tra,
                                "SELECT COUNT(*) FROM RECTAB WHERE COALESCE(ENVIADO_TCE, 'N') <> 'S' AND VALIDO = 'S'");
    // There are six valid codes in the fixture, and four were marked: the three written, plus
    // 1112.04.30 through its origin.
    EXPECT_EQ(r.front().toInt(0), 2); // the 9999 and 95 codes
}

TEST_F(PlanejamentoLDOTest, OpeningFonteReceitaLeavesOutCodesResentThisYear)
{
    Silencioso obs;
    gerar("01", {"FonteReceita", "ConsolidacaoLOA"}, obs, Remessa::Abertura);
    expectArquivo(arquivo("01", "FonteReceita"), linhas({"1701|001|00001|00|00|00|01|LIVRES|"}));
    // The executive consolidates every entity, each group under its own code.
    expectArquivo(arquivo("01", "ConsolidacaoLOA"), linhas({
                                                     "1701|1|1701|1|0000000002000.00|",
                                                     "1701|1|1701|2|0000000001000.00|",
                                                     "1701|1|1701|4|0000000000100.00|",
                                                     "1701|1|1702|2|-000000000005.00|",
                                                     "1701|1|1702|3|0000000000050.00|",
                                                 }));
    expectLog(logPla(), {{"ConsolidacaoLOA", 4, "ERRO 161: Valor da operação não pode ser negativo",
                          "MÓDULO CONTAS -  MANUTENÇÃO DE FICHA DA DESPESA "}});
}

TEST_F(PlanejamentoLDOTest, ConsolidationIsOpeningOnlyAndOwnEntityOtherwise)
{
    Silencioso mensal;
    // In a monthly run this layout is not generated at all: no closed-file event and no file.
    gerar("01", {"ConsolidacaoLOA"}, mensal);
    EXPECT_FALSE(mensal.gerado("ConsolidacaoLOA"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida01/ConsolidacaoLOA.txt")));
    Silencioso camara;
    // Run as entity 2 in an opening, only the chamber's rows appear, and 1702 is also the first
    // field.
    gerar("01", {"ConsolidacaoLOA"}, camara, Remessa::Abertura, 2);
    expectArquivo(arquivo("01", "ConsolidacaoLOA"), linhas({"1702|1|1702|2|-000000000005.00|", "1702|1|1702|3|0000000000050.00|"}));
}

TEST_F(PlanejamentoLDOTest, UnrelatedApplicationCodeEmptiesFonteReceita)
{
    // Code 009 has no target code, and 010 points to a code with no entry in the source table, so
    // the whole file is refused and each code gets its own log record.
    executar({"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('01', '009', NULL)",
              "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('01', '010', '77')"});
    Silencioso obs;
    gerar("01", {"FonteReceita"}, obs);
    EXPECT_EQ(arquivo("01", "FonteReceita"), QByteArray());
    // An empty file shows as without records, and the run as having errors.
    EXPECT_EQ(obs.status("FonteReceita"), FileStatus::NoRecords);
    expectLog(logPla(), {{"FonteReceita", 3,
                          "Existe(m) código(s) de aplicação não relacionado com a fonte do TCE.\rO arquivo não pode ser gerado...",
                          "MÓDULO Vestra - FONTES \r(CÓDIGO DE APLICAÇÃO Nº 01-009)"},
                         {"FonteReceita", 4,
                          "Existe(m) código(s) de aplicação com informação relacionada que não existe no cadastro de fonte do TCE.",
                          "MÓDULO Vestra - FONTES \r(CÓDIGO DE APLICAÇÃO Nº 01-010)"}});
    {
        // Nothing was marked sent.
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        // The count stays at 1, the fixture's 02-003: a refused file marks none of its codes.
        EXPECT_EQ(db::queryAll(dm.conexao(), tra, "SELECT COUNT(*) FROM VINCODIGO WHERE ENVIADO_TCE = 'S'").front().toInt(0), 1);
    }
    // The command line reports the file with errors.
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "1", "--mes", "01", "--pasta",
                                            m_dir.filePath("cli"), "--arquivos", "FonteReceita"});
    // Exit code 1 stands for a file with errors; stderr is printed if the code differs.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
}

TEST_F(PlanejamentoLDOTest, ForecastAndAlterationFilesOfMarch)
{
    Silencioso obs;
    // March run of every forecast and alteration layout.
    gerar("03", kPrevisoes, obs);
    expectArquivo(arquivo("03", "PrevisaoInicialDespesa"),
                  linhas({"1701|3|3|90|30|00|00|2017|1|01|001|04|122|0003|2001|001|0000000001000.00|",
                          "1701|3|3|90|39|00|00|2017|1|01|001|04|122|0003|2003|001|0000000000500.00|",
                          "1701|9|9|99|99|00|00|2017|1|99|999|99|999|9999|9999||0000000000200.00|"}));
    // Each line's appropriation counts once, with all its movements of the month.
    expectArquivo(arquivo("03", "AtualizacaoPrevisaoDespesa"),
                  linhas({"1701|3|3|90|30|00|00|2017|5|1|01|001|04|122|0003|2001|001|0000000001190.00|03|2017|",
                          "1701|3|3|90|39|00|00|2017|5|1|01|001|04|122|0003|2003|001|0000000000520.00|03|2017|"}));
    // The two increases of decree 10 on ficha 1 sum to 150, and its -30 is a row of its own with
    // 30. Decree 12 keeps its +15 and -15 rows although they cancel. The row of the movement with
    // an exception carries 0001.
    expectArquivo(arquivo("03", "AlteracaoOrcamentaria"),
                  linhas({"1701|5|1|1|1|01|001|04|122|0003|2001|2017|3|3|90|30|00|00|2017|001||01|0000000000150.00||",
                          "1701|5|2|2|1|01|001|04|122|0003|2002|2017|3|3|90|39|00|00|2017|001||01|0000000000040.00||",
                          "1701|5|3|1|1|01|001|04|122|0003|2003|2017|3|3|90|39|00|00|2017|001||02|0000000000020.00|0001|",
                          "1701|5|1|1|2|01|001|04|122|0003|2001|2017|3|3|90|30|00|00|2017|001||01|0000000000030.00||",
                          "1701|6|1|0|1|01|001|04|122|0003|2001|2017|3|3|90|30|00|00|2017|001||01|0000000000070.00||",
                          "1701|7|1|1|1|01|001|04|122|0003|2003|2017|3|3|90|39|00|00|2017|001||03|0000000000015.00||",
                          "1701|7|1|1|2|01|001|04|122|0003|2003|2017|3|3|90|39|00|00|2017|001||03|0000000000015.00||"}));
    expectArquivo(arquivo("03", "AtoAlteracaoOrcamentaria"), linhas({"1701|5|1|1||0000000000150.00|", "1701|5|2|2||0000000000040.00|",
                                                                      "1701|5|3|1|1|0000000000020.00|", "1701|6|1|0|3|0000000000070.00|",
                                                                      "1701|7|1|1|3|0000000000015.00|"}));
    // The decree whose movements cancel out is not there.
    expectArquivo(arquivo("03", "LeiCreditoAdicional"), linhas({"1701|3|0001701|1|0|0000000000070.00|"}));
    // Ficha 7002 is written under 1112.04.31, the origin of its code. The deduction row sums 40 +
    // 10 of ficha 7001 and is written as -50 under a leading 9. Ficha 7003 does not appear.
    expectArquivo(arquivo("03", "PrevisaoInicialReceita"), linhas({"1701|1|1|1|2|02|00|00|00|2017|001|0000000000500.00|",
                                                                    "1701|1|1|1|2|04|31|00|00|2017|002|0000000000120.00|",
                                                                    "1701|9|1|1|2|02|00|00|00|2017|001|-000000000050.00|"}));
    // No revision rows exist, so the file is empty and closes NoRecords.
    EXPECT_EQ(arquivo("03", "RevisaoPrevisaoInicialReceita"), QByteArray());
    EXPECT_EQ(obs.status("RevisaoPrevisaoInicialReceita"), FileStatus::NoRecords);
    // Only March updates: 25 + 5 = 30 for ficha 7001, leaving out January's 99, and 8 for ficha
    // 7002 written without its minus sign. Ficha 7002's type 5 logs Erro 197.
    expectArquivo(arquivo("03", "PrevisaoAtualizadaReceita"),
                  linhas({"1701|1|1|1|2|02|00|00|00|2017|01|001|0000000000030.00|03|2017|",
                          "1701|1|1|1|2|04|31|00|00|2017|05|002|0000000000008.00|03|2017|"}));
    // Authorisations go in January only.
    EXPECT_EQ(arquivo("03", "AutorizacaoCreditoAdicional"), QByteArray());
    // Only entity 1's March journal debit of 9 is written; entity 2's 50 on the same date is not.
    expectArquivo(arquivo("03", "ProgramacaoFinanceira"), linhas({"1701|9|05|03|2017|001|0000000000009.00|"}));

    // The shared tail of two messages; the leading CR is part of the expected text.
    const char* const suplementacao = "\rTabela padrão TCE TipoRecursoCreditoAdicional";
    // In the module's order of generation.
    expectLog(logPla(),
              {{"AtoAlteracaoOrcamentaria", 4,
                (std::string("ERRO 249: Tipo do Recurso de Crédito Adicional não existe.") + suplementacao).c_str(),
                "MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO (DECRETO Nº 11)"},
               {"PrevisaoAtualizadaReceita", 2,
                "Erro 197: O código do Tipo de Atualização deve ser 1,2,3 ou 4 da tabela padrão do TCE TipoAtualizacaoOrcamentaria.",
                "MÓDULO CONTAS - CADASTRO DE ALTERAÇÃO DE PREVISÃO DE RECEITA \r (RECEITA TCE Nº 1112.04.31.00.00 COM TIPO DE "
                "ATUALIZAÇÃO Nº 5)"},
               {"PrevisaoInicialDespesa", 3, "CAMPO VINCODIGO (CÓDIGO FONTE DE RECURSO) NÃO PODE SER VAZIO",
                "MÓDULO CONTAS - CADASTRO DE FICHAS DE DESPESA \r (CÓDIGO ÓRGÃO/UNIDADE: 99999 CATEGORIA TCE Nº "
                "9.9.99.99.00.00 e Funcional Nº 99.999.9999.9999)"},
               {"LeiCreditoAdicional", 1,
                (std::string("ERRO 244: Tipo do Recurso de Crédito Adicional não existe.") + suplementacao).c_str(),
                "MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO (DECRETO Nº 11)"}});
}

TEST_F(PlanejamentoLDOTest, JanuaryScheduleAndAuthorisations)
{
    Silencioso obs;
    gerar("01", {"ProgramacaoFinanceira", "AutorizacaoCreditoAdicional", "ExclusaoCreditoAdicional"}, obs);
    // The disbursement schedule per source and month, then the transfers,
    // then the journal; zero months are skipped.
    expectArquivo(arquivo("01", "ProgramacaoFinanceira"), linhas({
                                                           "1701|9|04|01|2017|001|0000000000010.00|",
                                                           "1701|9|04|02|2017|001|0000000000020.00|",
                                                           "1701|9|01|01|2017|001|0000000000005.00|",
                                                           "1701|9|01|03|2017|001|0000000000007.00|",
                                                           "1701|9|05|01|2017|001|0000000000003.00|",
                                                           "1701|9|06|01|2017||0000000000002.00|",
                                                       }));
    // A scope without a law of the year falls back to the budget law in the
    // authorisations; the exclusions leave it empty.
    expectArquivo(arquivo("01", "AutorizacaoCreditoAdicional"), linhas({"1701|1|1701|1|ART. 5|9|99|0000000000020.00|JUST A|",
                                                                         "1701|1|1701|2|ART. 6|9|99|0000000000000.00|JUST B|"}));
    expectArquivo(arquivo("01", "ExclusaoCreditoAdicional"),
                  linhas({"1701|0001|1|1701|1|ART. 5|01|JUST A|", "1701|0002||1701|2|ART. 6|02|JUST B|"}));
    expectLog(logPla(), {{"ProgramacaoFinanceira", 6, "CAMPO FONTE DE RECURSO DO TCE NÃO RELACIONADO AO CÓDIGO DE APLICAÇÃO DO KOVA.",
                          "MÓDULO Vestra - RELACIONAMENTO DE CÓDIGO DE APLICAÇÃO COM A FONTE PADRÃO DO TCE."}});
}

TEST_F(PlanejamentoLDOTest, ScheduleWithoutItsLawIsMarkedAndLeavesTheLawEmpty)
{
    // Excludes the law row of scope 7, leaving the schedule without its law.
    executar({"UPDATE PR_LEIATO SET EXCLUIDO_SIMAM = 'S' WHERE TB = 'CAD_LEISDIVERSAS'"});
    Silencioso obs;
    gerar("03", {"ProgramacaoFinanceira"}, obs);
    expectArquivo(arquivo("03", "ProgramacaoFinanceira"), linhas({"1701||05|03|2017|001|0000000000009.00|"}));
    EXPECT_EQ(obs.status("ProgramacaoFinanceira"), FileStatus::WithErrors);
    expectLog(logPla(), {{"ProgramacaoFinanceira", 0, "ERRO 271: Não foi criado a lei diversa de Instrumento de Programação Financeira.",
                          "MÓDULO PPA - CADASTRO DE LEIS DIVERSAS - CRIAR A LEI DIVERSA UTILIZANDO O ESCOPO = \"Instrumento de "
                          "Programação Financeira\""}});
}

TEST_F(PlanejamentoLDOTest, CancelledRunMarksNothing)
{
    RunRequest r;
    r.iniPath = m_demo.iniPath;
    r.empresa = 1;
    r.mes = QStringLiteral("01");
    r.pasta = m_dir.filePath("cancelada/");
    r.arquivos = kEstrutura;
    // The flag is raised before the run starts, and the summary is ignored; only the sent marks
    // are checked.
    CancelFlag cancel{true};
    Silencioso obs;
    gerarRemessa(r, obs, cancel);
    shell::DataModule dm(m_demo.iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    // No revenue code is marked.
    EXPECT_EQ(db::queryAll(dm.conexao(), tra, "SELECT COUNT(*) FROM RECTAB WHERE ENVIADO_TCE = 'S'").front().toInt(0), 0);
    // Only the fixture's EQUIPAMENTOS is marked, so the run marked no category either.
    EXPECT_EQ(db::queryAll(dm.conexao(), tra, "SELECT COUNT(*) FROM TABCATEC_SUB WHERE ENVIADO_TCE = 'S'").front().toInt(0), 1);
}

// ---------------------------------------------------------------------------
// Checks called as the inconsistency checker calls them

class ChecagemLDOTest : public PlanejamentoLDOTest {
protected:
    // Runs the named routines of the check registry for the entity and month;
    // returns what they logged.
    std::vector<validation::LogRecord> checar(const QStringList& nomes, const QString& mes = QStringLiteral("03"))
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        // Checks read through a read-only transaction and write through another on the same
        // attachment; both stay open until checar returns.
        db::Transaction read(att, db::Transaction::Mode::ReadOnly);
        db::Transaction write(att);
        // Records go to the in-memory log behind TMSG, and checar returns them from there, not
        // from a file.
        validation::CdsLogErros log;
        validation::TMSG msg(log);
        RunContext run;
        // Every call uses the same identity: entity 1, code 1701, year 2017; only the month
        // varies.
        run.IDPESSOA = QStringLiteral("1701");
        run.IDPESSOA_EXECUTORA = QStringLiteral("1701");
        run.TIPO_IDPESSOA = QStringLiteral("1");
        run.Mexer = QStringLiteral("2017");
        run.mes = mes;
        run.empresa = 1;
        RowContext ctx(run, msg, dm, att, write, read);
        for (const QString& n : nomes) {
            // A name missing from the registry fails the test, but the loop goes on with the rest.
            // Each check found must belong to the planning module.
            const CheckEntry* c = LayoutRegistry::instance().findCheck(n);
            EXPECT_NE(c, nullptr) << n.toStdString();
            if (c) {
                EXPECT_EQ(c->module, validation::LogModule::PLA);
                c->run(ctx);
            }
        }
        return log.records();
    }

    // Writes an annex file into the log folder as a data packet with one three-character COD field
    // per row; an empty list gives a packet with no rows.
    void escreverAnexo(const QString& nome, const QStringList& cods)
    {
        QFile f(QDir(m_demo.pastaLogs).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                         "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"3\"/></FIELDS></METADATA><ROWDATA>";
        for (const QString& c : cods)
            xml += "<ROW COD=\"" + c.toUtf8() + "\"/>";
        xml += "</ROWDATA></DATAPACKET>";
        f.write(xml);
    }
};

// The six reconciliations of budget totals against journal balances.
const QStringList kConciliacoes = {"ConsolidacaoLOA_MSG_2", "PrevisaoInicialReceita_MSG", "PrevisaoAtualizadaReceita_MSG_2",
                                   "PrevisaoInicialDespesa_MSG_2", "AlteracaoOrcamentaria_MSG", "ProgramacaoFinanceira_MSG"};

// The journal entries that balance every budget total of the fixture in March.
const char* const kDiarioIgual[] = {
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '521100000', '2017-01-02', 1390, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '521110000', '2017-01-02', 620, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '521120000', '2017-01-02', 0, 10, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '521210100', '2017-05-02', 121, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '522110100', '2017-01-02', 1500, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '522120100', '2017-03-05', 295, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '522120200', '2017-03-05', 40, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '722110100', '2017-03-05', 30, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '723110100', '2017-03-05', 30, 0, 2)",
    // Never counted: opening entries, another entity, another year.
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '522110100', '2017-01-01', 7, 0, 0)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (2, '522110100', '2017-01-02', 7, 0, 2)",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '522110100', '2016-12-31', 7, 0, 2)",
};

TEST_F(ChecagemLDOTest, ReconciliationsAreSilentWhenEqualToTheCent)
{
    // The balancing entries are loaded, so no rule may log. Each record that does appear is
    // reported as its own failure with its text.
    executar(std::vector<QString>(std::begin(kDiarioIgual), std::end(kDiarioIgual)));
    const auto log = checar(kConciliacoes);
    for (const auto& r : log)
        ADD_FAILURE() << r.DESCRICAO.toStdString();
}

struct UmCentavo {
    const char* regra;
    const char* conta;   // journal account that gets a cent more
    const char* data;
    const char* arquivo;
    const char* compensa = nullptr; // an account that takes the cent back, so an enclosing rule stays equal
};

class UmCentavoTest : public ChecagemLDOTest, public ::testing::WithParamInterface<UmCentavo> {};

TEST_P(UmCentavoTest, ACentApartLogsOneRecord)
{
    const UmCentavo& p = GetParam();
    std::vector<QString> sqls(std::begin(kDiarioIgual), std::end(kDiarioIgual));
    sqls.push_back(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '%1', '%2', 0.01, 0, 2)")
                       .arg(QString::fromLatin1(p.conta), QString::fromLatin1(p.data)));
    if (p.compensa)
        sqls.push_back(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '%1', '%2', 0, 0.01, 2)")
                           .arg(QString::fromLatin1(p.compensa), QString::fromLatin1(p.data)));
    executar(sqls);
    const auto log = checar(kConciliacoes);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].DESCRICAO.startsWith(QString::fromLatin1(p.regra))) << log[0].DESCRICAO.toStdString();
    EXPECT_EQ(log[0].ARQUIVO, QString::fromLatin1(p.arquivo));
    EXPECT_EQ(log[0].LINHA, 0);
}

// Rules 5149 and 5150 take the cent back on 521100000, the account of rule 5144, so that 5144
// stays equal and only the tested rule logs.
INSTANTIATE_TEST_SUITE_P(Regras, UmCentavoTest,
                         ::testing::Values(UmCentavo{"REGRA 5144", "521100000", "2017-01-03", "ConsolidacaoLOA"},
                                           UmCentavo{"REGRA 5149", "521110000", "2017-01-03", "PrevisaoInicialReceita", "521100000"},
                                           UmCentavo{"REGRA 5150", "521120000", "2017-01-03", "PrevisaoInicialReceita", "521100000"},
                                           UmCentavo{"REGRA 5152", "521210100", "2017-08-03", "PrevisaoAtualizadaReceita"},
                                           UmCentavo{"REGRA 5153", "521210200", "2017-08-03", "PrevisaoAtualizadaReceita"},
                                           UmCentavo{"REGRA 5154", "522110100", "2017-11-03", "PrevisaoInicialDespesa"},
                                           UmCentavo{"REGRA 5160", "522120100", "2017-03-09", "AlteracaoOrcamentaria"},
                                           UmCentavo{"REGRA 5161", "522120200", "2017-03-09", "AlteracaoOrcamentaria"},
                                           UmCentavo{"REGRA 5162", "522120300", "2017-03-09", "AlteracaoOrcamentaria"},
                                           UmCentavo{"REGRA 5163", "722110100", "2017-03-09", "ProgramacaoFinanceira"},
                                           UmCentavo{"REGRA 5166", "723110100", "2017-03-09", "ProgramacaoFinanceira"}));

TEST_F(ChecagemLDOTest, ReconciliationTextsAreExact)
{
    executar(std::vector<QString>(std::begin(kDiarioIgual), std::end(kDiarioIgual)));
    // Each entry moves one rule. 1500 + 1234565,01 gives 1.236.065,01 for 5154. A 0,01 debit
    // against the credit of 10 leaves 9,99 for 5150. 0,50 lands on the extraordinary-credit
    // account, where the budget has 0,00. A credit of 30 cancels the debit of 30, leaving 0,00
    // against the schedule's 30.
    executar({"INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '522110100', '2017-06-01', 1234565.01, 0, 2)",
              "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '521120000', '2017-01-05', 0.01, 0, 2)",
              "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '522120300', '2017-03-05', 0.5, 0, 2)",
              "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '723110100', '2017-03-06', 0, 30, 2)"});
    const auto log = checar({"PrevisaoInicialDespesa_MSG_2", "PrevisaoInicialReceita_MSG", "AlteracaoOrcamentaria_MSG",
                             "ProgramacaoFinanceira_MSG"});
    // Amounts use the thousands point and decimal comma. Only the alteration rule appends the
    // month.
    expectLog(log,
              {{"PrevisaoInicialDespesa", 0,
                "REGRA 5154: A soma da Previsão Inicial de Despesa \r com o valor 1.500,00 é diferente \r do total de (Débitos - "
                "Créditos) da conta 5.2.2.1.1.01 (CRÉDITO INICIAL - ORIGINÁRIO DO ORÇAMENTO) \r com o valor 1.236.065,01 "
                "contabilizado no módulo Diário.",
                " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 5221101 \r do módulo Diário "
                "Razão.\r 2 - Verifique os valores da Previsão Inicial de Despesa informado nas fichas do Módulo Contas. "},
               {"PrevisaoInicialReceita", 0,
                "REGRA 5150: A soma da Dedução de Previsão Inicial de Receita Bruta \r com o valor 10,00 é diferente \r do total de "
                "(Créditos - Débitos) da conta 5.2.1.1.2 (PREVISÃO INICIAL DA RECEITA - DEDUÇÕES) \r com o valor 9,99 "
                "contabilizado no módulo Diário.",
                " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 52112 \r do módulo Diário "
                "Razão.\r 2 - Verifique os valores da Previsão Inicial de Receita informado nas fichas do Módulo Contas. "},
               {"AlteracaoOrcamentaria", 0,
                "REGRA 5162: O total acumulado dos Créditos Adicionais ExtraOrdinários\r com o valor 0,00 é diferente \r do total "
                "de (Débitos - Créditos) da conta 5.2.2.1.2.03 (CRÉDITO ADICIONAL EXTRAORDINÁRIO) \r com o valor 0,50 "
                "contabilizado no módulo Diário.\r Mês: '03'",
                " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 5221203 \r do módulo Diário "
                "Razão.\r 2 - Verifique os valores de Suplementação no Módulo Contas. "},
               {"ProgramacaoFinanceira", 0,
                "REGRA 5166: O total acumulado do Cronograma de Desembolso do Módulo Orçamento \r com o valor 30,00 é diferente do "
                "total de (Débitos - Créditos) \r da conta 7.2.3.1.1.01 (CRONOGRAMA DE DESEMBOLSO PREVISÃO INICIAL DA FIXAÇÃO DA "
                "DESPESA) \r com o valor 0,00 contabilizado no módulo Diário.",
                " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 7231101 \r do módulo Diário "
                "Razão.\r 2 - Verifique os valores apresentados no formulário de Cronograma de Desembolso do Módulo Orçamento. "}});
}

TEST_F(ChecagemLDOTest, AnnexFilesChecks)
{
    // No annex files at all.
    expectLog(checar({"MetasAnuaisLDO_MSG", "RenunciaReceitaLDO_MSG_2", "ExpansaoDespesaContinuada_MSG"}),
              {{"MetasAnuaisLDO", 0, "REGRA 5136: Não foi informado as Metas Anuais da LDO.",
                "MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA METAS FISCAIS"},
               {"RenunciaReceitaLDO", 0, "Não foi informado as Renúncias de Receitas da LDO.",
                "MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA."},
               {"ExpansaoDespesaContinuada", 0,
                "REGRA 5143: Não foi declarada nenhuma Margem de Expansão das \rDespesas Obrigatórias de Caráter Continuado.",
                "MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA MARGEM"}});
    // Goals present, a margin file whose first record has no code, waivers
    // without types 5 and 7.
    escreverAnexo("LDOMETAS.XML", {"49", "50"});
    // A blank first code makes the margin file count as undeclared even with 51 after it, so 5143
    // logs again.
    escreverAnexo("LDOMARGEM.XML", {" ", "51"});
    // Codes 1 to 4 and 6 leave out 5 and 7, and each missing code logs under its own rule. Goal
    // codes 49 and 50 satisfy 5136.
    escreverAnexo("LDORENUNCIA.XML", {"1", "2", "3", "4", "6"});
    expectLog(checar({"MetasAnuaisLDO_MSG", "RenunciaReceitaLDO_MSG_2", "ExpansaoDespesaContinuada_MSG"}),
              {{"RenunciaReceitaLDO", 0, "REGRA 5141: Não foi informado as Renúncias de Receitas da LDO \rTipo = 5 Descrição \"TAXAS\"",
                "MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA"},
               {"RenunciaReceitaLDO", 0, "REGRA 5142: Não foi informado as Renúncias de Receitas da LDO \rTipo = 7 Descrição \"COSIP\"",
                "MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA RENÚNCIA RECEITA"},
               {"ExpansaoDespesaContinuada", 0,
                "REGRA 5143: Não foi declarada nenhuma Margem de Expansão das \rDespesas Obrigatórias de Caráter Continuado.",
                "MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA MARGEM"}});
    // An unreadable file counts as missing.
    QFile f(QDir(m_demo.pastaLogs).filePath("LDOMETAS.XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<DATAPACKET><ROWDATA><ROW COD=");
    f.close();
    // Only the goal check runs, so its single record is rule 5136.
    EXPECT_EQ(checar({"MetasAnuaisLDO_MSG"}).size(), 1u);
}

// Credit and resource types on rows built for the purpose.
struct TiposCredito {
    // The resource and credit type codes put on the synthetic row; erros lists, in order, the
    // message prefixes expected under each file.
    const char* recurso;
    const char* credito;
    std::vector<const char*> erros;
};

class TiposCreditoTest : public ChecagemLDOTest, public ::testing::WithParamInterface<TiposCredito> {};

TEST_P(TiposCreditoTest, ActAndLawChecks)
{
    const TiposCredito& p = GetParam();
    shell::DataModule dm(m_demo.iniPath);
    db::Attachment& att = dm.conexao();
    db::Transaction read(att, db::Transaction::Mode::ReadOnly);
    db::Transaction write(att);
    validation::CdsLogErros log;
    validation::TMSG msg(log);
    RunContext run;
    run.Mexer = QStringLiteral("2017");
    RowContext ctx(run, msg, dm, att, write, read);
    // A one-row system-table query builds the row the checks receive: both types as text of up to
    // five characters and decree 10, with no fixture row needed.
    const auto rows = db::queryAll(att, read,
                                   QStringLiteral("SELECT CAST(? AS VARCHAR(5)) AS TIPORECURSO, CAST(? AS VARCHAR(5)) AS TIPOCREDITO, "
                                                  "10 AS DECRETO FROM RDB$DATABASE"),
                                   {QString::fromLatin1(p.recurso), QString::fromLatin1(p.credito)});
    // Both checks get the same row and log into the same log; the test expects true exactly when
    // errors are listed.
    const bool ato = AtoAlteracaoOrcamentaria_MSG(rows.front(), ctx);
    const bool lei = LeiCreditoAdicional_MSG(rows.front(), ctx);
    EXPECT_EQ(ato, !p.erros.empty());
    EXPECT_EQ(lei, !p.erros.empty());
    // Each failed check once under the act, then once under the law.
    ASSERT_EQ(log.records().size(), 2 * p.erros.size());
    // The first half of the records belongs to the act check and the second half to the law check,
    // in the same prefix order.
    for (size_t i = 0; i < p.erros.size(); ++i) {
        EXPECT_TRUE(log.records()[i].DESCRICAO.startsWith(QString::fromLatin1(p.erros[i])));
        EXPECT_EQ(log.records()[i].ARQUIVO, QStringLiteral("AtoAlteracaoOrcamentaria"));
        EXPECT_EQ(log.records()[i + p.erros.size()].ARQUIVO, QStringLiteral("LeiCreditoAdicional"));
    }
}

// Resource 0 logs 249, credit 7 logs 248, and resource 2 with credit 4 logs 1469. Resource 6 with
// credit 5 logs 249 and then 1469. The pairs 1 with 1, 9 with 6 and 1 with 3 log nothing.
INSTANTIATE_TEST_SUITE_P(Casos, TiposCreditoTest,
                         ::testing::Values(TiposCredito{"1", "1", {}}, TiposCredito{"9", "6", {}},
                                           TiposCredito{"2", "4", {"ERRO 1469"}}, TiposCredito{"1", "3", {}},
                                           TiposCredito{"1", "7", {"ERRO 248"}}, TiposCredito{"0", "1", {"ERRO 249"}},
                                           TiposCredito{"6", "5", {"ERRO 249", "ERRO 1469"}}));

// Rounds to two places, halves away from zero: 12,345 becomes 12,35, and -0,005 becomes -0,01 with
// its sign kept. Thousands get a point, as 1.000,00 shows.
TEST(FormatarValorBR, BrazilianMaskWithThousands)
{
    const struct {
        qint64 units;
        int scale;
        const char* texto;
    } casos[] = {{123456780, 2, "1.234.567,80"}, {-1230, 2, "-12,30"}, {0, 2, "0,00"}, {12345, 3, "12,35"},
                 {-5, 3, "-0,01"},           {100000, 2, "1.000,00"}, {99999, 2, "999,99"}};
    for (const auto& c : casos)
        EXPECT_EQ(formatarValorBR(db::Decimal{c.units, c.scale}).toStdString(), std::string(c.texto));
}

} // namespace
