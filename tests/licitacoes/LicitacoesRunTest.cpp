// The procurement module of a remessa, end to end: a small municipality with
// a handful of tenders, January's nineteen files compared byte for byte, the
// module's error log, the lot that keeps the winners' file empty, and the
// resend of the tenders marked for the month.
#include "db/Statement.h"
#include "db/Win1252.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "remessa/layouts/Licitacoes.h"
#include "validation/CdsLogErros.h"
#include "validation/TMSG.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// The nineteen layouts a monthly run is asked for. gerar passes this list only for
// Remessa::Mensal, and RerunGivesIdenticalFiles walks it to snapshot every file. kJaneiro has one
// entry per name here.
const QStringList kArquivos = {"SituacaoLicitacao", "DescarteLicitacao", "LicitacaoXFuncionalProgramatica",
                               "MapaEditalLicitacao", "PublicacaoEditalLicitacao", "PublicacaoEditalLicitacaoMural",
                               "ParticipanteLicitacao", "ConvidadoLicitacao", "SituacaoParticipanteLicitacao",
                               "ParecerLicitacao", "QuadroSocietario", "PropostaLicitacao", "LicitacaoXConvenio",
                               "LicitacaoXAcao", "VencedorLicitacao", "CancelamentoVencedorLicitacao", "Certidao",
                               "ComponenteComissaoLicitacao", "LicitacaoXConvenioSIT"};

// Reads a whole output file. When the file cannot be opened it returns the marker "<ausente>"
// instead of an empty array, so a check like EXPECT_EQ(arquivo(...), QByteArray()) passes only
// when the file exists and is empty.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Builds the exact bytes a layout file is expected to hold. Every line, the last one included,
// ends in CRLF. For example, {"a", "b"} becomes "a\r\nb\r\n". An empty list yields an empty array,
// which is how layouts with no records are checked.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    // Encoded with the same win1252 codec the comparison decodes with, so accented text such as
    // "CÂMARA" or "LEILÃO" is compared as the written bytes.
    return win1252::encode(s);
}

// Compares twice. The decoded text comparison makes a failure print readable lines. The raw byte
// comparison still fails on encoding or line-ending differences that can decode to the same text.
void expectArquivo(const QByteArray& escrito, const QByteArray& esperado)
{
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(esperado).toStdString());
    EXPECT_EQ(escrito, esperado);
}

// Run observer that keeps the FileRow of each file as it closes, in close order. It only overrides
// fileClosed.
struct Silencioso : RunObserver {
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Returns the status of the first closed row for the layout. A layout that never closed
    // reports Failed, so a layout that was never written cannot satisfy a NoRecords or Success
    // expectation by accident.
    FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        return FileStatus::Failed;
    }
};

// Every line of January for the executive (entity 1, court code 1701).
struct Esperado {
    // Layout name as used for the output file; arquivo appends ".txt" to it.
    const char* layout;
    QStringList linhas;
};

// Expected January content, in file order, since expectArquivo compares whole files. Each line
// starts with 1701 followed by the tender's NUMPRO and ANO, e.g. NUMLIC 7 ('4', 2017) gives
// "1701|4|2017|" and NUMLIC 4 ('9', 2016) gives "1701|9|2016|". No line comes from NUMLIC 5
// (EMPRESA 2) or NUMLIC 6 (February notice). Document numbers appear stripped of punctuation:
// '12.345.678/0001-95' becomes 12345678000195 and '390.533.447-05' becomes 39053344705. Of the
// three DESFORCRC rows, only CND-1 appears; the others have a NULL TIPOCERT_TCE or a February
// issue date. The MEMBROS row with a NULL name does not appear.
const Esperado kJaneiro[] = {
    {"SituacaoLicitacao",
     {"1701|1|2017|6|6|2|11144477735|2017-01-20||", "1701|2|2017|1|2|2||||", "1701|3|2017|7|1|2|52998224725|2017-01-06|DESCARTADO|",
      "1701|9|2016|2|6|2|52998224725|2016-12-01||", "1701|4|2017|5|3|2||2017-01-20|REVOGADA|"}},
    {"DescarteLicitacao", {"1701|3|2017|7|57|DESCARTADO|"}},
    {"LicitacaoXFuncionalProgramatica",
     {"1701|9|2016|2|02|001|04|122|1|2001|2017|3|3|90|30|00|00|2017|",
      "1701|4|2017|5|02|001|04|122|1|2001|2017|3|3|90|30|00|00|2017|",
      "1701|1|2017|6|00|000|||||2017|||||00|00|2017|",
      "1701|1|2017|6|02|001|04|122|1|2001|2017|3|3|90|30|00|00|2017|"}},
    {"MapaEditalLicitacao",
     {"1701|1|2017|6|000000001|000000001|12.500|1|0000000000010.00|0000000000125.00|0000000000011.50|0000000000143.75|999|99999|"
      "PAPEL A4|PAGAMENTO EM 30 DIAS|030|2|",
      "1701|1|2017|6|000000002|000000002|1|45|0000000000000.00|0000000000000.00|0000000000000.00|0000000000000.00|999|99999|"
      "COPO 200ML|PAGAMENTO EM 30 DIAS|030|2|",
      "1701|2|2017|1|000000001|000000001|3.000|1|0000000000005.00|0000000000015.00|0000000000005.00|0000000000015.00|999|99999|"
      "PAPEL A4||000|2|",
      "1701|9|2016|2|000000001|000000001|2.000|1|0000000000007.25|0000000000014.50|0000000000007.25|0000000000014.50|999|99999|"
      "PAPEL A4||045|2|",
      "1701|4|2017|5|000000001|000000001|1.000|1|0000000000000.00|0000000000000.00|0000000000000.00|0000000000000.00|999|99999|"
      "PAPEL A4||045|2|"}},
    {"PublicacaoEditalLicitacao",
     {"1701|1|2017|6|S|5|||2017-01-10|", "1701|1|2017|6|N|6|||2017-01-11|", "1701|1|2017|6|S||3|12345678000195|2017-01-12|",
      "1701|2|2017|1|S|||||"}},
    {"PublicacaoEditalLicitacaoMural", {"1701|2|2017|1|2017-01-12|MURAL|", "1701|4|2017|5||MURAL 2|"}},
    {"ParticipanteLicitacao",
     {"1701|1|2017|6|3|12345678000195|", "1701|1|2017|6|2|52998224725|", "1701|2|2017|1|3|12345678000195|",
      "1701|2|2017|1|3|23456789000103|", "1701|9|2016|2|3|23456789000103|"}},
    {"ConvidadoLicitacao", {"1701|2|2017|1|3|12345678000195||", "1701|2|2017|1|3|23456789000103||"}},
    {"SituacaoParticipanteLicitacao",
     {"1701|1|2017|6|3|12345678000195|3|2017-01-20|", "1701|1|2017|6|2|52998224725|4|2017-01-20|",
      "1701|1|2017|6|3|23456789000103|2|2017-01-20|", "1701|2|2017|1|3|12345678000195|3||",
      "1701|2|2017|1|3|23456789000103|4||", "1701|9|2016|2|3|23456789000103|3|2016-12-01|"}},
    {"ParecerLicitacao",
     {"1701|1|2017|6|0001|2|11144477735|99|2017-01-09|", "1701|1|2017|6|0002|2|52998224725|1|2017-01-11|",
      "1701|1|2017|6|0001|2|39053344705|3|2017-01-18|", "1701|3|2017|7|0001|2|52998224725|4|2017-01-06|",
      "1701|9|2016|2|0001|2|52998224725|0|2016-11-20|"}},
    {"QuadroSocietario",
     {"1701|1|2017|6|3|12345678000195|2|11144477735|01|1|2012-04-12|000041200012345|",
      "1701|2|2017|1|3|12345678000195|2|11144477735|01|1|2012-04-12|000041200012345|"}},
    {"PropostaLicitacao",
     {"1701|1|2017|6|000000001|000000001|3|12345678000195|12.500|0000000000010.00|2017-01-15|2017-01-20|",
      "1701|1|2017|6|000000002|000000002|3|12345678000195|1|0000000000000.00|2017-01-15|2017-01-20|",
      "1701|1|2017|6|000000001|000000001|2|52998224725|12.500|0000000000011.50|2017-01-15|2017-01-20|",
      "1701|1|2017|6|000000002|000000002|2|52998224725|1|0000000000000.00|2017-01-15|2017-01-20|",
      "1701|2|2017|1|000000001|000000001|3|12345678000195|3.000|0000000000005.00|||",
      "1701|9|2016|2|000000001|000000001|3|23456789000103|2.000|0000000000007.25||2016-12-01|"}},
    {"LicitacaoXConvenio", {"1701|2|2017|1|000000007|"}},
    {"LicitacaoXAcao", {}},
    {"VencedorLicitacao",
     {"1701|1|2017|6|000000001|000000001|3|12345678000195|12.500|0000000000010.00|1|2017-01-25|",
      "1701|1|2017|6|000000001|000000001|2|52998224725|12.500|0000000000011.50|2|2017-01-25|",
      "1701|1|2017|6|000000001|000000001|3|23456789000103|12.500|0000000000012.00|3|2017-01-25|",
      "1701|1|2017|6|000000002|000000002|3|12345678000195|1|0000000000000.00|1|2017-01-25|",
      "1701|1|2017|6|000000002|000000002|2|52998224725|1|0000000000000.00|2|2017-01-25|",
      "1701|2|2017|1|000000001|000000001|3|12345678000195|3.000|0000000000005.00|1||",
      "1701|2|2017|1|000000001|000000001|3|23456789000103|3.000|0000000000005.50|2||",
      "1701|9|2016|2|000000001|000000001|3|23456789000103|2.000|0000000000007.25|1|2016-12-05|"}},
    {"CancelamentoVencedorLicitacao", {}},
    {"Certidao", {"1701|1|3|12345678000195|CND-1|2017-01-05|2017-07-04|"}},
    {"ComponenteComissaoLicitacao",
     {"1701|4|2017|5||2|11144477735|2|3||", "1701|1|2017|6|40|2|12345678909|3|1||",
      "1701|1|2017|6|40|2|98765432100|1|99|Leiloeiro|"}},
    {"LicitacaoXConvenioSIT", {"1701|2|2017|1|SIT9|"}},
};

// Every test gets its own temporary folder and an empty installation seeded by SetUp. Runs and CLI
// calls therefore start from the same data, and extra rows a test adds do not leak into other
// tests.
class LicitacoesRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // m_demo supplies iniPath, which every DataModule, RunRequest and CLI call uses, and
        // pastaLogs, where logLic and the resend test look for log files.
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        // Seeds tenders that each exercise one path. NUMLIC 1 is January's reverse auction with
        // two sessions. NUMLIC 2 is a price-registry invitation with no DTREAL. NUMLIC 3 has COMP
        // -1 and a MOTIVO (the discard). NUMLIC 4 is from 2016 and carries ENVIOTCE '01'. NUMLIC 5
        // belongs to entity 2. NUMLIC 6 is noticed in February. NUMLIC 7 is a revoked auction.
        // Suppliers 10, 11 and 12 take part with mixed statuses, NULL values and zero prices.
        executar({
            "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)",
            // Suppliers, partners and publishers.
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (10, 'ALFA LTDA', '12.345.678/0001-95', 1)",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (11, 'CARLOS', '529.982.247-25', 2)",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (12, 'BETA LTDA', '23.456.789/0001-03', 1)",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (20, 'EDITORA', '11.222.333/0001-81', 1)",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (21, 'JORNAL', '44.555.666/0001-77', 1)",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (30, 'ANA', '111.444.777-35', 2)",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (31, 'ALFA TITULAR', '12345678000195', 1)",
            "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, TIPOREGISTRO, DT_JUNTACOMER, NUMREGISTRO) "
            "VALUES (10, 30, 1, 1, '2012-04-12', '41200012345')",
            "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, TIPOREGISTRO) VALUES (10, 31, 2, 1)",
            "INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, CODIF, TIPOORGAO) VALUES (1701, 5, 20, 1)",
            "INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, CODIF, TIPOORGAO) VALUES (1701, 6, 21, 4)",
            "INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, CODIF, TIPOORGAO, DTBAIXA) VALUES (1701, 7, 10, 1, '2016-01-01')",
            "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (10, '1', 'CND-1', '2017-01-05', '2017-07-04')",
            "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (12, NULL, 'X', '2017-01-06', NULL)",
            "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, '2', 'CNDT', '2017-02-01', NULL)",
            // Products, units, budget records, agreements.
            "INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('UN', '1')",
            "INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('FD', '45')",
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P1', 'PAPEL A4', 'UN')",
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P2', 'COPO 200ML', 'FD')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO) VALUES (1, 1, '02', '001', '04', '122', 1, 2001, '3', '3', '90', '30')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, VINGRUPO, VINCODIGO) VALUES (2, 1, '03', '001', 'G1', '100')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCULADO) VALUES ('G1', '100', 'S')",
            "INSERT INTO CADCONV (CONVENIO, VINGRUPO, VINCODIGO, PR_CODSIT, SEQ_ORDCRO, EMPRESA) VALUES ('C1', 'G1', '100', NULL, 7, 1)",
            "INSERT INTO CADCONV (CONVENIO, VINGRUPO, VINCODIGO, PR_CODSIT, SEQ_ORDCRO, EMPRESA) VALUES ('C2', 'G1', '100', 'SIT9', 8, 1)",
            // Acts: the discards' act (lowest code wins) and one commission's designation.
            "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD, EXCLUIDO_SIMAM, ANOINICIAL) VALUES (58, 'CAD_LEISDIVERSAS', 57, 'N', '2017')",
            "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD, EXCLUIDO_SIMAM, ANOINICIAL) VALUES (57, 'CAD_LEISDIVERSAS', 57, 'N', '2017')",
            "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, TB, EXCLUIDO_SIMAM, ANOINICIAL) VALUES (40, 1, 'COMISSAO', 'N', '2017')",
            "INSERT INTO COMISSAO (CODCOMISS, NOME) VALUES (1, 'PERMANENTE')",
            "INSERT INTO COMISSAO (CODCOMISS, NOME) VALUES (2, 'APOIO')",
            "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) VALUES (1, 'MARIA', '123.456.789-09', 'Presidente', 'Servidor Efetivo')",
            "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) VALUES (1, 'JOSE', '987.654.321-00', 'Leiloeiro', 'Outra')",
            "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) VALUES (2, 'ANA', '111.444.777-35', 'Membro', 'Cargo Comissionado')",
            "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) VALUES (2, NULL, '222.333.444-05', 'Membro', 'Outra')",
            // Tenders: January's, a discard, one of last year marked for January,
            // another entity's, February's.
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTREAL, DTHOM, COMP, PRAZOEX, DISCR9, DTENV) "
            "VALUES (1, '1', 2017, 1, 'PREGÃO PRESENCIAL', '1/2017', '2017-01-10', '2017-01-20', '2017-01-25', 3, 30, "
            "'PAGAMENTO EM 30 DIAS', '2017-01-15')",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, COMP, REGISTROPRECO, EXECUCAO_OBRA) "
            "VALUES (2, '2', 2017, 1, 'MAT / SERV - CONVITE', '2/2017', '2017-01-12', 4, 'S', ' ')",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTREAL, COMP, MOTIVO) "
            "VALUES (3, '3', 2017, 1, 'DISPENSA', '3/2017', '2017-01-05', '2017-01-06', -1, 'DESCARTADO')",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTREAL, DTHOM, COMP, PRAZOEX, ENVIOTCE) "
            "VALUES (4, '9', 2016, 1, 'MAT / SERV - TOMADA', '9/2016', '2016-11-10', '2016-12-01', '2016-12-05', 3, 45, '01')",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTREAL, COMP) "
            "VALUES (5, '1', 2017, 2, 'PREGÃO PRESENCIAL', '1/2017', '2017-01-10', '2017-01-11', 3)",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTREAL, COMP) "
            "VALUES (6, '5', 2017, 1, 'PREGÃO PRESENCIAL', '5/2017', '2017-02-10', '2017-02-20', 3)",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTREAL, COMP, MOTIVO, PRAZOEX, REGISTROPRECO, "
            "EXECUCAO_OBRA) VALUES (7, '4', 2017, 1, 'LEILÃO', '4/2017', '2017-01-20', '2017-01-20', 7, 'REVOGADA', 45, 'S', '3')",
            "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (1, 1)",
            "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (1, 2)",
            "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (2, 1)",
            "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (4, 1)",
            "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (7, 1)",
            // The chamber's reverse auction stays out of the executive's files.
            "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (5, 1)",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (5, 1, 10, 'A', 'S')",
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (1, 1, NULL, 12.5, 'P1', 1)",
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (1, 2, '2', NULL, 'P2', NULL)",
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (2, 1, NULL, 3, 'P1', 2)",
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (4, 1, NULL, 2, 'P1', 1)",
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (7, 1, NULL, 1, 'P1', 1)",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (1, 1, 10, 'A', 'S')",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (1, 2, 10, 'A', 'S')",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (1, 2, 11, NULL, 'N')",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (1, 2, 12, 'N', 'S')",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (2, 1, 10, 'A', 'S')",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (2, 1, 12, 'I', 'S')",
            "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (4, 1, 12, 'A', 'S')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (1, 1, 10, 1, 1, 12.5, 9, 112.5, 1, 'C')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (1, 2, 10, 1, 1, 12.5, 10, 125, 1, 'C')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (1, 2, 11, 1, 1, 12.5, 11.5, 143.75, 2, NULL)",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (1, 2, 12, 1, 1, 12.5, 12, 150, 3, 'C')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (1, 2, 10, 2, 2, NULL, NULL, NULL, 1, 'C')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (1, 2, 11, 2, 2, NULL, 0, 0, 2, 'C')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (2, 1, 10, 1, 1, 3, 5, 15, 1, 'C')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (2, 1, 12, 1, 1, 3, 5.5, 16.5, 2, 'C')",
            "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
            "VALUES (4, 1, 12, 1, 1, 2, 7.25, 14.5, 1, 'C')",
            "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEM, STATUS) VALUES (1, 2, 10, 1, 'C')",
            "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEM, STATUS) VALUES (1, 2, 12, 1, 'D')",
            "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
            "VALUES (1, 2, 1, 'J', '2017-01-18', '390.533.447-05')",
            "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
            "VALUES (1, 1, 2, 'T', '2017-01-11', '52998224725')",
            "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
            "VALUES (1, 1, 1, 'X', '2017-01-09', '11144477735')",
            "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
            "VALUES (3, 1, 1, 'D', '2017-01-06', '52998224725')",
            "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
            "VALUES (4, 1, 1, 'C', '2016-11-20', '52998224725')",
            "INSERT INTO PUBLICLIC (NUMLIC, TIPOPUBL, DTPUB, NOMPUBL, CODIF) VALUES (1, 'DIÁRIO OFICIAL', '2017-01-10', 'DOM', 20)",
            "INSERT INTO PUBLICLIC (NUMLIC, TIPOPUBL, DTPUB, NOMPUBL, CODIF) VALUES (1, 'JORNAL', '2017-01-11', 'JORNAL', 21)",
            "INSERT INTO PUBLICLIC (NUMLIC, TIPOPUBL, DTPUB, NOMPUBL, CODIF) VALUES (1, NULL, '2017-01-12', 'SITE', 10)",
            "INSERT INTO PUBLICLIC (NUMLIC, TIPOPUBL, DTPUB, NOMPUBL, CODIF) VALUES (2, 'Quadro de Avisos', '2017-01-12', 'MURAL', NULL)",
            "INSERT INTO PUBLICLIC (NUMLIC, TIPOPUBL, DTPUB, NOMPUBL, CODIF) VALUES (2, 'JORNAL', NULL, 'X', NULL)",
            "INSERT INTO PUBLICLIC (NUMLIC, TIPOPUBL, DTPUB, NOMPUBL, CODIF) VALUES (7, 'QUADRO', NULL, 'MURAL 2', NULL)",
            "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (1, 1)",
            "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (7, 2)",
        });
    }

    // Opens a fresh connection for each call and runs all statements in one transaction, committed
    // once at the end. Because of the commit, the rows are visible to gerarRemessa and to CLI
    // processes, which open their own connections.
    void executar(std::initializer_list<const char*> sqls)
    {
        // The DataModule and the transaction live only for this call, so the connection is
        // released before the test starts a run.
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att);
        for (const char* sql : sqls)
            db::execute(att, tra, QString::fromUtf8(sql));
        tra.commit();
    }

    // Runs one remessa in-process for entity 1. The output folder defaults to the month's folder
    // under the temporary dir. Monthly runs request all of kArquivos; other remessa kinds pass an
    // empty list. A failed summary is reported without stopping the test, and the summary is still
    // returned for further checks.
    RunSummary gerar(const QString& mes, Silencioso& obs, Remessa remessa = Remessa::Mensal, const QString& pasta = {})
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = mes;
        r.remessa = remessa;
        r.pasta = pasta.isEmpty() ? saida(mes) : pasta;
        // Only Mensal gets the explicit list. The resend and opening paths are exercised with
        // their own file selection.
        r.arquivos = remessa == Remessa::Mensal ? kArquivos : QStringList();
        // Never set, so the run is not cancelled midway.
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, obs, cancel);
        // The final message text is streamed so a failure shows why the run stopped.
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    // The trailing slash lets callers append a file name directly. For example, saida("01") is
    // <tmp>/saida01/, and arquivo("01", "Certidao") reads <tmp>/saida01/Certidao.txt.
    QString saida(const QString& mes) { return m_dir.filePath("saida" + mes + "/"); }
    QByteArray arquivo(const QString& mes, const QString& layout) { return lerArquivo(saida(mes) + layout + ".txt"); }
    // Loads the procurement module's error log from the installation's log folder. Tests read it
    // right after a run. The lot test expects exactly one lot record on each of its two passes, so
    // these tests rely on the file holding only the latest run's records.
    std::vector<validation::LogRecord> logLic()
    {
        return validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_LIC.XML"));
    }

    // Declared before m_demo and used in SetUp to place the installation. Since QTemporaryDir
    // removes its folder on destruction by default, nothing survives the test.
    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

TEST_F(LicitacoesRunTest, JanuaryFilesAreByteExact)
{
    Silencioso obs;
    gerar("01", obs);
    for (const Esperado& e : kJaneiro) {
        // Names the layout in any failure inside this iteration, since all layouts share the same
        // comparison code.
        SCOPED_TRACE(e.layout);
        expectArquivo(arquivo("01", e.layout), linhas(e.linhas));
    }
    // Both layouts have empty expected content above, so an empty written file still has to close
    // as NoRecords rather than Success.
    EXPECT_EQ(obs.status("LicitacaoXAcao"), FileStatus::NoRecords);
    EXPECT_EQ(obs.status("CancelamentoVencedorLicitacao"), FileStatus::NoRecords);
    EXPECT_EQ(obs.status("ParticipanteLicitacao"), FileStatus::Success);
    EXPECT_EQ(obs.status("SituacaoLicitacao"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("ComponenteComissaoLicitacao"), FileStatus::WithErrors);
}

TEST_F(LicitacoesRunTest, LogListsExactlyTheBrokenRules)
{
    Silencioso obs;
    gerar("01", obs);
    const auto log = logLic();
    struct Reg {
        const char* arquivo;
        int linha;
        const char* descricao;
        const char* resolver;
    };
    // Shared by two records of tender 2. The text contains a literal carriage return and the
    // surrounding spaces, and these are compared exactly.
    const char* parecer2 = "MÓDULO COMPRAS - CADASTRO DE PARECER DE LICITAÇÃO \r (LICITAÇÃO Nº 2/2017 MODALIDADE MAT / SERV - CONVITE)";
    const Reg esperado[] = {
        {"SituacaoLicitacao", 2, "Data da realização não foi informado.",
         "MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 2/2017 MODALIDADE MAT / SERV - CONVITE)"},
        {"SituacaoLicitacao", 2, "Campo Documento do Responsável (Parecer da Licitação) não foi informado.", parecer2},
        {"SituacaoLicitacao", 2, "Situação da Licitação é 2,3,4 ou 5, portanto, o motivo não pode ser vazio.", parecer2},
        {"SituacaoLicitacao", 5, "Campo Documento do Responsável (Parecer da Licitação) não foi informado.",
         "MÓDULO COMPRAS - CADASTRO DE PARECER DE LICITAÇÃO \r (LICITAÇÃO Nº 4/2017 MODALIDADE LEILÃO)"},
        {"LicitacaoXFuncionalProgramatica", 3, "Licitação sem ficha vinculada.",
         "MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 1/2017 MODALIDADE PREGÃO PRESENCIAL)"},
        {"MapaEditalLicitacao", 2, "ERRO 891: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. ",
         "MÓDULO COMPRAS - CADASTRO DE UNIDADE DE MEDIDA \r (LICITAÇÃO Nº 1/2017 MODALIDADE PREGÃO PRESENCIAL)"},
        {"PublicacaoEditalLicitacao", 4, "Fornecedor ou Tipo de Documento não foi informado.",
         "MÓDULO COMPRAS - CADASTRO DE PUBLICAÇÃO DA LICITAÇÃO. \rVerifique se o fornecedor foi informado na licitação ou se o "
         "tipo de documento não foi informado no cadastro do fornecedor. \r(LICITAÇÃO Nº 2/2017 MODALIDADE MAT / SERV - CONVITE)"},
        {"PublicacaoEditalLicitacao", 4, "CPF/CNPJ não informado.",
         "MÓDULO COMPRAS - CADASTRO DE PUBLICAÇÃO DA LICITAÇÃO. \rVerifique se o fornecedor foi informado na licitação ou se o "
         "CNPJ não foi informado no cadastro do fornecedor. \r(LICITAÇÃO Nº 2/2017 MODALIDADE MAT / SERV - CONVITE)"},
        {"PublicacaoEditalLicitacao", 4, "A data de publicação do edital não pode ser vazia.",
         "MÓDULO COMPRAS - CADASTRO DE PUBLICAÇÃO DA LICITAÇÃO. \rVerifique a data de publicação no cadastro de publicações. "
         "\r(LICITAÇÃO Nº 2/2017 MODALIDADE MAT / SERV - CONVITE)"},
        {"PublicacaoEditalLicitacaoMural", 2, "A data de publicação do edital não pode ser vazia.",
         "MÓDULO COMPRAS - CADASTRO DE PUBLICAÇÃO DA LICITAÇÃO. \rVerifique a data de publicação no cadastro de publicações. "
         "\r(LICITAÇÃO Nº 4/2017 MODALIDADE LEILÃO)"},
        {"PropostaLicitacao", 2, "Valor não informado no campo VALOR_UNIT; gravado como zero.", "Informe o valor no registro de origem."},
        {"VencedorLicitacao", 4, "Valor não informado no campo VALOR_UNIT; gravado como zero.", "Informe o valor no registro de origem."},
        {"ComponenteComissaoLicitacao", 1,
         "O código de controle do ato de designação da comissão de licitações não foi importado no cadastro de Leis e Atos do "
         "Vestra\r ou não foi informado no cadastro da licitação.",
         "MÓDULO Vestra - CADASTRO DE LEIS E ATOS \rMÓDULO COMPRAS - CADASTRO DE LICITAÇÕES (LICITAÇÃO Nº 4/2017 MODALIDADE LEILÃO)"},
    };
    // Fatal on a size mismatch, so the indexed loop below never reads past either array.
    ASSERT_EQ(log.size(), std::size(esperado));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO, QString::fromUtf8(esperado[i].arquivo));
        EXPECT_EQ(log[i].LINHA, esperado[i].linha);
        EXPECT_EQ(log[i].DESCRICAO, QString::fromUtf8(esperado[i].descricao));
        // Every entry here has a resolver, but the check lets an entry leave it out (nullptr) and
        // skip that comparison.
        if (esperado[i].resolver) {
            EXPECT_EQ(log[i].RESOLVER, QString::fromUtf8(esperado[i].resolver));
        }
    }
}

// A second run into the same folder must reproduce every file exactly. Lines appended to an
// existing file, or rows coming out in a different order, would show up here.
TEST_F(LicitacoesRunTest, RerunGivesIdenticalFiles)
{
    Silencioso a, b;
    gerar("01", a);
    std::map<QString, QByteArray> primeira;
    for (const QString& l : kArquivos)
        primeira[l] = arquivo("01", l);
    // Same month and folder as the first run, so each file is overwritten in place.
    gerar("01", b);
    for (const QString& l : kArquivos)
        EXPECT_EQ(arquivo("01", l), primeira[l]) << l.toStdString();
}

// A lot that is not a whole number keeps the winners' file empty and marked
// with errors, for a tender of the month and for one marked for the month.
TEST_F(LicitacoesRunTest, LotWithLetterKeepsWinnersEmptyAndMarked)
{
    // Runs the same faulty tender 6 twice. The "mes" pass takes it into February by its notice
    // date (DATAE 2017-02-10). The "marcada" pass takes it into March by ENVIOTCE '03'. In both,
    // lot '1A' must leave the winners' file empty.
    for (const char* caso : {"mes", "marcada"}) {
        SCOPED_TRACE(caso);
        executar({"INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (6, 1)",
                  "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (6, 1, '1A', 1, 'P1', 1)",
                  "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (6, 2, '12', 1, 'P1', 1)",
                  "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (6, 1, 10, 'A')",
                  "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
                  "VALUES (6, 1, 10, 1, 1, 1, 3, 3, 1, 'C')",
                  "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
                  "VALUES (6, 1, 10, 2, 2, 1, 4, 4, 1, 'C')"});
        // February carries tender 6 by its notice; March carries it when marked.
        const QString mes = QString::fromLatin1(caso) == "mes" ? "02" : "03";
        // Only the last pass sets the mark, so the cleanup below does not need to undo it.
        if (mes == "03")
            executar({"UPDATE CADLIC SET ENVIOTCE = '03' WHERE NUMLIC = 6"});
        Silencioso obs;
        const RunSummary s = gerar(mes, obs);
        // Exists and is empty. A missing file would read as "<ausente>" and fail here.
        EXPECT_EQ(arquivo(mes, "VencedorLicitacao"), QByteArray());
        // The file closes as NoRecords even though the lot fault is logged. The fault shows up
        // through existeErro and the log instead.
        EXPECT_EQ(obs.status("VencedorLicitacao"), FileStatus::NoRecords);
        EXPECT_TRUE(s.existeErro);
        const auto log = logLic();
        int lotes = 0;
        for (const auto& r : log)
            if (r.ARQUIVO == "VencedorLicitacao") {
                ++lotes;
                // The resolver names tender 6 by its PROCLIC 5/2017 and its modality. LINHA is 1
                // even though no line was written.
                EXPECT_EQ(r.DESCRICAO, QStringLiteral("CAMPO \"NÚMERO DO LOTE\" NÃO PODE SER DIFERENTE DE NÚMERO"));
                EXPECT_EQ(r.RESOLVER, QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES \r(LICITAÇÃO Nº 5/2017\r MODALIDADE "
                                                     "PREGÃO PRESENCIAL)"));
                EXPECT_EQ(r.LINHA, 1);
            }
        // Item 1 carries '1A' and item 2 carries '12'. Only one lot record is expected, so the
        // numeric lot '12' raises nothing.
        EXPECT_EQ(lotes, 1);
        // The price map still goes out, lot as stored.
        EXPECT_TRUE(arquivo(mes, "MapaEditalLicitacao").contains("|6|00000001A|000000001|"));
        // Removes every row this pass inserted for tender 6, so the next pass can insert them
        // again onto the seeded data.
        executar({"DELETE FROM CADPRO WHERE NUMLIC = 6", "DELETE FROM PROLICS WHERE NUMLIC = 6",
                  "DELETE FROM CADPROLIC WHERE NUMLIC = 6", "DELETE FROM CADLIC_SESSAO WHERE NUMLIC = 6"});
    }
}

// A fixture whose only fault is the lot: the command line ends with errors.
TEST_F(LicitacoesRunTest, OnlyTheLotFaultExitsWithErrors)
{
    // The PARECERLIC row gives tender 6 a responsible document and date. Without it
    // SituacaoLicitacao would log faults of its own, as tender 2 does in January, and the lot
    // would not be the only record.
    executar({"INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (6, 1)",
              "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (6, 1, '1A', 1, 'P1', 1)",
              "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (6, 1, 10, 'A')",
              "INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
              "VALUES (6, 1, 10, 1, 1, 1, 3, 3, 1, 'C')",
              "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
              "VALUES (6, 1, 1, 'J', '2017-02-11', '52998224725')"});
    // Runs through the command line, so the exit code and the files from the real entry point are
    // checked. --arquivos limits the run to the two named layouts.
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "001", "--mes", "02", "--pasta",
                                            saida("02"), "--arquivos", "VencedorLicitacao,SituacaoLicitacao"});
    // Per the comment above, 1 means the run ended with errors. Output and error text are printed
    // on failure.
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(arquivo("02", "VencedorLicitacao"), QByteArray());
    // Tender 6's situation line takes its responsible document from the PARECERLIC row inserted
    // above.
    expectArquivo(arquivo("02", "SituacaoLicitacao"), linhas({"1701|5|2017|6|6|2|52998224725|2017-02-20||"}));
    const auto log = logLic();
    // Fatal so that log[0] is never read from an empty log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ARQUIVO, QStringLiteral("VencedorLicitacao"));
}

// The resend carries only the tenders marked for the month, writes eighteen
// files and no certificates, and leaves the registry module's log and the
// tenders' marks as they were.
TEST_F(LicitacoesRunTest, ResendWritesTheMarkedTendersOnly)
{
    // The folder and the certificates file exist before the run, with sentinel content, so the
    // test can prove the resend leaves them alone.
    const QString pasta = saida("01");
    QDir().mkpath(pasta);
    {
        // Scoped so the file is flushed and closed before the CLI process runs.
        QFile f(pasta + "Certidao.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    // A sentinel in the registry module's log; the resend must not rewrite or delete it.
    const QString logCad = QDir(m_demo.pastaLogs).filePath("ERROLOG_CAD.XML");
    QDir().mkpath(m_demo.pastaLogs);
    {
        QFile f(logCad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<registro anterior/>");
    }
    // Monthly resend of January. No --arquivos is given, so the resend picks its own set of files.
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "001", "--mes", "01", "--remessa",
                                            "reenvio-licitacao", "--pasta", pasta});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // The run's output must not mention the certificates file at all.
    EXPECT_FALSE(r.out.contains("Certidao.txt")) << r.out.toStdString();

    const QStringList gerados = QDir(pasta).entryList({"*.txt"}, QDir::Files);
    // Counts every .txt file in the folder, including the pre-written Certidao.txt.
    EXPECT_EQ(gerados.size(), 19); // eighteen written plus the untouched certificates
    EXPECT_EQ(lerArquivo(pasta + "Certidao.txt"), QByteArray("anterior\r\n"));
    EXPECT_EQ(lerArquivo(logCad), QByteArray("<registro anterior/>"));

    // Only NUMLIC 4, the one tender with ENVIOTCE '01', appears in the tender-level files. Tenders
    // 1, 2, 3 and 7 of January are absent.
    expectArquivo(arquivo("01", "SituacaoLicitacao"), linhas({"1701|9|2016|2|6|2|52998224725|2016-12-01||"}));
    expectArquivo(arquivo("01", "VencedorLicitacao"),
                  linhas({"1701|9|2016|2|000000001|000000001|3|23456789000103|2.000|0000000000007.25|1|2016-12-05|"}));
    expectArquivo(arquivo("01", "ParecerLicitacao"), linhas({"1701|9|2016|2|0001|2|52998224725|0|2016-11-20|"}));
    // The reverse auction's half and the discards follow the notice month.
    expectArquivo(arquivo("01", "SituacaoParticipanteLicitacao"),
                  linhas({"1701|1|2017|6|3|12345678000195|3|2017-01-20|", "1701|1|2017|6|2|52998224725|4|2017-01-20|",
                          "1701|1|2017|6|3|23456789000103|2|2017-01-20|", "1701|9|2016|2|3|23456789000103|3|2016-12-01|"}));
    expectArquivo(arquivo("01", "DescarteLicitacao"), linhas({"1701|3|2017|7|57|DESCARTADO|"}));
    expectArquivo(arquivo("01", "LicitacaoXConvenioSIT"), linhas({"1701|2|2017|1|SIT9|"}));
    EXPECT_EQ(arquivo("01", "LicitacaoXConvenio"), QByteArray());
    EXPECT_EQ(arquivo("01", "LicitacaoXAcao"), QByteArray());

    // Read-only transaction: this only verifies that the ENVIOTCE marks were left as seeded.
    shell::DataModule dm(m_demo.iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    // Exactly one marked tender, NUMLIC 4 with '01', must remain after the resend.
    const auto marcas = db::queryAll(dm.conexao(), tra, "SELECT NUMLIC, ENVIOTCE FROM CADLIC WHERE ENVIOTCE IS NOT NULL");
    ASSERT_EQ(marcas.size(), 1u);
    EXPECT_EQ(marcas[0].toInt(0), 4);
    EXPECT_EQ(marcas[0].text(1), QStringLiteral("01"));
}

TEST_F(LicitacoesRunTest, ResendWithoutMarkedTenderIsRefused)
{
    // April has no tender with ENVIOTCE '04', so the resend has nothing to carry.
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "001", "--mes", "04", "--remessa",
                                            "reenvio-licitacao", "--pasta", saida("04")});
    // Exit code 2 marks the refusal, distinct from the 1 of a run that ends with errors.
    EXPECT_EQ(r.exitCode, 2);
    // The message is searched in both streams together, so the test does not depend on which one
    // carries it.
    EXPECT_TRUE((r.out + r.err).contains(
        QStringLiteral("Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês.")))
        << r.out.toStdString() << r.err.toStdString();
    // A refused run must leave no layout file behind; entryList of a folder that does not exist is
    // also empty.
    EXPECT_TRUE(QDir(saida("04")).entryList({"*.txt"}, QDir::Files).isEmpty());
}

// The discards are written when asked for by name on the command line.
TEST_F(LicitacoesRunTest, DiscardsAreWrittenWhenNamed)
{
    // Only DescarteLicitacao is requested, so this checks that the discard layout is produced when
    // named alone.
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "001", "--mes", "01", "--pasta",
                                            saida("01"), "--arquivos", "DescarteLicitacao"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    expectArquivo(arquivo("01", "DescarteLicitacao"), linhas({"1701|3|2017|7|57|DESCARTADO|"}));
}

// The opening remessa carries the unfinished tenders of earlier years marked
// for it.
TEST_F(LicitacoesRunTest, OpeningCarriesTendersMarkedForIt)
{
    // Re-marks tender 4 for the opening ('00') and adds a 2016 dispensation NUMLIC 8 with the same
    // mark. NUMLIC 8 has no session, parecer or items.
    executar({"UPDATE CADLIC SET ENVIOTCE = '00' WHERE NUMLIC = 4",
              "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, COMP, ENVIOTCE) "
              "VALUES (8, '8', 2016, 1, 'DISPENSA', '8/2016', '2016-10-10', 4, '00')"});
    RunRequest req;
    req.iniPath = m_demo.iniPath;
    req.empresa = 1;
    req.mes = "01";
    req.remessa = Remessa::Abertura;
    // The opening run writes to its own folder, apart from the monthly ones.
    req.pasta = saida("00");
    // Only one layout is requested, so the assertion below covers only the situation file.
    req.arquivos = {"SituacaoLicitacao"};
    Silencioso obs;
    CancelFlag cancel{false};
    const RunSummary s = gerarRemessa(req, obs, cancel);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    // Only tender 4's line is expected; NUMLIC 8, though marked '00', produces no line.
    expectArquivo(lerArquivo(saida("00") + "SituacaoLicitacao.txt"), linhas({"1701|9|2016|2|6|2|52998224725|2016-12-01||"}));
}

// The daily notice's validation, rule by rule.
TEST_F(LicitacoesRunTest, LicitacaoMsgRules)
{
    // One case per rule. valores fills the first seven columns of a one-row query, and descricoes
    // lists the messages expected in order. An empty list means the row must pass.
    struct Caso {
        const char* valores; // NUM_PROCESSO, CLASSIF_OBJETO, REGIME_EXEC, MODALI, NATUREZA, DTEDITAL, DTABERTURA
        std::vector<const char*> descricoes;
    };
    // Case 1 passes cleanly. Case 2 shows that process number '0' is reported while equal notice
    // and opening dates are accepted. Cases 3 and 4 show that a CLASSIF_OBJETO of '-1' and a blank
    // REGIME_EXEC each raise the same message. Case 5 rejects modality 6 combined with nature 3.
    // Case 6 has an opening date one day before the notice. Case 7 combines faults and expects the
    // execution message twice.
    const Caso casos[] = {
        {"'12', '1', '2', '6', '1', DATE '2017-01-10', DATE '2017-01-20'", {}},
        {"'0', '1', '2', '1', '1', DATE '2017-01-10', DATE '2017-01-10'", {"Número do Processo Administrativo não informado"}},
        {"'5', '-1', '2', '1', '1', NULL, NULL", {"Tipo de execução da obra não informado"}},
        {"'5', '1', ' ', '1', '1', NULL, NULL", {"Tipo de execução da obra não informado"}},
        {"'5', '1', '2', '6', '3', NULL, NULL",
         {"A combinação idModalidadeLicitação = 6 e idNaturezaLicitacao = 3 \rnão existe na tabela "
          "ModalidadeXNaturezaLicitacao.\r A licitação não é de registro de preço e o campo \"Chamamento Público\" éstá marcado."}},
        {"'5', '1', '2', '1', '1', DATE '2017-01-21', DATE '2017-01-20'",
         {"Data de Abertura é menor que a Data do Edital da Licitação."}},
        {"'0', '-1', NULL, '1', '1', NULL, NULL",
         {"Número do Processo Administrativo não informado", "Tipo de execução da obra não informado",
          "Tipo de execução da obra não informado"}},
    };
    // One connection and transaction serve all cases. Licitacao_MSG is called directly on a row,
    // with no remessa run.
    shell::DataModule dm(m_demo.iniPath);
    db::Attachment& att = dm.conexao();
    db::Transaction tra(att);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valores);
        // Fresh collectors for each case, so records from one case never count toward the next.
        validation::CdsLogErros cds;
        validation::TMSG msg(cds);
        RunContext run;
        // The same transaction is passed for both transaction parameters.
        RowContext ctx(run, msg, dm, att, tra, tra);
        // Builds the row from Firebird's single-row RDB$DATABASE with column aliases. The names
        // Licitacao_MSG reads therefore exist without any tender table. PROCLIC '7/2017' and LICIT
        // 'PREGÃO' are fixed, and they appear in each expected resolver.
        const auto linha = db::queryAll(
            att, tra,
            QStringLiteral("SELECT X.* FROM (SELECT %1, '7/2017', 'PREGÃO' FROM RDB$DATABASE) "
                           "X (NUM_PROCESSO, CLASSIF_OBJETO, REGIME_EXEC, MODALI, NATUREZA, DTEDITAL, DTABERTURA, PROCLIC, LICIT)")
                .arg(QString::fromUtf8(c.valores)));
        ASSERT_EQ(linha.size(), 1u);
        // The return value must be true exactly when at least one record was logged.
        EXPECT_EQ(Licitacao_MSG(linha[0], ctx), !c.descricoes.empty());
        // Fatal on a count mismatch, so the loop below indexes only existing records.
        ASSERT_EQ(cds.records().size(), c.descricoes.size());
        for (size_t i = 0; i < c.descricoes.size(); ++i) {
            EXPECT_EQ(cds.records()[i].ARQUIVO, QStringLiteral("Licitacao"));
            EXPECT_EQ(cds.records()[i].DESCRICAO, QString::fromUtf8(c.descricoes[i]));
            EXPECT_EQ(cds.records()[i].RESOLVER,
                      QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 7/2017 MODALIDADE PREGÃO)"));
        }
    }
}

} // namespace
