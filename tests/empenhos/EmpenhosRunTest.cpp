// The commitment, liquidation, payment and per-diem files of the accounting
// module, end to end on a small municipality: every file of January byte for
// byte, the module's error log, the per-diem law file, the opening remessa,
// and the month-total checks called directly as the inconsistency checker
// calls them.
#include "validation/CodeTables.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"
#include "demo/DemoBuilder.h"
#include "maintenance/LeiAto.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "remessa/layouts/ContabilEmpenhos.h"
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

// Layouts that `gerar()` asks for when the caller names none. Each name is also the stem of the
// output file that `arquivo()` reads back. The error log, however, files the contract errors under
// "Contrato", not "EmpenhoXContrato".
const QStringList kArquivos = {"EstornoEmpenho",     "Liquidacao",         "DocumentoFiscalLiquidacao",
                               "LiquidacaoQuantitativaEmpenho",           "EstornoLiquidacao",
                               "EstornoDocumentoFiscalLiquidacao",        "EstornoLiquidacaoQuantitativaEmpenho",
                               "Pagamento",          "EstornoPagamento",   "Diaria",
                               "EmpenhoXContrato"};

// Returns the whole file, or the marker "<ausente>" when the file cannot be opened. A file that
// was never written therefore differs from an empty expected file, which lets
// PerDiemWithoutLawFileIsEmptyWithErrors tell "empty" apart from "not produced".
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QByteArray linhas(const QStringList& l)
{
    // Each expected line gets its own CRLF, including the last one. A non-empty file therefore
    // always ends in "\r\n", and an empty list gives empty bytes.
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    // Encodes to Windows-1252 so the result compares byte for byte with what the run writes.
    // Accented history texts such as "ANULAÇÃO PARCIAL" become single bytes.
    return win1252::encode(s);
}

void expectArquivo(const QByteArray& escrito, const QStringList& esperado)
{
    // Compares the decoded text first, so a mismatch prints readable lines instead of raw bytes.
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(linhas(esperado)).toStdString());
    // Then compares the raw bytes, which also catches an encoding or line-ending difference that
    // decodes to the same text.
    EXPECT_EQ(escrito, linhas(esperado));
}

// Run observer that only records every file row handed to `fileClosed()`, in the order the run
// closes them.
struct Silencioso : RunObserver {
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Looks up a layout's final status from the recorded rows; the first row with that layout name
    // wins.
    FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        // A layout that was never closed reads as Failed, so a file the run skipped cannot pass an
        // expectation of Success or WithErrors.
        return FileStatus::Failed;
    }
};

// One expected record of the error log, in the same field order as LogRecord: ARQUIVO, LINHA,
// DESCRICAO, RESOLVER.
struct Reg {
    const char* arquivo;
    // Line of the output file the record points to; 0 marks an error about the whole file, as in
    // the missing law file case.
    int linha;
    const char* descricao;
    // Compared verbatim, so the "\r" separators and leading spaces in the expected texts are part
    // of the rule.
    const char* resolver;
};

void expectLog(const std::vector<validation::LogRecord>& log, const std::vector<Reg>& esperado)
{
    // ASSERT rather than EXPECT, so the indexed loop below never reads past either vector. The
    // comparison is order-sensitive: records must appear in exactly the expected sequence.
    ASSERT_EQ(log.size(), esperado.size());
    for (size_t i = 0; i < log.size(); ++i) {
        // Tags each failure with the record's index, because several expected records share the
        // same file and line.
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO.toStdString(), esperado[i].arquivo);
        EXPECT_EQ(log[i].LINHA, esperado[i].linha);
        EXPECT_EQ(log[i].DESCRICAO.toStdString(), esperado[i].descricao);
        EXPECT_EQ(log[i].RESOLVER.toStdString(), esperado[i].resolver);
    }
}

// January 2017 of entity 1 (court code 1701), with a few rows of another
// entity, another month and accounts outside the files, which must not show.
const char* const kFixture[] = {
    "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (1, 'PREFEITURA', 1701, 1, '76.543.210/0001-91')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (2, 'CÂMARA', 1702, 2, '01.234.567/0001-95')",
    "INSERT INTO SENHA (LOGIN_NUMERO, LOGIN, CPF) VALUES (1, 'CONTADOR', '529.982.247-25')",
    "INSERT INTO SENHA (LOGIN_NUMERO, LOGIN, CPF) VALUES (2, 'ESTAGIARIO', NULL)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (500, 'FORNECEDOR', '11.222.333/0001-81', 1)",
    // Budget records: budgetary, processed and non-processed remainders, another extra-budget account, another entity.
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (10, 1, 'N', NULL, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (11, 1, 'S', '321120000', 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (12, 1, 'S', '321110000', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (13, 1, 'S', '218810000', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (20, 2, 'N', NULL, 'N')",
    // Commitments.
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(1, 1, '2017-01-05', 1000, 'MATERIAL', 'OR', '30', '3.3.90.30', 10, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(2, 2, '2017-01-06', 500, 'DIÁRIAS', 'OR', '14', '3.3.90.14', 10, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(3, 3, '2017-01-07', 300, 'ADIANTAMENTO', 'AD', '39', '3.3.90.39', 10, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(4, 4, '2016-11-10', 800, 'OBRA', 'OR', '51', '4.4.90.51', 11, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(5, 5, '2016-10-01', 400, 'SERVIÇO', 'OR', '39', '3.3.90.39', 12, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(6, 6, '2017-01-08', 200, 'CONSIGNAÇÃO', 'OR', '39', '3.3.90.39', 13, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(7, 7, '2017-01-09', 100, 'CÂMARA', 'OR', '39', '3.3.90.39', 20, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF, CONTRATO) VALUES "
    "(8, 8, '2017-01-10', 2500, 'LIMPEZA', 'GL', '39', '3.3.90.39', 10, 500, 'C17')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF, CONTRATO) VALUES "
    "(9, 9, '2017-01-11', 1500, 'FOLHA', 'OR', '39', '3.3.90.39', 10, 500, 'C12')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(10, 10, '2017-01-12', 300, 'DIÁRIAS', 'OR', '14', '3.3.90.14', 10, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF) VALUES "
    "(11, 11, '2017-01-13', 100, 'DIÁRIAS', 'OR', '14', '3.3.90.14', 10, 500)",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, FICHA, CODIF, CONTRATO) VALUES "
    "(12, 12, '2017-01-17', 700, 'VIGILÂNCIA', 'GL', '39', '3.3.90.39', 10, 500, 'C17B')",
    // Reversals of commitments: of the year, of a processed remainder, of a
    // non-processed one with no balance recorded, of an account outside the files.
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, FICHA, CODIF, ESTORNOSEQ_ORDCRONOL) VALUES "
    "(50, 1, 1, '2017-01-20', -100, 900, 'ANULAÇÃO PARCIAL', 'AN', 10, 500, 2)",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, FICHA, CODIF, ESTORNOSEQ_ORDCRONOL) VALUES "
    "(51, 4, 4, '2017-01-21', -200, 800, 'CANCELAMENTO', 'AN', 11, 500, 3)",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, FICHA, CODIF, ESTORNOSEQ_ORDCRONOL) VALUES "
    "(52, 5, 5, '2017-01-22', -50, NULL, 'CANCELAMENTO', 'AN', 12, 500, 1)",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, FICHA, CODIF, ESTORNOSEQ_ORDCRONOL) VALUES "
    "(53, 6, 6, '2017-01-22', -20, 0, 'CANCELAMENTO', 'AN', 13, 500, 4)",
    // Liquidations and their reversals.
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(1, 1, NULL, '2017-01-06', 600, 'NOTA FISCAL', 'CONTADOR', 1, 1)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(1, 2, NULL, '2017-01-08', 400, 'NF e recibo', 'ESTAGIARIO', 2, 2)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(2, 1, NULL, '2017-01-09', 500, 'DIÁRIA', 'CONTADOR', 1, 3)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(3, 1, NULL, '2017-01-10', 300, 'adiantamento', 'CONTADOR', 1, 4)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(4, 1, NULL, '2017-01-12', 800, 'NOTA FISCAL', 'CONTADOR', 1, 5)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(9, 1, NULL, '2017-01-14', 1500, 'Folha de pagamento', 'CONTADOR', 1, 6)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(5, 1, NULL, '2016-12-15', 400, 'NOTA FISCAL', 'CONTADOR', 1, NULL)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(5, 2, 1, '2017-01-23', -150, 'ESTORNO', 'CONTADOR', 1, 7)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(1, 3, 1, '2017-01-25', -100, 'ESTORNO', 'CONTADOR', 1, 8)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(10, 1, NULL, '2017-01-15', 300, 'DIÁRIA', 'CONTADOR', 1, 9)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(11, 1, NULL, '2017-01-16', 100, 'DIÁRIA', 'CONTADOR', 1, 10)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(6, 1, NULL, '2017-01-13', 200, 'NOTA FISCAL', 'CONTADOR', 1, 11)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL) VALUES "
    "(7, 1, NULL, '2017-01-13', 100, 'NOTA FISCAL', 'CONTADOR', 1, 1)",
    // Invoices: two of one liquidation, one without series, one short of its
    // liquidation, one of a reversal.
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) VALUES (1, 1, '1002', '1', 'A', '2017-01-06 00:00', 200)",
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) VALUES (1, 1, '1001', '1', 'A', '2017-01-06 00:00', 400)",
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) VALUES (1, 2, '1003', '1', NULL, '2017-01-08 10:30', 300)",
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) VALUES (4, 1, '4001', '1', 'B', '2017-01-12 00:00', 700)",
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) VALUES (1, 3, '1001', '1', 'A', '2017-01-25 00:00', -90)",
    "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) VALUES (7, 1, '7001', '1', 'A', '2017-01-13 00:00', 100)",
    // Other fiscal documents: a receipt of a series type the court does not
    // know (beside an invoice), the concession act of a per diem, a document
    // of type 1 (which does not count).
    "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, VALORDOC) VALUES "
    "(1, 2, '25', 'R-55', '15', 'X', '2017-01-08', 100)",
    "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, VALORDOC) VALUES "
    "(2, 1, '23', '15/2017', '99', 'ATO', '2017-01-02', NULL)",
    "INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, VALORDOC) VALUES "
    "(3, 1, '1', 'NF-1', '1', 'A', '2017-01-10', 300)",
    // Per diem: a complete trip; one with neither city, state, act nor unit
    // value and its dates swapped; one whose act is not in the registry.
    "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI, VLR_TOTAL, UF, CODCIDADE, MOTIVO) VALUES "
    "(2, 1, '2017-01-03', '2017-01-05', 2.5, 200, 500, 'PR', '4106902', 'REUNIÃO EM CURITIBA')",
    "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI, VLR_TOTAL, UF, CODCIDADE, MOTIVO) VALUES "
    "(10, 1, '2017-01-20', '2017-01-18', 1, NULL, 300, '  ', NULL, 'VISITA')",
    "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI, VLR_TOTAL, UF, CODCIDADE, MOTIVO) VALUES "
    "(11, 1, '2017-01-16', '2017-01-17', 1, 100, 100, 'PR', '4106902', 'CURSO')",
    // Contracts: a price registration with "/" in its number, one of 2012
    // with "/", one without number.
    "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA) VALUES ('C17', '5/2017', 2017, 'S', 1)",
    "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA) VALUES ('C12', '3/2012', 2012, 'N', 1)",
    "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA) VALUES ('C17B', NULL, 2017, 'N', 1)",
    // Event tables as the sequence updater leaves them.
    "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, SEQ, ANO, MES, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, IDPESSOA_LIC, NUMPRO_LIC, "
    "ANO_LIC, MODALI_LIC, LOTE_LIC, ITEM_LIC, TIPODOC_VENCEDOR, DOC_VENCEDOR, UNIDMED, QTDE, HISTO_ITEM, SEQ_ENTRADA) VALUES "
    "('1701', 2, 2017, '01', 1, 1, '1', '1', '1701', '12', '2016', '6', '1', '3', '3', '11222333000181', '1', 2.5, 'CANETAS', '')",
    "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, SEQ, ANO, MES, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, UNIDMED, QTDE, HISTO_ITEM) VALUES "
    "('1701', 1, 2017, '01', 1, 2, '', '', '1', 10, 'PAPEL')",
    "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, SEQ, ANO, MES, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, UNIDMED, QTDE, HISTO_ITEM, "
    "SEQ_ENTRADA) VALUES ('1701', 3, 2017, '01', 4, 1, '2', '1', '55', 1.25, 'CIMENTO', '7')",
    "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, SEQ, ANO, MES, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, UNIDMED, QTDE, HISTO_ITEM) VALUES "
    "('1701', 4, 2017, '02', 1, 1, '1', '1', '1', 1, 'FEVEREIRO')",
    "INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, SEQ, ANO, MES, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, UNIDMED, QTDE, HISTO_ITEM) VALUES "
    "('1702', 1, 2017, '01', 7, 1, '1', '1', '1', 1, 'CÂMARA')",
    "INSERT INTO PR_VIEWLIQ_QUANTEST (IDPESSOA, SEQ, ANO, MES, SEQORIG, ANOORIG, QTDE, VLITEM, VLDESCO, MOTIVO, PKEMP, NUMSUB, ITEM) "
    "VALUES ('1701', 1, 2017, '01', 2, 2017, 2.5, 100, 0, 'DEVOLUÇÃO', 1, 3, 1)",
    "INSERT INTO PR_VIEWLIQ_QUANTEST (IDPESSOA, SEQ, ANO, MES, SEQORIG, ANOORIG, QTDE, VLITEM, VLDESCO, MOTIVO, PKEMP, NUMSUB, ITEM) "
    "VALUES ('1702', 1, 2017, '01', 1, 2017, 1, 10, 0, 'CÂMARA', 7, 2, 1)",
    "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, TABELA, TIPODOC, NRDOCUMENTO, "
    "TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB) VALUES ('1701', 2, 2017, '01', 1, 2017, 'VIEWLIQ_DOCFISCAL', '25', 'R-9', "
    "'99', 'NINF', 10, 1, 3)",
    "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, TABELA, TIPODOC, NRDOCUMENTO, "
    "TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB) VALUES ('1701', 1, 2017, '01', 1, 2017, 'NOTA', '01', '1001', '1', 'A', "
    "90, 1, 3)",
    "INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, TABELA, TIPODOC, NRDOCUMENTO, "
    "TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB) VALUES ('1702', 1, 2017, '01', 1, 2017, 'NOTA', '01', '7001', '1', 'A', "
    "10, 7, 2)",
    "INSERT INTO PR_PAGAMENTOS (IDPESSOA, CODIGO, ANO, MES, TIPOOPER, SEQLIQ, ANOLIQ, IDPESSOALIQ, DTLAN, VALOR, SEQ_CAIXABANCO, "
    "ANO_CAIXABANCO, TIPODOCRESP, DOCRESP) VALUES ('1701', 2, 2017, '01', '1', 1, 2017, '1701', '2017-01-20', 600, 15, 2017, '2', "
    "'12345678909')",
    "INSERT INTO PR_PAGAMENTOS (IDPESSOA, CODIGO, ANO, MES, TIPOOPER, SEQLIQ, ANOLIQ, IDPESSOALIQ, DTLAN, VALOR, SEQ_CAIXABANCO, "
    "ANO_CAIXABANCO, TIPODOCRESP, DOCRESP) VALUES ('1701', 1, 2017, '01', '2', 5, 2017, '1701', '2017-01-15', 800, 7, 2017, '2', "
    "'12345678909')",
    "INSERT INTO PR_PAGAMENTOS (IDPESSOA, CODIGO, ANO, MES, TIPOOPER, SEQLIQ, ANOLIQ, IDPESSOALIQ, DTLAN, VALOR, SEQ_CAIXABANCO, "
    "ANO_CAIXABANCO, TIPODOCRESP, DOCRESP) VALUES ('1701', 3, 2017, '01', '3', 2, 2017, '1701', '2017-01-21', 50, 0, 2017, '2', "
    "'12345678909')",
    "INSERT INTO PR_PAGAMENTOS (IDPESSOA, CODIGO, ANO, MES, TIPOOPER, SEQLIQ, ANOLIQ, IDPESSOALIQ, DTLAN, VALOR, SEQ_CAIXABANCO, "
    "ANO_CAIXABANCO, TIPODOCRESP, DOCRESP) VALUES ('1701', 4, 2017, '02', '1', 1, 2017, '1701', '2017-02-01', 10, 1, 2017, '2', "
    "'12345678909')",
    "INSERT INTO PR_PAGAMENTOS_EST (IDPESSOA, CODIGO, CODPAG, IDRATEIO_PAG, ANO, MES, TIPOOPER, DTLAN, VALOR, IDRATEIO) VALUES "
    "('1701', 1, 2, 10, 2017, '01', '1', '2017-01-28', 100, 20)",
    "INSERT INTO PR_PAGAMENTOS_EST (IDPESSOA, CODIGO, CODPAG, IDRATEIO_PAG, ANO, MES, TIPOOPER, DTLAN, VALOR, IDRATEIO) VALUES "
    "('1701', 1, 2, 11, 2017, '01', '1', '2017-01-28', 100, 21)",
    "INSERT INTO PR_PAGAMENTOS_EST (IDPESSOA, CODIGO, CODPAG, IDRATEIO_PAG, ANO, MES, TIPOOPER, DTLAN, VALOR, IDRATEIO) VALUES "
    "('1701', 1, 2, 11, 2017, '01', '1', '2017-01-28', 100, 22)",
    "INSERT INTO PR_PAGAMENTOS_EST (IDPESSOA, CODIGO, CODPAG, IDRATEIO_PAG, ANO, MES, TIPOOPER, DTLAN, VALOR, IDRATEIO) VALUES "
    "('1701', 5, 2, 12, 2017, '01', '2', '2016-12-28', 100, 23)",
    // Payment splits and their instalments (month-total checks).
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (4, 1, 1)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (6, 1, 1)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR) VALUES (1, 1, 1, 1, '2017-01-20', 600)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR) VALUES (2, 4, 1, 1, '2017-01-15', 800)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR) VALUES (3, 1, 1, 1, '2017-01-28', -100)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR) VALUES (4, 6, 1, 1, '2017-01-20', 200)",
    // Journal of the month: commitments R$ 100,00 above the execution, the
    // liquidations and the year's payments as executed, the remainder
    // payments R$ 50,00 short; entries the checks leave out (opening
    // entries, other events, another month, another entity).
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130100000000000', '2017-01-31', 0, 7000, 2, '2.R.001')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130100000000000', '2017-01-31', 100, 0, 2, '2.R.002')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130100000000000', '2017-01-31', 0, 999, 1, '2.R.001')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130100000000000', '2017-01-31', 0, 999, 2, '2.R.009')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130100000000000', '2017-02-01', 0, 999, 2, '2.R.001')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (2, '622130100000000000', '2017-01-31', 0, 999, 2, '2.R.001')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130300000000000', '2017-01-31', 0, 3700, 2, '3.R.004')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130300000000000', '2017-01-31', 100, 0, 2, '3.R.009')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '631300000000000000', '2017-01-31', 150, 0, 2, '3.R.054')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '622130400000000000', '2017-01-31', 0, 600, 2, '4.R.001')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '632200000000000000', '2017-01-31', 0, 750, 2, '4.R.002')",
    "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, NULL, '2017-01-31', 0, 999, 2, '4.R.002')",
};

// Each test gets a fresh empty installation in its own temporary folder. That installation holds
// the January fixture, the per-diem law file, and a refreshed laws-and-acts registry.
class EmpenhosRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds the installation under m_dir/inst; m_demo supplies the ini path and the logs
        // folder that the rest of the fixture uses.
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        // The data module opens the installation's database; it and its connection live only until
        // SetUp returns.
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        {
            // The fixture goes in as one transaction, committed before the law steps below run.
            db::Transaction tra(att);
            // Runs the statements in array order. The text is read as UTF-8 because the literals
            // carry accented characters such as "CÂMARA".
            for (const char* sql : kFixture)
                db::execute(att, tra, QString::fromUtf8(sql));
            tra.commit();
        }
        // The per-diem law of the year, then the registry refresh; the act of
        // the third trip is typed in after it, so the registry lacks it.
        maintenance::LeiDiaria lei;
        lei.Lei = QStringLiteral("1200");
        lei.AnoLei = QStringLiteral("2016");
        lei.Data = QDate(2016, 11, 28);
        lei.TipoLei = QStringLiteral("1 - Autorização de Diária");
        lei.TipoDocumento = QStringLiteral("1 - Lei Ordinária");
        // Writes the law file at the path given by `arquivoLei()`.
        // PerDiemWithoutLawFileIsEmptyWithErrors deletes that same file.
        maintenance::gravarLeiDiarias(arquivoLei(), {lei});
        // Refreshes the registry from the law file and the data now committed. Per the Diaria
        // expectations, the act "15/2017" of PKEMP 2 gets code 1 here.
        maintenance::atualizarLeiAto(att, arquivoLei());
        // The act "99/2017" of PKEMP 11 is inserted only after the refresh. The third Diaria line
        // therefore has an empty act code and logs "Ato de Concessão não encontrado".
        db::Transaction tra(att);
        db::execute(att, tra,
                    QStringLiteral("INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, VALORDOC) "
                                   "VALUES (11, 1, '23', '99/2017', '99', 'ATO', '2017-01-15', NULL)"));
        tra.commit();
    }

    // The law file lives in the installation's logs folder, next to ERROLOG_CON.XML.
    QString arquivoLei() const { return maintenance::caminhoLeiDiarias(m_demo.pastaLogs); }

    // Generates the chosen layouts for entity 1, January, into m_dir/saida/. By default it
    // produces every file of kArquivos as a monthly remessa.
    RunSummary gerar(Silencioso& obs, const QStringList& arquivos = kArquivos, Remessa remessa = Remessa::Mensal)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = QStringLiteral("01");
        r.remessa = remessa;
        r.pasta = m_dir.filePath("saida/");
        r.arquivos = arquivos;
        // Never set, so the run is never cancelled.
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, obs, cancel);
        // Data errors mark the run with existeErro but must not set failed. The message is printed
        // only when the run itself broke.
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    // Output files are named after their layout with a ".txt" suffix.
    QByteArray arquivo(const QString& layout) { return lerArquivo(m_dir.filePath("saida/" + layout + ".txt")); }
    std::vector<validation::LogRecord> logCon()
    {
        // The accounting module's error log, which the run writes into the logs folder.
        return validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_CON.XML"));
    }

    // Declared before m_demo, so the temporary folder is created first and removed only after
    // m_demo is gone.
    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

TEST_F(EmpenhosRunTest, JanuaryFilesAreByteExact)
{
    Silencioso obs;
    const RunSummary s = gerar(obs);
    // The run finishes with error marks because seven of the files below carry logged errors.
    EXPECT_TRUE(s.existeErro);

    // Ordered by ESTORNOSEQ_ORDCRONOL: 1 is PKEMP 52, 2 is PKEMP 50, 3 is PKEMP 51. PKEMP 53, on
    // budget record 13, is absent. The last field is 600.00 for PKEMP 51 (SATUA 800 less 200) and
    // -50.00 for PKEMP 52, whose SATUA is null. The history is kept for "ANULAÇÃO PARCIAL" and
    // empty for the "CANCELAMENTO" rows.
    expectArquivo(arquivo("EstornoEmpenho"),
                  {"1701|000000001|2017|000000005|2016|1701|6|2017-01-22|0000000000050.00||-000000000050.00|",
                   "1701|000000002|2017|000000001|2017|1701|99|2017-01-20|0000000000100.00|ANULAÇÃO PARCIAL|0000000000000.00|",
                   "1701|000000003|2017|000000004|2016|1701|5|2017-01-21|0000000000200.00||0000000000600.00|"});
    expectArquivo(arquivo("Liquidacao"), {
                                             "1701|000000001|2017|1701|000000001|2017|1701|2017-01-06|52998224725|0000000000600.00|",
                                             "1701|000000002|2017|1701|000000001|2017|1701|2017-01-08||0000000000400.00|",
                                             "1701|000000003|2017|1701|000000002|2017|1701|2017-01-09|52998224725|0000000000500.00|",
                                             "1701|000000004|2017|1701|000000003|2017|1701|2017-01-10|52998224725|0000000000300.00|",
                                             "1701|000000005|2017|1701|000000004|2016|1701|2017-01-12|52998224725|0000000000800.00|",
                                             "1701|000000006|2017|1701|000000009|2017|1701|2017-01-14|52998224725|0000000001500.00|",
                                             "1701|000000009|2017|1701|000000010|2017|1701|2017-01-15|52998224725|0000000000300.00|",
                                             "1701|000000010|2017|1701|000000011|2017|1701|2017-01-16|52998224725|0000000000100.00|",
                                         });
    // Invoices, then other documents, then the liquidations without either.
    expectArquivo(arquivo("DocumentoFiscalLiquidacao"), {
                                                            "1701|000000001|2017|1701|01|1001|1|A|2017-01-06|0000000000400.00|",
                                                            "1701|000000001|2017|1701|01|1002|1|A|2017-01-06|0000000000200.00|",
                                                            "1701|000000002|2017|1701|01|1003|1|NINF|2017-01-08|0000000000300.00|",
                                                            "1701|000000005|2017|1701|01|4001|1|B|2017-01-12|0000000000700.00|",
                                                            "1701|000000002|2017|1701|25|R-55|15|X|2017-01-08|0000000000100.00|",
                                                            "1701|000000004|2017|1701|16|3|99|NINF|2017-01-10|0000000000300.00|",
                                                            "1701|000000006|2017|1701|9|9|99|NINF|2017-01-14|0000000001500.00|",
                                                            "1701|000000009|2017|1701|23|10|99|NINF|2017-01-15|0000000000300.00|",
                                                        });
    // Only January rows of court code 1701 appear, ordered by SEQ, so the February row and the
    // 1702 row are absent. The value field carries the liquidation's value: 400 for PKEMP 1 NUMSUB
    // 2, 600 for NUMSUB 1, 800 for PKEMP 4. Quantities get three decimals, so 2.5 becomes
    // "0000000002.500".
    expectArquivo(arquivo("LiquidacaoQuantitativaEmpenho"),
                  {"1701|1|2017|000000002|2017|1701|||||||||||1|0000000010.000|0000000000400.00|0000000000000.00|PAPEL||2017|"
                   "0000000000.000|",
                   "1701|2|2017|000000001|2017|1701|1|1|1701|12|2016|6|1|3|3|11222333000181|1|0000000002.500|0000000000600.00|"
                   "0000000000000.00|CANETAS||2017|0000000000.000|",
                   "1701|3|2017|000000005|2017|1701|2|1|||||||||55|0000000001.250|0000000000800.00|0000000000000.00|CIMENTO|7|2017|"
                   "0000000000.000|"});
    // Sequence 7 reverses the 2016 liquidation of PKEMP 5, whose LIQSEQ_ORDCRONOL is null. Its
    // origin goes out as 000000000/2016 and is logged. Sequence 8 reverses liquidation 1 (PKEMP 1
    // NUMSUB 1). Both values are written without sign.
    expectArquivo(arquivo("EstornoLiquidacao"), {"1701|000000007|2017|000000000|2016|1701|2017-01-23|0000000000150.00|",
                                                 "1701|000000008|2017|000000001|2017|1701|2017-01-25|0000000000100.00|"});
    // Ordered by CODIGO; the 1702 row is absent. The second line's series type 99 with series
    // "NINF" is logged, as in DocumentoFiscalLiquidacao.
    expectArquivo(arquivo("EstornoDocumentoFiscalLiquidacao"),
                  {"1701|000000001|2017|000000001|2017|1701|01|1001|1|A|0000000000090.00|",
                   "1701|000000002|2017|000000001|2017|1701|25|R-9|99|NINF|0000000000010.00|"});
    // The quantity of a reversed item goes as a code: its text ("2,5") without
    // the separator.
    expectArquivo(arquivo("EstornoLiquidacaoQuantitativaEmpenho"),
                  {"1701|000000001|2017|000000002|2017|00000000000025|0000000000100.00|0000000000000.00|||0000000000.000|DEVOLUÇÃO|"});
    // Cash and bank movement only for payments in cash (1) or by bank (2).
    expectArquivo(arquivo("Pagamento"),
                  {"1701|000000001|2017|2|000000005|2017|1701|2017-01-15|0000000000800.00|0000000007|2017|2|12345678909|",
                   "1701|000000002|2017|1|000000001|2017|1701|2017-01-20|0000000000600.00|0000000015|2017|2|12345678909|",
                   "1701|000000003|2017|3|000000002|2017|1701|2017-01-21|0000000000050.00|||2|12345678909|"});
    // Two splits of one payment reversed: two lines; a repeated split: one.
    expectArquivo(arquivo("EstornoPagamento"), {"1701|000000001|2017|1|000000002|2017|2017-01-28|0000000000100.00|",
                                                "1701|000000001|2017|1|000000002|2017|2017-01-28|0000000000100.00|"});
    // The law (code 2) on every line; the act "15/2017" has code 1; a
    // missing act or law is an empty code, never another act's.
    expectArquivo(arquivo("Diaria"), {
                                         "1701|000000003|2017|1701|2|1|2017-01-03|2017-01-05|2.5|0000000000200.00|0000000000500.00|"
                                         "06902|PR|99|REUNIÃO EM CURITIBA|",
                                         "1701|000000009|2017|1701|2||2017-01-20|2017-01-18|1.0|0000000000000.00|0000000000300.00|"
                                         "00000||99|VISITA|",
                                         "1701|000000010|2017|1701|2||2017-01-16|2017-01-17|1.0|0000000000100.00|0000000000100.00|"
                                         "06902|PR|99|CURSO|",
                                     });
    // ATAREGPRECO 'S' gives 2 in the fifth field, 'N' gives 1. The last field is the entity's CNPJ
    // as digits. "5/2017" is written with its "/" although the log flags it, and a null contract
    // number leaves the field empty.
    expectArquivo(arquivo("EmpenhoXContrato"), {"1701|000000008|2017|1701|2|1|5/2017|2017|76543210000191|",
                                                "1701|000000009|2017|1701|1|1|3/2012|2012|76543210000191|",
                                                "1701|000000012|2017|1701|1|1||2017|76543210000191|"});

    // The files with at least one record in the error log. EmpenhoXContrato counts here through
    // its "Contrato" records.
    for (const char* comErros : {"Liquidacao", "DocumentoFiscalLiquidacao", "LiquidacaoQuantitativaEmpenho", "EstornoLiquidacao",
                                 "EstornoDocumentoFiscalLiquidacao", "Diaria", "EmpenhoXContrato"})
        EXPECT_EQ(obs.status(comErros), FileStatus::WithErrors) << comErros;
    // These files write lines but log nothing.
    for (const char* semErros : {"EstornoEmpenho", "EstornoLiquidacaoQuantitativaEmpenho", "Pagamento", "EstornoPagamento"})
        EXPECT_EQ(obs.status(semErros), FileStatus::Success) << semErros;
}

// The log follows the order the files were generated in. Within a file it goes by line, and within
// a line by the order the rules are checked.
TEST_F(EmpenhosRunTest, LogListsExactlyTheBrokenRules)
{
    Silencioso obs;
    gerar(obs);
    const char* const diaria = "MÓDULO CONTAS - LIQUIDAÇÃO - \r (EMPENHO Nº 10 E LIQUIDAÇÃO Nº 1)";
    // The leading space is part of the stored text.
    const char* const leis = " MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)";
    expectLog(logCon(),
              {
                  {"Liquidacao", 2, "CPF/CNPJ não informado.",
                   "MÓDULO KOVA8 PRINCIPAL - CADASTRO DE USUÁRIOS DO SISTEMA\r (NOME LIQUIDANTE: ESTAGIARIO EMPENHO Nº 1)"},
                  {"DocumentoFiscalLiquidacao", 5, "Tipo da Série não existe na tabela padrão TipoSerieFiscal do TCE.",
                   "MÓDULO CONTAS/Vestra - CADASTRO DE DOCUMENTOS FISCAIS DA LIQUIDAÇÃO\r (DOCUMENTO: R-55\r EMPENHO Nº: 1\r "
                   "LIQUIDAÇÃO Nº 2)"},
                  {"DocumentoFiscalLiquidacao", 6, "Tipo da Série é 99, portanto, a série da nota deve ser informada.",
                   "MÓDULO CONTAS/Vestra - CADASTRO DE LIQUIDAÇÕES\r (DOCUMENTO: 3\r EMPENHO Nº: 3\r LIQUIDAÇÃO Nº 1)"},
                  {"DocumentoFiscalLiquidacao", 7, "Tipo da Série é 99, portanto, a série da nota deve ser informada.",
                   "MÓDULO CONTAS/Vestra - CADASTRO DE LIQUIDAÇÕES\r (DOCUMENTO: 9\r EMPENHO Nº: 9\r LIQUIDAÇÃO Nº 1)"},
                  {"DocumentoFiscalLiquidacao", 8, "Tipo da Série é 99, portanto, a série da nota deve ser informada.",
                   "MÓDULO CONTAS/Vestra - CADASTRO DE LIQUIDAÇÕES\r (DOCUMENTO: 10\r EMPENHO Nº: 10\r LIQUIDAÇÃO Nº 1)"},
                  {"LiquidacaoQuantitativaEmpenho", 1,
                   "Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não informada no item da liquidação.",
                   "MÓDULO CONTAS - CADASTRO DE ITEM DE LIQUIDAÇÃO\r (EMPENHO Nº 1 LIQUIDAÇÃO Nº 2)"},
                  {"LiquidacaoQuantitativaEmpenho", 1,
                   "Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não existe na tabela padrão "
                   "TipoCategoriaXObjetoDespesa do TCE.",
                   "MÓDULO CONTAS - CADASTRO DE ITEM DE LIQUIDAÇÃO\r (EMPENHO Nº 1 LIQUIDAÇÃO Nº 2)"},
                  {"LiquidacaoQuantitativaEmpenho", 3,
                   "Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não existe na tabela padrão "
                   "TipoCategoriaXObjetoDespesa do TCE.",
                   "MÓDULO CONTAS - CADASTRO DE ITEM DE LIQUIDAÇÃO\r (EMPENHO Nº 4 LIQUIDAÇÃO Nº 1)"},
                  {"LiquidacaoQuantitativaEmpenho", 3, "Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE.",
                   "MÓDULO CONTAS - CADASTRO DE ITEM DE LIQUIDAÇÃO\r (EMPENHO Nº 4 LIQUIDAÇÃO Nº 1)"},
                  {"EstornoLiquidacao", 1,
                   "Atualização de código sequencial para o arquivo de estorno não foi realizado ou \rcódigo sequencial do TCE da "
                   "Liquidação de RAP de Origem não informado.",
                   "Execute o procedimento de atualização de sequência de códigos ou informe a Sequencia para a Liquidação de RAP.\r "
                   "(EMPENHO Nº 5 LIQUIDAÇÃO: 1 )"},
                  {"EstornoDocumentoFiscalLiquidacao", 2, "Tipo da Série é 99, portanto, a série da nota deve ser informada.",
                   "MÓDULO CONTAS/Vestra - CADASTRO DE DOCUMENTOS FISCAIS DA LIQUIDAÇÃO\r (DOCUMENTO: R-9\r EMPENHO Nº: 1\r "
                   "LIQUIDAÇÃO Nº 3)"},
                  {"Diaria", 2, "Código do IBGE não informado na Diária.", diaria},
                  {"Diaria", 2, "UF não informada na Diária.", diaria},
                  {"Diaria", 2, "A data Fim da Diária não pode ser menor que a data Inicial.", diaria},
                  {"Diaria", 2, "Ato de Concessão não informado como Documento Fiscal na liquidação.", diaria},
                  {"Diaria", 2, "Valor da Diária não informado.", "Informe o valor no registro de origem."},
                  {"Diaria", 3, "Ato de Concessão não encontrado no cadastro de Leis e Atos.", leis},
                  {"Contrato", 1, "O Número Detalhado do Contrato possui caracter inválido.",
                   "MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (EMPENHO Nº 8\r  CONTRATO Nº C17)"},
                  {"Contrato", 3, "O Número Detalhado do Contrato não pode ser vazio.",
                   "MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (EMPENHO Nº 12\r  CONTRATO Nº C17B)"},
              });
}

TEST_F(EmpenhosRunTest, PerDiemWithoutLawFileIsEmptyWithErrors)
{
    // ASSERT stops the test if SetUp did not leave a law file to delete.
    ASSERT_TRUE(QFile::remove(arquivoLei()));
    Silencioso obs;
    const RunSummary s = gerar(obs, {"Diaria"});
    EXPECT_TRUE(s.existeErro);
    // Empty bytes, not the "<ausente>" marker, so the file itself was still created.
    EXPECT_EQ(arquivo("Diaria"), QByteArray());
    // An empty file shows "Arquivo sem Registros" whatever its errors; the
    // error mark still counts for the run (exit 1 below).
    EXPECT_EQ(obs.status("Diaria"), FileStatus::NoRecords);
    expectLog(logCon(), {{"Diaria", 0, "Arquivo de Lei de Diárias não encontrado!",
                          "Acesse o menu Cadastros> Orçamento Financeiro> Lei Diárias e informe os dados necessários."}});
    // The message is the log record's description and resolution joined by a lone "\r".
    EXPECT_EQ(mensagemSemLeiDiarias().toStdString(),
              "Arquivo de Lei de Diárias não encontrado!\rAcesse o menu Cadastros> Orçamento Financeiro> Lei Diárias e informe os "
              "dados necessários.");

    // The command line ends the run with errors.
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "001", "--mes", "01", "--arquivos", "Diaria"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
}

// With the law's registry rows deleted, the per-diem lines are still written with an empty law
// code. Only one log record reports it, not one per line.
TEST_F(EmpenhosRunTest, PerDiemLawMissingFromRegistryIsLoggedOnce)
{
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        // Deletes only the rows of table 'VESTRA_DIARIAS'. The expected act code 1 below shows
        // that the act of "15/2017" survives this delete.
        db::execute(dm.conexao(), tra, QStringLiteral("DELETE FROM PR_LEIATO WHERE TB = 'VESTRA_DIARIAS'"));
        tra.commit();
    }
    Silencioso obs;
    gerar(obs, {"Diaria"});
    const QByteArray txt = arquivo("Diaria");
    // Field 5 (law) is now empty, while field 6 (act) is still 1.
    EXPECT_TRUE(txt.startsWith("1701|000000003|2017|1701||1|2017-01-03|")) << txt.toStdString();
    int ausente = 0;
    // Counts this description across the whole log. The expectation of exactly 1 holds even though
    // the file has three lines.
    for (const auto& r : logCon())
        ausente += r.DESCRICAO == QStringLiteral("Lei de Diárias não encontrada no cadastro de Leis e Atos.") ? 1 : 0;
    EXPECT_EQ(ausente, 1);
}

// Of the monthly Liquidacao lines, only PKEMP 4's appears; its budget record 11 is the one with
// RPROC 'S'. The line keeps sequence 5 and every field of the monthly run.
TEST_F(EmpenhosRunTest, OpeningRemessaSendsOnlyProcessedRemainders)
{
    Silencioso obs;
    gerar(obs, {"Liquidacao"}, Remessa::Abertura);
    expectArquivo(arquivo("Liquidacao"), {"1701|000000005|2017|1701|000000004|2016|1701|2017-01-12|52998224725|0000000000800.00|"});
}

// The month-total checks as the inconsistency checker runs them: from a
// context with the entity, month and year alone.
class MonthTotalChecks : public EmpenhosRunTest {
protected:
    // Runs one registered month-total check with a context holding only IDPESSOA, month and year,
    // and returns what it logged. The check is looked up by routine name, and the test fails if
    // that name is not registered. An optional out-parameter receives the check's return value.
    std::vector<validation::LogRecord> rodar(const char* rotina, bool* logou = nullptr)
    {
        // Each call opens its own connection, so it sees every entry that `lancar()` committed
        // before it.
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        // The row context needs both a read-only and a writable transaction. Both are opened on
        // the same connection.
        db::Transaction read(att, db::Transaction::Mode::ReadOnly);
        db::Transaction write(att);
        // A fresh log per call, so every call's records come from this run alone.
        validation::CdsLogErros log;
        validation::TMSG msg(log);
        RunContext run;
        run.IDPESSOA = QStringLiteral("1701");
        run.mes = QStringLiteral("01");
        run.Mexer = QStringLiteral("2017");
        RowContext ctx(run, msg, dm, att, write, read);
        const CheckEntry* check = LayoutRegistry::instance().findCheck(QString::fromLatin1(rotina));
        EXPECT_NE(check, nullptr) << rotina;
        if (!check)
            return {};
        // Month-total checks belong to the accounting module and are bound to no layout.
        EXPECT_EQ(check->module, validation::LogModule::CON);
        EXPECT_TRUE(check->layout.isEmpty());
        const bool r = check->run(ctx);
        if (logou)
            *logou = r;
        // The check's return value must say whether it logged anything.
        EXPECT_EQ(r, !log.isEmpty());
        return log.records();
    }

    // Commits one extra journal entry in its own transaction, so the next `rodar()` sees it.
    void lancar(const char* sql)
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, QString::fromUtf8(sql));
        tra.commit();
    }
};

TEST_F(MonthTotalChecks, CommitmentsAgainstJournal)
{
    // Journal side of account 6.2.2.1.3.01: 7,000 credit less 100 debit gives 6,900. The other
    // rows on that account differ by IE, event, month or entity, and the expected 6,900 shows they
    // are not counted. Commitments total 6,800, so rule 5174 fires.
    expectLog(rodar("Empenho_MSG"),
              {{"Empenho", 1,
                "REGRA 5174: A soma do valor dos Empenhos com o valor 6.800,00 é diferente \r do total de (Créditos - Débitos) da "
                "conta 6.2.2.1.3.01 (CRÉDITO EMPENHADO A LIQUIDAR) \r com o valor 6.900,00 contabilizado no módulo Diário.",
                " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 6.2.2.1.3.01 \r do módulo Diário "
                "Razão.\r 2 - Verifique os valores Empenhados do Módulo Contas. "}});
    // Another 100 debit brings the journal to 6,800 and the check passes. The short code
    // '6221301000' still counts toward the 6.2.2.1.3.01 total.
    lancar("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES "
           "(1, '6221301000', '2017-01-31', 100, 0, 2, '2.R.002')");
    EXPECT_TRUE(rodar("Empenho_MSG").empty());
}

TEST_F(MonthTotalChecks, LiquidationsAndTheirDocuments)
{
    // Totals agree; only the liquidation whose invoice is short is logged.
    // The liquidation paid by an invoice plus a receipt is right.
    const char* const resolver = " Verifique os documentos fiscais da liquidação do módulo Contas.\rMÓDULO CONTAS - LIQUIDAÇÕES \r "
                                 "(EMPENHO Nº: 4 TIPO: 'OR'  LIQUIDAÇÃO Nº: 1)";
    const Reg doc5181{"Empenho", 5,
                      "REGRA 5181: A soma dos documentos fiscais da Liquidação com o valor 700\r é diferente da liquidação com o "
                      "valor 800.",
                      resolver};
    expectLog(rodar("Liquidacao_MSG_2"), {doc5181});

    // Adds 1,234.50 on account 6.3.1.3. That account goes from -150 (the 150 debit) to 1,084.50.
    // The combined journal goes from 3,700 - 100 - 150 = 3,450 to 4,684.50.
    lancar("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES "
           "(1, '6313000', '2017-01-31', 0, 1234.5, 2, '3.R.054')");
    // The month totals are now reported first, followed by the unchanged document record.
    expectLog(rodar("Liquidacao_MSG_2"),
              {{"Empenho", 1,
                "REGRA 5179: A soma das Liquidações com o valor 3.450,00 é diferente \r do total de (Créditos - Débitos) da conta "
                "6.2.2.1.3.03 (CRÉDITO EMPENHADO LIQUIDADO A PAGAR) \r e conta 6.3.1.3 (RP NÃO PROCESSADOS LIQUIDADOS A PAGAR) com o "
                "valor 4.684,50 contabilizado no módulo Diário.",
                " 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas com 6.2.2.1.3.03 ou 6.3.1.3 \r do "
                "módulo Diário Razão.\r 2 - Verifique a movimentação de Liquidação para o mês de referência dentro do Módulo Contas. "},
               {"Empenho", 1,
                "REGRA 5180: A soma da Liquidações de Restos a Pagar com o valor -150,00 é diferente \r do total de (Créditos - "
                "Débitos) da conta 6.3.1.3 (RP NÃO PROCESSADOS LIQUIDADOS A PAGAR) \r com o valor 1.084,50 contabilizado no módulo "
                "Diário.",
                " 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 6.3.1.3 \r do módulo Diário "
                "Razão.\r 2 - Verifique a movimentação de Liquidação de RAP para o mês de referência dentro do Módulo Contas. "},
               doc5181});
}

TEST_F(MonthTotalChecks, ReversedLiquidationsAndTheirDocuments)
{
    // Liquidation 8 reverses 100, but its reversed invoice reverses only 90.
    expectLog(rodar("EstornoLiquidacao_MSG_2"),
              {{"Liquidacao", 1,
                "REGRA 5182: A soma dos documentos fiscais do Estorno da Liquidação com o valor -90\r é diferente do Estorno da "
                "liquidação com o valor -100.",
                " Verifique os documentos fiscais da liquidação do módulo Contas.\rMÓDULO CONTAS - LIQUIDAÇÕES \r (EMPENHO Nº: 1 "
                "TIPO: 'OR'  LIQUIDAÇÃO Nº: 3)"}});
}

// Payments of remainders total 800 (PKEMP 4) against 750 on 6.3.2.2. The row with a null account
// is not counted. Payments of the year, 600, agree with 6.2.2.1.3.04.
TEST_F(MonthTotalChecks, PaymentsAgainstJournal)
{
    expectLog(rodar("Pagamento_MSG_2"),
              {{"Pagamento", 1,
                "REGRA 5198: A soma dos Pagamentos de RAP com o valor 800,00 é diferente \r do total de (Créditos - Débitos) das "
                "contas 6.3.1.4 (RAP NÃO PROCESSADO PAGO) e 6.3.2.2 (RAP PROCESSADO PAGO) \r com o valor 750,00 contabilizado no "
                "módulo Diário.",
                " 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas com 6.3.1.4 e 6.3.2.2 \r do módulo "
                "Diário Razão.\r 2 - Verifique a movimentação de pagamento para o mês de referência dentro do Módulo Contas. "}});
    lancar("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '6314', '2017-01-05', 0, 50, 5, NULL)");
    // A 0.01 debit takes the year side to 599.99 against 600, so only rule 5197 fires.
    lancar("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO) VALUES (1, '6221304', '2017-01-05', 0.01, 0, 5, NULL)");
    const auto log = rodar("Pagamento_MSG_2");
    // ASSERT so that the reads of log[0] below are never out of range.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].DESCRICAO.startsWith(QStringLiteral("REGRA 5197: A soma dos Pagamentos com o valor 600,00 é diferente \r")));
    EXPECT_TRUE(log[0].DESCRICAO.contains(QStringLiteral(" com o valor 599,99 contabilizado no módulo Diário.")));
}

// ---------------------------------------------------------------------------

TEST(ContabilEmpenhos, CurrencyMaskOfTheChecks)
{
    // Each case is a decimal given as integer units and a scale. For example, 12345678 at scale 1
    // is 1,234,567.8.
    const struct {
        qint64 units;
        int scale;
        const char* texto;
    } casos[] = {
        {12345678, 1, "1.234.567,80"}, {0, 2, "0,00"},     {-123400, 2, "-1.234,00"}, {99950, 2, "999,50"},
        {100000, 2, "1.000,00"},       {-5, 2, "-0,05"},   {1234567, 3, "1.234,57"},  {123456789012, 0, "123.456.789.012,00"},
    };
    // The mask always shows two decimals, with "." for thousands and "," for the decimal mark.
    // Scale 3 rounds: 1234.567 becomes "1.234,57". Scale 0 gets ",00" appended, and -5 at scale 2
    // becomes "-0,05".
    for (const auto& c : casos)
        EXPECT_EQ(formatoMoeda(db::Decimal{c.units, c.scale}).toStdString(), c.texto) << c.units;
}

TEST(ContabilEmpenhos, ConcessionActKeyIsTheLeadingNumber)
{
    // The key is the number before the "/"; this is how the act "15/2017" of the fixture is
    // matched in the registry.
    EXPECT_EQ(chaveAto(QStringLiteral("123/2017")), std::optional<qint64>(123));
    // A leading space is tolerated.
    EXPECT_EQ(chaveAto(QStringLiteral(" 15/2017")), std::optional<qint64>(15));
    EXPECT_EQ(chaveAto(QStringLiteral("42")), std::optional<qint64>(42));
    // Text that does not start with digits, or empty text, gives no key. Such an act therefore
    // matches nothing rather than some other act.
    EXPECT_EQ(chaveAto(QStringLiteral("A-12")), std::nullopt);
    EXPECT_EQ(chaveAto(QString()), std::nullopt);
}

TEST(ContabilEmpenhos, DocumentTypeOfLiquidationWithoutDocuments)
{
    const struct {
        const char *tpem, *elemento, *catec, *doc, *tipo;
    } casos[] = {
        {"AD", "14", "3.1.90.11", "RECIBO", "16"},   // the commitment's type comes first
        {"OR", "14", "3.1.90.11", "RECIBO", "23"},   // then the element of per diem
        {"OR", "39", "3.1.90.11", "RECIBO", "09"},   // then personnel expense
        {"OR", "39", "3.3.90.39", "recibo e diária", "25"},
        {"OR", "39", "3.3.90.39", "Diária", "23"},    // accents kept when upper-cased
        {"OR", "39", "3.3.90.39", "DIARIA", "25"},    // without the accent it is no per diem
        {"OR", "39", "3.3.90.39", "contrato 5", "14"},
        {"OR", "39", "3.3.90.39", "Folha de Pagamento", "9"},
        {"OR", "39", "3.3.90.39", "bilhete passagem", "8"},
        {"OR", "39", "3.3.90.39", "", "25"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tipoDocumentoLiquidacao(QString::fromUtf8(c.tpem), QString::fromUtf8(c.elemento), QString::fromUtf8(c.catec),
                                          QString::fromUtf8(c.doc))
                      .toStdString(),
                  c.tipo)
            << c.doc;
}

TEST(ContabilEmpenhos, ItemCodeTables)
{
    EXPECT_TRUE(categoriaObjetoTCE(QStringLiteral("1"), QStringLiteral("26")));
    EXPECT_TRUE(categoriaObjetoTCE(QStringLiteral("999"), QStringLiteral("99999")));
    EXPECT_FALSE(categoriaObjetoTCE(QStringLiteral("2"), QStringLiteral("1")));
    // "01"/"01" is rejected, so the lookup does not strip leading zeros.
    EXPECT_FALSE(categoriaObjetoTCE(QStringLiteral("01"), QStringLiteral("01")));
    EXPECT_TRUE(validation::medidaTCE(QStringLiteral("13")));
    EXPECT_TRUE(validation::medidaTCE(QStringLiteral("999")));
    EXPECT_FALSE(validation::medidaTCE(QStringLiteral("0")));
    // 14 is rejected while 13 and 999 are accepted; the fixture's unit 55 is likewise logged as
    // unknown.
    EXPECT_FALSE(validation::medidaTCE(QStringLiteral("14")));
}

} // namespace
