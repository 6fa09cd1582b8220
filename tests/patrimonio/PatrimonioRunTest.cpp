// Assets, internal control and tax files of a monthly remessa, end to end on a
// small municipality: files compared byte for byte, the module logs, the
// asset numbering and the asset balance check.
#include "db/Statement.h"
#include "db/Win1252.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "remessa/layouts/Patrimonio.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"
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

// Bare carriage return that log texts use as an inner line break. The expected records below join
// their parts with it, while each line of a generated file ends with CR LF instead (see linhas).
const QString CR = QStringLiteral("\r");

// Returns the whole file, or the marker "<ausente>" when it cannot be opened. A missing file
// therefore never equals an empty expected file, so tests that expect QByteArray() also require
// the run to have written the file.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Joins the expected lines the way the generator writes them, each ending in CR LF including the
// last, then encodes them as Windows-1252. For example, {"a", "b"} gives "a\r\nb\r\n", and an
// empty list gives empty bytes.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

// Compares the decoded text first, so a mismatch prints readable lines. Then it compares the raw
// bytes, which is the test the written file must pass.
void expectArquivo(const QByteArray& escrito, const QStringList& esperado)
{
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(linhas(esperado)).toStdString());
    EXPECT_EQ(escrito, linhas(esperado));
}

// Observer that keeps each closed file's row in closing order. Only fileClosed is overridden, and
// tests read a file's status through row.
struct Silencioso : RunObserver {
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Linear search that returns the first row closed for that layout, or nullptr. Callers
    // dereference the result at once, so they rely on the layout having been part of that run.
    const FileRow* row(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return &r;
        return nullptr;
    }
};

// A record of a log, without its time stamp.
struct Registro {
    QString arquivo;
    // Row of the generated file the record refers to, counted from 1. In the January Bem file, row
    // 1 is MESA and row 2 is OUTRO.
    int linha;
    QString descricao;
    QString resolver;
};

// Loads a log file and keeps the four compared fields in the file's order, so comparisons ignore
// when each record was written.
std::vector<Registro> registros(const QString& path)
{
    std::vector<Registro> out;
    for (const auto& r : validation::loadLogFile(path))
        out.push_back({r.ARQUIVO, r.LINHA, r.DESCRICAO, r.RESOLVER});
    return out;
}

// The string literals here are UTF-8 source with accented letters. Decoding them as UTF-8 keeps
// those letters intact before they are compared or encoded to Windows-1252.
QString u(const char* s) { return QString::fromUtf8(s); }

class PatrimonioRunTest : public ::testing::Test {
protected:
    // Builds a fresh installation for each test in the temporary folder. It seeds last year's
    // database and then this year's, each in its own committed transaction, and finally writes the
    // grouping table file that the Bem layout reads.
    void SetUp() override
    {
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_demo.iniPath);
        {
            // Last year's database, reached through conexaoAnt; only its PT_CADPAT rows are
            // seeded.
            db::Attachment& ant = dm.conexaoAnt();
            db::Transaction tra(ant);
            // Last year's registry knew the truck (group 5, tag 100) as asset 500.
            db::execute(ant, tra, "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT) VALUES (500, 5, '100')");
            // Asset 501 shares tag '100' with the truck but sits in group 6. So only the pair of
            // group and tag, not the tag alone, can lead asset 10 to code 500.
            db::execute(ant, tra, "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT) VALUES (501, 6, '100')");
            tra.commit();
        }
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att);
        // Every statement shares tra, so all current-year rows become visible together at the
        // single commit below.
        auto exec = [&](const char* sql) { db::execute(att, tra, QString::fromUtf8(sql)); };
        // MEXER '2017' is the exercise year that every expected line carries. Entity 1 (code 1701)
        // is the one the runs use; entity 3 (1703) owns rows that the tests expect to be left out.
        exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 1703, 3)");
        // Types 1 and 3 carry a TCE code (55 and 7), while types 2 and 4 have none. Only type 2 is
        // used by an asset (MESA), which is why the logs hold exactly one type record.
        exec("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (1, 'VEÍCULOS', '55')");
        exec("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (2, 'MÓVEIS', NULL)");
        exec("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (3, 'TERRENOS', '7')");
        exec("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (4, 'SEM USO', NULL)");
        // Sector 1 belongs to destination 10, which belongs to entity 1.
        exec("INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (1, 'GARAGEM', 10)");
        exec("INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES) VALUES (10, 'OBRAS', 1)");
        // Columns follow the INSERT below: code, SEQ_TCE (left NULL for the run to number),
        // description, entry date, group, tag, account, origin, type, entity and sector. Assets
        // 10, 11 and 13 enter in January 2017, 15 in February, and 12, 16 and 17 in earlier years;
        // 14 belongs to entity 3.
        const char* bens[] = {
            "(10, NULL, 'CAMINHÃO', '2017-01-10', 5, '100', '1231101020000000000', 'C', 1, 1, 1)",
            "(11, NULL, 'MESA', '2017-01-20', 12, '7', '1231101010000000000', 'O', 2, 1, 1)",
            "(12, NULL, 'TERRENO', '2016-05-03', 3, '1', '1232101010000000000', 'C', 3, 1, 1)",
            "(13, NULL, 'OUTRO', '2017-01-15', 4, '2', '1233000000000000000', 'E', 1, 1, 1)",
            "(14, NULL, 'MOTO DO FUNDO', '2017-01-05', 5, '300', '1231101020000000000', 'C', 1, 3, NULL)",
            "(15, NULL, 'CARRO', '2017-02-01', 5, '301', '1231101020000000000', 'C', 1, 1, NULL)",
            "(16, NULL, 'CAMINHÃO VELHO', '2015-02-01', 5, '90', '1231101020000000000', 'C', 1, 1, NULL)",
            "(17, NULL, 'PÁ CARREGADEIRA', '2016-02-01', 5, '91', '1231101020000000000', 'C', 1, 1, NULL)",
        };
        for (const char* b : bens)
            db::execute(att, tra,
                        QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, "
                                       "CODIGO_CPL_PAT, ORIG_PAT, CODIGO_TIP_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT) VALUES ")
                            + QString::fromUtf8(b));
        // Vehicle rows keyed by asset code. Asset 12's empty Renavam and NULL FIPE code yield the
        // two vehicle records. Asset 16 is written off ('S'), 15 and 17 have a NULL initial
        // reading, and 14 is the fund's.
        const char* veiculos[] = {
            "(10, 2015, '12345678901', 'ABC1234', 'CAMINHÃO VW', '005123-4', 'D', 'N', 1000, 'N')",
            "(12, 2010, '', 'TRT0001', 'TRATOR', NULL, 'X', 'S', 50, NULL)",
            "(14, 2017, '555', 'EEE0003', 'MOTO', 'F1', 'G', 'N', 10, 'N')",
            "(15, 2016, '999', 'FEV2000', 'CARRO', 'F2', 'F', 'N', NULL, 'N')",
            "(16, 2000, '777', 'VEL0001', 'VELHO', 'F3', 'G', 'N', 10, 'S')",
            "(17, 2012, '888', 'NUL0001', 'PA', 'F4', 'A', 'N', NULL, NULL)",
        };
        for (const char* v : veiculos)
            db::execute(att, tra,
                        QStringLiteral("INSERT INTO VEICULO (CODIGO_BEM_PAR, ANO, RENAVAM, PLACA, MODELO, FIPE_CODMODELO, COMBUSTIVEL, "
                                       "HORIMETRO, KMINICIAL, BAIXADO) VALUES ")
                            + QString::fromUtf8(v));
        // TIPOPRO 'C' marks the fuel products: the no-fuel test turns every row to 'M' and the
        // stock becomes all zeros. TIPOCOMB groups them, so both 'G' products count as one fuel.
        exec("INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('900.000.001', 'GASOLINA COMUM', 'C', 'G')");
        exec("INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('900.000.002', 'GASOLINA ADITIVADA', 'C', 'G')");
        exec("INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('900.000.003', 'DIESEL', 'C', 'D')");
        exec("INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('900.000.004', 'ETANOL', 'C', 'A')");
        exec("INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('900.000.005', 'GNV', 'C', 'X')");
        exec("INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('900.000.009', 'PAPEL', 'M', NULL)");
        // Columns are REQUI, SAID, ENTR, DTPAG, EMPRESA. Requisitions 1 to 5 and 7 are exits; 6
        // and 8 are entries. Requisition 8 (December 2016) brings in the opening stock, and 7
        // (December 2016) is an exit before January.
        const char* requisicoes[] = {
            "(1, 'S', 'N', '2017-01-10', 1)", "(2, 'S', 'N', '2017-01-25', 1)", "(3, 'S', 'N', '2017-02-14', 1)",
            "(4, 'S', 'N', '2017-02-20', 1)", "(5, 'S', 'N', '2017-03-05', 1)", "(6, 'N', 'S', '2017-03-06', 1)",
            "(7, 'S', 'N', '2016-12-20', 1)", "(8, 'N', 'S', '2016-12-01', 1)",
        };
        for (const char* r : requisicoes)
            db::execute(att, tra, QStringLiteral("INSERT INTO REQUI (REQUI, SAID, ENTR, DTPAG, EMPRESA) VALUES ") + QString::fromUtf8(r));
        // Columns are REQUI, ITEM, CADPRO, QUAN1, PLACA, KM. The readings test uses the KM of
        // items that carry a plate, and the stock test adds up QUAN1 per fuel. Requisition 6
        // reports KM 9999 for the truck, yet March ends at 1600; requisition 6 is the entry among
        // them.
        const char* itens[] = {
            "(1, 1, '900.000.001', 20, 'ABC1234', 1100)", "(2, 1, '900.000.002', 10, 'ABC1234', 1250)",
            "(2, 2, '900.000.001', 5, 'ABC1234', 1240)",  "(3, 1, '900.000.003', 30, 'ABC1234', 1400)",
            "(3, 2, '900.000.001', 8, 'FEV2000', 300)",   "(4, 1, '900.000.003', 10, 'ABC1234', 1500)",
            "(4, 2, '900.000.003', 10, 'ABC1234', 1490)", "(5, 1, '900.000.003', 5, 'ABC1234', 1600)",
            "(6, 1, '900.000.001', 40, 'ABC1234', 9999)", "(7, 1, '900.000.003', 1, 'ABC1234', 900)",
            "(8, 1, '900.000.001', 100, NULL, NULL)",     "(8, 2, '900.000.002', 50, NULL, NULL)",
            "(8, 3, '900.000.003', 200, NULL, NULL)",
        };
        for (const char* i : itens)
            db::execute(att, tra, QStringLiteral("INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, QUAN1, PLACA, KM) VALUES ") + QString::fromUtf8(i));
        // Two consumption rows of entity 1701 for asset code 500 and one of 1703 for asset 14. The
        // file lists only the first two, ordered by CODIGO even though code 2 is inserted first.
        exec("INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, ANO, MES, CDBEM, CATEGDESP, OBJETODESP, QTDE) VALUES "
             "('1701', 2, 2017, '01', '500', '1', '3', 30.5)");
        exec("INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, ANO, MES, CDBEM, CATEGDESP, OBJETODESP, QTDE) VALUES "
             "('1701', 1, 2017, '01', '500', '1', '1', 25)");
        exec("INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, ANO, MES, CDBEM, CATEGDESP, OBJETODESP, QTDE) VALUES "
             "('1703', 1, 2017, '01', '14', '1', '1', 3)");
        // Collection rows of 1701 in January 2017 (codes 2 and 1). There is also one row of entity
        // 1703, one of December 2016 and one of February 2017, all of which the January file
        // leaves out.
        const char* arrecadacao[] = {
            "('1701', 2, 2017, '01', '1722.01.01.00.00', '2', '2', '52998224725', '1', '2017-01-06', 80.00)",
            "('1701', 1, 2017, '01', '1112.02.00.00.00', '1', '3', '76543210000191', '1', '2017-01-05', 1500.50)",
            "('1703', 1, 2017, '01', '1112.04.31.00.00', '1', '3', '12345678000195', '1', '2017-01-07', 7.00)",
            "('1701', 1, 2016, '12', '1112.02.00.00.00', '1', '3', '76543210000191', '1', '2016-12-05', 9.00)",
            "('1701', 3, 2017, '02', '1112.02.00.00.00', '1', '3', '76543210000191', '1', '2017-02-05', 1.00)",
        };
        for (const char* a : arrecadacao)
            db::execute(att, tra,
                        QStringLiteral("INSERT INTO PR_DIARIOARRECADACAO (IDPESSOA, CODIGO, ANO, MES, RECEITA, TIPOORIG, TIPODOC, DOC, "
                                       "TIPOARREC, DTLAN, VALOR) VALUES ")
                            + QString::fromUtf8(a));
        // Reversal code 1 points at collection 1 and is sent. Code 2 points at collection 77,
        // which does not exist, and is logged instead. The third reversal belongs to entity 1703.
        const char* estornos[] = {
            "('1701', 1, 2017, '01', 1, '2017-01-20', 100.00, 'ESTORNO PARCIAL')",
            "('1701', 2, 2017, '01', 77, '2017-01-21', 5.00, 'SEM ORIGEM')",
            "('1703', 1, 2017, '01', 1, '2017-01-22', 2.00, 'DO FUNDO')",
        };
        for (const char* e : estornos)
            db::execute(att, tra,
                        QStringLiteral("INSERT INTO PR_ESTORNODIARIOARRECADACAO (IDPESSOA, CODIGO, ANO, MES, CODORIG, DTLAN, VALOR, "
                                       "MOTIVO) VALUES ")
                            + QString::fromUtf8(e));
        tra.commit();
        // Runs after the commit. The grouping table is a file in the installation's TD folder, not
        // rows in the database.
        gravarAgrupamento();
    }

    // Creates the TD folder when it is missing before returning the file's path. Both writing the
    // table here and removing it in the damaged-table test therefore find the folder.
    QString caminhoAgrupamento() const
    {
        const QString pasta = shell::CaminhoDB(m_demo.iniPath, QStringLiteral("TD"));
        QDir().mkpath(pasta);
        return pasta + AgrupamentoBem::nomeArquivo();
    }

    void gravarAgrupamento()
    {
        // Two allowed combinations of the four values that classeAusente names nature, category,
        // detail and use. (1, "3", 55, 1) matches the truck's January line, and (2, "41", 7, 3)
        // matches the land's opening line. MESA's (1, 2, none, 1) and OUTRO's (none, none, 55, 1)
        // match neither, which gives the two class records.
        AgrupamentoBem::gravar(caminhoAgrupamento(), {{1, QStringLiteral("3"), 55, 1}, {2, QStringLiteral("41"), 7, 3}});
    }

    // Runs the given layouts for entity 1 and one month, writing into a folder named after that
    // month. The cancel flag stays false, so a run ends only by finishing or failing. Two months
    // in one test keep separate files, while a second run of the same month writes over the first.
    RunSummary gerar(const QString& mes, const QStringList& arquivos, Silencioso& obs, Remessa remessa = Remessa::Mensal)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = mes;
        r.remessa = remessa;
        r.pasta = saida(mes);
        r.arquivos = arquivos;
        CancelFlag cancel{false};
        return gerarRemessa(r, obs, cancel);
    }

    // The trailing slash lets arquivo append file names directly.
    QString saida(const QString& mes) const { return m_dir.filePath("saida" + mes + "/"); }
    QByteArray arquivo(const QString& mes, const QString& layout) const { return lerArquivo(saida(mes) + layout + ".txt"); }
    // Reads a module's log from the installation's log folder by file name, such as
    // ERROLOG_PAT.XML.
    std::vector<Registro> log(const char* modulo) const { return registros(m_demo.pastaLogs + QString::fromLatin1(modulo)); }

    // Declared before m_demo, so it is destroyed after it; the installation inside the temporary
    // folder goes away with the folder when the fixture ends.
    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

// Record for type 2, the only type without a TCE code that an asset uses. It points at row 1 of
// the Bem file.
const Registro kTipoSemDetalhe = {
    "Bem", 1,
    u("Tipo de Detalhamento do Bem não preenchido no cadastro de Tipo de Bem. ") + CR + u("Esse tipo está vinculado ao menos a um Bem."),
    u("MÓDULO Vestra - RELACIONAMENTO DE TIPO DE BEM. ") + CR + u("(TIPO CÓDIGO: 2") + CR + u("(TIPO NOME: MÓVEIS)")};

// Builds the expected class record for one Bem row; the row number is both the record's line and
// part of its text. chapa is the group in three digits, a slash and the tag. For example, asset 11
// with group 12 and tag '7' gives "012/7".
Registro classeAusente(int linha, const char* conta, const char* natureza, const char* categoria, const char* detalhe,
                       const char* util, const char* chapa)
{
    return {"Bem", linha,
            u("A combinação entre (idTipoNaturezaBem, idTipoCategoriaBem, idTipoDetalhamentoBem e idTipoUtilizacaoBem) ") + CR
                + u("declarada na linha ") + QString::number(linha)
                + u(" da tabela (Bem) não pode ser diferente das possibilidades existentes ") + CR + u("na tabela (TipoAgrupamentoBem).")
                + CR + u("Conta Contábil Nº ") + u(conta) + CR + u("Tipo da Natureza Nº ") + u(natureza) + CR
                + u("Tipo da Categoria Nº ") + u(categoria) + CR + u("Tipo do Detalhamento Nº ") + u(detalhe) + CR
                + u("Tipo de Utilização Nº ") + u(util),
            CR + u("(CHAPA Nº ") + u(chapa) + u(")") + CR + u("AS POSSÍVEIS SOLUÇÕES SÃO: ") + CR
                + u(" 1 - VERIFIQUE NO Vestra, TIPO DE BEM SE O CÓDIGO DO TIPO DO TCE INFORMADO ESTÁ CORRETO.") + CR + CR
                + u(" 2 - VERIFIQUE SE É NECESSÁRIO CRIAR MAIS OPÇÕES DE TIPO DE BEM NO KOVA PARA ") + CR
                + u("     VINCULAR O TIPO DE DETALHAMENTO DO TCE E INFORMAR O NOVO TIPO NO CADASTRO DO BEM.") + CR + CR
                + u(" 3 - VERIFIQUE NO MÓDULO PATRIMÔNIO, CADASTRO DE BENS SE O NÚMERO DA CONTA CONTÁBIL INFORMADO ESTÁ CORRETO.")};
}

// The size is asserted first, so a shorter log stops the test before indexing. Records are
// compared in order, so the log's order is part of what is checked.
void expectRegistros(const std::vector<Registro>& got, const std::vector<Registro>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].arquivo, want[i].arquivo) << i;
        EXPECT_EQ(got[i].linha, want[i].linha) << i;
        EXPECT_EQ(got[i].descricao.toStdString(), want[i].descricao.toStdString()) << i;
        EXPECT_EQ(got[i].resolver.toStdString(), want[i].resolver.toStdString()) << i;
    }
}

TEST_F(PatrimonioRunTest, BemOfTheMonthNumbersNewAssetsAndChecksTheirClass)
{
    Silencioso obs;
    const RunSummary s = gerar("01", {"Bem"}, obs);
    // Log records do not make the run fail; they show up in the file's status instead.
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    // The truck takes last year's code of its group and tag; the others their own.
    expectArquivo(arquivo("01", "Bem"), {
                                            "1701|11|MESA|2|1|2||1|2017-01-20|",
                                            "1701|13|OUTRO|2|||55|1|2017-01-15|",
                                            "1701|500|CAMINHÃO|1|1|3|55|1|2017-01-10|",
                                        });
    // The file is written and still closes WithErrors, alongside the three PAT records below.
    EXPECT_EQ(obs.row("Bem")->status, FileStatus::WithErrors);
    expectRegistros(log("ERROLOG_PAT.XML"), {kTipoSemDetalhe,
                                             classeAusente(1, "1231101010000000000", "1", "2", "", "1", "012/7"),
                                             classeAusente(2, "1233000000000000000", "", "", "55", "1", "004/2")});
    shell::DataModule dm(m_demo.iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    const auto seq = db::queryAll(dm.conexao(), tra, "SELECT CODIGO_PAT, SEQ_TCE FROM PT_CADPAT ORDER BY 1");
    // Numbering covers all eight assets, not just January's. Asset 10 gets 500 from last year's
    // group and tag, while 11 and 17 keep their own codes, even though 17 is not in this file.
    ASSERT_EQ(seq.size(), 8u);
    EXPECT_EQ(seq[0].text(1), "500");
    EXPECT_EQ(seq[1].text(1), "11");
    EXPECT_EQ(seq[7].text(1), "17");
}

TEST_F(PatrimonioRunTest, OpeningBemListsEarlierAssetsOnly)
{
    Silencioso obs;
    const RunSummary s = gerar("01", {"Bem"}, obs, Remessa::Abertura);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    // The opening run lists assets dated before 2017 (12, 16 and 17) and none of January's. Asset
    // 12's line meets the second grouping entry.
    expectArquivo(arquivo("01", "Bem"), {
                                            "1701|12|TERRENO|1|2|41|7|3|2016-05-03|",
                                            "1701|16|CAMINHÃO VELHO|1|1|3|55|1|2015-02-01|",
                                            "1701|17|PÁ CARREGADEIRA|1|1|3|55|1|2016-02-01|",
                                        });
    // The unused type without detail is not reported; the used one is, even
    // though no row of this file uses it.
    expectRegistros(log("ERROLOG_PAT.XML"), {kTipoSemDetalhe});
}

TEST_F(PatrimonioRunTest, BemWithoutRowsStillCountsTheTypeError)
{
    Silencioso obs;
    // No asset enters in April, so the file is written empty; lerArquivo would return the marker
    // if the file were missing.
    const RunSummary s = gerar("04", {"Bem"}, obs);
    ASSERT_FALSE(s.failed);
    EXPECT_EQ(arquivo("04", "Bem"), QByteArray());
    EXPECT_EQ(obs.row("Bem")->status, FileStatus::NoRecords);
    // existeErro comes from the type record, which is logged even when the file has no rows.
    EXPECT_TRUE(s.existeErro);
}

TEST_F(PatrimonioRunTest, MissingOrDamagedGroupingTableEndsTheRunWithoutBem)
{
    // The first value is a null array and leaves the table file removed. The second is a truncated
    // XML start that makes the file damaged. isNull tells the two apart, since the literal is not
    // null.
    for (const QByteArray& conteudo : {QByteArray(), QByteArray("<DATAPACKET><ROWDATA><ROW")}) {
        QFile::remove(caminhoAgrupamento());
        if (!conteudo.isNull()) {
            QFile f(caminhoAgrupamento());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        Silencioso obs;
        const RunSummary s = gerar("01", {"Bem"}, obs);
        EXPECT_TRUE(s.failed);
        // Both cases produce the same message, which names the full path of the table.
        EXPECT_TRUE(s.finalMessage.text.contains(u("Arquivo PR_TipoAgrupamentoBem.XML não encontrado ou inválido: ") + caminhoAgrupamento()))
            << s.finalMessage.text.toStdString();
        EXPECT_FALSE(QFile::exists(saida("01") + "Bem.txt"));
    }
    // The numbering is kept: it committed before the file failed.
    shell::DataModule dm(m_demo.iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    // Asset 10 still carries 500 after both failed runs.
    EXPECT_EQ(db::queryAll(dm.conexao(), tra, "SELECT SEQ_TCE FROM PT_CADPAT WHERE CODIGO_PAT = 10")[0].text(0), "500");
}

TEST_F(PatrimonioRunTest, VehiclesOfJanuaryIncludeEarlierYearsAndAreChecked)
{
    Silencioso obs;
    ASSERT_FALSE(gerar("01", {"Bem", "VeiculoEquipamento"}, obs).failed);
    // January lists entity 1's vehicles up to that month, ordered by code with 500 last. The
    // written-off 16 stays in, the fund's 14 is left out, and 15 waits for February. The fifth
    // field follows the fuel letter: G gives 1, A 2, D 3, F 26 and X 99999.
    expectArquivo(arquivo("01", "VeiculoEquipamento"), {
                                                           "1701|12|2010|1|99999||TRT0001||",
                                                           "1701|16|2000|1|1|F3|VEL0001|777|",
                                                           "1701|17|2012|1|2|F4|NUL0001|888|",
                                                           "1701|500|2015|1|3|005123-4|ABC1234|12345678901|",
                                                       });
    const QString onde = u("MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. ") + CR + u("(PLACA Nº TRT0001");
    const auto registrosPat = log("ERROLOG_PAT.XML");
    std::vector<Registro> veiculos;
    // The PAT log also holds the Bem records, so only the vehicle ones are kept for the
    // comparison.
    for (const auto& r : registrosPat)
        if (r.arquivo == "VeiculoEquipamento")
            veiculos.push_back(r);
    // Both records point at row 1, the tractor.
    expectRegistros(veiculos, {
                                  {"VeiculoEquipamento", 1, u("Código FIPE do veículo não foi informado."), onde + u(" DESCRIÇÃO TRATOR)")},
                                  {"VeiculoEquipamento", 1, u("Número do Renavam do veículo não foi informado."),
                                   onde + u(", DESCRIÇÃO TRATOR)")},
                              });

    Silencioso fev;
    ASSERT_FALSE(gerar("02", {"Bem", "VeiculoEquipamento"}, fev).failed);
    // February lists only the car entered that month, and with no record it closes Success.
    expectArquivo(arquivo("02", "VeiculoEquipamento"), {"1701|15|2016|1|26|F2|FEV2000|999|"});
    EXPECT_EQ(fev.row("VeiculoEquipamento")->status, FileStatus::Success);
}

TEST_F(PatrimonioRunTest, ReadingsOfJanuaryAndMarch)
{
    Silencioso obs;
    // This January run numbers the assets, so the March run below writes the truck as 500 without
    // running Bem again.
    ASSERT_FALSE(gerar("01", {"Bem", "HodometroHorimetro"}, obs).failed);
    // The written-off vehicle and the fund's are left out; the hour-meter
    // tractor without requisitions keeps its initial reading.
    expectArquivo(arquivo("01", "HodometroHorimetro"), {
                                                           "1701|0000000012|1|01|2017|2|00000000050.00|00000000050.00|0.00||",
                                                           "1701|0000000017|1|01|2017|1|00000000000.00|00000000000.00|0.00||",
                                                           "1701|0000000500|1|01|2017|1|00000001000.00|00000001250.00|0.00||",
                                                       });
    // Row 2 is asset 17, whose NULL KMINICIAL is written as zero. The truck starts at its
    // KMINICIAL of 1000 rather than December's 900 and ends at January's greatest reading, 1250.
    // The sixth field is 2 for the hour-meter tractor and 1 for the others.
    const auto intLog = log("ERROLOG_INT.XML");
    ASSERT_EQ(intLog.size(), 2u);
    EXPECT_EQ(intLog[0].descricao, u("Valor não informado no campo KMINICIAL; gravado como zero."));
    EXPECT_EQ(intLog[0].linha, 2);

    Silencioso mar;
    // Car 15 appears from February on. The truck's KM 9999 of 6 March is not the end value: the
    // month ends at 1600.
    ASSERT_FALSE(gerar("03", {"HodometroHorimetro"}, mar).failed);
    // March starts from the smallest reading of the last day paid before it
    // (20 February: 1490) and ends at the month's greatest; without March
    // requisitions the car keeps February's reading.
    expectArquivo(arquivo("03", "HodometroHorimetro"), {
                                                           "1701|0000000012|1|03|2017|2|00000000050.00|00000000050.00|0.00||",
                                                           "1701|0000000015|1|03|2017|1|00000000300.00|00000000300.00|0.00||",
                                                           "1701|0000000017|1|03|2017|1|00000000000.00|00000000000.00|0.00||",
                                                           "1701|0000000500|1|03|2017|1|00000001490.00|00000001600.00|0.00||",
                                                       });
}

TEST_F(PatrimonioRunTest, FuelConsumptionStockAndEmptyFiles)
{
    Silencioso obs;
    ASSERT_FALSE(gerar("01", {"ConsumoCombustivel", "EstoqueCombustivel", "EntradaExtraCombustivel", "SaidaExtraCombustivel"}, obs)
                     .failed);
    // Quantities take six integer and three decimal digits, so 30.5 becomes 000030.500. The row of
    // 1703 for asset 14 is left out.
    expectArquivo(arquivo("01", "ConsumoCombustivel"), {
                                                           "1701|000000001|0000000500|1|1|01|2017|000025.000|",
                                                           "1701|000000002|0000000500|1|3|01|2017|000030.500|",
                                                       });
    // Both petrol products add to code 1.
    expectArquivo(arquivo("01", "EstoqueCombustivel"), {
                                                           "1701|1|1|01|2017|000150.000|000115.000|",
                                                           "1701|1|2|01|2017|000000.000|000000.000|",
                                                           "1701|1|3|01|2017|000199.000|000199.000|",
                                                           "1701|1|4|01|2017|000000.000|000000.000|",
                                                           "1701|1|5|01|2017|000000.000|000000.000|",
                                                           "1701|1|6|01|2017|000000.000|000000.000|",
                                                           "1701|1|26|01|2017|000000.000|000000.000|",
                                                       });
    // Petrol opens with 100 + 50 entered in December = 150; January exits of 20 + 10 + 5 = 35
    // leave 115. Diesel opens with 200 entered less 1 out on 20 December = 199, and has no January
    // exits. The remaining codes appear as zero lines.
    EXPECT_EQ(obs.row("EstoqueCombustivel")->status, FileStatus::Success);
    // Layouts with nothing to send are still written, as empty files that close NoRecords.
    for (const char* vazio : {"EntradaExtraCombustivel", "SaidaExtraCombustivel"}) {
        EXPECT_EQ(arquivo("01", vazio), QByteArray()) << vazio;
        EXPECT_EQ(obs.row(vazio)->status, FileStatus::NoRecords) << vazio;
    }
}

TEST_F(PatrimonioRunTest, StockWithoutFuelProductsHasSevenZeroLinesAndNoRecords)
{
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        // Turns every product into a non-fuel product.
        db::execute(dm.conexao(), tra, "UPDATE CADEST SET TIPOPRO = 'M'");
        tra.commit();
    }
    Silencioso obs;
    ASSERT_FALSE(gerar("01", {"EstoqueCombustivel"}, obs).failed);
    QStringList zeros;
    for (const char* c : {"1", "2", "3", "4", "5", "6", "26"})
        zeros << QStringLiteral("1701|1|%1|01|2017|000000.000|000000.000|").arg(c);
    expectArquivo(arquivo("01", "EstoqueCombustivel"), zeros);
    // The seven zero lines do not count as records, so the status is NoRecords.
    EXPECT_EQ(obs.row("EstoqueCombustivel")->status, FileStatus::NoRecords);
}

TEST_F(PatrimonioRunTest, CollectionFilesTakeTheEntitysOwnRows)
{
    Silencioso obs;
    ASSERT_FALSE(gerar("01", {"DiarioArrecadacao", "EstornoDiarioArrecadacao"}, obs).failed);
    // Only 1701's January 2017 rows appear, ordered by code. The revenue code's dotted parts
    // appear as separate fields, so 1112.02.00.00.00 becomes 1|1|1|2|02|00|00|00. The value is
    // padded to 13 integer digits.
    expectArquivo(arquivo("01", "DiarioArrecadacao"),
                  {
                      "1701|000000001|2017|1|1|1|2|02|00|00|00|2017|1|||3|76543210000191|1|2017-01-05|0000000001500.50|",
                      "1701|000000002|2017|1|7|2|2|01|01|00|00|2017|2|||2|52998224725|1|2017-01-06|0000000000080.00|",
                  });
    // Another entity's collection of the same number, and the entity's own of
    // last year, do not multiply the reversal.
    expectArquivo(arquivo("01", "EstornoDiarioArrecadacao"),
                  {"1701|000000001|2017|000000001|2017|2017-01-20|0000000000100.00|ESTORNO PARCIAL|"});
    // The reversal of collection 77 is logged against row 2, its place among 1701's reversals, and
    // is not sent. That record gives the file WithErrors.
    EXPECT_EQ(obs.row("EstornoDiarioArrecadacao")->status, FileStatus::WithErrors);
    expectRegistros(log("ERROLOG_TRB.XML"),
                    {{"EstornoDiarioArrecadacao", 2,
                      u("Arrecadação estornada (código 77) não encontrada no Diário de Arrecadação; estorno não enviado."),
                      u("MÓDULO Vestra - ATU. SEQUÊNCIAS - DIÁRIO DE ARRECADAÇÃO")}});
}

TEST_F(PatrimonioRunTest, RerunWritesTheSameBytes)
{
    // Every file of the earlier tests except the two empty extra-fuel files.
    const QStringList todos = {"Bem", "VeiculoEquipamento", "HodometroHorimetro", "ConsumoCombustivel", "EstoqueCombustivel",
                               "DiarioArrecadacao", "EstornoDiarioArrecadacao"};
    Silencioso a, b;
    ASSERT_FALSE(gerar("01", todos, a).failed);
    std::map<QString, QByteArray> primeira;
    for (const QString& f : todos)
        primeira[f] = arquivo("01", f);
    // The second run writes into the same folder after the first has already numbered the assets.
    // Equal bytes therefore show that both the numbering and the files stay the same on a rerun.
    ASSERT_FALSE(gerar("01", todos, b).failed);
    for (const QString& f : todos)
        EXPECT_EQ(arquivo("01", f), primeira[f]) << f.toStdString();
}

// The asset balance check, called as the inconsistency checker calls it: from
// the check registry, with a context and no file.
TEST_F(PatrimonioRunTest, BalanceCheckComparesEarlierAssetTotalsWithTheDiary)
{
    shell::DataModule dm(m_demo.iniPath);
    db::Attachment& att = dm.conexao();
    {
        db::Transaction tra(att);
        auto exec = [&](const char* sql) { db::execute(att, tra, QString::fromUtf8(sql)); };
        exec("UPDATE PT_CADPAT SET CODIGO_SET_ATU_PAT = 1 WHERE CODIGO_PAT IN (10, 12)");
        // Movements before 2017 count toward the asset totals. The land is 50000, and the truck is
        // 80000 + 1234.50 = 81234.5, with its 999.00 of January 2017 left out. Asset 14's 70.00
        // belongs to entity 3 and is not added.
        exec("INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (12, '2016-05-03', 50000.00)");
        exec("INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (10, '2015-02-01', 80000.00)");
        exec("INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (10, '2016-03-01', 1234.50)");
        exec("INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (10, '2017-01-10', 999.00)");
        exec("INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (14, '2016-01-10', 70.00)");
        // The land's 50000 for UG 1 equals its assets, so it produces no record. The truck account
        // shows 81000, because the 234.50 entry of 15 January with IE 5 is not counted. Account
        // 1238101000000000000 has only UG 1's credit of 300.10 and no assets, and UG 3's row is
        // not counted.
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '1232101010000000000', '2017-01-01', 50000, 0, 0)");
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '1231101020000000000', '2017-01-01', 81000, 0, 0)");
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '1231101020000000000', '2017-01-15', 234.50, 0, 5)");
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '1238101000000000000', '2017-01-01', 0, 300.10, 1)");
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (3, '1238101000000000000', '2017-01-01', 0, 5, 1)");
        tra.commit();
    }
    // The check is registered by name under the PAT module with no layout. It is also not among
    // the Bem layout's checks, so file runs do not call it.
    const LayoutRegistry& reg = LayoutRegistry::instance();
    const CheckEntry* check = reg.findCheck("SaldoAnteriorBem_INCONS");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->module, validation::LogModule::PAT);
    EXPECT_TRUE(check->layout.isEmpty());
    ASSERT_EQ(reg.checksOf("Bem").size(), 1u);
    EXPECT_EQ(reg.checksOf("Bem")[0]->name, "Bem_MSGDETALHE");

    // Context for entity 1701, exercise 2017 and January; the check's records reach log through
    // msg.
    RunContext run;
    run.IDPESSOA = "1701";
    run.Mexer = "2017";
    run.mes = "01";
    validation::CdsLogErros log;
    validation::TMSG msg(log);
    // The check runs inside a write and a read-only transaction on the same attachment; neither is
    // committed here.
    db::Transaction write(att), read(att, db::Transaction::Mode::ReadOnly);
    RowContext ctx(run, msg, dm, att, write, read);
    // Returns true here, where it logs differences. The demo test below gets false with no records
    // when the year is before 2014.
    EXPECT_TRUE(check->run(ctx));
    const QString r5075 = u(" 1 - Verifique os valores informados de Débito e Crédito para as contas 1231, 1232, 1241, 1242 e 1243 ");
    const QString r5076 = u(" 1 - Verifique os valores informados de Débito e Crédito para as contas 1238, 1239 , 1248 e 1249 ");
    // Builds the resolver text shared by both rules, which differs only in its first line and the
    // account.
    auto resolver = [](const QString& inicio, const char* conta) {
        return inicio + CR + u("     do módulo Diário Razão.") + CR + u(" 2 - Verifique os movimentos dos bens relacionados a conta contábil ")
            + u(conta) + u(" no módulo Patrimônio. ") + CR
            + u(" É possível que os movimentos de exercício anterior do patrimônio do KOVA não estejam iguais ") + CR
            + u(" aos movimentos lançados no SIM AM 2012.");
    };
    std::vector<Registro> got;
    for (const auto& r : log.records())
        got.push_back({r.ARQUIVO, r.LINHA, r.DESCRICAO, r.RESOLVER});
    // Values are printed without trailing zeros and with a decimal comma, so 81234.50 appears as
    // 81234,5 and 300.10 as 300,1.
    expectRegistros(got, {
                             {"SaldoAnteriorBem", 1,
                              u("REGRA 5075: A soma da conta contábil 1231101020000000000 com o valor 81234,5 é diferente ") + CR
                                  + u(" do total de (Débitos - Créditos) da conta 1231101020000000000 com o valor 81000 contabilizados ")
                                  + CR + u(" no módulo Diário para o Saldo de Balanço."),
                              resolver(r5075, "1231101020000000000")},
                             {"SaldoAnteriorBem", 1,
                              u("REGRA 5076: A soma da conta contábil 1238101000000000000 com o valor 0 é diferente ") + CR
                                  + u(" do total de (Débitos - Créditos) da conta 1238101000000000000 com o valor 300,1 contabilizados ")
                                  + CR + u(" no módulo Diário para o Saldo de Balanço."),
                              resolver(r5076, "1238101000000000000")},
                         });
}

TEST(ValorTexto, GeneralFormatWithDecimalComma)
{
    struct Caso { qint64 units; int scale; const char* texto; };
    // Units are scaled integers: 123450 at scale 2 is 1234.50, printed "1234,5", and 100 prints
    // "1" with no decimals. -5 prints "-0,05", and at scale 0 the units print as they are.
    const Caso casos[] = {{123450, 2, "1234,5"}, {100, 2, "1"}, {0, 2, "0"}, {-5, 2, "-0,05"}, {7, 0, "7"}};
    for (const auto& c : casos)
        EXPECT_EQ(valorTexto(db::Decimal{c.units, c.scale}), QString::fromLatin1(c.texto)) << c.texto;
}

} // namespace

namespace {

// The demo's asset data alone, checked as the inconsistency checker checks
// it: the vehicles' account agrees with the opening entries, the land's does
// not, and the depreciation account carries a balance no asset explains.
TEST(PatrimonioDemo, BalanceCheckLogsTheDemosTwoDifferences)
{
    QTemporaryDir dir;
    // A separate installation without the fixture's data, so only the demo's asset rows feed the
    // check.
    const demo::DemoResult inst = test::instalacaoVazia(dir.filePath("inst"));
    shell::DataModule dm(inst.iniPath);
    db::Attachment& att = dm.conexao();
    {
        db::Transaction tra(att);
        db::execute(att, tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 1703, 3)");
        tra.commit();
    }
    demo::fillPatrimonio(att, 2017, 1);
    // The demo writes the court's grouping table into the installation.
    EXPECT_TRUE(QFile::exists(shell::CaminhoDB(inst.iniPath, QStringLiteral("TD")) + AgrupamentoBem::nomeArquivo()));

    RunContext run;
    run.IDPESSOA = "1701";
    run.Mexer = "2017";
    run.mes = "01";
    validation::CdsLogErros log;
    validation::TMSG msg(log);
    db::Transaction write(att), read(att, db::Transaction::Mode::ReadOnly);
    RowContext ctx(run, msg, dm, att, write, read);
    // Called directly rather than through the registry. The land account is off by 5000 (120000
    // against 125000), and the other account carries 45500,75 that no asset explains.
    EXPECT_TRUE(SaldoAnteriorBem_INCONS(ctx));
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.records()[0].LINHA, 2);
    EXPECT_TRUE(log.records()[0].DESCRICAO.startsWith(
        u("REGRA 5075: A soma da conta contábil 1232101010000000000 com o valor 120000 é diferente ")));
    EXPECT_TRUE(log.records()[0].DESCRICAO.contains(u("da conta 1232101010000000000 com o valor 125000 contabilizados ")));
    EXPECT_EQ(log.records()[1].LINHA, 1);
    EXPECT_TRUE(log.records()[1].DESCRICAO.startsWith(
        u("REGRA 5076: A soma da conta contábil 1238101020000000000 com o valor 0 é diferente ")));
    EXPECT_TRUE(log.records()[1].DESCRICAO.contains(u("com o valor 45500,75 contabilizados ")));

    // Before 2014 the court does not compare these balances.
    run.Mexer = "2013";
    validation::CdsLogErros antigo;
    validation::TMSG msgAntigo(antigo);
    // A new log and context for the second call, reusing the same transactions; with exercise 2013
    // the check returns false and logs nothing.
    RowContext ctxAntigo(run, msgAntigo, dm, att, write, read);
    EXPECT_FALSE(SaldoAnteriorBem_INCONS(ctxAntigo));
    EXPECT_TRUE(antigo.isEmpty());
}

} // namespace
