// The daily package end to end: a small municipality with commitments, budget
// movements and procurement processes in January, the 22 files compared byte
// for byte, the four logs, sent marks, resends and failures.
#include "daily/Diario.h"
#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"
#include "remessa/TravaPasta.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::daily;

namespace {

// A missing file yields the "<ausente>" marker rather than an empty array, so an absent file never
// passes for an expected empty one.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Every line, the last included, gets CRLF before the text is encoded as Windows-1252. An empty
// list therefore gives an empty array.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

void expectArquivo(const QByteArray& escrito, const QStringList& esperado, const char* nome)
{
    SCOPED_TRACE(nome);
    // The decoded text is compared first so a failure prints a readable diff. The byte comparison
    // that follows catches encoding or line-ending differences the text view would hide.
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(linhas(esperado)).toStdString());
    EXPECT_EQ(escrito, linhas(esperado));
}

// Collects every closed file row and every run message so a test can inspect what the run
// reported.
struct Observador : remessa::RunObserver {
    std::vector<remessa::FileRow> fechados;
    std::vector<remessa::RunMessage> mensagens;
    void fileClosed(const remessa::FileRow& r) override { fechados.push_back(r); }
    void message(const remessa::RunMessage& m) override { mensagens.push_back(m); }
};

// Seed data, run in this order in one transaction. Entity 1 (code 1701) is the subject of most
// tests. Entity 2 (1702) owns data that must stay out of entity 1's files. Entity 3 has no code
// and drives a refusal. The commitments, budget movements, laws and procurement processes each
// include rows that are out of range, already sent, excluded, cancelled or malformed, which the
// expected files and logs below must filter or report.
const char* const kDados[] = {
    "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO SEM CÓDIGO', NULL, 3)",
    // Sources
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, TIPOREENVIO) VALUES ('01', '100', 'LIVRE', '1', '2013')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, TIPOREENVIO) VALUES ('01', '200', 'SAUDE', '2', NULL)",
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) VALUES (1, '00001', '01', '02', '03', '04')",
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) VALUES (2, '00303', '03', '03', '00', '00')",
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('00001', 'RECURSOS LIVRES')",
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('00303', 'SAÚDE')",
    // Budget structure
    "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '02', 'SECRETARIA DE ADMINISTRAÇÃO')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '001', 'GABINETE')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '002', 'COMPRAS')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (1, 'GESTÃO')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (2001, 'MANUTENÇÃO DA SECRETARIA')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (2002, 'EQUIPAMENTOS')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (3001, 'CÂMARA')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, "
    "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES "
    "(10, 1, '01', '02', '001', '04', '122', 1, 2001, '01', '100', '3', '3', '90', '39', '339039', 1000, 'N', 'OR', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, "
    "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES "
    "(20, 1, '01', '02', '002', '04', '122', 1, 2002, '01', '100', '4', '4', '90', '52', '449052', 500, 'N', 'OR', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, "
    "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES "
    "(30, 2, '02', '01', '001', '01', '031', 2, 3001, '01', '200', '3', '3', '90', '39', '339039', 200, 'N', 'OR', 'N')",
    "INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT, VALIDO) "
    "VALUES ('339039', '3', '3', '90', '39', '00', '00', 'SERVIÇOS DE TERCEIROS', 'A', 'S')",
    "INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT, VALIDO) "
    "VALUES ('449052', '4', '4', '90', '52', '00', '00', 'EQUIPAMENTOS', 'X', 'S')",
    "INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT, VALIDO, ENVIADO_TCE) "
    "VALUES ('339030', '3', '3', '90', '30', '00', '00', 'MATERIAL', 'A', 'S', 'S')",
    "INSERT INTO DESORC (EMPRESA, FICHA, DOTAC) VALUES (1, 10, 1500)",
    "INSERT INTO DESORC (EMPRESA, FICHA, DOTAC) VALUES (2, 30, 200)",
    "INSERT INTO RECORC (EMPRESA, FICHA, TOTOR) VALUES (1, 1, 1700)",
    "INSERT INTO CROTRAN (EMPRESA, TOTAL, STATUS) VALUES (1, 200, 'A REPASSAR')",
    // Authorisers: two for the office, none for purchasing
    "INSERT INTO TABAUTORIZADOR (SEQ, PODER, ORGAO, UNIDADE, CPF) VALUES (2, '01', '02', '001', '390.533.447-05')",
    "INSERT INTO TABAUTORIZADOR (SEQ, PODER, ORGAO, UNIDADE, CPF) VALUES (1, '01', '02', '001', '529.982.247-25')",
    // Creditors and people
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (100, 'JOSÉ', '529.982.247-25', 2)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (101, 'EMPRESA', '11.222.333/0001-81', 1)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (102, 'MARIA', '123.456.789-00', 2)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (103, 'SEM DOCUMENTO', '', 2)",
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) VALUES "
    "(2, '529.982.247-25', 'JOSÉ', 'RUA A, 1', 4106902, 'PR', '80.010-000')",
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) VALUES "
    "(2, '12345678900', 'MARIA', 'RUA B, 2', 4106902, 'PR', '80010000')",
    // Commitments: two on one day, one with no balance recorded, an
    // annulment, one in February, one of the chamber
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "SUBDESDOBRO, PRODU) VALUES (1, 1, '2017-01-02', 100, NULL, 10, 100, 'OR', '3', '3', '90', '39', '01', '02', 'MATERIAL DE EXPEDIENTE')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "SUBDESDOBRO, PRODU) VALUES (2, 2, '2017-01-02', 250.5, 1000, 20, 101, 'GL', '4', '4', '90', '52', '00', '00', 'COMPUTADORES')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "SUBDESDOBRO, PRODU) VALUES (3, 3, '2017-01-10', 30, 0, 10, 102, 'ES', '3', '3', '90', '39', '00', '00', 'SERVIÇO')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "SUBDESDOBRO, PRODU) VALUES (4, 4, '2017-01-10', 40, 0, 10, 103, 'OR', '3', '3', '90', '39', '00', '00', 'OUTRO')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "SUBDESDOBRO, PRODU) VALUES (5, 5, '2017-02-01', 10, 0, 10, 100, 'OR', '3', '3', '90', '39', '00', '00', 'FEVEREIRO')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "SUBDESDOBRO, PRODU) VALUES (6, 1, '2017-01-03', -5, 0, 10, 100, 'OR', '3', '3', '90', '39', '01', '02', 'ANULAÇÃO')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "SUBDESDOBRO, PRODU) VALUES (7, 7, '2017-01-05', 70, 0, 30, 100, 'OR', '3', '3', '90', '39', '00', '00', 'CÂMARA')",
    // Budget movements: a decree of a specific law, one of the budget law
    // under an exception, one in February; a movement without value
    "INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('900', '2016-12-15')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (50, '123', '2017-01-05')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (51, '900', '2017-01-20')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (52, '123', '2017-02-03')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (10, 50, 1, 200, '2017-01-05')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (20, 50, 1, -50, '2017-01-05')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN, EXCECAO_JUST) VALUES (10, 51, 6, 300, '2017-01-20', 1)",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (20, 51, 1, NULL, '2017-01-20')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (10, 52, 1, 80, '2017-02-03')",
    "INSERT INTO DESALD_EXCECAO_JUST (CODJUST, EXCLULIM, TIPOEXCLU) VALUES (1, 'S', 7)",
    "INSERT INTO AUTORCAM (CODIGO, TIPOEXCLU, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, JUSTIFICATIVA) VALUES "
    "('0001', 7, 'LOA', '1', 'ART. 5', 10, 'ABERTURA DE CRÉDITO')",
    "INSERT INTO AUTORCAM (CODIGO, TIPOEXCLU, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, JUSTIFICATIVA) VALUES "
    "('0002', 8, 'LDO', '2', 'ART. 6', NULL, 'OUTRA')",
    "INSERT INTO AUTORCAM (CODIGO, TIPOEXCLU, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, JUSTIFICATIVA) VALUES "
    "('0003', 9, 'XYZ', '1', 'ART. 7', 5, 'SEM LEI')",
    // Laws and acts
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM) VALUES (1, NULL, '900', 'PARAMORC', 1, 'LOA', 3, '2016-12-15', '2016', '2017', 'N')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM) VALUES (2, 50, '50', 'CADDECRETO', 3, 'SUPLEMENTACAO', 21, '2017-01-05', '2017', '2017', 'N')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM) VALUES (3, 50, '123', 'CADDECRETO', 1, 'SUPLEMENTACAO', 21, '2016-11-30', '2016', '2017', 'N')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM) VALUES (4, 51, '51', 'CADDECRETO', 3, 'SUPLEMENTACAO', 21, '2017-01-20', '2017', '2017', 'N')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM) VALUES (5, 3, '77', 'CAD_LEISDIVERSAS', 304, 'DESCARTE', 57, '2017-01-02', '2017', '2017', 'N')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM) VALUES (6, 9, '88', 'PPA_CADASTRO', 1, 'LDO', 2, '2016-06-30', '2016', '2017', 'N')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM) VALUES (7, 10, '99', 'CAD_LEISDIVERSAS', 1, 'OUTRA', 17, '2016-06-30', '2016', '2017', 'S')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, "
    "EXCLUIDO_SIMAM, ENVIADO_TCE) VALUES (8, 11, '98', 'CAD_LEISDIVERSAS', 1, 'OUTRA', 17, '2016-06-30', '2016', '2017', 'N', 'S')",
    // Procurement processes
    "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTENV, STATUS, DISCR, DISCR7, VALOR, OBRA, "
    "EXECUCAO_OBRA, REGISTROPRECO, CHAMADAPUB, PROCESSO) VALUES (8001, '0001', 2017, 1, 'PREGÃO PRESENCIAL', '0001/2017', "
    "'2017-01-03', '2017-01-20', '1', 'AQUISIÇÃO DE MATERIAL', 'Menor Preco', 1000, 'N', NULL, 'S', 'N', '15/2016')",
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC) VALUES (8001, 2, '2')",
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC) VALUES (8001, 1, NULL)",
    "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTENV, STATUS, DISCR, DISCR7, VALOR, OBRA, "
    "EXECUCAO_OBRA, REGISTROPRECO, CHAMADAPUB, PROCESSO) VALUES (8002, '0002', 2017, 1, 'CONVITE', '0002/2017', "
    "'2017-01-15', '2017-01-10', '1', 'REFORMA DA ESCOLA', 'MELHOR TECNICA', NULL, 'S', '5', 'N', 'S', '77')",
    "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTENV, STATUS, DISCR, DISCR7, VALOR, OBRA, "
    "EXECUCAO_OBRA, REGISTROPRECO, CHAMADAPUB, PROCESSO, ENVIOTCE) VALUES (8003, '0003', 2016, 1, 'DISPENSA', '0003/2016', "
    "'2016-12-20', '2016-12-21', '1', 'SERVIÇO', 'MENOR PRECO', 50, 'N', '', 'N', 'N', NULL, '01')",
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC) VALUES (8003, 1, '1')",
    "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, STATUS, DISCR, VALOR) VALUES "
    "(8004, '0004', 2017, 1, 'CONVITE', '0004/2017', '2017-01-04', '2', 'EM ANDAMENTO', 10)",
    "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, STATUS, DISCR, VALOR, ENVIOTCE) VALUES "
    "(8005, '0005', 2017, 2, 'CONVITE', '0005/2017', '2017-01-04', '1', 'DA CÂMARA', 10, '01')",
    "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, STATUS, DISCR, VALOR, ENVIOTCE) VALUES "
    "(8006, '0006', 2016, 1, 'CONVITE', '0006/2016', '2016-11-04', '2', 'CONFIGURADA MAS CANCELADA', 10, '01')",
    "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, STATUS, COMP, MOTIVO) VALUES "
    "(8007, '0007', 2017, 1, 'TOMADA DE PREÇOS', '0007/2017', '2017-01-12', '3', -1, 'DESERTA')",
};

// Every test gets its own temporary directory, a fresh empty installation inside it and the kDados
// rows, so sent marks and files never leak between tests.
class DiarioRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        executar(std::vector<QString>(std::begin(kDados), std::end(kDados)));
    }

    // Opens its own connection from the installation's ini and runs every statement in one
    // transaction, committing only after the last one. The trigger setup in the failure test
    // relies on this helper too.
    void executar(const std::vector<QString>& sqls)
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        for (const QString& s : sqls)
            db::execute(dm.conexao(), tra, s);
        tra.commit();
    }

    // Returns the first column of the first row as text, or an empty string when the query yields
    // no row. It uses a read-only transaction on a fresh connection, so it sees only committed
    // data.
    QString valor(const QString& sql)
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        const auto rows = db::queryAll(dm.conexao(), tra, sql);
        return rows.empty() ? QString() : rows.front().text(0);
    }

    // Dates are parsed as dd/MM/yyyy. The folder always ends in '/'. The cancel flag is never
    // raised, so the run goes to completion or failure.
    ResumoDiario gerar(const QString& de, const QString& ate, Observador& obs, PacoteDiario pacote = PacoteDiario::Normal,
                       const QString& pasta = QStringLiteral("saida"))
    {
        PedidoDiario p;
        p.iniPath = m_demo.iniPath;
        p.empresa = 1;
        p.ini = QDate::fromString(de, QStringLiteral("dd/MM/yyyy"));
        p.fim = QDate::fromString(ate, QStringLiteral("dd/MM/yyyy"));
        p.pacote = pacote;
        p.pasta = m_dir.filePath(pasta) + QChar('/');
        remessa::CancelFlag cancel{false};
        return gerarDiario(p, obs, cancel);
    }

    // Reads <folder>/<name>.txt under the temporary directory, with the "<ausente>" marker when
    // the file was not written.
    QByteArray arquivo(const QString& nome, const QString& pasta = QStringLiteral("saida"))
    {
        return lerArquivo(m_dir.filePath(pasta + "/" + nome + ".txt"));
    }
    bool existe(const QString& nome, const QString& pasta = QStringLiteral("saida"))
    {
        return QFile::exists(m_dir.filePath(pasta + "/" + nome + ".txt"));
    }

    // Each module writes its own ERROLOG_<module>.XML in the installation's log folder, and this
    // helper parses one of them into records.
    std::vector<validation::LogRecord> log(const char* modulo)
    {
        return validation::loadLogFile(QDir(m_demo.pastaLogs).filePath(QStringLiteral("ERROLOG_%1.XML").arg(QLatin1String(modulo))));
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

// The January range over the seed must produce all 22 files. The run is not failed or refused,
// even though rule errors make it end as "with errors".
TEST_F(DiarioRunTest, JanuaryPackageIsByteExact)
{
    Observador obs;
    const ResumoDiario r = gerar("02/01/2017", "31/01/2017", obs);
    ASSERT_FALSE(r.failed) << r.finalMessage.text.toStdString();
    ASSERT_FALSE(r.refused) << r.finalMessage.text.toStdString();
    EXPECT_EQ(r.arquivos.size(), 22u);

    // Documents and CEP lose their punctuation, and IBGE 4106902 comes out as 06902. MARIA's
    // invalid CPF is still written; the CAD log reports it separately.
    expectArquivo(arquivo("PessoaAM"), {"02|52998224725|JOSÉ|RUA A, 1|80010000|06902|PR|", "02|12345678900|MARIA|RUA B, 2|80010000|06902|PR|"},
                  "PessoaAM");
    // Law rows 7 (EXCLUIDO_SIMAM 'S') and 8 (already ENVIADO_TCE 'S') are absent. Row 5 leaves the
    // number, year and date fields empty and carries its KOVA_LEIATO value 77 in a later field.
    expectArquivo(arquivo("LeiAto"),
                  {
                      "1701|1|1701|1|3|900|2016|2016-12-15||2017|",
                      "1701|2|1701|3|21|50|2017|2017-01-05||2017|",
                      "1701|3|1701|1|21|123|2016|2016-11-30||2017|",
                      "1701|4|1701|3|21|51|2017|2017-01-20||2017|",
                      "1701|5|1701|304|57||||77|2017|",
                      "1701|6|1701|1|2|88|2016|2016-06-30||2017|",
                  },
                  "LeiAto");
    // An empty array, not "<ausente>", so the file is created even with no lines.
    EXPECT_EQ(arquivo("InexistenciaDocumentoPessoa"), QByteArray());

    // Only source 100 is written, and it carries the fields and name of association 1 and its
    // standard source 00001.
    expectArquivo(arquivo("FonteReceita"), {"1701|100|00001|01|02|03|04|RECURSOS LIVRES|"}, "FonteReceita");
    // Values are zero-padded to 13 integer digits with two decimals. The 1500 is entity 1's DESORC
    // total, the 1700 its RECORC total and the first 200 its CROTRAN total. The 1702 line is the
    // chamber's DESORC 200, so this file spans both coded entities.
    expectArquivo(arquivo("ConsolidacaoLOA"),
                  {"1701|1|1701|1|0000000001700.00|", "1701|1|1701|2|0000000001500.00|", "1701|1|1701|4|0000000000200.00|",
                   "1701|1|1702|2|0000000000200.00|"},
                  "ConsolidacaoLOA");
    expectArquivo(arquivo("Orgao"), {"1701|02|2017|SECRETARIA DE ADMINISTRAÇÃO|"}, "Orgao");
    expectArquivo(arquivo("Unidade"), {"1701|02|001|2017|GABINETE|", "1701|02|002|2017|COMPRAS|"}, "Unidade");
    // Program 1 is padded to four digits. Project 3001 belongs only to the chamber's ficha, so it
    // is missing from ProjetoAtividade.
    expectArquivo(arquivo("ProgramaLOA"), {"1701|0001|2017|"}, "ProgramaLOA");
    expectArquivo(arquivo("ProjetoAtividade"), {"1701|2001|2017|MANUTENÇÃO DA SECRETARIA|", "1701|2002|2017|EQUIPAMENTOS|"},
                  "ProjetoAtividade");
    // Category 339030 is already marked sent and is omitted. 449052 is written with its type X
    // even though the PLA log flags that type.
    expectArquivo(arquivo("PlanoDespOrcamentaria"),
                  {"1701|3|3|90|39|00|00|2017|SERVIÇOS DE TERCEIROS|A|", "1701|4|4|90|52|00|00|2017|EQUIPAMENTOS|X|"},
                  "PlanoDespOrcamentaria");
    // The initial forecast uses each ficha's DESDIS.DOTAC (1000 and 500), not the DESORC figure.
    expectArquivo(arquivo("PrevisaoInicialDespesa"),
                  {"1701|3|3|90|39|00|00|2017|1|02|001|04|122|0001|2001|100|0000000001000.00|",
                   "1701|4|4|90|52|00|00|2017|1|02|002|04|122|0001|2002|100|0000000000500.00|"},
                  "PrevisaoInicialDespesa");
    // Ficha 10 is 1000 + 200 (decree 50) + 300 (decree 51) = 1500. Decree 52 falls in February and
    // is left out. Ficha 20 is 500 − 50, plus the NULL-value movement as zero, = 450. The last two
    // fields are month and year of the range.
    expectArquivo(arquivo("AtualizacaoPrevisaoDespesa"),
                  {"1701|3|3|90|39|00|00|2017|5|1|02|001|04|122|0001|2001|100|0000000001500.00|01|2017|",
                   "1701|4|4|90|52|00|00|2017|5|1|02|002|04|122|0001|2002|100|0000000000450.00|01|2017|"},
                  "AtualizacaoPrevisaoDespesa");
    expectArquivo(arquivo("LeiCreditoAdicional"), {"1701|3|1701|1|1|0000000000150.00|"}, "LeiCreditoAdicional");
    expectArquivo(arquivo("AtoAlteracaoOrcamentaria"), {"1701|2|1|1|3|0000000000200.00|", "1701|4|3|1|1|0000000000300.00|"},
                  "AtoAlteracaoOrcamentaria");
    // One line per January DESALD row. The reduction of 50 is written unsigned, and the NULL value
    // becomes 0.00. Only the movement with EXCECAO_JUST 1 gets 0001 in the last field. That
    // justification's TIPOEXCLU 7 matches AUTORCAM code 0001.
    expectArquivo(arquivo("AlteracaoOrcamentaria"),
                  {
                      "1701|2|1|1|1|02|001|04|122|0001|2001|2017|3|3|90|39|00|00|2017|100||01|0000000000200.00||",
                      "1701|2|1|1|2|02|002|04|122|0001|2002|2017|4|4|90|52|00|00|2017|100||01|0000000000050.00||",
                      "1701|4|3|1|1|02|001|04|122|0001|2001|2017|3|3|90|39|00|00|2017|100||01|0000000000300.00|0001|",
                      "1701|4|1|1|1|02|002|04|122|0001|2002|2017|4|4|90|52|00|00|2017|100||01|0000000000000.00||",
                  },
                  "AlteracaoOrcamentaria");
    // One line per AUTORCAM row, with a NULL AUTPERC written as 0.00 and the percentages 10 and 5
    // as amounts.
    expectArquivo(arquivo("AutorizacaoCreditoAdicional"),
                  {"1701|6|1701|2|ART. 6|9|3|0000000000000.00|OUTRA|",
                   "1701|1|1701|1|ART. 5|9|3|0000000000010.00|ABERTURA DE CRÉDITO|",
                   "1701|1|1701|1|ART. 7|9|3|0000000000005.00|SEM LEI|"},
                  "AutorizacaoCreditoAdicional");
    // TIPOEXCLU is padded to two digits (7 → 07). The 'XYZ' row leaves its law field empty.
    expectArquivo(arquivo("ExclusaoCreditoAdicional"),
                  {"1701|0001|1|1701|1|ART. 5|07|ABERTURA DE CRÉDITO|", "1701|0002|6|1701|2|ART. 6|08|OUTRA|",
                   "1701|0003||1701|1|ART. 7|09|SEM LEI|"},
                  "ExclusaoCreditoAdicional");

    // Only entity 1's January commitments 1–4 appear, with the number padded to nine digits.
    // Commitment 5 is February's, 6 is a negative annulment of commitment 1, and 7 is the
    // chamber's.
    expectArquivo(arquivo("Empenho"),
                  {"1701|000000001|2017|1701|0000000000100.00|", "1701|000000002|2017|1701|0000000000250.50|",
                   "1701|000000003|2017|1701|0000000000030.00|", "1701|000000004|2017|1701|0000000000040.00|"},
                  "Empenho");
    // The amount field adds SATUA to VADEM with NULL as zero: commitment 2 is 250.50 + 1000 =
    // 1250.50 and commitment 1 stays 100.00. Unit 001's authorizer is the SEQ 1 CPF. Unit 002 has
    // none, so commitment 2's authorizer field is empty, and creditor 103's empty document leaves
    // that field blank too.
    expectArquivo(
        arquivo("DetalheEmpenho"),
        {
            "1701|000000001|2017|1701|2017-01-02|2|52998224725|100|1|3|3|90|39|01|02|2017|02|2017|001|04|122|0001|2001|2|"
            "52998224725|MATERIAL DE EXPEDIENTE|1|N|N|0000000000100.00|N|N|1|2017|",
            "1701|000000002|2017|1701|2017-01-02|3|11222333000181|100|1|4|4|90|52|00|00|2017|02|2017|002|04|122|0001|2002|2|"
            "|COMPUTADORES|2|N|N|0000000001250.50|N|N|1|2017|",
            "1701|000000003|2017|1701|2017-01-10|2|12345678900|100|1|3|3|90|39|00|00|2017|02|2017|001|04|122|0001|2001|2|"
            "52998224725|SERVIÇO|3|N|N|0000000000030.00|N|N|1|2017|",
            "1701|000000004|2017|1701|2017-01-10|2||100|1|3|3|90|39|00|00|2017|02|2017|001|04|122|0001|2001|2|"
            "52998224725|OUTRO|1|N|N|0000000000040.00|N|N|1|2017|",
        },
        "DetalheEmpenho");

    // Processes 8004 and 8006 (STATUS '2') and 8005 (entity 2) are absent. The 2016 process 8003
    // is included; it is the one marked with ENVIOTCE '01'. 8007 (STATUS '3') goes to
    // DescarteLicitacao instead.
    expectArquivo(arquivo("NumeroLicitacao"), {"1701|0001|2017|6|1|", "1701|0002|2017|1|1|", "1701|0003|2016|7|1|"},
                  "NumeroLicitacao");
    // PROCESSO '15/2016' splits into number and year. '77' gets 2017 as its year, and NULL becomes
    // 0 with 2017. A NULL VALOR is written as 0.00.
    expectArquivo(arquivo("Licitacao"),
                  {
                      "1701|0001|2017|6|2017-01-03|2017-01-20|2|-1|6|AQUISIÇÃO DE MATERIAL|N||2|15|2016|0000000001000.00|",
                      "1701|0002|2017|1|2017-01-15|2017-01-10|4|1|5|REFORMA DA ESCOLA|N||3|77|2017|0000000000000.00|",
                      "1701|0003|2016|7|2016-12-20|2016-12-21|1|-1|6|SERVIÇO|N||1|0|2017|0000000000050.00|",
                  },
                  "Licitacao");
    expectArquivo(arquivo("DescarteLicitacao"), {"1701|0007|2017|2|5|DESERTA|"}, "DescarteLicitacao");

    // The package runs four steps. The first ends with errors because its files triggered log
    // records, and that sets errado and the error final message.
    ASSERT_EQ(r.passos.size(), 4u);
    EXPECT_EQ(r.passos[0].estado, EstadoPasso::ComErros);
    EXPECT_TRUE(r.errado);
    EXPECT_EQ(r.finalMessage.text, QStringLiteral("Arquivo gerado com erro! \nVerifique o relatório de Log de erros."));
}

// One expected log record: file, line within that file, description and where-to-fix text.
struct Reg {
    const char* arquivo;
    int linha;
    const char* descricao;
    const char* resolver;
};

// The count must match exactly, and records are compared in order, so an extra, missing or
// reordered record fails the test.
void expectLog(const std::vector<validation::LogRecord>& log, std::initializer_list<Reg> esperado)
{
    ASSERT_EQ(log.size(), esperado.size());
    size_t i = 0;
    for (const Reg& e : esperado) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO, QString::fromUtf8(e.arquivo));
        EXPECT_EQ(log[i].LINHA, e.linha);
        EXPECT_EQ(log[i].DESCRICAO.toStdString(), e.descricao);
        EXPECT_EQ(log[i].RESOLVER.toStdString(), e.resolver);
        ++i;
    }
}

TEST_F(DiarioRunTest, TheFourLogsListExactlyTheBrokenRules)
{
    Observador obs;
    gerar("02/01/2017", "31/01/2017", obs);
    expectLog(log("CAD"), {{"PessoaAM", 2, "CPF Inválido.", "MÓDULO Vestra - CADASTRO PESSOAAM\r (CPF Nº: 12345678900 NOME: MARIA)"}});
    expectLog(log("PLA"),
              {{"PlanoDespOrcamentaria", 2, "ERRO 180: Categoria Econômica com tipo definido diferente de 'A' ou 'S'.",
                "MÓDULO CONTAS - CADASTRO DE PLANO DE DESPESA \r (CATEGORIA TCE Nº 449052)"}});
    // These suffixes follow the "\r (...)" shape the module builds for a commitment. Commitment
    // 4's creditor has an empty document, so its document field is empty.
    const std::string empenho2 = "\r (EMPENHO Nº 2\r  FICHA Nº 20\r  CÓD. FORNECEDOR Nº 101\r  DOCUMENTO FORNECEDOR Nº 11222333000181)";
    const std::string empenho3 = "\r (EMPENHO Nº 3\r  FICHA Nº 10\r  CÓD. FORNECEDOR Nº 102\r  DOCUMENTO FORNECEDOR Nº 12345678900)";
    const std::string empenho4 = "\r (EMPENHO Nº 4\r  FICHA Nº 10\r  CÓD. FORNECEDOR Nº 103\r  DOCUMENTO FORNECEDOR Nº )";
    const std::string pessoas2 = "MÓDULO Vestra - CADASTRO DE PESSOAS " + empenho2;
    const std::string pessoas3 = "MÓDULO Vestra - CADASTRO DE PESSOAS " + empenho3;
    const std::string pessoas4 = "MÓDULO Vestra - CADASTRO DE PESSOAS " + empenho4;
    const std::string fornecedores4 = "MÓDULO CONTAS - CADASTRO DE FORNECEDORES " + empenho4;
    expectLog(log("CON"),
              {
                  {"DetalheEmpenho", 2,
                   "NÃO EXISTE AUTORIZADOR PARA O PODER, ÓRGÃO E UNIDADE INFORMADOS \rNA FICHA DO EMPENHOINFORME O AUTORIZADOR PARA O "
                   "PODER: 01, ÓRGÃO: 02 e UNIDADE: 002\r DENTRO DO CADASTRO DE AUTORIZADOR DE DESPESA POR UNIDADE",
                   "MÓDULO CONTAS - FICHA DO EMPENHO\r (EMPENHO Nº 2 E FICHA Nº 20)"},
                  {"DetalheEmpenho", 2, "O Credor vinculado ao Empenho não existe no Cadastro de Pessoas.", pessoas2.c_str()},
                  {"DetalheEmpenho", 3, "O CPF do Credor do Empenho é Inválido.", pessoas3.c_str()},
                  {"DetalheEmpenho", 4, "O Credor vinculado ao Empenho não existe no Cadastro de Pessoas.", pessoas4.c_str()},
                  {"DetalheEmpenho", 4, "O CPF/CNPJ do Credor do Empenho não pode ser vazio.", fornecedores4.c_str()},
              });
    // 8001 and 8003 lack the works execution type (NULL and ''). 8002 opens on 15/01 before its
    // notice date of 10/01. 8003 also has no PROCESSO. 8002 has type '5', so it raises no
    // execution record.
    expectLog(log("LIC"),
              {
                  {"Licitacao", 1, "Tipo de execução da obra não informado",
                   "MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 0001/2017 MODALIDADE PREGÃO PRESENCIAL)"},
                  {"Licitacao", 2, "Data de Abertura é menor que a Data do Edital da Licitação.",
                   "MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 0002/2017 MODALIDADE CONVITE)"},
                  {"Licitacao", 3, "Número do Processo Administrativo não informado",
                   "MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 0003/2016 MODALIDADE DISPENSA)"},
                  {"Licitacao", 3, "Tipo de execução da obra não informado",
                   "MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 0003/2016 MODALIDADE DISPENSA)"},
              });
}

// After the first run the six written laws plus row 8, already marked, make 7 marked rows. Row 7,
// excluded, stays unmarked.
TEST_F(DiarioRunTest, ARerunSendsNothingTwice)
{
    Observador primeira;
    gerar("02/01/2017", "31/01/2017", primeira);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'"), QStringLiteral("7"));
    Observador segunda;
    const ResumoDiario r = gerar("02/01/2017", "31/01/2017", segunda);
    ASSERT_FALSE(r.failed);
    // These registry files are already sent, so the rerun writes them empty.
    for (const char* nome : {"LeiAto", "FonteReceita", "ProjetoAtividade", "PlanoDespOrcamentaria"})
        EXPECT_EQ(arquivo(nome), QByteArray()) << nome;
    // What is not a registry goes again.
    EXPECT_FALSE(arquivo("Empenho").isEmpty());
}

// A February range over the same data: files tied to the start of the year are still created, but
// with no lines.
TEST_F(DiarioRunTest, FromFebruaryTheJanuaryFilesAreEmpty)
{
    Observador obs;
    const ResumoDiario r = gerar("01/02/2017", "28/02/2017", obs);
    ASSERT_FALSE(r.failed) << r.finalMessage.text.toStdString();
    for (const char* nome : {"Orgao", "Unidade", "AutorizacaoCreditoAdicional", "ExclusaoCreditoAdicional"}) {
        EXPECT_TRUE(existe(nome)) << nome;
        EXPECT_EQ(arquivo(nome), QByteArray()) << nome;
    }
    // The consolidation goes in every package; the commitments are February's.
    EXPECT_FALSE(arquivo("ConsolidacaoLOA").isEmpty());
    expectArquivo(arquivo("Empenho"), {"1701|000000005|2017|1701|0000000000010.00|"}, "Empenho");
    // Ficha 10 for February is its 1000 plus decree 52's 80 = 1080, tagged month 02.
    expectArquivo(arquivo("AtualizacaoPrevisaoDespesa"),
                  {"1701|3|3|90|39|00|00|2017|5|1|02|001|04|122|0001|2001|100|0000000001080.00|02|2017|"},
                  "AtualizacaoPrevisaoDespesa");
}

// On 5 January only decree 50's act falls in range. The only commitment dated that day belongs to
// the chamber, so Empenho is empty. Process 8003 is still written although its dates are in 2016.
TEST_F(DiarioRunTest, ASingleDayWritesOnlyThatDaysMovements)
{
    Observador obs;
    gerar("05/01/2017", "05/01/2017", obs);
    expectArquivo(arquivo("AtoAlteracaoOrcamentaria"), {"1701|2|1|1|3|0000000000200.00|"}, "AtoAlteracaoOrcamentaria");
    EXPECT_EQ(arquivo("Empenho"), QByteArray());
    EXPECT_EQ(arquivo("NumeroLicitacao"), linhas({"1701|0003|2016|7|1|"}));
}

// The procurement resend runs only GERA_LICITACAO and writes its three files. Among configured
// processes it keeps 8003 and drops 8006 for its STATUS '2'. The discard file still lists 8007,
// and no law gains a sent mark beyond the seeded row 8.
TEST_F(DiarioRunTest, AResendWritesOnlyTheConfiguredProcesses)
{
    Observador obs;
    const ResumoDiario r = gerar("02/01/2017", "31/01/2017", obs, PacoteDiario::ReenvioLicitacao);
    ASSERT_FALSE(r.refused) << r.finalMessage.text.toStdString();
    ASSERT_EQ(r.arquivos.size(), 3u);
    ASSERT_EQ(r.passos.size(), 1u);
    EXPECT_EQ(r.passos[0].rotina, QStringLiteral("GERA_LICITACAO"));
    // The configured process with STATUS '2' stays out.
    expectArquivo(arquivo("NumeroLicitacao"), {"1701|0003|2016|7|1|"}, "NumeroLicitacao");
    EXPECT_TRUE(arquivo("Licitacao").startsWith("1701|0003|2016|7|"));
    expectArquivo(arquivo("DescarteLicitacao"), {"1701|0007|2017|2|5|DESERTA|"}, "DescarteLicitacao");
    EXPECT_FALSE(existe("Empenho"));
    EXPECT_FALSE(existe("LeiAto"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'"), QStringLiteral("1"));
}

// With a February range no configured process is found. The resend is refused as a warning, and
// the output folder is either not created or left empty.
TEST_F(DiarioRunTest, AResendWithNothingConfiguredIsRefused)
{
    Observador obs;
    const ResumoDiario r = gerar("02/02/2017", "28/02/2017", obs, PacoteDiario::ReenvioLicitacao);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.finalMessage.text,
              QStringLiteral("Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês."));
    EXPECT_EQ(r.finalMessage.caption, QStringLiteral("Aviso"));
    EXPECT_FALSE(QDir(m_dir.filePath("saida")).exists() && !QDir(m_dir.filePath("saida")).isEmpty());
}

// The trigger rejects the update that marks law 2 as sent, so the run fails while writing LeiAto.
// The file is not left on disk, no law is marked (only the seeded row 8 counts), and generation
// stops before Empenho.
TEST_F(DiarioRunTest, ADatabaseErrorMidFileLeavesNoFileAndNoMark)
{
    // The second law refuses its sent mark.
    executar({QStringLiteral("CREATE EXCEPTION EX_TESTE 'falha simulada'")});
    executar({QStringLiteral("CREATE TRIGGER TR_TESTE FOR PR_LEIATO BEFORE UPDATE AS BEGIN "
                             "IF (NEW.CODIGO = 2) THEN EXCEPTION EX_TESTE; END")});
    Observador obs;
    const ResumoDiario r = gerar("02/01/2017", "31/01/2017", obs);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(r.finalMessage.text.contains(QStringLiteral("sucesso")));
    EXPECT_TRUE(r.finalMessage.text.contains(QStringLiteral("LeiAto.txt"))) << r.finalMessage.text.toStdString();
    EXPECT_FALSE(existe("LeiAto"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'"), QStringLiteral("1"));
    // Nothing after the failing file was written.
    EXPECT_FALSE(existe("Empenho"));
}

// Each invalid request is refused with its exact message and no files. Entity 0 means none was
// chosen, and entity 3 has a NULL court code. An empty date string parses to an invalid QDate.
TEST_F(DiarioRunTest, RefusalsComeBeforeAnyFile)
{
    struct Caso {
        int empresa;
        const char* de;
        const char* ate;
        const char* pasta;
        const char* texto;
    };
    const Caso casos[] = {
        {0, "02/01/2017", "31/01/2017", "x", "Selecione uma Entidade."},
        {1, "", "31/01/2017", "x", "Digite a Data Inicial."},
        {1, "02/01/2017", "", "x", "Digite a Data Final."},
        {1, "31/01/2017", "02/01/2017", "x", "A Data Inicial não pode ser maior que a Data Final."},
        {1, "02/01/2017", "31/01/2017", "", "Informe a pasta onde os arquivos serão salvos."},
        {3, "02/01/2017", "31/01/2017", "x",
         "A entidade FUNDO SEM CÓDIGO não possui código do TCE informado em seu cadastro. \n Verifique em Parâmetros, Config. da Entidade!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        PedidoDiario p;
        p.iniPath = m_demo.iniPath;
        p.empresa = c.empresa;
        p.ini = QDate::fromString(QString::fromLatin1(c.de), QStringLiteral("dd/MM/yyyy"));
        p.fim = QDate::fromString(QString::fromLatin1(c.ate), QStringLiteral("dd/MM/yyyy"));
        // An empty folder in the case table becomes an empty path, so the folder check is what
        // refuses it.
        p.pasta = *c.pasta ? m_dir.filePath(QString::fromLatin1(c.pasta)) : QString();
        Observador obs;
        remessa::CancelFlag cancel{false};
        const ResumoDiario r = gerarDiario(p, obs, cancel);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.finalMessage.text.toStdString(), c.texto);
        EXPECT_TRUE(r.arquivos.empty());
    }
}

// Unchecking the accounting module node marks step 2 NaoGerado, but Empenho is still written.
// Unchecking the file name LeiAto does drop that file, leaving 21 of 22.
TEST_F(DiarioRunTest, AnUncheckedModuleNodeStillWritesItsFilesAndShowsNotGenerated)
{
    PedidoDiario p;
    p.iniPath = m_demo.iniPath;
    p.empresa = 1;
    p.ini = QDate(2017, 1, 2);
    p.fim = QDate(2017, 1, 31);
    p.pasta = m_dir.filePath("saida") + QChar('/');
    p.desmarcados = {QStringLiteral("MÓDULO CONTÁBIL"), QStringLiteral("LeiAto")};
    Observador obs;
    remessa::CancelFlag cancel{false};
    const ResumoDiario r = gerarDiario(p, obs, cancel);
    ASSERT_EQ(r.passos.size(), 4u);
    EXPECT_EQ(r.passos[2].estado, EstadoPasso::NaoGerado);
    EXPECT_TRUE(existe("Empenho"));
    EXPECT_FALSE(existe("LeiAto"));
    EXPECT_EQ(r.arquivos.size(), 21u);
}

// Runs the command-line front end on entity 001. Exit code 1 means generated with log errors, 2
// means refused or bad input, and 0 means written without errors.
TEST_F(DiarioRunTest, CommandLineWritesThePackageAndAnswersWithItsExitCodes)
{
    const QString pasta = m_dir.filePath("cli");
    auto cli = [&](QStringList extra) {
        return test::runCli(QStringList{"--ini", m_demo.iniPath, "diario", "--entidade", "001"} + extra);
    };
    // The full January package writes all 22 files. Its stdout lists the files and the accounting
    // step's "errors found" state.
    const auto ok = cli({"--de", "02/01/2017", "--ate", "31/01/2017", "--pasta", pasta});
    EXPECT_EQ(ok.exitCode, 1) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains("DetalheEmpenho.txt")) << ok.out.toStdString();
    EXPECT_TRUE(ok.out.contains("Módulo Contábil (GERA_CONTABIL): Erros Encontrados")) << ok.out.toStdString();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 22);

    // A refused resend exits 2 with its message on stderr and never creates the output folder.
    const auto reenvio = cli({"--de", "01/02/2017", "--ate", "28/02/2017", "--pasta", m_dir.filePath("cli2"), "--pacote",
                              "reenvio-licitacao"});
    EXPECT_EQ(reenvio.exitCode, 2);
    EXPECT_TRUE(reenvio.err.contains("Não existe licitação configurada")) << reenvio.err.toStdString();
    EXPECT_FALSE(QDir(m_dir.filePath("cli2")).exists());

    // Only the two named files are written. Neither produces a log record, so the exit code is 0.
    const auto so = cli({"--de", "02/01/2017", "--ate", "31/01/2017", "--pasta", m_dir.filePath("cli3"), "--arquivos",
                         "Empenho,NumeroLicitacao"});
    EXPECT_EQ(so.exitCode, 0) << so.err.toStdString() << so.out.toStdString();
    EXPECT_EQ(QDir(m_dir.filePath("cli3")).entryList(QDir::Files).size(), 2);

    // 31/02/2017 is not a valid date, so the request is rejected with exit code 2.
    const auto ruim = cli({"--de", "31/02/2017", "--ate", "31/01/2017"});
    EXPECT_EQ(ruim.exitCode, 2);

    // A folder another generation holds is refused before anything is
    // written: two packages at once took each other's files away.
    const QString ocupada = m_dir.filePath("cli4");
    // Another TravaPasta holds the folder lock. The CLI must refuse with exit 2 and leave the
    // folder without any file, hidden ones included.
    QDir().mkpath(ocupada);
    remessa::TravaPasta outra;
    ASSERT_TRUE(outra.travar(ocupada));
    const auto recusada = cli({"--de", "02/01/2017", "--ate", "31/01/2017", "--pasta", ocupada});
    EXPECT_EQ(recusada.exitCode, 2);
    EXPECT_TRUE(recusada.err.contains(QString::fromUtf8("Outra geração está em andamento na pasta"))) << recusada.err.toStdString();
    EXPECT_TRUE(QDir(ocupada).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
