/*
 * Builds a fresh installation in a temporary folder for each test, opens a DataModule on its ini
 * file and fills the planning tables with a small fixed data set through exec. Tests then call
 * sequencias to run the sequence step for company 1 and a month, gerar to write that month's
 * remessa files, arquivo to read one written file back, and log to load the planning error log.
 * Status and SemTela are observers that keep what a run reports. linhas and expectArquivo build
 * and compare expected contents as Windows-1252 with CR LF line ends. SetUp must run before any
 * helper, since every helper goes through m_dm or m_demo.
 */
#pragma once
// A small plan for the planning files: the exercise 2017 of a plan that began
// in 2014, the executive (1701) and a fund (1703), two programs, two goals,
// two actions, an alteration law of March and one of the previous March, and
// the laws registry as the court gave its codes.
#include "db/Statement.h"
#include "db/Win1252.h"
#include "demo/DemoBuilder.h"
#include "remessa/Run.h"
#include "sequences/Sequencias.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vestra::test {

// Ends every line, the last included, with CR LF and encodes the whole text to Windows-1252, so it
// matches written files byte for byte; {"A","B"} gives "A\r\nB\r\n" and an empty list gives an
// empty array.
inline QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

inline void expectArquivo(const QByteArray& escrito, const QByteArray& esperado)
{
    // The decoded texts are compared first so that a mismatch prints readable lines; the byte
    // comparison after it still requires identical bytes.
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(esperado).toStdString());
    EXPECT_EQ(escrito, esperado);
}

// Keeps every row the run reports as closed, in the order reported; fechou and status look at the
// first row with the given layout.
struct Status : remessa::RunObserver {
    std::vector<remessa::FileRow> fechados;
    void fileClosed(const remessa::FileRow& r) override { fechados.push_back(r); }
    bool fechou(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return true;
        return false;
    }
    remessa::FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        // A layout never reported as closed reads as Failed, so a test expecting success also
        // fails when the file was never closed.
        return remessa::FileStatus::Failed;
    }
};

// Collects the messages of the sequences step in a vector and shows none of them.
struct SemTela : sequences::SequenciasObserver {
    std::vector<sequences::Mensagem> mensagens;
    void mensagem(const sequences::Mensagem& m) override { mensagens.push_back(m); }
};

// Default layout list for gerar; a test can pass a shorter list to generate only some of these
// files.
const QStringList kArquivosPPA = {
    "Programa", "MovimentoPrograma", "Indicador", "MovimentoIndicador", "MedidaEsperadaIndicador", "ProgramaXIndicador",
    "CancelamentoProgramaXIndicador", "Acao", "MovimentoAcao", "IndicadorXObjetivoMilenio", "MedidaEsperadaObjetivoMilenio",
    "AcaoXPrograma", "CancelamentoAcaoXPrograma", "AcaoAno", "MovimentoAcaoAno", "ProjetoAtividade",
    "CorrelacaoAcaoXProjetoAtividade", "CancelamentoCorrelacaoAcaoXProjetoAtividade", "AcaoXAcao2012", "CorrelacaoAcao",
    "CancelamentoCorrelacaoAcao", "AcaoNaoCorrelacionada", "CorrelacaoAcaoAno", "CancelamentoCorrelacaoAcaoAno",
    "AcaoAnoNaoCorrelacionada", "AvaliacaoAcaoAno", "AvaliacaoIndicadorAno", "AvaliacaoIndicadorXObjetivoMilenio",
    "AvaliacaoObjetivoMilenio", "ProjecaoReceita", "RevisaoPrevisaoInicialDespesa", "RevisaoAlteracaoOrcamentaria"};

class PpaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installation lives inside m_dir, so each test starts from its own empty database.
        m_demo = instalacaoVazia(m_dir.filePath("inst"));
        m_dm = std::make_unique<shell::DataModule>(m_demo.iniPath);
        exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        // Company 1 is the one sequencias and gerar ask for; company 3 is the fund that owns
        // action 501.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, ADM) VALUES (1, 'PREFEITURA', 1701, 1, '1')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 1703, 3)");
        // Laws: the plan (2014), the guidelines (2017), March's alteration and
        // the previous March's; a various law with the plan's key.
        const char* lei = "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, DTINIALT, DTENVIO, JUSTIFICA) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)";
        exec(lei, {1, "PPA", 2014, "NV", QVariant(), "2013-10-01", QVariant()});
        exec(lei, {2, "LDO", 2017, "NV", QVariant(), "2016-08-01", QVariant()});
        // Law 5 is dated March 2017 and law 6 March 2016, exactly a year apart, so any filter on
        // the alteration's month and year can tell them apart.
        exec(lei, {5, "ALT", 2014, "AL", "2017-03-08", "2017-03-09", "EXCLUSÃO D'AÇÃO"});
        exec(lei, {6, "ALT", 2014, "AL", "2016-03-08", "2016-03-09", "DO ANO PASSADO"});
        exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, MODULO) VALUES (1, '77', 2014, '4')");
        const char* reg = "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, TB, ANOINICIAL, ESCOPO_COD, EXCLUIDO_SIMAM) VALUES (?, ?, ?, ?, ?, ?)";
        // Registry rows tie KOVA_CODIGO to a law code of the table named in TB; row 15 repeats law
        // 1 for 2017 but carries EXCLUIDO_SIMAM 'S', and row 14 points at the various law.
        exec(reg, {11, 1, "PPA_CADASTRO", "2014", 1, "N"});
        exec(reg, {12, 2, "PPA_CADASTRO", "2017", 3, "N"});
        exec(reg, {13, 5, "PPA_CADASTRO", "2017", 1, "N"});
        exec(reg, {14, 1, "CAD_LEISDIVERSAS", "2014", 4, "N"});
        exec(reg, {15, 1, "PPA_CADASTRO", "2017", 1, "S"});
        // Programs: of both laws (finalistic, with goals) and of the plan
        // only (finalistic, no goal, no public code).
        const char* prog = "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO, PPA, LDO, NOME, OBJETIVO, CLASSIF, "
                           "TCE_PUBLICO, JUSTIFICATIVA, TIPO_LANC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NV')";
        // Program 1 belongs to the plan (law 1) and to the guidelines (law 2), with a public code
        // and a justification; its texts carry accented letters and apostrophes.
        exec(prog, {1, 10, 1, 2, "S", "S", "SAÚDE D'ÁGUA", "CUIDAR", 1, "3", "POR LEI D'OESTE", });
        // Program 2 is in the plan only (LDO 'N'), with no guidelines law, no public code and no
        // justification.
        exec(prog, {2, 11, 1, QVariant(), "S", "N", "EDUCAÇÃO", "ENSINAR", 1, QVariant(), QVariant()});
        // KM has no TCEMT_COD while UN has one, so goals and projects can be checked with and
        // without a court unit code.
        exec("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('UN', '1')");
        exec("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('KM', NULL)");
        const char* meta = "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, OBJET_MILENIO, UNIDADE, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, "
                           "TIPOINDICADOR, TIPONATUREZA, DESCRICAO, INDICER) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, 'NV', ?, ?, ?, ?)";
        // Goal 100 has a decimal ANO1 and an empty ANO3; goal 101 has whole yearly values and an
        // INDICER of 3.
        exec(meta, {100, "1", "UN", "10.5", 20, QVariant(), 40, "1", "E", "META CEM", QVariant()});
        exec(meta, {101, "9", "KM", 1, 2, 3, 4, "5", "E", "META CENTO E UM", 3});
        // Law 5 excludes goal 100 with all yearly values set to zero.
        exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, SITUACAO, ANO1, ANO2, ANO3, ANO4) VALUES (100, 5, 1, 'EX', 0, 0, 0, 0)");
        // Actions: the executive's on the program of both laws; the fund's
        // on a various law. The first is excluded in March;
        // the second was altered the year before.
        const char* acao = "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, CODLEI_DIVERSAS, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, "
                           "FUNCAO, SUBFUNCAO, TIPO_LANC, ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4, ENVIOTCE, "
                           "SEQ_ORDCRO_NCORR, ACAO2012_PR, VERSAO2012_PR) "
                           "VALUES (?, ?, 1, ?, ?, '01', '02', '003', ?, '10', '301', 'NV', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // Action 500 belongs to company 1 and project 2001, with no various law, a negative META3
        // and a 2012 action reference.
        exec(acao, {500, 1, QVariant(), 1, 2001, 1000, 2000, 3000, 4000, 1, 2, -3, 4, QVariant(), 1, "2010", "1"});
        // Action 501 belongs to company 3 and project 2002 on program 2, tied to various law 1,
        // with no 2012 reference.
        exec(acao, {501, 2, 1, 3, 2002, 500, 600, 700, 800, 5, 5, 5, 5, QVariant(), 2, QVariant(), QVariant()});
        exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO) VALUES (500, 5, 1, 'EX')");
        exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO) VALUES (501, 6, 2, 'AL')");
        // Project 2001 has a court product and a unit; project 2002 has neither.
        const char* proj = "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, PRODUTO_TCE, UNIMEDIDA) VALUES (?, ?, '2', ?, ?)";
        exec(proj, {2001, "ATENÇÃO BÁSICA", "12", "UN"});
        exec(proj, {2002, "FORMAÇÃO", QVariant(), QVariant()});
        exec("INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2001, 'ATENÇÃO BÁSICA')");
        // One budget line for company 1 with the same unit, function, subfunction, program 10 and
        // project 2001 as action 500.
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
             "FONGRUPO, FONCODIGO, EXTRA) VALUES (1, 1, '01', '02', '003', '10', '301', 10, 2001, '3', '1', '1000', 'N')");
    }

    // Each call runs in a transaction of its own and commits before returning; gerar receives only
    // the ini path, not this connection, so rows must be committed before it runs.
    void exec(const char* sql, const QVariantList& p = {})
    {
        db::Transaction tra(m_dm->conexao());
        db::execute(m_dm->conexao(), tra, QString::fromUtf8(sql), p);
        tra.commit();
    }

    std::vector<db::Row> query(const char* sql, const QVariantList& p = {})
    {
        db::Transaction tra(m_dm->conexao());
        // Read only, so the transaction is left without a commit.
        return db::queryAll(m_dm->conexao(), tra, QString::fromUtf8(sql), p);
    }

    // Runs the sequence step for company 1 with the action, indicator and program movement
    // options.
    sequences::Resumo sequencias(const QString& mes, sequences::Remessa kind = sequences::Remessa::Mensal)
    {
        sequences::Pedido p;
        p.empresa = 1;
        p.mes = mes;
        p.remessa = kind;
        p.selecionadas = {sequences::Opcao::Acao, sequences::Opcao::Indicador, sequences::Opcao::MovimentoProgr};
        // Resets the observer so that messages from an earlier call do not mix with this one.
        m_seq = SemTela();
        return sequences::executar(*m_dm, p, m_seq);
    }

    // Each month writes to its own folder saida<mes>/, so two runs in one test do not overwrite
    // each other; a failed run is reported but its summary is still returned.
    remessa::RunSummary gerar(const QString& mes, Status& obs, remessa::Remessa kind = remessa::Remessa::Mensal,
                              const QStringList& arquivos = kArquivosPPA)
    {
        remessa::RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = mes;
        r.remessa = kind;
        r.pasta = m_dir.filePath("saida" + mes + "/");
        r.arquivos = arquivos;
        // The flag starts false and nothing sets it, so the run is never cancelled.
        remessa::CancelFlag cancel{false};
        const remessa::RunSummary s = remessa::gerarRemessa(r, obs, cancel);
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    QByteArray arquivo(const QString& mes, const QString& layout)
    {
        QFile f(m_dir.filePath("saida" + mes + "/" + layout + ".txt"));
        // A missing file reads as "<ausente>", not as an empty array that could match an expected
        // empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    std::vector<validation::LogRecord> log()
    {
        // The planning module's log file in the installation's log folder.
        return validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_PLA.XML"));
    }

    // Declared first, so the folder outlives m_demo and m_dm, which are destroyed before it.
    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
    std::unique_ptr<shell::DataModule> m_dm;
    SemTela m_seq;
};

} // namespace vestra::test
