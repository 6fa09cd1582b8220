// The debt, realizable-asset, deposit, transfer and agreement files of the
// accounting module, end to end on a small municipality: every file of
// January byte for byte, the module's error log, the opening remessa, the
// files the court receives empty, and the agreement check as the
// inconsistency checker calls it.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"
#include "demo/DemoBuilder.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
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
#include <map>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Layouts that hold rows for January in the fixture. Runs request them with kVazios, and the rerun
// test compares every one of them byte for byte. SaldoExercicioAnteriorContrapExecAntecipada is in
// neither list because only the opening remessa writes it.
const QStringList kComDados = {"Divida",
                               "BaixaDivida",
                               "EstornoBaixaDivida",
                               "MovimentoRealizavel",
                               "DepositoRestituivelPassivo",
                               "EstornoDepositoRestituivelPassivo",
                               "TransferenciaFinanceira",
                               "Convenio",
                               "SituacaoConvenio",
                               "ConvenioXFonte",
                               "FonteXConvenioSIT",
                               "AditivoConvenio",
                               "EmpenhoXConvenio",
                               "EmpenhoXConvenioSIT"};

// Written empty in every kind of remessa.
const QStringList kVazios = {"SaldoAnteriorDivida",
                             "IngressoAtualizacaoDivida",
                             "EstornoIngressoAtualizacaoDivida",
                             "RegistroPermutativoStatusDivida",
                             "EstornoRegistroPermutativoStatusDivida",
                             "EstornoMovimentoRealizavel",
                             "ReversaoEstornoEmpenho",
                             "ReversaoFonteRestituivel",
                             "EstornoReversaoFonteRestituivel",
                             "DespesaNaoEmpenhada",
                             "EstornoDespesaNaoEmpenhada",
                             "ApropriacaoDespesaNaoEmpenhada",
                             "PagamentoDespesaNaoEmpenhada",
                             "EstornoPagamentoDespesaNaoEmpenhada",
                             "ExecucaoAntecipadaOperacaoCredito",
                             "EstornoExecucaoAntecipadaOperacaoCredito",
                             "CancelamentoAditivoConvenio",
                             "ContrapartidaExecAntConvenio",
                             "EstornoContrapartidaExecAntConvenio",
                             "ContrapartidaExecAntConvenioSIT",
                             "RegularizacaoTransferenciaSIT",
                             "EstornoContrapartidaExecAntConvenioSIT"};

// Reads a whole output file. A file that cannot be opened yields the marker "<ausente>", so a
// missing file never equals the empty QByteArray that the tests expect for layouts written empty.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Builds the expected bytes of a file. Every line gets CR LF, the last one included, and the text
// is then encoded as Windows-1252. For example, {"a", "b"} becomes "a\r\nb\r\n" in that encoding.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

// Compares twice. The decoded text comes first, so a mismatch prints readable lines with their
// accents. The raw bytes come second, so a difference that only shows in the encoding or in the
// line endings still fails.
void expectArquivo(const QByteArray& escrito, const QStringList& esperado)
{
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(linhas(esperado)).toStdString());
    EXPECT_EQ(escrito, linhas(esperado));
}

// Collects, in order, every FileRow that the run reports as closed. The tests then look up each
// layout's outcome here.
struct Observador : RunObserver {
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Tells whether the run reported the layout at all. It is used to show that a monthly run does
    // not list an opening-only layout.
    bool fechou(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return true;
        return false;
    }
    // Returns the status of the first closed row for the layout. A layout the run never reported
    // comes back as Failed, so an expectation of NoRecords, Success or WithErrors cannot pass for
    // a file that was never closed.
    FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        return FileStatus::Failed;
    }
};

// One expected log record, compared field by field with LogRecord's ARQUIVO, LINHA, DESCRICAO and
// RESOLVER. The pointers often come from c_str() of local std::strings, which outlive the
// expectLog call that reads them.
struct Reg {
    const char* arquivo;
    int linha;
    const char* descricao;
    const char* resolver;
};

// Order matters: record i must match esperado[i]. ASSERT_EQ on the sizes returns from the helper
// on a count mismatch, so the loop never indexes past either vector. SCOPED_TRACE tags each
// failure with its index.
void expectLog(const std::vector<validation::LogRecord>& log, const std::vector<Reg>& esperado)
{
    ASSERT_EQ(log.size(), esperado.size());
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO.toStdString(), esperado[i].arquivo);
        EXPECT_EQ(log[i].LINHA, esperado[i].linha);
        EXPECT_EQ(log[i].DESCRICAO.toStdString(), esperado[i].descricao);
        EXPECT_EQ(log[i].RESOLVER.toStdString(), esperado[i].resolver);
    }
}

// January 2017 of entity 1 (court code 1701); rows of entity 2 (1702), of
// February and of kinds the court does not receive must not show.
const char* const kFixture[] = {
    "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (1, 'PREFEITURA', 1701, 1, '76.543.210/0001-91')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (2, 'CÂMARA', 1702, 2, '01.234.567/0001-95')",
    // Debts: an earlier-year contract with addenda, a current one (nothing
    // deducted), none at all, a number with an apostrophe, a long number,
    // another entity's.
    "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, VALCON, LIQUIDADOANT) VALUES ('C10', 2015, 1, '2015-02-01', 100000, 30000)",
    "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, VALOR) VALUES ('C10', 5000)",
    "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, VALOR) VALUES ('C10', 2500)",
    "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, VALCON, LIQUIDADOANT) VALUES ('C17', 2017, 1, '2017-01-15', 50000, 1000)",
    "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, VALCON, LIQUIDADOANT) VALUES ('CONTRATO2017', 2017, 1, '2017-01-20', 800, NULL)",
    "INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, QTDEPARC, PARCPAGASATEJAN, STN, DATA_STN, LEI, TIPO_ORIGEM, "
    "TIPO_NATUR, TIPO_GRUPO, TIPO_DIVIDA) VALUES (1, 1, 'C10', 'EMPRÉSTIMO BNDES', 120, 24, 'STN-1', '2015-03-10', '12/2015', "
    "'1', '2', '3', '4')",
    "INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, QTDEPARC, PARCPAGASATEJAN, LEI, TIPO_ORIGEM, TIPO_NATUR, "
    "TIPO_GRUPO, TIPO_DIVIDA) VALUES (2, 1, 'C17', 'OBRAS', 60, 0, '99/2017', '1', '1', '1', '1')",
    "INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, TIPO_ORIGEM, TIPO_NATUR, TIPO_GRUPO, TIPO_DIVIDA) VALUES "
    "(3, 1, NULL, 'PARCELAMENTO INSS', '1', '1', NULL, '1')",
    "INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, QTDEPARC, PARCPAGASATEJAN, LEI, TIPO_ORIGEM, TIPO_NATUR, "
    "TIPO_GRUPO, TIPO_DIVIDA) VALUES (4, 1, 'C''12', 'SEM CONTRATO', 12, 1, '12/2015', '1', '1', '1', '1')",
    "INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, QTDEPARC, PARCPAGASATEJAN, LEI, TIPO_ORIGEM, TIPO_NATUR, "
    "TIPO_GRUPO, TIPO_DIVIDA) VALUES (5, 1, 'CONTRATO2017', 'CONFISSÃO', 10, 0, '12', '1', '1', '1', '1')",
    "INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, LEI, TIPO_ORIGEM, TIPO_NATUR, TIPO_GRUPO, TIPO_DIVIDA) VALUES "
    "(9, 2, 'C17', 'CÂMARA', '12/2015', '1', '1', '1', '1')",
    // Laws: the debts' law 12; number 99 only as another registry's act.
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, EXCLUIDO_SIMAM, ANOINICIAL) VALUES "
    "(5, 12, '12', 'CADDIVIDA_FUNDADA', 'N', '2017')",
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, EXCLUIDO_SIMAM, ANOINICIAL) VALUES "
    "(6, 99, '99', 'PARAMORC', 'N', '2017')",
    // Write-offs (one without value), a reversal.
    "INSERT INTO PR_BAIXADIVIDA (IDPESSOA, CODIGO, ANO, MES, CODDIVIDA, DTLAN, TIPOOPER, VALOR, SEQ_CAIXABANCO, QTDEPARCS, BALCO) "
    "VALUES ('1701', 2, 2017, '01', 1, '2017-01-20', '1', 1500, '9', '1', '222110100')",
    "INSERT INTO PR_BAIXADIVIDA (IDPESSOA, CODIGO, ANO, MES, CODDIVIDA, DTLAN, TIPOOPER, VALOR, SEQ_CAIXABANCO, QTDEPARCS, BALCO) "
    "VALUES ('1701', 1, 2017, '01', 2, '2017-01-10', '2', NULL, '8', '2', '222110100')",
    "INSERT INTO PR_BAIXADIVIDA (IDPESSOA, CODIGO, ANO, MES, CODDIVIDA, DTLAN, TIPOOPER, VALOR, SEQ_CAIXABANCO, QTDEPARCS, BALCO) "
    "VALUES ('1701', 3, 2017, '02', 1, '2017-02-10', '1', 10, '1', '1', '222110100')",
    "INSERT INTO PR_BAIXADIVIDA (IDPESSOA, CODIGO, ANO, MES, CODDIVIDA, DTLAN, TIPOOPER, VALOR, SEQ_CAIXABANCO, QTDEPARCS, BALCO) "
    "VALUES ('1702', 1, 2017, '01', 9, '2017-01-10', '1', 10, '1', '1', '222110100')",
    "INSERT INTO PR_ESTORNOBAIXADIVIDA (IDPESSOA, CODIGO, ANO, MES, CODBAIXA, DTLAN, VALOR, MOTIVO) VALUES "
    "('1701', 1, 2017, '01', 2, '2017-01-25', 500, 'ESTORNO PARCIAL')",
    // Realizable assets: type 8 refers to its commitment, type 3 does not.
    "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, CODIGO, TIPOMOV, FONTE, BALCO, TIPODOCDEV, DOCDEV, DTLAN, VALOR, NOTAS, "
    "SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG) VALUES ('1701', 2, '8', '001', '113810203', '2', '12345678909', '2017-01-15', 250, "
    "'ADIANTAMENTO', '7', 15, 2017)",
    "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, CODIGO, TIPOMOV, FONTE, BALCO, TIPODOCDEV, DOCDEV, DTLAN, VALOR, NOTAS, "
    "SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG) VALUES ('1701', 1, '3', '002', '113110100', '2', '12345678909', '2017-01-10', 100, "
    "'DEVOLUÇÃO', '5', 16, 2017)",
    "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, CODIGO, TIPOMOV, FONTE, BALCO, DTLAN, VALOR) VALUES "
    "('1701', 3, '3', '002', '113110100', '2017-02-10', 100)",
    "INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, CODIGO, TIPOMOV, FONTE, BALCO, DTLAN, VALOR) VALUES "
    "('1702', 1, '3', '002', '113110100', '2017-01-10', 100)",
    // Deposits: consignment in 094, consignment outside 094 (logged), types
    // 2 and 4 (not checked); reversals of this entity and of another.
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1000, 76, '2017-01-05', 80)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1001, 77, '2017-01-06', 40)",
    "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, FICHA, TIPODOCCREDOR, DOCCREDOR, DTLAN, VALOR, "
    "NOTAS, SEQ_BANCOCAIXA, RECEIT, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG) VALUES ('1701', 1, '1', '094', '218810101', 900, '3', "
    "'11222333000181', '2017-01-05', 80, 'CONSIGNAÇÃO INSS', '3', 1000, 20, 2017, '1701')",
    "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, FICHA, TIPODOCCREDOR, DOCCREDOR, DTLAN, VALOR, "
    "NOTAS, SEQ_BANCOCAIXA, RECEIT, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG) VALUES ('1701', 2, '1', '001', '218810101', 900, '3', "
    "'11222333000181', '2017-01-06', 40, 'CONSIGNAÇÃO', '4', 1001, 21, 2017, '1701')",
    "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, FICHA, TIPODOCCREDOR, DOCCREDOR, DTLAN, VALOR, "
    "NOTAS, SEQ_BANCOCAIXA, RECEIT, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG) VALUES ('1701', 3, '2', '001', '218810101', 900, '3', "
    "'11222333000181', '2017-01-07', 30, 'CAUÇÃO', '5', NULL, 22, 2017, '1701')",
    "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, TIPODOCCREDOR, DOCCREDOR, DTLAN, VALOR, NOTAS, "
    "SEQ_BANCOCAIXA) VALUES ('1701', 4, '4', '094', '218810101', '2', '12345678909', '2017-01-08', 10, 'FIANÇA', '6')",
    "INSERT INTO PR_DEPOSRESTITU (IDPESSOA, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, DTLAN, VALOR) VALUES "
    "('1702', 1, '1', '001', '218810101', '2017-01-08', 10)",
    "INSERT INTO PR_DEPOSRESTITU_EST (IDPESSOA, CODIGO, CODDEP, DTLAN, VALOR, MOTIVO) VALUES "
    "('1701', 1, 1, '2017-01-20', 80, 'DEVOLVIDO')",
    "INSERT INTO PR_DEPOSRESTITU_EST (IDPESSOA, CODIGO, CODDEP, DTLAN, VALOR, MOTIVO) VALUES "
    "('1702', 1, 9, '2017-01-21', 5, 'CÂMARA')",
    "INSERT INTO PR_TRANSFERENCIAFINANCEIRA (IDPESSOA, CODIGO, ANO, MES, IDPESSOA_ORIGDEST, TIPOOPER, TIPOFLUXO, TIPONATUR, DTLAN, "
    "VALOR, SEQ_CAIXABANCO) VALUES ('1701', 1, 2017, '01', '1702', '1', '2', '1', '2017-01-10', 15000, 12)",
    "INSERT INTO PR_TRANSFERENCIAFINANCEIRA (IDPESSOA, CODIGO, ANO, MES, IDPESSOA_ORIGDEST, TIPOOPER, TIPOFLUXO, TIPONATUR, DTLAN, "
    "VALOR, SEQ_CAIXABANCO) VALUES ('1701', 2, 2017, '02', '1702', '1', '2', '1', '2017-02-10', 15000, 13)",
    // Funding: 100 is origin 03 detail 02; 200 origin 01 detail 05; 300
    // names a court source that is not a number.
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('001', '100', '1')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('001', '200', '2')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('001', '300', 'X9')",
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, DETALHAMENTO) VALUES (1, '03102', '03', '02')",
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, DETALHAMENTO) VALUES (2, '01105', '01', '05')",
    // Agreements.
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, DTVENC, DTPUB, NUMEDICAOPUB, TIPOESFERA, TIPO, ESPECIF, VALOR, "
    "VALORCONTRAPARTIDA, METAFISICA, VINGRUPO, VINCODIGO, PR_CODSIT, SEQ_ORDCRO, EMPRESA) VALUES ('001/2017', 'T1', 2017, "
    "'2017-01-10', '2018-01-10', '2017-01-12', '55', 'F', '4', 'CONSTRUÇÃO DE ESCOLA', 100000, 10000, NULL, '001', '100', NULL, 2, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, DTVENC, TIPOESFERA, TIPO, ESPECIF, VALOR, METAFISICA, VINGRUPO, VINCODIGO, "
    "PR_CODSIT, SEQ_ORDCRO, EMPRESA) VALUES ('002/2017', 'T2', 2017, '2017-01-05', '2017-12-31', 'F', '05', "
    "'AQUISIÇÃO DE AMBULÂNCIA', 50000, 12.5, '001', '200', '', 1, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, SEQ_ORDCRO, EMPRESA) "
    "VALUES ('003/2017', 'T3', 2017, '2017-01-20', 'F', '6', 'PAVIMENTAÇÃO', 30000, '001', '100', NULL, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, PR_CODSIT, SEQ_ORDCRO, "
    "EMPRESA) VALUES ('004/2017', 'T4', 2017, '2017-01-15', 'F', '4', 'SIT', 1000, '001', '200', '123456', 3, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, EMPRESA) VALUES "
    "('005/2017', 'T5', 2017, '2017-01-08', 'E', '4', 'ESTADUAL', 1000, '001', '100', 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, SEQ_ORDCRO, EMPRESA) "
    "VALUES ('006/2017', 'T6', 2016, '2016-06-01', 'Z', '4', 'ESFERA ERRADA', 1000, '001', '100', 9, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, SEQ_ORDCRO, EMPRESA) "
    "VALUES ('007/2017', 'T7', 2017, '2017-01-09', 'F', 'AB', 'TIPO EM TEXTO', 1000, '001', '100', 8, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, SEQ_ORDCRO, EMPRESA) "
    "VALUES ('010/2012', 'T10', 2012, '2012-05-01', 'F', '4', 'ANTIGO', 1000, '001', '200', 1, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, SEQ_ORDCRO, EMPRESA) "
    "VALUES ('020/2016', 'T20', 2016, '2016-03-01', 'F', '4', 'ANTERIOR', 1000, '001', '300', 1, 1)",
    "INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, SEQ_ORDCRO, EMPRESA) "
    "VALUES ('030/2017', 'T30', 2017, '2017-01-10', 'F', '4', 'CÂMARA', 1000, '001', '100', 1, 2)",
    "INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) VALUES ('004/2017', 1, '2017-01-26', '2', 'SUSPENSO')",
    "INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) VALUES ('001/2017', 1, '2017-01-25', '1', 'VIGENTE')",
    "INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) VALUES ('001/2017', 2, '2017-02-01', '3', 'FEVEREIRO')",
    "INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) VALUES ('030/2017', 1, '2017-01-25', '1', 'CÂMARA')",
    // Addenda of the four kinds, and one of a registry agreement.
    "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) VALUES "
    "('002/2017', 4, '4', '2017-01-23', NULL, 'OUTRO', 0)",
    "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) VALUES "
    "('001/2017', 1, '2', '2017-01-20', '2018-06-30', 'PRORROGAÇÃO', NULL)",
    "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) VALUES "
    "('001/2017', 2, '12345678', '2017-01-21', NULL, 'SUPLEMENTO', 5000)",
    "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) VALUES "
    "('002/2017', 3, NULL, '2017-01-22', '2017-12-31', 'PRORROGAÇÃO E VALOR', 2000)",
    "INSERT INTO CADCONVADITAMENTO (CONVENIO, SEQ_ORDCRO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) VALUES "
    "('004/2017', 5, '5', '2017-01-24', NULL, 'SIT', 10)",
    // Commitments paid from agreements (a reversal among them).
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CONVENIO) VALUES (1, 7, '2017-01-11', 1000, 10, '001/2017')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CONVENIO) VALUES (2, 3, '2017-01-12', 500, 10, '003/2017')",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CONVENIO) VALUES (3, 1, 7, '2017-01-20', -200, 10, '001/2017')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CONVENIO) VALUES (4, 8, '2017-01-12', 100, 10, '002/2017')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CONVENIO) VALUES (5, 9, '2017-01-13', 100, 10, '004/2017')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CONVENIO) VALUES (6, 10, '2017-01-13', 100, 20, '001/2017')",
    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CONVENIO) VALUES (7, 11, '2017-02-13', 100, 10, '001/2017')",
    // Counterpart executed in advance, brought forward on January 1st.
    "INSERT INTO CADCONVMOV (CONVENIO, VINCODIGO, TIPOEXECANTEC, DTLAN, VALOR) VALUES ('001/2017', '150', '1', '2017-01-01', 300)",
    "INSERT INTO CADCONVMOV (CONVENIO, VINCODIGO, TIPOEXECANTEC, DTLAN, VALOR) VALUES ('001/2017', '150', '1', '2017-01-01', 200)",
    "INSERT INTO CADCONVMOV (CONVENIO, VINCODIGO, TIPOEXECANTEC, DTLAN, VALOR) VALUES ('002/2017', '160', '2', '2017-01-01', 50)",
    "INSERT INTO CADCONVMOV (CONVENIO, VINCODIGO, TIPOEXECANTEC, DTLAN, VALOR) VALUES ('001/2017', '150', '1', '2017-02-01', 999)",
    "INSERT INTO CADCONVMOV (CONVENIO, VINCODIGO, TIPOEXECANTEC, DTLAN, VALOR) VALUES ('030/2017', '150', '1', '2017-01-01', 999)",
};

// Start of the RESOLVER text for a debt row. The tests append the debt code followed by ") " with
// its trailing space.
const char* const kResolverDivida = "MÓDULO CONTAS - CADASTRO DE DÍVIDA FUNDADA (DÍVIDA CÓDIGO ";

// Each test gets a new temporary directory, an empty installation inside it and the whole fixture,
// so tests share no database state or output files.
class DividaRunTest : public ::testing::Test {
protected:
    // m_dir is a member, so the temporary directory already exists when SetUp asks it for paths.
    void SetUp() override
    {
        // The installation lives under "inst" and the generated files under "saida/", both inside
        // the same temporary directory.
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        // Statements run in array order, each in its own transaction. Some rows rely on earlier
        // ones, for example the commitment reversal with PKEMPA 1.
        for (const char* sql : kFixture)
            lancar(sql);
    }

    // Opens a separate DataModule from the installation's ini for each statement and commits
    // before returning. Each insert is therefore visible to the next one and to the run.
    void lancar(const char* sql)
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, QString::fromUtf8(sql));
        tra.commit();
    }

    // Always generates January of the given court entity; entity 1 is court code 1701 in the
    // fixture. Every call writes into the same "saida/" folder, so a second run in one test
    // overwrites the first. The cancel flag stays false, so the run is never cancelled. A run may
    // log rule errors without failing; only a failed run breaks this expectation, and its final
    // message is printed.
    RunSummary gerar(Observador& obs, const QStringList& arquivos, Remessa remessa = Remessa::Mensal, int empresa = 1)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = empresa;
        r.mes = QStringLiteral("01");
        r.remessa = remessa;
        r.pasta = m_dir.filePath("saida/");
        r.arquivos = arquivos;
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, obs, cancel);
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    // Output files are named after the layout with a ".txt" extension.
    QString caminho(const QString& layout) { return m_dir.filePath("saida/" + layout + ".txt"); }
    QByteArray arquivo(const QString& layout) { return lerArquivo(caminho(layout)); }
    // The module's error log is an XML file in the installation's log folder. The run writes its
    // broken rules there, not into the output files.
    std::vector<validation::LogRecord> logCon()
    {
        return validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_CON.XML"));
    }

    // Declared before m_demo, so it is built first and destroyed last. The installation inside it
    // therefore stays on disk while m_demo is alive.
    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

// Asks for every layout in one monthly run and checks the debt, deposit and transfer outputs plus
// each file's reported status.
TEST_F(DividaRunTest, DebtDepositAndTransferFilesAreByteExact)
{
    Observador obs;
    const RunSummary s = gerar(obs, kComDados + kVazios);
    // The run succeeds yet reports errors, which the log test lists. For debt 1, contract C10 is
    // 100000 plus addenda 5000 and 2500, minus 30000 settled before, giving 77500. C17 and
    // CONTRATO2017 are current, so their whole values, 50000 and 800, go out. Laws "12/2015" and
    // "12" both become registry code 5, while "99/2017" stays empty. Debt 9 belongs to entity 2
    // and does not appear.
    EXPECT_TRUE(s.existeErro);

    // Every debt whatever the month; an earlier-year contract less what was
    // settled before, a current one whole; the law only where the registry
    // holds it for the debts.
    expectArquivo(arquivo("Divida"),
                  {"1701|000000001|2017|1|2|3|4|5|STN-1|2015-03-10|EMPRÉSTIMO BNDES|2015-02-01|C10|0000000077500.00|0120|0024|",
                   "1701|000000002|2017|1|1|1|1||||OBRAS|2017-01-15|C17|0000000050000.00|0060|0000|",
                   "1701|000000003|2017|1|1||1||||PARCELAMENTO INSS|||0000000000000.00|0000|0000|",
                   "1701|000000004|2017|1|1|1|1|5|||SEM CONTRATO||C'12|0000000000000.00|0012|0001|",
                   "1701|000000005|2017|1|1|1|1|5|||CONFISSÃO|2017-01-20|CONTRATO2017|0000000000800.00|0010|0000|"});
    // A write-off without value goes as zero, and is logged.
    expectArquivo(arquivo("BaixaDivida"),
                  {"1701|000000001|2017|000000002|2017|2017-01-10|2|0000000000000.00|8|2017|2|2|2|2|1|1|01|00|00|00|00|00|00|2017|",
                   "1701|000000002|2017|000000001|2017|2017-01-20|1|0000000001500.00|9|2017|1|2|2|2|1|1|01|00|00|00|00|00|00|2017|"});
    // Reversal 1 points at write-off 2 and sends its own 500, not the 1500 of that write-off.
    expectArquivo(arquivo("EstornoBaixaDivida"), {"1701|000000001|2017|000000002|2017|2017-01-25|0000000000500.00|ESTORNO PARCIAL|"});
    // The commitment only for type 8; the line always ends with the entity.
    expectArquivo(arquivo("MovimentoRealizavel"),
                  {"1701|000000001|2017|03|002|1|1|3|1|1|01|00|00|00|00|00|00|2017|1701|2|12345678909|2017-01-10|0000000000100.00|"
                   "DEVOLUÇÃO|5|2017|||1701|",
                   "1701|000000002|2017|08|001|1|1|3|8|1|02|03|00|00|00|00|00|2017|1701|2|12345678909|2017-01-15|0000000000250.00|"
                   "ADIANTAMENTO|7|2017|000000015|2017|1701|"});
    // All four January deposits of entity 1701 are written, including the one later logged for
    // fonte 001. Only the two type-1 rows carry their commitment; the type-2 row's commitment 22
    // is left out. The entity 1702 deposit does not show.
    expectArquivo(arquivo("DepositoRestituivelPassivo"),
                  {"1701|000000001|2017|1|094|2|1|8|8|1|01|01|00|00|00|00|00|2017|1701|3|11222333000181|2017-01-05|"
                   "0000000000080.00|CONSIGNAÇÃO INSS|3|2017|000000020|2017|1701|",
                   "1701|000000002|2017|1|001|2|1|8|8|1|01|01|00|00|00|00|00|2017|1701|3|11222333000181|2017-01-06|"
                   "0000000000040.00|CONSIGNAÇÃO|4|2017|000000021|2017|1701|",
                   "1701|000000003|2017|2|001|2|1|8|8|1|01|01|00|00|00|00|00|2017|1701|3|11222333000181|2017-01-07|"
                   "0000000000030.00|CAUÇÃO|5|2017||||",
                   "1701|000000004|2017|4|094|2|1|8|8|1|01|01|00|00|00|00|00|2017|1701|2|12345678909|2017-01-08|"
                   "0000000000010.00|FIANÇA|6|2017||||"});
    // Only this entity's reversals.
    expectArquivo(arquivo("EstornoDepositoRestituivelPassivo"),
                  {"1701|000000001|2017|000000001|2017|2017-01-20|0000000000080.00|DEVOLVIDO|"});
    // Only the January transfer shows; February's is left out. The destination is court code 1702,
    // and the cash sequence 12 is zero-padded to ten digits.
    expectArquivo(arquivo("TransferenciaFinanceira"), {"1701|000000001|2017|1702|1|2|1|0000000015000.00|2017-01-10|0000000012|2017|"});

    // Each empty layout must exist with zero bytes, since a missing file would read as
    // "<ausente>", and must be reported as NoRecords.
    for (const QString& v : kVazios) {
        EXPECT_EQ(arquivo(v), QByteArray()) << v.toStdString();
        EXPECT_EQ(obs.status(v), FileStatus::NoRecords) << v.toStdString();
    }
    // These are exactly the layouts that have records in the log test, so status follows whether
    // the file logged anything.
    for (const char* comErros : {"Divida", "BaixaDivida", "DepositoRestituivelPassivo", "ConvenioXFonte"})
        EXPECT_EQ(obs.status(comErros), FileStatus::WithErrors) << comErros;
    // Layouts with rows and no logged rule end as Success.
    for (const char* semErros : {"EstornoBaixaDivida", "MovimentoRealizavel", "EstornoDepositoRestituivelPassivo",
                                 "TransferenciaFinanceira", "Convenio", "AditivoConvenio", "EmpenhoXConvenio"})
        EXPECT_EQ(obs.status(semErros), FileStatus::Success) << semErros;
}

// Covers the agreement layouts of a monthly run: which agreements and commitments go out, the
// addendum values, and that an opening-only layout is neither written nor listed.
TEST_F(DividaRunTest, AgreementFilesAreByteExact)
{
    Observador obs;
    // The run is monthly, so the opening-only counterpart layout is not requested here.
    gerar(obs, kComDados);
    // Plain federal agreements of kinds 4 to 6 signed in the month, in their
    // chronological order (the one not yet numbered first).
    expectArquivo(arquivo("Convenio"),
                  {"1701|003/2017|2017|F|T3|2017-01-20|2017-01-20|||0000||76543210000191|0000000030000.00|0000000000000.00|8|"
                   "0000000000000.00|PAVIMENTAÇÃO|",
                   "1701|002/2017|2017|F|T2|2017-01-05|2017-01-05|2017-12-31||0000||76543210000191|0000000050000.00|"
                   "0000000000000.00|8|0000000000012.50|AQUISIÇÃO DE AMBULÂNCIA|",
                   "1701|001/2017|2017|F|T1|2017-01-10|2017-01-10|2018-01-10|55|2017|2017-01-12|76543210000191|"
                   "0000000100000.00|0000000010000.00|8|0000000000000.00|CONSTRUÇÃO DE ESCOLA|"});
    // Every situation of the entity's agreements, registry ones included.
    expectArquivo(arquivo("SituacaoConvenio"),
                  {"0001701|001/2017|2017|1|2017-01-25|1|VIGENTE|", "0001701|004/2017|2017|1|2017-01-26|2|SUSPENSO|"});
    // Only the three plain agreements that also appear in the Convenio file show, each with its
    // source code. 004/2017 has a PR_CODSIT and goes to the SIT file. 005/2017 (state sphere),
    // 006/2017 (sphere Z, 2016) and 007/2017 (kind "AB") do not appear.
    expectArquivo(arquivo("ConvenioXFonte"), {"1701|001/2017|2017|100|", "1701|002/2017|2017|200|", "1701|003/2017|2017|100|"});
    // Agreement 004/2017 has PR_CODSIT 123456 and source 200.
    expectArquivo(arquivo("FonteXConvenioSIT"), {"1701|200|123456|"});
    // Rows follow DTLAN (01-20 to 01-23), not insertion order. The 004/2017 addendum is left out.
    // The last two values add only the addendum's own value to the agreement value and to its
    // counterpart. For 001/2017 that gives 100000 and 10000 (no value), then 105000 and 15000. For
    // 002/2017 it gives 52000 and 2000, then 50000 and 0, so earlier addenda do not accumulate.
    expectArquivo(arquivo("AditivoConvenio"),
                  {"1701|000000001|2017|001/2017|2017|01|000000002|2017-01-20|2018-06-30|||||0000000100000.00|0000000010000.00|"
                   "PRORROGAÇÃO|",
                   "1701|000000002|2017|001/2017|2017|02|000012345|2017-01-21||||||0000000105000.00|0000000015000.00|SUPLEMENTO|",
                   "1701|000000003|2017|002/2017|2017|03|000000001|2017-01-22|2017-12-31|||||0000000052000.00|0000000002000.00|"
                   "PRORROGAÇÃO E VALOR|",
                   "1701|000000004|2017|002/2017|2017|99|000000004|2017-01-23||||||0000000050000.00|0000000000000.00|OUTRO|"});
    // Commitment 7 shows twice: once for the original 1000 and once for its -200 reversal.
    // Commitment 8 of 002/2017, commitment 10 (entity 2's ficha 20) and commitment 11 (February)
    // are absent. Numbers are padded to fifteen digits.
    expectArquivo(arquivo("EmpenhoXConvenio"), {"1701|000000000000003|2017|1701|003/2017|2017|",
                                                "1701|000000000000007|2017|1701|001/2017|2017|",
                                                "1701|000000000000007|2017|1701|001/2017|2017|"});
    // Commitment 9 is paid from SIT agreement 004/2017 and goes out with that agreement's code
    // 123456.
    expectArquivo(arquivo("EmpenhoXConvenioSIT"), {"1701|000000000000009|2017|1701|123456|"});
    // Opening-only: a monthly run neither writes nor lists it.
    EXPECT_FALSE(QFile::exists(caminho("SaldoExercicioAnteriorContrapExecAntecipada")));
    // fechou shows that the run did not even report the layout as skipped.
    EXPECT_FALSE(obs.fechou("SaldoExercicioAnteriorContrapExecAntecipada"));
}

// Checks the whole log of one monthly run: every record, in order, with its file, line,
// description and resolver text.
TEST_F(DividaRunTest, LogListsExactlyTheBrokenRules)
{
    // Files are written in the module's order: the agreements' sources come
    // before the deposits.
    Observador obs;
    // Only the layouts with data are requested, so every record comes from them.
    gerar(obs, kComDados);
    // Debt resolvers end with the debt code and ") ". Law errors add a carriage return and the
    // laws-registry text, which starts with a space.
    const std::string divida = kResolverDivida;
    const std::string r2 = divida + "2) ", r3 = divida + "3) ", r4 = divida + "4) ";
    const std::string leis = " MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)";
    const std::string l2 = r2 + "\r" + leis, l3 = r3 + "\r" + leis;
    // Source resolvers name the agreement and its application code (group-code). The origin or the
    // detail found is appended, and stays empty when none is found.
    const char* const fontes = "MÓDULO Vestra - FONTES \r(CONVÊNIO Nº 002/2017, CÓDIGO DE APLICAÇÃO Nº 001-200";
    const std::string origem = std::string(fontes) + ", Origem Nº 01)";
    const std::string detalhe = std::string(fontes) + ", Detalhamento Nº 05)";
    expectLog(logCon(),
              {
                  {"Divida", 2, "Lei da Dívida não encontrada no cadastro de Leis e Atos.", l2.c_str()},
                  {"Divida", 3, "Número de Contrato da Dívida não informado.", r3.c_str()},
                  {"Divida", 3, "Dados de Consolidação da Dívida não informado.", r3.c_str()},
                  {"Divida", 3,
                   "Data de Assinatura do Contrato não informado ou \ro Contrato informado na Divida não existe na tabela de "
                   "Contratos.",
                   r3.c_str()},
                  {"Divida", 3, "Número de Contrato  não existe na tabela de Contratos.", r3.c_str()},
                  {"Divida", 3, "Lei da Dívida não encontrada no cadastro de Leis e Atos.", l3.c_str()},
                  {"Divida", 4,
                   "Data de Assinatura do Contrato não informado ou \ro Contrato informado na Divida não existe na tabela de "
                   "Contratos.",
                   r4.c_str()},
                  {"Divida", 4, "Número de Contrato C'12 não existe na tabela de Contratos.", r4.c_str()},
                  {"BaixaDivida", 1, "Valor não informado no campo VALOR; gravado como zero.", "Informe o valor no registro de origem."},
                  {"ConvenioXFonte", 2,
                   "Origem da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de 03 ou 09.", origem.c_str()},
                  {"ConvenioXFonte", 2,
                   "Erro 603: Detalhamento da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de 02.",
                   detalhe.c_str()},
                  {"DepositoRestituivelPassivo", 2,
                   "A fonte para movimentos 1, 2 ou 3 - INSCRIÇÃO DE CONSIGNAÇÕES não pode ser diferente de 094.",
                   "MÓDULO CONTAS - MANUTENÇÃO DE FICHAS\r(FICHA Nº 77) "},
              });
}

// Checks the opening remessa: the debt balance file written empty, the sources of earlier
// agreements, the counterpart brought forward, and the log of that run.
TEST_F(DividaRunTest, OpeningRemessaSendsBalancesAndEarlierAgreements)
{
    Observador obs;
    // Opening run for January of entity 1, with three layouts of which only the last is
    // opening-only.
    gerar(obs, {"SaldoAnteriorDivida", "ConvenioXFonte", "SaldoExercicioAnteriorContrapExecAntecipada"}, Remessa::Abertura);
    // Even with debts registered, the balance layout goes out as a zero-byte file with NoRecords.
    EXPECT_EQ(arquivo("SaldoAnteriorDivida"), QByteArray());
    EXPECT_EQ(obs.status("SaldoAnteriorDivida"), FileStatus::NoRecords);
    // Every plain agreement signed before the exercise; the detail of the
    // source counts from 2013 on; a source code that is not a number joins
    // nothing (no database error).
    expectArquivo(arquivo("ConvenioXFonte"), {"1701|010/2012|2012|200|", "1701|020/2016|2016|300|"});
    // Agreement 001/2017 with source 150 sums its two January 1st counterparts, 300 + 200 = 500,
    // and shows its own source code 100. 002/2017 sends 50 with source 200. The February 999 and
    // entity 2's 999 are left out.
    expectArquivo(arquivo("SaldoExercicioAnteriorContrapExecAntecipada"),
                  {"1701|2017|1|1|150|100|0000000000500.00|", "1701|2017|2|1|160|200|0000000000050.00|"});
    // 010/2012 only breaks the origin rule because the detail rule does not apply before 2013.
    // 020/2016 has source 300, whose code "X9" joins no association, so both its origin and its
    // detail are empty in the resolver texts.
    const char* const inicio = "MÓDULO Vestra - FONTES \r(CONVÊNIO Nº ";
    const std::string o1 = std::string(inicio) + "010/2012, CÓDIGO DE APLICAÇÃO Nº 001-200, Origem Nº 01)";
    const std::string o2 = std::string(inicio) + "020/2016, CÓDIGO DE APLICAÇÃO Nº 001-300, Origem Nº )";
    const std::string d2 = std::string(inicio) + "020/2016, CÓDIGO DE APLICAÇÃO Nº 001-300, Detalhamento Nº )";
    const char* const origem = "Origem da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de 03 ou 09.";
    expectLog(logCon(), {{"ConvenioXFonte", 1, origem, o1.c_str()},
                         {"ConvenioXFonte", 2, origem, o2.c_str()},
                         {"ConvenioXFonte", 2,
                          "Erro 603: Detalhamento da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de 02.",
                          d2.c_str()}});
}

// Runs the same request twice into the same folder and expects identical files, so output never
// depends on a previous run's files or on database changes made by the first run.
TEST_F(DividaRunTest, RerunWritesTheSameBytesAndChangesNothing)
{
    Observador a;
    gerar(a, kComDados + kVazios);
    // Holds the first run's bytes per layout, because the second run overwrites the same paths.
    std::map<QString, QByteArray> primeira;
    for (const QString& f : kComDados + kVazios)
        primeira[f] = arquivo(f);
    Observador b;
    gerar(b, kComDados + kVazios);
    for (const QString& f : kComDados + kVazios)
        EXPECT_EQ(arquivo(f), primeira[f]) << f.toStdString();
}

// Entity 2 (court code 1702) must see only its own rows in each layout it asks for.
TEST_F(DividaRunTest, ChamberEntityWritesOnlyItsOwnRows)
{
    Observador obs;
    // Monthly run for entity 2 with one layout each of debts, deposit reversals, situations and
    // agreements.
    gerar(obs, {"Divida", "EstornoDepositoRestituivelPassivo", "SituacaoConvenio", "Convenio"}, Remessa::Mensal, 2);
    // Debt 9 takes contract C17's 50000 and signing date. It has no instalment counts, so both go
    // out as 0000, and its law "12/2015" becomes code 5.
    expectArquivo(arquivo("Divida"), {"1702|000000009|2017|1|1|1|1|5|||CÂMARA|2017-01-15|C17|0000000050000.00|0000|0000|"});
    // Only entity 2's reversal shows. It refers to deposit 9 and sends 5.
    expectArquivo(arquivo("EstornoDepositoRestituivelPassivo"), {"1702|000000001|2017|000000009|2017|2017-01-21|0000000000005.00|CÂMARA|"});
    // In this layout the entity code is padded to seven digits.
    expectArquivo(arquivo("SituacaoConvenio"), {"0001702|030/2017|2017|1|2017-01-25|1|CÂMARA|"});
    // The tax number is entity 2's CGC with its punctuation removed.
    expectArquivo(arquivo("Convenio"), {"1702|030/2017|2017|F|T30|2017-01-10|2017-01-10|||0000||01234567000195|0000000001000.00|"
                                        "0000000000000.00|8|0000000000000.00|CÂMARA|"});
}

// Runs the command-line tool for entity "001" with two layouts in order. A null write-off value
// makes BaixaDivida end with errors and the process exit with 1, yet the transfer file after it is
// still written in full.
TEST_F(DividaRunTest, NullWriteOffEndsWithErrorsAndTheRunGoesOn)
{
    const test::CliResult r = test::runCli({"--ini", m_demo.iniPath, "gerar", "--entidade", "001", "--mes", "01", "--pasta",
                                            m_dir.filePath("cli"), "--arquivos", "BaixaDivida,TransferenciaFinanceira"});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The null value is written as zeros rather than stopping the file.
    EXPECT_TRUE(lerArquivo(m_dir.filePath("cli/BaixaDivida.txt")).contains("|0000000000000.00|"));
    EXPECT_EQ(lerArquivo(m_dir.filePath("cli/TransferenciaFinanceira.txt")),
              linhas({"1701|000000001|2017|1702|1|2|1|0000000015000.00|2017-01-10|0000000012|2017|"}));
}

// The agreement check as the inconsistency checker runs it: from a context
// with the entity, month and year alone.
TEST_F(DividaRunTest, ConvenioIncons)
{
    // Runs the check directly, outside any remessa: no layout file is involved and records go to
    // an in-memory CdsLogErros. RowContext is given both a read-only and a writable transaction on
    // the same attachment.
    shell::DataModule dm(m_demo.iniPath);
    db::Attachment& att = dm.conexao();
    db::Transaction read(att, db::Transaction::Mode::ReadOnly);
    db::Transaction write(att);
    validation::CdsLogErros log;
    validation::TMSG msg(log);
    RunContext run;
    run.IDPESSOA = QStringLiteral("1701");
    run.mes = QStringLiteral("01");
    run.Mexer = QStringLiteral("2017");
    RowContext ctx(run, msg, dm, att, write, read);
    // The check is looked up by name in the layout registry. ASSERT_NE ends the test before the
    // null pointer would be dereferenced.
    const CheckEntry* check = LayoutRegistry::instance().findCheck(QStringLiteral("Convenio_INCONS"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->module, validation::LogModule::CON);
    // An empty layout means the check belongs to no output file, only to the CON module.
    EXPECT_TRUE(check->layout.isEmpty());
    // run returns true even though it logs two records, so a true result does not mean the log is
    // empty. In January, 003/2017 has no SEQ_ORDCRO, which gives the sequence record. 006/2017 has
    // sphere "Z", which gives the sphere record.
    EXPECT_TRUE(check->run(ctx));
    expectLog(log.records(),
              {{"Convenio", 1, "Atualização de código sequencial para o arquivo não foi realizado. ",
                "Execute o procedimento de atualização de sequência de códigos para o mês '01'.\rMÓDULO Vestra - ATU. SEQUÊNCIAS - "
                "CONVÊNIOS"},
               {"Convenio", 5, "Tipo de Esfera não informado ou não existe na tabela padrão TipoEsferaGoverno do TCE. ",
                "MÓDULO CONTAS - CADASTRO DE CONVÊNIO (CONVÊNIO Nº 006/2017)"}});

    // February: every agreement numbered, only the sphere is left.
    validation::CdsLogErros log2;
    // A new log for the second call, so January's records are not counted again.
    validation::TMSG msg2(log2);
    run.mes = QStringLiteral("02");
    RowContext ctx2(run, msg2, dm, att, write, read);
    EXPECT_TRUE(check->run(ctx2));
    ASSERT_EQ(log2.records().size(), 1u);
    EXPECT_EQ(log2.records()[0].LINHA, 5);
}

} // namespace
