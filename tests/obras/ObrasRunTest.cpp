// The public works module end to end: a municipality with works of January,
// their inspectors, follow-up records, actions, contracts and commitments,
// plus works begun in earlier exercises for the opening remessa. Files are
// compared byte for byte; the module's log record by record.
#include "db/Statement.h"
#include "db/Win1252.h"
#include "demo/DemoBuilder.h"
#include "maintenance/LeiAto.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"

#include <QDir>
#include <set>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Seeds an empty installation with two entities, inspectors, works of January and of earlier
// exercises, follow-up records, acts, actions, contracts and commitments. It then runs
// gerarRemessa for entity 1 with month 01, either as a monthly remessa over kMensais or as an
// opening remessa over kAnteriores. Files are compared byte for byte, statuses are read through
// the observer, and ERROLOG_OBR.XML is compared record by record. The opening run rewrites
// SEQ_ORDCRO of earlier works, so numeros reads that column before and after to show the
// renumbering, that a second run repeats it, and that cancel or failure undoes it. Two tests drive
// the same generation through the command line.
const QStringList kMensais = {"EmpenhoXIntervencao", "Intervencao", "IntervencaoXBem", "ResponsabilidadeTecnica",
                              "PlanilhaOrcamento", "MatriculaINSS", "CancelamentoMatriculaINSS", "CNDObra",
                              "Acompanhamento", "Medicao", "PlanilhaExecucaoIndiretaContrato",
                              "PlanilhaExecucaoIndiretaAditivo", "ExecucaoIndiretaContrato", "ExecucaoIndiretaAditivo",
                              "Paralisacao", "DocumentoAcompanhamento", "AcaoXIntervencao"};
// These are opening-only layouts; a monthly run that lists them writes nothing for them.
const QStringList kAnteriores = {"AssociacaoLocalidadeAnterior", "AssociacaoIntervencaoAnterior"};

// A missing file reads as <ausente>, so it never equals an empty or expected file.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Every expected line, the last included, ends with CRLF, and the text is encoded as Win1252.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

// The decoded comparison first gives a readable diff, and the raw comparison then holds the file
// to the exact bytes.
void expectArquivo(const QByteArray& escrito, const QStringList& esperado)
{
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(linhas(esperado)).toStdString());
    EXPECT_EQ(escrito, linhas(esperado));
}

// Records the files closed; can cancel the run when a given file starts.
struct Observador : RunObserver {
    std::vector<FileRow> fechados;
    QString cancelarEm;
    CancelFlag* cancel = nullptr;
    // When cancel is set, this stores true as soon as the layout named cancelarEm starts, so the
    // run stops inside that file. It has an effect only if cancel is the same flag handed to
    // gerarRemessa.
    void fileStarted(const FileRow& r) override
    {
        if (cancel && r.layout == cancelarEm)
            cancel->store(true);
    }
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Returns a pointer into fechados, which stays valid only until another row is pushed; null
    // means the run never closed that layout.
    const FileRow* linha(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return &r;
        return nullptr;
    }
    FileStatus status(const QString& layout) const
    {
        const FileRow* r = linha(layout);
        return r ? r->status : FileStatus::NotGenerated;
    }
};

class ObrasRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        {
            // The transaction lives in its own block, so the data is committed and the transaction
            // is gone before atualizarLeiAto runs on the same attachment.
            db::Transaction tra(att);
            auto exec = [&](const char* sql) { db::execute(att, tra, QString::fromUtf8(sql)); };
            exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
            // Entity 1 is written as 1701 and entity 3 as 1703. Entity 3's work 15 and its
            // records, action link and commitment give no lines in entity 1's files. Entity 3's
            // action 30 and contract 3/2016 do appear, as 1703, because they are linked to
            // executive works.
            exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
            exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 1703, 3)");
            // Inspectors: a complete one, a second one, one with neither CPF nor CREA.
            exec("INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (1, 'ENG A', '111.444.777-35', 'PR-123/D')");
            exec("INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (2, 'ENG B', '529.982.247-25', 'PR-456/D')");
            // This inspector has a NULL CPF and a blank CREA. Work 13 therefore gets empty fields
            // in ResponsabilidadeTecnica and two log records, and its measurement record gets a
            // missing-CPF record.
            exec("INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (3, 'ENG C', NULL, ' ')");
            // Works of January 2017: a construction work with two inspectors,
            // a construction work without inspector and without "|" in its
            // type, a construction work without value whose inspector lacks
            // CPF and CREA, a work of category '01' with blank description,
            // unit and type; and a work of the fund.
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, QUANT, UNIDADE, VALOR, "
                 "PRAZO, CATEGORIA, TIPO, REG_EXEC, COD_TCE, CODBEM, CODLEI_DIVERSAS, EMPRESA) VALUES "
                 "(11, '1/2017', 1, 2017, '2017-01-10', '2017-01-15', 'PAVIMENTAÇÃO DA RUA A', 1500.5, 'M2', 250000, 180, "
                 "'2', '1 | 03', '01', '4106902', 123, 3, 1)");
            // Work 12's TIPO '21' has no '|' and is written as 2|1. The work has no inspector, and
            // the log records rule 5388 for it.
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, QUANT, UNIDADE, VALOR, "
                 "PRAZO, CATEGORIA, TIPO, REG_EXEC, CODBEM, EMPRESA) VALUES "
                 "(12, '2/2017', 2, 2017, '2017-01-12', '2017-02-01', 'ESCOLA', 300, 'M2', 90000.10, 365, '2', '21', "
                 "'02', 124, 1)");
            // For work 13, the NULL QUANT, VALOR and PRAZO become zeros and the NULL DATAINI an
            // empty field. CODLEI_DIVERSAS 99 is absent from CAD_LEISDIVERSAS, so the act is empty
            // in PlanilhaOrcamento.
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, QUANT, UNIDADE, VALOR, "
                 "PRAZO, CATEGORIA, TIPO, REG_EXEC, CODLEI_DIVERSAS, EMPRESA) VALUES "
                 "(13, '3/2017', 3, 2017, '2017-01-20', NULL, 'PONTE', NULL, 'UN', NULL, NULL, '2', '3 | 11', '01', 99, 1)");
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DESCRICAO, UNIDADE, VALOR, PRAZO, "
                 "CATEGORIA, TIPO, REG_EXEC, EMPRESA) VALUES "
                 "(14, '4/2017', 4, 2017, '2017-01-25', ' ', '', 10, 30, '01', NULL, '02', 1)");
            // This work has the same NUMERO and SEQ_ORDCRO as work 11 but belongs to entity 3, so
            // none of its records reaches the executive's files.
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, QUANT, UNIDADE, VALOR, "
                 "PRAZO, CATEGORIA, TIPO, REG_EXEC, EMPRESA) VALUES "
                 "(15, '1/2017', 1, 2017, '2017-01-05', '2017-01-05', 'POSTO DE SAÚDE', 1, 'UN', 5000, 60, '2', '1 | 01', "
                 "'01', 3)");
            // Works begun before the exercise (keys 7, 3, 5; the last one
            // without its earlier number), and one of the fund.
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, COD_TCE, CODBEM, "
                 "INTERVENCAO_ANT, CATEGORIA, EMPRESA) VALUES "
                 "(7, '7/2010', 40, 2010, '2010-03-01', '2010-04-01', 'CRECHE', '4106902', 201, '12', '2', 1)");
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, COD_TCE, CODBEM, "
                 "INTERVENCAO_ANT, CATEGORIA, EMPRESA) VALUES "
                 "(3, '3/2010', 41, 2010, '2010-02-01', '2010-09-01', 'GINÁSIO', '4106903', 202, '9', '2', 1)");
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, COD_TCE, CODBEM, "
                 "INTERVENCAO_ANT, CATEGORIA, EMPRESA) VALUES "
                 "(5, '5/2011', 42, 2011, '2011-05-01', '2011-06-01', 'PRAÇA', '4106902', 203, NULL, '1', 1)");
            // Work 9 belongs to entity 3, so it keeps SEQ_ORDCRO 43 after the opening run and its
            // CODBEM 204 gives no locality line.
            exec("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, COD_TCE, CODBEM, "
                 "INTERVENCAO_ANT, CATEGORIA, EMPRESA) VALUES "
                 "(9, '9/2009', 43, 2009, '2009-05-01', '2009-06-01', 'UBS', '4106904', 204, '3', '2', 3)");
            // 'ART-2017/002' and 'ART.2017-001' are written as ART2017002 and ART2017001.
            // ResponsabilidadeTecnica lists inspector 2 before inspector 1, while
            // PlanilhaExecucaoIndiretaContrato lists inspector 1 first.
            exec("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (11, 2, 'ART-2017/002')");
            exec("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (11, 1, 'ART.2017-001')");
            exec("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (13, 3, NULL)");
            exec("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (15, 1, 'ART-F')");
            // Follow-up records of January: one of each kind; the stoppage has
            // no inspector, the 'O' record no number within the work.
            exec("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, TIPOPARALISACAO, OBS, "
                 "NUMFISCAL1) VALUES (11, 1, 1, '2017-01-20', 'M', 25.5, NULL, 'PRIMEIRA MEDIÇÃO', 1)");
            // This is a stoppage without inspector. Type P gives 2 in Acompanhamento, an empty CPF
            // and a log record, and its TIPOPARALISACAO 3 gives the single Paralisacao line.
            exec("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, TIPOPARALISACAO, OBS, "
                 "NUMFISCAL1) VALUES (11, 2, 2, '2017-01-28', 'P', NULL, '3', 'CHUVAS', NULL)");
            exec("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, NUMFISCAL1) VALUES "
                 "(13, 3, 1, '2017-01-21', 'C', 100, 3)");
            // Type 'O' with a NULL SEQMEDOBRA is written as 0000 and N in Acompanhamento, as an
            // empty field in Medicao, and not at all in DocumentoAcompanhamento.
            exec("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, NUMFISCAL1) VALUES "
                 "(13, 4, NULL, '2017-01-22', 'O', 0, 2)");
            exec("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, NUMFISCAL1) VALUES "
                 "(14, 5, 1, '2017-01-23', 'I', 10, 1)");
            exec("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, NUMFISCAL1) VALUES "
                 "(15, 6, 1, '2017-01-23', 'M', 10, 1)");
            // This record is dated February, so January's files leave it out.
            exec("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, NUMFISCAL1) VALUES "
                 "(11, 7, 3, '2017-02-02', 'M', 50, 1)");
            // Acts: the budget-sheet act of work 11 (work 13 names one the
            // registry does not hold) and the plan laws of the actions.
            exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, TIPO_ANEXO) VALUES (3, '77', 2017, "
                 "'2017-01-02', '38', '104')");
            // These are PPA law 5 of 2017 and law 6 of 2014. Actions under law 5 carry 1 in
            // AcaoXIntervencao, while action 20 under law 6 leaves that field empty.
            exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, LEI, DTLEI) VALUES (5, 'PPA', 2017, 'NV', "
                 "'1500', '2016-11-28')");
            exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, LEI, DTLEI) VALUES (6, 'PPA', 2014, 'NV', "
                 "'1400', '2013-11-28')");
            exec("INSERT INTO PPA_ACOES (CODACAO, CODLEI, EMPRESA) VALUES (10, 5, 1)");
            exec("INSERT INTO PPA_ACOES (CODACAO, CODLEI, EMPRESA) VALUES (20, 6, 1)");
            // Action 30 belongs to entity 3 and is written as 1703 in its line for executive work
            // 12.
            exec("INSERT INTO PPA_ACOES (CODACAO, CODLEI, EMPRESA) VALUES (30, 5, 3)");
            exec("INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (11, 10, 5)");
            exec("INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (12, 20, 6)");
            exec("INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (12, 30, 5)");
            // Work 15 belongs to entity 3, so this link gives no line.
            exec("INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (15, 10, 5)");
            // Contracts of the works: one of the executive, a price
            // registration of the fund.
            exec("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA) VALUES ('10/2017', '10', 2017, 'N', 1)");
            // This is a price registration of entity 3. Linked to executive work 12, it is written
            // as 3A, 2016 and 1703 with an empty inspector, since work 12 has none.
            exec("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA) VALUES ('3/2016', '3A', 2016, 'S', 3)");
            exec("INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (11, '10/2017')");
            exec("INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (12, '3/2016')");
            exec("INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (15, '3/2016')");
            // Commitments of works (element 51): of the executive, an
            // extra-budget one, one of another element and one of the fund.
            exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (1, 1, 'N', NULL)");
            exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (2, 1, 'S', '32110000')");
            exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (3, 3, 'N', NULL)");
            // Of these commitments, PKEMP 3 of element 39, PKEMP 4 on the fund's ficha 3 and PKEMP
            // 5 of -10 give no EmpenhoXIntervencao line. PKEMP 2 is extra-budget and points to
            // earlier work 7, which is written with SEQ_ORDCRO 40 and year 2010.
            exec("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, ELEMENTO, FICHA, CODOBRA) VALUES (1, 45, '2017-01-20', 1000, '51', 1, 11)");
            exec("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, ELEMENTO, FICHA, CODOBRA) VALUES (2, 12, '2017-01-21', 500, '51', 2, 7)");
            exec("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, ELEMENTO, FICHA, CODOBRA) VALUES (3, 46, '2017-01-22', 800, '39', 1, 11)");
            exec("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, ELEMENTO, FICHA, CODOBRA) VALUES (4, 47, '2017-01-22', 800, '51', 3, 15)");
            exec("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, ELEMENTO, FICHA, CODOBRA) VALUES (5, 48, '2017-01-23', -10, '51', 1, 11)");
            tra.commit();
        }
        maintenance::atualizarLeiAto(att);
    }

    // Builds a request for entity 1 and month 01. When cancelar is null, a local flag that stays
    // false is passed, and a null layouts leaves the request's registry pointer null.
    RunSummary gerar(Remessa remessa, const QStringList& arquivos, Observador& obs, const QString& pasta,
                     const CancelFlag* cancelar = nullptr, const LayoutRegistry* layouts = nullptr)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = QStringLiteral("01");
        r.remessa = remessa;
        r.pasta = m_dir.filePath(pasta + "/");
        r.arquivos = arquivos;
        r.layouts = layouts;
        CancelFlag nunca{false};
        return gerarRemessa(r, obs, cancelar ? *cancelar : nunca);
    }

    QByteArray arquivo(const QString& pasta, const QString& layout)
    {
        return lerArquivo(m_dir.filePath(pasta + "/" + layout + ".txt"));
    }

    // SEQ_ORDCRO of every work, by key.
    std::map<int, int> numeros()
    {
        // Reads SEQ_ORDCRO keyed by SEQUENCIAL through its own connection and read-only
        // transaction, so tests can compare the whole map before and after a run.
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        db::Statement st(dm.conexao(), tra, QStringLiteral("SELECT SEQUENCIAL, SEQ_ORDCRO FROM CADOBRA"));
        auto c = st.open(tra);
        std::map<int, int> out;
        while (c->next())
            out[c->row().toInt(0)] = c->row().toInt(1);
        return out;
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

TEST_F(ObrasRunTest, JanuaryFilesAreByteExact)
{
    Observador obs;
    const RunSummary s = gerar(Remessa::Mensal, kMensais, obs, "jan");
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    // The lines are commitment 12 on earlier work 7 (number 40 of 2010) and commitment 45 on work
    // 11 (number 1 of 2017). Commitment numbers are padded to nine digits and work numbers to
    // four.
    expectArquivo(arquivo("jan", "EmpenhoXIntervencao"), {
                                                             "1701|000000012|2017|1701|0040|2010|",
                                                             "1701|000000045|2017|1701|0001|2017|",
                                                         });
    // Only works of entity 1 appear, numbered by SEQ_ORDCRO. TIPO '1 | 03' gives 1|03 and '3 | 11'
    // gives 3|11. Work 13's NULLs give 00000.00, 0000000000000.00, 0000 and an empty start date,
    // and work 14 leaves its text fields empty.
    expectArquivo(arquivo("jan", "Intervencao"),
                  {
                      "1701|0001|2017|1|1|PAVIMENTAÇÃO DA RUA A|1|03|PAVIMENTAÇÃO DA RUA A|01500.50|M2|0000000250000.00|"
                      "2017-01-10|0180|2017-01-15|1|",
                      "1701|0002|2017|1|1|ESCOLA|2|1|ESCOLA|00300.00|M2|0000000090000.10|2017-01-12|0365|2017-02-01|2|",
                      "1701|0003|2017|1|1|PONTE|3|11|PONTE|00000.00|UN|0000000000000.00|2017-01-20|0000||1|",
                      "1701|0004|2017|1|4|||||00000.00||0000000000010.00|2017-01-25|0030||2|",
                  });
    // A NULL CODBEM is written as ten zeros.
    expectArquivo(arquivo("jan", "IntervencaoXBem"), {
                                                         "1701|0001|2017|0000000123|",
                                                         "1701|0002|2017|0000000124|",
                                                         "1701|0003|2017|0000000000|",
                                                         "1701|0004|2017|0000000000|",
                                                     });
    // One line per work and inspector; the work without inspector has none.
    expectArquivo(arquivo("jan", "ResponsabilidadeTecnica"), {
                                                                 "1701|0001|2017|2|52998224725|1|ART2017002|5|",
                                                                 "1701|0001|2017|2|11144477735|1|ART2017001|5|",
                                                                 "1701|0003|2017|2||1||5|",
                                                             });
    // The act of work 11 is in the registry (code 3); work 13 names an act it
    // does not hold and has no value: empty act, 0.00.
    expectArquivo(arquivo("jan", "PlanilhaOrcamento"), {
                                                           "1701|0001|2017|2|52998224725|3|0000000250000.00|2017-01-10|1|",
                                                           "1701|0001|2017|2|11144477735|3|0000000250000.00|2017-01-10|1|",
                                                           "1701|0003|2017|2|||0000000000000.00|2017-01-20|1|",
                                                       });
    expectArquivo(arquivo("jan", "Acompanhamento"), {
                                                        "1701|0001|2017|1|0001|2017-01-20|1|2|11144477735|PRIMEIRA MEDIÇÃO|",
                                                        "1701|0001|2017|1|0002|2017-01-28|2|2||CHUVAS|",
                                                        "1701|0003|2017|1|0001|2017-01-21|3|2|||",
                                                        "1701|0003|2017|1|0000|2017-01-22|N|2|52998224725||",
                                                        "1701|0004|2017|1|0001|2017-01-23|N|2|11144477735||",
                                                    });
    // A NULL PERCMED becomes 000.00 and a NULL SEQMEDOBRA an empty field, and the file still ends
    // Success.
    expectArquivo(arquivo("jan", "Medicao"), {
                                                 "1701|0001|2017|1|1|3|025.50|",
                                                 "1701|0001|2017|1|2|3|000.00|",
                                                 "1701|0003|2017|1|1|3|100.00|",
                                                 "1701|0003|2017|1||3|000.00|",
                                                 "1701|0004|2017|1|1|3|010.00|",
                                             });
    // Work 11 has two inspectors and the executive's contract; work 12 no
    // inspector and the fund's price registration.
    expectArquivo(arquivo("jan", "PlanilhaExecucaoIndiretaContrato"), {
                                                                          "1701|0001|2017|2|11144477735|3|1|1|10|2017|1701|",
                                                                          "1701|0001|2017|2|52998224725|3|1|1|10|2017|1701|",
                                                                          "1701|0002|2017|2|||2|1|3A|2016|1703|",
                                                                      });
    expectArquivo(arquivo("jan", "Paralisacao"), {"1701|0001|2017|1|2|3|"});
    // The 'O' record without SEQMEDOBRA has no line here, though it has one in Acompanhamento and
    // in Medicao.
    expectArquivo(arquivo("jan", "DocumentoAcompanhamento"), {
                                                                 "1701|0001|2017|1|1|4|",
                                                                 "1701|0001|2017|1|2|5|",
                                                                 "1701|0003|2017|1|1|6|",
                                                                 "1701|0004|2017|1|1|7|",
                                                             });
    expectArquivo(arquivo("jan", "AcaoXIntervencao"), {
                                                          "1701|1701|0010|1|0001|2017|",
                                                          "1701|1701|0020||0002|2017|",
                                                          "1701|1703|0030|1|0002|2017|",
                                                      });
    // These layouts have no source rows, so each file must exist empty and close as NoRecords.
    for (const char* vazio : {"MatriculaINSS", "CancelamentoMatriculaINSS", "CNDObra", "PlanilhaExecucaoIndiretaAditivo",
                              "ExecucaoIndiretaContrato", "ExecucaoIndiretaAditivo"}) {
        EXPECT_EQ(arquivo("jan", vazio), QByteArray()) << vazio;
        EXPECT_EQ(obs.status(vazio), FileStatus::NoRecords) << vazio;
    }
    // The three files with log records end WithErrors, while PlanilhaOrcamento and Medicao have
    // none and end Success.
    EXPECT_EQ(obs.status("Intervencao"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("ResponsabilidadeTecnica"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("Acompanhamento"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("PlanilhaOrcamento"), FileStatus::Success);
    EXPECT_EQ(obs.status("Medicao"), FileStatus::Success);
    // The earlier works are not part of a monthly remessa.
    for (const QString& a : kAnteriores)
        EXPECT_EQ(obs.linha(a), nullptr);
}

TEST_F(ObrasRunTest, LogListsExactlyTheBrokenRules)
{
    Observador obs;
    ASSERT_FALSE(gerar(Remessa::Mensal, kMensais, obs, "jan").failed);
    const auto log = validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_OBR.XML"));
    struct Reg {
        const char* arquivo;
        int linha;
        const char* descricao;
        const char* resolver;
    };
    const Reg esperado[] = {
        {"Intervencao", 4, "Descrição da obra não informado.", "MÓDULO CONTAS - CADASTRO DE OBRAS\r (OBRA Nº 4/2017)"},
        {"Intervencao", 4, "Objeto da obra não informado.", "MÓDULO CONTAS - CADASTRO DE OBRAS\r (OBRA Nº 4/2017)"},
        {"Intervencao", 4, "Unidade de Medida da obra não informado.",
         "MÓDULO CONTAS - CADASTRO DE OBRAS, ABA ESPECIFICAÇÕES \r (OBRA Nº 4/2017)"},
        {"Intervencao", 4, "Tipo da obra não informado.", "MÓDULO CONTAS - CADASTRO DE OBRAS \r (OBRA Nº 4/2017)"},
        {"ResponsabilidadeTecnica", 2,
         "REGRA 5388: Para as obras do Tipo de Intervenção = 1 (Construção)\r é obrigatório informar o fiscal da obra.",
         "MÓDULO CONTAS - CADASTRO DE OBRAS - FISCAIS \r (OBRA Nº 2/2017)"},
        {"ResponsabilidadeTecnica", 3, "CPF do Responsável não informado no cadastro de fiscais de Obra.",
         "MÓDULO CONTAS - CADASTRO DE OBRAS - FISCAIS \r (OBRA Nº 3/2017)"},
        {"ResponsabilidadeTecnica", 3, "CREA do Responsável não informado no cadastro de fiscais de Obra.",
         "MÓDULO CONTAS - CADASTRO DE OBRAS - FISCAIS \r (OBRA Nº 3/2017)"},
        {"Acompanhamento", 2, "CPF do fiscal não informado.",
         "Informe o código do fiscal no campo Fiscal(1) do Cadastro de Medição da Obras.\rMÓDULO CONTAS - CADASTRO DE "
         "OBRAS / MEDIÇÃO\r (OBRA Nº 1/2017)"},
        {"Acompanhamento", 3, "CPF do fiscal não informado.",
         "Informe o código do fiscal no campo Fiscal(1) do Cadastro de Medição da Obras.\rMÓDULO CONTAS - CADASTRO DE "
         "OBRAS / MEDIÇÃO\r (OBRA Nº 3/2017)"},
    };
    // Asserting the count first keeps the indexed loop inside both arrays.
    ASSERT_EQ(log.size(), std::size(esperado));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO, QString::fromUtf8(esperado[i].arquivo));
        EXPECT_EQ(log[i].LINHA, esperado[i].linha);
        EXPECT_EQ(log[i].DESCRICAO, QString::fromUtf8(esperado[i].descricao));
        EXPECT_EQ(log[i].RESOLVER, QString::fromUtf8(esperado[i].resolver));
    }
}

// The inspector check marks the file even when the work it reports gives no
// line, and the check sits in the one registry for the inconsistency checker.
TEST_F(ObrasRunTest, InspectorCheckMarksTheFileWithoutLine)
{
    // The check is found by name in the shared LayoutRegistry and must belong to the OBR log
    // module and to the ResponsabilidadeTecnica layout.
    const CheckEntry* check = LayoutRegistry::instance().findCheck(QStringLiteral("ResponsabilidadeTecnica_MSG"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->module, validation::LogModule::OBR);
    EXPECT_EQ(check->layout, QStringLiteral("ResponsabilidadeTecnica"));
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, QStringLiteral("DELETE FROM CADOBRAFISCAL WHERE NUMOBRA = 13"));
        db::execute(dm.conexao(), tra, QStringLiteral("UPDATE CADOBRA SET CATEGORIA = '1' WHERE SEQUENCIAL = 13"));
        tra.commit();
    }
    Observador obs;
    ASSERT_FALSE(gerar(Remessa::Mensal, {"ResponsabilidadeTecnica"}, obs, "rt").failed);
    // The file holds just work 11's two lines, yet it ends WithErrors because of the record about
    // work 12.
    expectArquivo(arquivo("rt", "ResponsabilidadeTecnica"), {
                                                                "1701|0001|2017|2|52998224725|1|ART2017002|5|",
                                                                "1701|0001|2017|2|11144477735|1|ART2017001|5|",
                                                            });
    EXPECT_EQ(obs.status("ResponsabilidadeTecnica"), FileStatus::WithErrors);
    const auto log = validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_OBR.XML"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].LINHA, 2);
    EXPECT_TRUE(log[0].DESCRICAO.startsWith(QStringLiteral("REGRA 5388")));
}

// These are the locality lines of the earlier executive works, listed by COD_TCE and then CODBEM;
// work 9 of entity 3 is absent.
const QStringList kLocalidades = {"1701|4106902|0000000201|", "1701|4106902|0000000203|", "1701|4106903|0000000202|"};
// Keys 3 and 7 begun in 2010 get 1 and 2, key 5 begun in 2011 gets 1.
const QStringList kIntervencoesAnteriores = {"1701|4106903|9|1|2010|", "1701|4106902|12|2|2010|", "1701|4106902||1|2011|"};

TEST_F(ObrasRunTest, OpeningRenumbersEarlierWorksAndRerunsTheSame)
{
    Observador obs;
    const RunSummary s = gerar(Remessa::Abertura, kAnteriores, obs, "ab1");
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    expectArquivo(arquivo("ab1", "AssociacaoLocalidadeAnterior"), kLocalidades);
    expectArquivo(arquivo("ab1", "AssociacaoIntervencaoAnterior"), kIntervencoesAnteriores);
    EXPECT_EQ(obs.status("AssociacaoIntervencaoAnterior"), FileStatus::WithErrors);
    // Renumbering writes SEQ_ORDCRO, so the new numbers are read from the database and not from
    // the files.
    const auto depois = numeros();
    EXPECT_EQ(depois.at(3), 1);
    EXPECT_EQ(depois.at(7), 2);
    EXPECT_EQ(depois.at(5), 1);
    EXPECT_EQ(depois.at(9), 43); // the fund's work is not the executive's to renumber
    EXPECT_EQ(depois.at(11), 1);

    const auto log = validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_OBR.XML"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ARQUIVO, QStringLiteral("AssociacaoIntervencaoAnterior"));
    EXPECT_EQ(log[0].LINHA, 3);
    EXPECT_EQ(log[0].DESCRICAO, QStringLiteral("Número da intervenção da obra anterior a 2013 não informado."));
    EXPECT_EQ(log[0].RESOLVER, QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS\r (OBRA Nº 5/2011)"));

    // A second opening run into another folder must give the same bytes and leave the numbers as
    // the first run left them.
    Observador outra;
    ASSERT_FALSE(gerar(Remessa::Abertura, kAnteriores, outra, "ab2").failed);
    EXPECT_EQ(arquivo("ab2", "AssociacaoIntervencaoAnterior"), arquivo("ab1", "AssociacaoIntervencaoAnterior"));
    EXPECT_EQ(arquivo("ab2", "AssociacaoLocalidadeAnterior"), arquivo("ab1", "AssociacaoLocalidadeAnterior"));
    EXPECT_EQ(numeros(), depois);
}

TEST_F(ObrasRunTest, MonthlyRunIgnoresTheOpeningFiles)
{
    // The numbers are read before the run to show that a monthly run renumbers nothing.
    const auto antes = numeros();
    Observador obs;
    // The opening layouts are listed together with IntervencaoXBem. They must get no observer row,
    // no summary row and no file, while IntervencaoXBem is still generated.
    const RunSummary s = gerar(Remessa::Mensal, kAnteriores + QStringList{"IntervencaoXBem"}, obs, "mes");
    ASSERT_FALSE(s.failed);
    for (const QString& a : kAnteriores) {
        EXPECT_EQ(obs.linha(a), nullptr) << a.toStdString();
        EXPECT_FALSE(QFile::exists(m_dir.filePath("mes/" + a + ".txt"))) << a.toStdString();
        for (const FileRow& r : s.rows)
            EXPECT_NE(r.layout, a);
    }
    EXPECT_EQ(obs.status("IntervencaoXBem"), FileStatus::Success);
    EXPECT_EQ(numeros(), antes);
}

TEST_F(ObrasRunTest, CancelInsideTheFileKeepsTheOldNumbers)
{
    const auto antes = numeros();
    CancelFlag cancel{false};
    Observador obs;
    // The observer and gerarRemessa share this flag, so the run is cancelled when
    // AssociacaoIntervencaoAnterior starts, which happens after AssociacaoLocalidadeAnterior in
    // kAnteriores.
    obs.cancel = &cancel;
    obs.cancelarEm = QStringLiteral("AssociacaoIntervencaoAnterior");
    const RunSummary s = gerar(Remessa::Abertura, kAnteriores, obs, "cancel", &cancel);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(obs.status("AssociacaoIntervencaoAnterior"), FileStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("cancel/AssociacaoIntervencaoAnterior.txt")));
    // The renumbering done for the cancelled file is not kept.
    EXPECT_EQ(numeros(), antes);
}

TEST_F(ObrasRunTest, FailureInsideTheFileKeepsTheOldNumbers)
{
    const auto antes = numeros();
    // The real file with a query that fails once the renumbering is done.
    Layout falha = *LayoutRegistry::instance().find(QStringLiteral("AssociacaoIntervencaoAnterior"));
    falha.query = [](const RunContext&) { return LayoutQuery{QStringLiteral("SELECT NADA FROM CADOBRA"), {}}; };
    LayoutRegistry layouts;
    layouts.add(falha);
    Observador obs;
    const RunSummary s = gerar(Remessa::Abertura, {"AssociacaoIntervencaoAnterior"}, obs, "falha", nullptr, &layouts);
    EXPECT_TRUE(s.failed);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("falha/AssociacaoIntervencaoAnterior.txt")));
    EXPECT_EQ(numeros(), antes);
}

TEST_F(ObrasRunTest, CommandLineWritesTheOpeningFiles)
{
    // The command line runs the opening remessa into its own folder. Exit code 1 is expected here,
    // and the files must equal the constants the in-process run produced.
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "1", "--mes", "01", "--remessa",
                                            "abertura", "--arquivos",
                                            "AssociacaoLocalidadeAnterior,AssociacaoIntervencaoAnterior", "--pasta",
                                            m_dir.filePath("cli")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString() << r.out.toStdString();
    expectArquivo(arquivo("cli", "AssociacaoIntervencaoAnterior"), kIntervencoesAnteriores);
    expectArquivo(arquivo("cli", "AssociacaoLocalidadeAnterior"), kLocalidades);
}

// The month's works numbered by the sequence option, then the whole month
// of both modules from the command line: every file written, the numbers
// given by the option in the files.
TEST_F(ObrasRunTest, SequenceOptionThenTheMonthFromTheCommandLine)
{
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        // Clears SEQ_ORDCRO of the five January works so that the sequence command assigns them.
        db::execute(dm.conexao(), tra, QStringLiteral("UPDATE CADOBRA SET SEQ_ORDCRO = NULL WHERE SEQUENCIAL BETWEEN 11 AND 15"));
        tra.commit();
    }
    const QStringList ini = {"--ini", m_demo.iniPath};
    const test::CliResult seq = test::runCli(ini + QStringList{"sequencias", "--entidade", "1", "--mes", "01", "--opcoes", "intervencao"});
    ASSERT_EQ(seq.exitCode, 0) << seq.err.toStdString() << seq.out.toStdString();
    const auto n = numeros();
    std::set<int> dados;
    // Works 11 to 14 of entity 1 must hold 1 to 4 in some order; work 15 of entity 3 is not
    // checked.
    for (int chave = 11; chave <= 14; ++chave)
        dados.insert(n.at(chave));
    EXPECT_EQ(dados, (std::set<int>{1, 2, 3, 4}));

    const QStringList contratos = {"Contrato", "ContratoXConvenio", "ParteContrato", "ValorContratado",
                                   "RecursoOrcamentarioContrato", "ContratoXLicitacao", "NumeroAditivoContrato",
                                   "AditivoContrato", "AditivoValorContrato", "AditivoPrazoContrato", "AditivoCessaoContrato",
                                   "AditivoSubContratacao", "AditivoRescisaoContrato", "AditivoRedimensionamentoContrato",
                                   "OutroAditivoContrato", "PublicacaoContrato", "PublicacaoAditivoContrato",
                                   "ContratoXConvenioSIT"};
    // The list joins 17 works layouts and 18 contract layouts, 35 in all. Each must exist as a
    // file, empty or not, while the run exits with 1.
    const QStringList todos = kMensais + contratos;
    const test::CliResult r = test::runCli(ini + QStringList{"gerar", "--entidade", "1", "--mes", "01", "--arquivos",
                                                             todos.join(QChar(',')), "--pasta", m_dir.filePath("cli")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(todos.size(), 35);
    for (const QString& a : todos)
        EXPECT_TRUE(QFile::exists(m_dir.filePath("cli/" + a + ".txt"))) << a.toStdString();
    const QByteArray bens = arquivo("cli", "IntervencaoXBem");
    // Each number is padded to four digits, so number 3 must appear as 1701|0003|2017| in
    // IntervencaoXBem.
    for (int chave = 11; chave <= 14; ++chave)
        EXPECT_TRUE(bens.contains(QStringLiteral("1701|%1|2017|").arg(n.at(chave), 4, 10, QChar('0')).toLatin1())) << chave;
}

} // namespace
