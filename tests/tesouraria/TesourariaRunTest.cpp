// The treasury module end to end: a small entity with bank, investment and
// cash accounts, its event tables already numbered, the files of January,
// of the opening and of December compared byte for byte, the module's error
// log, and the sent marks of accounts.
#include "db/Statement.h"
#include "db/Win1252.h"
#include "demo/DemoBuilder.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Default layout list for gerar. It includes the opening-only files, so a monthly run is asked for
// them too; the January test then checks that SaldoAnteriorCaixa.txt is not written.
const QStringList kArquivos = {"ContaBancaria",
                               "SaldoAnteriorContaBancaria",
                               "SaldoAnteriorCaixa",
                               "MovimentoDiarioCaixa",
                               "MovimentoDiarioContaBancaria",
                               "ContaBancariaCredor",
                               "DesativacaoContaBancaria",
                               "ReversaoDesativacaoContaBancaria",
                               "ResponsavelContaBancaria",
                               "BaixaResponsavelContaBancaria",
                               "MovimentoMensalContaBancaria",
                               "EstornoMovimentoDiarioContaBancaria",
                               "SaldoMensalExtratoBancario",
                               "EstornoMovimentoDiarioCaixa",
                               "CompensacaoMovimento",
                               "ConciliacaoBancaria",
                               "RegularizacaoMovimentoDiarioContaBancaria"};

// Returns the file's bytes, or the marker "<ausente>" when it cannot be opened. A missing file
// therefore never equals an empty QByteArray, so each EXPECT_EQ against QByteArray() below proves
// the file was written with no records.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// One record: every field followed by "|".
QString reg(const QStringList& campos) { return campos.join(QChar('|')) + QChar('|'); }

// `n` empty fields.
QStringList vazios(int n)
{
    // Builds a list of n null QStrings; reg turns each one into an empty field between pipes.
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString();
    return l;
}

// The twelve pieces of an account code as the files write them.
QStringList partes(const QString& conta, bool numerico)
{
    // Start offsets of the pieces in a 19-character code: five one-character pieces, then seven
    // two-character ones. For kMov "1111120010100000000" this gives
    // 1,1,1,1,1,20,01,01,00,00,00,00.
    static const int pos[12] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17};
    QStringList l;
    for (int i = 0; i < 12; ++i) {
        // The first five pieces are one character wide and the rest two, which matches the gaps
        // between the offsets above and covers all 19 characters.
        const int n = i < 5 ? 1 : 2;
        QString p = conta.mid(pos[i], n);
        // rightJustified pads but never truncates. For the full-length codes used here both forms
        // give the same pieces; padding only changes a piece that mid returned short or empty,
        // e.g. "" becomes "00".
        if (numerico)
            p = p.rightJustified(n, QChar('0'));
        l << p;
    }
    return l;
}

// The file as the court receives it: lines in Windows-1252, each ended by CR LF.
QByteArray linhas(const QStringList& l)
{
    // Every line gets CR LF, including the last one, so an expected list of one record ends with
    // exactly one CR LF.
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

void expectArquivo(const QByteArray& escrito, const QStringList& esperado)
{
    // Compares the decoded text first, so a failure prints readable lines. The raw bytes are then
    // compared, so a difference in encoding or line ends still fails even when the text matches.
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(linhas(esperado)).toStdString());
    EXPECT_EQ(escrito, linhas(esperado));
}

// Observer that only records each closed file's row; every other callback keeps RunObserver's own
// behaviour. The tests read a layout's outcome through status().
struct Silencioso : RunObserver {
    // Rows in the order fileClosed was called.
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Returns the status of the first closed row with this layout. A layout that never closed
    // reads as Failed, so a file the run skipped cannot pass as NoRecords or WithErrors.
    FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        return FileStatus::Failed;
    }
};

// These are the BALCO_TCE values of the DESCON rows below. The expected records expand them into
// twelve pieces through partes.
const QString kMov = QStringLiteral("1111120010100000000");  // court account of 1.001-2
const QString kApl = QStringLiteral("1111150010000000000");  // investment 1002
const QString kObr = QStringLiteral("1111120010200000000");  // 1003
const QString kAnt = QStringLiteral("1111120010300000000");  // 10A4
const QString kCx = QStringLiteral("1111101000000000000");   // cash

// Each test gets a new temporary directory and a new installation filled by SetUp, so the sent
// marks, the numbers given to creditor accounts and the error log never carry over between tests.
class TesourariaRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installation lives under the fixture's temporary directory, which is why m_dir is
        // declared before m_inst.
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_inst.iniPath);
        db::Attachment& att = dm.conexao();
        // All fixture rows go in under one transaction and become visible to the run only at the
        // commit at the end of SetUp.
        db::Transaction tra(att);
        auto exec = [&](const char* sql) { db::execute(att, tra, QString::fromUtf8(sql)); };
        // The year the tests work in: every expected record carries 2017, and the leap-year test
        // sets this to 2016 and expects 2016 in its record.
        exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        // Entity 1. CODAUDESP 1701 opens every record of its files. The treasurer's CPF comes out
        // as 11144477735, and the mandate years 2017 and 2020 become 2017-01-01 and 2020-12-31 in
        // the responsibility files.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CPF_TESOU, INIMANDATO_TESOU, FIMMANDATO_TESOU) "
             "VALUES (1, 'PREFEITURA', 1701, 1, '111.444.777-35', '2017', '2020')");
        // Entity 2 (1702) appears as the counterpart in entity 1's cash and transfer records. The
        // last two tests generate files for it.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)");
        // Branch "1234-5" is written as "1234", and its city code 4106902 as "06902". Branch
        // "0099" has neither city nor UF, which yields the "00000" city, the empty UF and two
        // ContaBancaria log entries.
        exec("INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, CODCIDADE, UF) VALUES ('1234-5', 'CENTRO', '4106902', 'PR')");
        exec("INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, CODCIDADE, UF) VALUES ('0099', 'VILA', NULL, NULL)");
        // Opened in 2016 with link code 01000. Its code comes out as "10012", so it goes only in
        // the opening run's ContaBancaria and never in January's.
        exec("INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, NOME_COMPLETO, VINCODIGO, BALCO, BALCO_TCE, DTLAN, EMPRESA) "
             "VALUES ('1.001-2', '5555', '001', '1234-5', 'MOVIMENTO', 'CONTA MOVIMENTO LIVRE', '01000', '311200001', "
             "'1111120010100000000', '2016-05-10', 1)");
        // Investment account with no link code. Its movements, statement balance and
        // responsibility all come out under "10012", the code also used for 1.001-2.
        exec("INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, DTLAN, EMPRESA) "
             "VALUES ('1002', '5555', '001', '1234-5', 'APLICACAO', 'APLICAÇÃO', '311400001', '1111150010000000000', '2017-01-05', 1)");
        // Opened in March, yet it is written in January's ContaBancaria and not in December's. Its
        // agency number "7777-X" goes out as it is, and its branch is "0099".
        exec("INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, NOME_COMPLETO, VINCODIGO, BALCO, BALCO_TCE, DTLAN, EMPRESA) "
             "VALUES ('1003', '7777-X', '104', '0099', 'OBRAS', 'CONTA OBRAS', '02000', '311200002', '1111120010200000000', "
             "'2017-03-02', 1)");
        // The date carries a time, but the file writes only 2017-01-20. It is closed on
        // 2017-01-31, which gives the January DesativacaoContaBancaria record. The letter in its
        // code causes the "diferente de número" log entry.
        exec("INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, NOME_COMPLETO, BALCO, BALCO_TCE, DTLAN, DATA_ENCERRA, EMPRESA) "
             "VALUES ('10A4', '8888', '237', '1234-5', 'ANTIGA', 'CONTA ANTIGA', '311200003', '1111120010300000000', "
             "'2017-01-20 10:30:00', '2017-01-31', 1)");
        // Already marked as sent, so it never appears in ContaBancaria. It still gets
        // responsibility and statement-balance records. In the cancellation test it is the single
        // row expected to carry 'S'.
        exec("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, DTLAN, EMPRESA, ENVIADO_TCE) "
             "VALUES ('1005', '001', '1234-5', 'ENVIADA', '311200004', '2017-01-03', 1, 'S')");
        // Cash account: it has kCx as its court code and no bank or branch. The cash files use it.
        exec("INSERT INTO DESCON (CONTA, RECUR, BALCO, BALCO_TCE, DTLAN, EMPRESA) "
             "VALUES ('1006', 'CAIXA', '311100001', '1111101000000000000', '2010-01-01', 1)");
        // Belongs to entity 2, so entity 1's runs leave it out; the entity-2 tests post their
        // movements to it.
        exec("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, DTLAN, EMPRESA) "
             "VALUES ('2001', '001', '1234-5', 'CAMARA', '311200009', '2017-01-02', 2)");
        // Closed at the end of 2016. No record of it appears in any of the January files checked
        // below.
        exec("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, DTLAN, DATA_ENCERRA, EMPRESA) "
             "VALUES ('1009', '001', '1234-5', 'ENCERRADA', '311200005', '2015-02-02', '2016-12-31', 1)");

        // Opening journal entries.
        exec("INSERT INTO CONPLA_TCE (BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES ('1111120010100000000', 'D', 'F')");
        // Both codes are marked 'D' and 'F'. The opening balances below come out as debits.
        exec("INSERT INTO CONPLA_TCE (BALCO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES ('1111101000000000000', 'D', 'F')");
        // Opening balance for kMov: 1500 debit minus 200.50 credit gives D 1299.50, so the 99
        // entry of 2017-01-09 below adds nothing to it.
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (1, '1111120010100000000', '2017-01-01', 1500, 0, 0, '1.001-2')");
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (1, '1111120010100000000', '2017-01-01', 0, 200.50, 1, '1.001-2')");
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA) VALUES (1, '1111120010100000000', '2017-01-09', 99, 0, 5, '1.001-2')");
        // Cash opening entry. The NULL credit counts as zero, giving D 300.00.
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA, VINCODIGO) VALUES (1, '1111101000000000000', '2017-01-01', 300, NULL, 0, '1006', '001')");
        // Code '001' sits under two groups. SaldoAnteriorCaixa still shows 300.00 and not 600.00,
        // so the join does not double the entry.
        exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('01', '001')");
        exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('02', '001')");

        // Numbered events of January (and one of February).
        exec("INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, CODIGO, ANO, MES, BALCO_TCE, ANOAPLIC, VINCODIGO, DTLAN, TIPOOPER, "
             "TIPODOCFINAN, NUMDOC, DTDOC, IDPESSOA_CONTRA, DEBIT, CREDI, BALCO_TCE_CONTRA, CONTACREDOR) VALUES "
             "('1701', 1, 2017, '01', '1111101000000000000', 2017, '001', '2017-01-05', '7 ', '2', 'DOC1', '2017-01-05', '0', 0, 150, '', '0')");
        // NULL debit and credit 80. The file writes credit before debit, so this becomes 80.00
        // then 0.00. Counterpart 1702, counter account kMov and creditor account "12" fill the
        // fields that record 1 leaves empty.
        exec("INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, CODIGO, ANO, MES, BALCO_TCE, ANOAPLIC, VINCODIGO, DTLAN, TIPOOPER, "
             "TIPODOCFINAN, NUMDOC, DTDOC, IDPESSOA_CONTRA, DEBIT, CREDI, BALCO_TCE_CONTRA, CONTACREDOR) VALUES "
             "('1701', 2, 2017, '01', '1111101000000000000', 2017, '001', '2017-01-06', '18', '5', NULL, NULL, '1702', NULL, 80, "
             "'1111120010100000000', '12')");
        // A February movement. January's cash file must not contain it.
        exec("INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, CODIGO, ANO, MES, BALCO_TCE, DTLAN, TIPOOPER, DEBIT, CREDI) VALUES "
             "('1701', 3, 2017, '02', '1111101000000000000', '2017-02-06', '1', 0, 9)");
        // The arguments are pasted into the SQL as they are. Text values must carry their own
        // quotes, as with "'N'", and a missing value is the word NULL.
        auto banco = [&](int codigo, const char* conta, const char* balco, const char* dt, const char* tipo, const char* debit,
                         const char* credi, const char* desconto, const char* reg, const char* pkemp) {
            db::execute(att, tra,
                        QStringLiteral("INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, CODIGO, ANO, MES, CONTA, BALCO_TCE, ANOAPLIC, "
                                       "DTLAN, TIPOOPER, DEBIT, CREDI, DESCONTO, ORDCAIREG, PKEMP) VALUES ('1701', %1, 2017, '01', "
                                       "'%2', '%3', 2017, '%4', '%5', %6, %7, %8, %9, %10)")
                            .arg(QString::number(codigo), QString::fromUtf8(conta), QString::fromUtf8(balco), QString::fromUtf8(dt),
                                 QString::fromUtf8(tipo), QString::fromUtf8(debit), QString::fromUtf8(credi),
                                 QString::fromUtf8(desconto), QString::fromUtf8(reg), QString::fromUtf8(pkemp)));
        };
        // Accounts "1.001-2" and "1002" both come out as "10012". Amounts appear credit first, so
        // this movement reads 1000.00 then 0.00.
        banco(1, "1.001-2", "1111120010100000000", "2017-01-05", "1", "0", "1000", "'N'", "101", "NULL");
        // This movement is later partly reversed (50.25). Its cash entry 102 is reconciled only in
        // February, so it has no CompensacaoMovimento record.
        banco(2, "1002", "1111150010000000000", "2017-01-10", "3", "250.75", "NULL", "'N'", "102", "10");
        banco(3, "10A4", "1111120010300000000", "2017-01-12", "5", "0", "500", "NULL", "103", "NULL");
        // The discount movement ('S'). CompensacaoMovimento lists it after the plain movements.
        banco(4, "1.001-2", "1111120010100000000", "2017-01-15", "3", "30", "0", "'S'", "104", "10");
        // Has no cash entry, so it yields no regularization or compensation record. The negative
        // credit is written as "-000000000012.50", keeping a 16-character width.
        banco(5, "1003", "1111120010200000000", "2017-01-25", "2", "0", "-12.50", "'N'", "NULL", "NULL");
        // Dated before movement 4 but written after it: the daily file follows CODIGO, not date.
        // Its cash entry 107 is not reconciled, so it has no compensation record.
        banco(6, "1.001-2", "1111120010100000000", "2017-01-18", "7", "0", "70", "'N'", "107", "NULL");
        // Reverses movement 2 (CODORIG 2). Its 50.25 credit counts in the monthly totals of kApl
        // under "10012", next to that movement's 250.75 debit.
        exec("INSERT INTO PR_MOVIMENTODIARIOBANCOEST (IDPESSOA, CODIGO, ANO, MES, CODORIG, ANOORIG, DTLAN, DEBIT, CREDI, MOTIVO, "
             "ORDCAIREG, ORDCAIREG_ORIG) VALUES ('1701', 1, 2017, '01', 2, 2017, '2017-01-20', 0, 50.25, 'ANULAÇÃO PARCIAL', 105, 102)");
        // Reverses cash movement 1 with a debit of 10. The file writes 0.00 then 10.00, and the
        // NULL reason becomes an empty last field.
        exec("INSERT INTO PR_MOVIMENTODIARIOCAIXAEST (IDPESSOA, CODIGO, ANO, MES, CODORIG, ANOORIG, DTLAN, DEBIT, CREDI, MOTIVO) "
             "VALUES ('1701', 1, 2017, '01', 1, 2017, '2017-01-21', 10, NULL, NULL)");

        // The cash-register entries behind the bank movements.
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DTCONCILIA, DEBIT, CREDI, ORDCRE) VALUES "
             "(101, '1.001-2', 'RECEITA IPTU', NULL, 1, '2017-01-05', '2017-01-31', 0, 1000, 501)");
        // A payment by cheque order 601. Its document type 4 gives the "inexistente na tabela
        // padrão" log entry.
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DTCONCILIA, DEBIT, CREDI, CHEQORD) VALUES "
             "(102, '1002', 'FORNECEDOR A', '000123', 4, '2017-01-10', '2017-02-02', 250.75, 0, 601)");
        // The empty cheque number leaves the transfer's regularization record without a document
        // number, and the log reports it.
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DTCONCILIA, DEBIT, CREDI, NTRANSF) VALUES "
             "(103, '10A4', 'TRANSF', '', NULL, '2017-01-12', '2017-01-12', 0, 500, 701)");
        // The discount movement's cash entry. It is reconciled on 01-20, which dates its
        // compensation record.
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DTCONCILIA, DEBIT, CREDI, CHEQORD) VALUES "
             "(104, '1.001-2', 'DESCONTO INSS', 'DESCON', NULL, '2017-01-15', '2017-01-20', 30, 0, 602)");
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DTCONCILIA, DEBIT, CREDI) VALUES "
             "(105, '1002', 'ANULACAO', '000124', 2, '2017-01-20', '2017-01-25', 0, 50.25)");
        // A 5000 credit reconciled on the first day. It counts in the 10012 statement balance: 30
        // debit minus 1000 and 5000 credits gives C 5970.00.
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DTCONCILIA, DEBIT, CREDI) VALUES "
             "(106, '1.001-2', 'Saldo de Balanco', '2017-01-01', '2017-01-01', 0, 5000)");
        // Not reconciled (NULL DTCONCILIA), so it counts in neither the statement balance nor
        // CompensacaoMovimento.
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DTCONCILIA, DEBIT, CREDI, ORDCRE) VALUES "
             "(107, '1.001-2', 'REPASSE RECEBIDO', NULL, 5, '2017-01-18', NULL, 0, 70, 502)");
        // Order 501 points to receipt 9001, so regularization record 1 carries 9001 as its
        // document. Order 502 points to inter-entity transfer 801.
        exec("INSERT INTO ORDCRE (ORDCRE, NLANC, TRANSFENTIDADE) VALUES (501, 9001, NULL)");
        exec("INSERT INTO ORDCRE (ORDCRE, NLANC, TRANSFENTIDADE) VALUES (502, NULL, 801)");
        // Transfer from entity 2 to entity 1. Record 6 takes 1702 as counterpart and TED55 as
        // document.
        exec("INSERT INTO TRANSFENTIDADE (CODIGO, EMPRESAORIG, EMPRESADEST, VALOR, CHEQUE) VALUES (801, 2, 1, 70, 'TED55')");
        exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA, BALCO) VALUES (70, '1112.02.00.00', 'N', 1, '4112')");
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, ORDCRE) VALUES (9001, 70, '2017-01-05', 1000, 501)");
        // Transfer between accounts. Record 3 takes its document type 5 as "05" and names the
        // destination 10A4 with kAnt's pieces.
        exec("INSERT INTO TRANSFERENCIA (NTRANSF, CONTADESTINO, CONTAORIGEM, DTLAN, CHEQN, TIPODOCFINAN, VALOR) VALUES "
             "(701, '10A4', '1.001-2', '2017-01-12', 'TR1', 5, 500)");
        // The creditor bank data matches creditor 900's account, whose SEQ_ORDCRO 7 closes
        // regularization record 2.
        exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR, TIPODOCFINAN, DESFOR_BANCO, DESFOR_AGENCIA, DESFOR_CONTA) "
             "VALUES (301, 601, '1002', '000123', 250.75, 4, '341', '0001', '99887')");
        // No creditor bank data, so record 4 ends with an empty sequence.
        exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR) VALUES (301, 602, '1.001-2', 'DESCON', 30)");
        // Links order 301 to commitment 10, whose creditor is 900; both cheque orders get its
        // document type 3 and CNPJ.
        exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (301, 10, 1, 280.75)");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (50, 1, 'N', '3319039000000000000')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF) VALUES (10, 1, 50, 900)");

        // Creditors and their bank accounts.
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (900, 'FORNECEDOR A', '11.222.333/0001-81', 1)");
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (901, 'JOSE', '529.982.247-25', 2)");
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (902, 'MARIA', '390.533.447-05', 2)");
        // Already numbered 7; the file writes that number.
        exec("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE, SEQ_ORDCRO) VALUES "
             "(900, '341', '0001', '99887', 'SP', '3550308', 7)");
        // No branch, UF, city or number. The run gives it 8, one past 7, and marks it sent, which
        // AccountsAreSentOnce checks.
        exec("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE, SEQ_ORDCRO) VALUES "
             "(901, '001', NULL, '12345-6', NULL, NULL, NULL)");
        // Already sent, so it does not appear in ContaBancariaCredor.
        exec("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE, SEQ_ORDCRO, ENVIADO_TCE) VALUES "
             "(902, '104', '0500-1', '777', 'PR', '4106902', 3, 'S')");

        // Reconciliation items.
        exec("INSERT INTO VESTRA_CONCILIACAO (IDPESSOA, EXERC, MES, SEQ, CONTA, TIPO, DATAOPERACAO, TIPODOCFINAN, CHEQN, "
             "SEQ_CONTABANC, VALOR, DESCRICAO) VALUES ('1701', 2017, '01', 1, '1002', '2', '2017-01-10', '4', '000123', '102', "
             "250.75, 'FORNECEDOR A')");
        // NULL document type and number yield two log entries. The SEQ_CONTABANC of '0' comes out
        // as an empty field, and the -80 keeps its sign.
        exec("INSERT INTO VESTRA_CONCILIACAO (IDPESSOA, EXERC, MES, SEQ, CONTA, TIPO, DATAOPERACAO, TIPODOCFINAN, CHEQN, "
             "SEQ_CONTABANC, VALOR, DESCRICAO) VALUES ('1701', 2017, '01', 2, '10A4', '1', '2016-12-28', NULL, NULL, '0', "
             "-80, 'DEPOSITO PENDENTE')");
        // A February item, left out of January's file.
        exec("INSERT INTO VESTRA_CONCILIACAO (IDPESSOA, EXERC, MES, SEQ, CONTA, TIPO, DATAOPERACAO, VALOR) VALUES "
             "('1701', 2017, '02', 3, '10A4', '1', '2017-02-01', 1)");
        tra.commit();
    }

    // Runs entity 1 for the month and writes to a folder per month and remessa type. A failed run
    // is reported, without stopping the test, together with its final message.
    RunSummary gerar(const QString& mes, Silencioso& obs, Remessa remessa = Remessa::Mensal, QStringList arquivos = kArquivos)
    {
        RunRequest r;
        r.iniPath = m_inst.iniPath;
        r.empresa = 1;
        r.mes = mes;
        r.remessa = remessa;
        // The same month and type reuse the same folder. A second run therefore replaces the first
        // run's files, which the sent-once test relies on.
        r.pasta = m_dir.filePath(saida(mes, remessa));
        r.arquivos = arquivos;
        // Never set here, so these runs are never cancelled.
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, obs, cancel);
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    static QString saida(const QString& mes, Remessa remessa)
    {
        return QStringLiteral("saida%1%2/").arg(mes).arg(int(remessa));
    }

    QByteArray arquivo(const QString& mes, const QString& layout, Remessa remessa = Remessa::Mensal)
    {
        return lerArquivo(m_dir.filePath(saida(mes, remessa) + layout + ".txt"));
    }

    // Reads through its own connection and transaction without committing. It sees only what the
    // runs have committed.
    std::vector<db::Row> consulta(const QString& sql)
    {
        shell::DataModule dm(m_inst.iniPath);
        db::Transaction tra(dm.conexao());
        return db::queryAll(dm.conexao(), tra, sql);
    }

    // Declared first, so it is constructed before m_inst and destroyed after it.
    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
};

TEST_F(TesourariaRunTest, JanuaryAccountFilesAreByteExact)
{
    Silencioso obs;
    // Of entity 1's bank accounts only 1003 and 10A4 come out here. Missing city becomes "00000"
    // while a missing link code stays empty.
    gerar("01", obs);
    // Opened in January and in a later month, not yet sent; the code with a
    // letter goes as it is (the check reports it).
    expectArquivo(arquivo("01", "ContaBancaria"),
                  {"1701|1003|104|0099|7777-X|02000|00000||CONTA OBRAS|99|2017-03-02|",
                   "1701|10A4|237|1234|8888||06902|PR|CONTA ANTIGA|99|2017-01-20|"});
    // ContaBancaria is written even though it produced log entries; its status says WithErrors
    // rather than Failed.
    EXPECT_EQ(obs.status("ContaBancaria"), FileStatus::WithErrors);
    // The fields run creditor number, bank, branch, account, type, CNPJ or CPF digits, last five
    // city digits and UF. Creditor 901 leaves its branch, city and UF empty.
    expectArquivo(arquivo("01", "ContaBancariaCredor"),
                  {"1701|7|341|0001|99887|3|11222333000181|50308|SP|", "1701|8|001||12345-6|2|52998224725|||"});
    expectArquivo(arquivo("01", "DesativacaoContaBancaria"), {"1701|10A4|2017-01-31|"});
    // The file exists but is empty, and its status is NoRecords.
    EXPECT_EQ(arquivo("01", "ReversaoDesativacaoContaBancaria"), QByteArray());
    EXPECT_EQ(obs.status("ReversaoDesativacaoContaBancaria"), FileStatus::NoRecords);
    // The investment account answers through its ordinary account.
    expectArquivo(arquivo("01", "ResponsavelContaBancaria"),
                  {"1701|10012|11144477735|2017-01-01|", "1701|1003|11144477735|2017-01-01|",
                   "1701|1005|11144477735|2017-01-01|", "1701|10A4|11144477735|2017-01-01|"});
    // Written empty in January; the December test shows its records.
    EXPECT_EQ(arquivo("01", "BaixaResponsavelContaBancaria"), QByteArray());
    // Opening-only files are not written in a monthly run.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(saida("01", Remessa::Mensal) + "SaldoAnteriorCaixa.txt")));
}

TEST_F(TesourariaRunTest, JanuaryMovementFilesAreByteExact)
{
    Silencioso obs;
    // Every expectation below is read from this single January run.
    gerar("01", obs);
    expectArquivo(arquivo("01", "MovimentoDiarioCaixa"),
                  {reg(QStringList{"1701", "000000001", "2017"} + partes(kCx, false)
                       + QStringList{"2017", "001", "2017-01-05", "07", "02", "DOC1", "2017-01-05", "", "0000000000150.00",
                                     "0000000000000.00"}
                       + vazios(14)),
                   reg(QStringList{"1701", "000000002", "2017"} + partes(kCx, false)
                       + QStringList{"2017", "001", "2017-01-06", "18", "05", "", "", "1702", "0000000000080.00", "0000000000000.00"}
                       + partes(kMov, false) + QStringList{"2017", "12"})});
    auto banco = [](const char* codigo, const char* conta, const QString& balco, const char* dt, const char* tipo,
                    const char* credi, const char* debit) {
        // Arguments follow the file's order, credit before debit. The account pieces are padded
        // (numerico true), unlike the cash file's.
        return reg(QStringList{"1701", codigo, "2017", conta} + partes(balco, true)
                   + QStringList{"2017", dt, tipo, credi, debit});
    };
    expectArquivo(arquivo("01", "MovimentoDiarioContaBancaria"),
                  {banco("0000000001", "10012", kMov, "2017-01-05", "01", "0000000001000.00", "0000000000000.00"),
                   banco("0000000002", "10012", kApl, "2017-01-10", "03", "0000000000000.00", "0000000000250.75"),
                   banco("0000000003", "10A4", kAnt, "2017-01-12", "05", "0000000000500.00", "0000000000000.00"),
                   banco("0000000004", "10012", kMov, "2017-01-15", "03", "0000000000000.00", "0000000000030.00"),
                   banco("0000000005", "1003", kObr, "2017-01-25", "02", "-000000000012.50", "0000000000000.00"),
                   banco("0000000006", "10012", kMov, "2017-01-18", "07", "0000000000070.00", "0000000000000.00")});
    // The reversal counts on the account of the movement it reverses; signs
    // are dropped from the formatted amounts.
    auto mensal = [](const char* conta, const QString& balco, const char* credi, const char* debit) {
        // Totals per account and court code. For kMov the credits are 1000 + 70 = 1070.00 and the
        // debit is 30.00; movement 5's -12.50 becomes "000000000012.50", without its sign.
        return reg(QStringList{"1701", conta} + partes(balco, false) + QStringList{"2017", "01", "2017", credi, debit});
    };
    expectArquivo(arquivo("01", "MovimentoMensalContaBancaria"),
                  {mensal("10012", kMov, "0000000001070.00", "0000000000030.00"),
                   mensal("10012", kApl, "0000000000050.25", "0000000000250.75"),
                   mensal("1003", kObr, "000000000012.50", "0000000000000.00"),
                   mensal("10A4", kAnt, "0000000000500.00", "0000000000000.00")});
    // Reversal 1 of movement 2, credit first: 50.25 then 0.00.
    expectArquivo(arquivo("01", "EstornoMovimentoDiarioContaBancaria"),
                  {"1701|1|2017|2|2017|2017-01-20|0000000000050.25|0000000000000.00|ANULAÇÃO PARCIAL|"});
    expectArquivo(arquivo("01", "EstornoMovimentoDiarioCaixa"), {"1701|1|2017|1|2017|2017-01-21|0000000000000.00|0000000000010.00||"});
    // Statement balance on the 31st: debits minus credits reconciled by then.
    expectArquivo(arquivo("01", "SaldoMensalExtratoBancario"),
                  {"1701|10012|01|01|2017|C|0000000005970.00|", "1701|10012|02|01|2017|C|0000000000050.25|",
                   "1701|1003|01|01|2017|X|0000000000000.00|", "1701|1005|01|01|2017|X|0000000000000.00|",
                   "1701|10A4|01|01|2017|C|0000000000500.00|"});
    // Reversal first (month + 1), then plain movements, then the discount.
    expectArquivo(arquivo("01", "CompensacaoMovimento"),
                  {"1701|2|2017|2|2017-01-25|0000000000050.25|", "1701|3|2017|1|2017-01-12|0000000000500.00|",
                   "1701|1|2017|1|2017-01-31|0000000001000.00|", "1701|4|2017|1|2017-01-20|0000000000030.00|"});
    // SEQ_CONTABANC 102 is written as it is on the first item; the second item leaves type,
    // document and sequence empty.
    expectArquivo(arquivo("01", "ConciliacaoBancaria"),
                  {"1701|1|2017|10012|01|2|2017-01-10|4|000123|102|2017|0000000000250.75|FORNECEDOR A|",
                   "1701|2|2017|10A4|01|1|2016-12-28||||2017|-000000000080.00|DEPOSITO PENDENTE|"});
    // The sequence is padded to 9 digits, then to 10 in the fourth field; the date appears both as
    // the eighth and as the last field.
    auto regul = [](const char* seq, const char* tipodoc, const char* cheqn, const char* dt, const QStringList& resto) {
        return reg(QStringList{"1701", QStringLiteral("%1").arg(seq).rightJustified(9, '0'), "2017",
                               QStringLiteral("%1").arg(seq).rightJustified(10, '0'), "2017", tipodoc, cheqn, dt}
                   + resto + QStringList{dt});
    };
    // There is no record for movement 5, which lacks a cash entry; the 9-digit sequence therefore
    // jumps from 4 to 6.
    expectArquivo(arquivo("01", "RegularizacaoMovimentoDiarioContaBancaria"),
                  {regul("1", "01", "9001", "2017-01-05", vazios(18)),
                   regul("2", "04", "000123", "2017-01-10", vazios(15) + QStringList{"3", "11222333000181", "7"}),
                   regul("3", "05", "", "2017-01-12", QStringList{"", "10A4"} + partes(kAnt, false) + QStringList{"2017", "", "", ""}),
                   regul("4", "04", "DESCON", "2017-01-15", vazios(15) + QStringList{"3", "11222333000181", ""}),
                   regul("6", "05", "TED55", "2017-01-18", QStringList{"1702"} + vazios(17))});
    // Nothing of February, and no opening balance in a monthly run.
    EXPECT_FALSE(arquivo("01", "MovimentoDiarioCaixa").contains("2017-02-06"));
}

TEST_F(TesourariaRunTest, OpeningSendsOlderAccountsAndBalances)
{
    Silencioso obs;
    // Opening run limited to the three files it concerns, written to a folder apart from the
    // monthly runs.
    gerar("01", obs, Remessa::Abertura, {"ContaBancaria", "SaldoAnteriorContaBancaria", "SaldoAnteriorCaixa"});
    // Only 1.001-2, opened in 2016 and still open, is sent at opening.
    expectArquivo(arquivo("01", "ContaBancaria", Remessa::Abertura),
                  {"1701|10012|001|1234|5555|01000|06902|PR|CONTA MOVIMENTO LIVRE|99|2016-05-10|"});
    // 1500 - 200.50 = 1299.50, with the code pieces padded.
    expectArquivo(arquivo("01", "SaldoAnteriorContaBancaria", Remessa::Abertura),
                  {reg(QStringList{"1701", "10012"} + partes(kMov, true) + QStringList{"2017", "2017", "D", "0000000001299.50"})});
    // A code kept under two groups counts its entry once; a NULL credit is zero.
    expectArquivo(arquivo("01", "SaldoAnteriorCaixa", Remessa::Abertura),
                  {reg(QStringList{"1701"} + partes(kCx, true) + QStringList{"2017", "2017", "001", "D", "0000000000300.00"})});
}

TEST_F(TesourariaRunTest, LogListsExactlyTheBrokenRules)
{
    Silencioso obs;
    gerar("01", obs);
    // Log of this run only, since each test has a new installation. Entries are compared in the
    // order the file holds them.
    const auto log = validation::loadLogFile(QDir(m_inst.pastaLogs).filePath("ERROLOG_TES.XML"));
    struct Reg {
        const char* arquivo;
        int linha;
        const char* descricao;
        const char* resolver;
    };
    // Each entry gives the file, the record within it, the rule text and the hint that includes
    // '\r' separators, all matched exactly.
    const Reg esperado[] = {
        {"ContaBancaria", 8, "Código Reduzido da Conta Bancária possui valor diferente de número.",
         "MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE \r (BANCO Nº: 237 AGÊNCIA Nº: 1234-5 CONTA RED. Nº: 10A4  DESCRIÇÃO: ANTIGA)"},
        {"ContaBancaria", 1, "Código do IBGE não informado no cadastro de Agência.",
         "MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE - CADASTRO DE AGÊNCIA \r (AGÊNCIA Nº: 0099  DESCRIÇÃO: VILA)"},
        {"ContaBancaria", 1, "UF não informado no cadastro de Agência.",
         "MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE - CADASTRO DE AGÊNCIA \r (AGÊNCIA Nº: 0099  DESCRIÇÃO: VILA)"},
        {"ContaBancariaCredor", 2, "Código do IBGE não informado no cadastro de Conta Bancária do Fornecedor.",
         "MÓDULO CONTAS - CADASTRO DE FORNECEDOR\\CONTA BANCÁRIA \r (FORNECEDOR Nº 901 CONTA BANCÁRIA Nº 12345-6)"},
        {"ContaBancariaCredor", 2, "UF não informado no cadastro de Conta Bancária do Fornecedor.",
         "MÓDULO CONTAS - CADASTRO DE FORNECEDOR\\CONTA BANCÁRIA \r (FORNECEDOR Nº 901 CONTA BANCÁRIA Nº 12345-6)"},
        {"Conciliacao", 2, "Tipo de Documento Financeiro não informado.",
         "MÓDULO CONTAS - CADASTRO DE CONCILIAÇÃO \r (DOCUMENTO Nº: \r NOME: DEPOSITO PENDENTE\r CONTA: 10A4\r VALOR: -80,00\r DATA: 28/12/2016)"},
        {"Conciliacao", 2, "Número de Documento não informado.",
         "MÓDULO CONTAS - CADASTRO DE CONCILIAÇÃO \r (DOCUMENTO Nº: \r NOME: DEPOSITO PENDENTE\r CONTA: 10A4\r VALOR: -80,00\r DATA: 28/12/2016)"},
        {"RegularizacaoMovimentoDiarioContaBancaria", 2, "Tipo de Documento Financeiro inexistente na tabela padrão do TCE.",
         " MÓDULO CONTAS - CADASTRO DE  ORDEM DE PAGAMENTO \r (LANÇAMENTO Nº: 301\r TIPO DOC. Nº: 4\r CONTA: 1002\r NOME: FORNECEDOR A\r DATA: 10/01/2017)"},
        {"RegularizacaoMovimentoDiarioContaBancaria", 3, "Número de Documento não informado.",
         " MÓDULO CONTAS - CADASTRO DE  TRANSFERÊNCIA ENTRE CONTAS \r (LANÇAMENTO Nº: 701\r TIPO DOC. Nº: 5\r CONTA: 10A4\r NOME: TRANSF\r DATA: 12/01/2017)"},
        {"RegularizacaoMovimentoDiarioContaBancaria", 4, "Tipo de Documento Financeiro inexistente na tabela padrão do TCE.",
         " MÓDULO CONTAS - CADASTRO DE  ORDEM DE PAGAMENTO \r (LANÇAMENTO Nº: 301\r TIPO DOC. Nº: 4\r CONTA: 1.001-2\r NOME: DESCONTO INSS\r DATA: 15/01/2017)"},
    };
    // Stops on a count mismatch before the loop could index past either array.
    ASSERT_EQ(log.size(), std::size(esperado));
    for (size_t i = 0; i < log.size(); ++i) {
        // Names the failing entry's index in the test output.
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO, QString::fromUtf8(esperado[i].arquivo));
        EXPECT_EQ(log[i].LINHA, esperado[i].linha);
        EXPECT_EQ(log[i].DESCRICAO, QString::fromUtf8(esperado[i].descricao));
        EXPECT_EQ(log[i].RESOLVER, QString::fromUtf8(esperado[i].resolver));
    }
}

TEST_F(TesourariaRunTest, AccountsAreSentOnce)
{
    Silencioso primeira;
    gerar("01", primeira);
    // The first run must produce records, or the emptiness after the second run would prove
    // nothing.
    ASSERT_FALSE(arquivo("01", "ContaBancaria").isEmpty());
    ASSERT_FALSE(arquivo("01", "ContaBancariaCredor").isEmpty());
    // The creditor account without branch got its number and its mark.
    const auto semAgencia = consulta("SELECT SEQ_ORDCRO, ENVIADO_TCE FROM DESFOR_BANCO WHERE CODIF = 901");
    ASSERT_EQ(semAgencia.size(), 1u);
    // Creditor 901 received the next number after 900's 7.
    EXPECT_EQ(semAgencia[0].toInt(0), 8);
    EXPECT_EQ(semAgencia[0].text(1), "S");
    Silencioso segunda;
    // Same month and type, so the same folder; the files it writes replace the first run's ones.
    gerar("01", segunda);
    EXPECT_EQ(arquivo("01", "ContaBancaria"), QByteArray());
    EXPECT_EQ(arquivo("01", "ContaBancariaCredor"), QByteArray());
    // Already-marked creditor accounts leave nothing to write, so the status is NoRecords.
    EXPECT_EQ(segunda.status("ContaBancariaCredor"), FileStatus::NoRecords);
}

TEST_F(TesourariaRunTest, CancelledFileLeavesNoMark)
{
    // Sets the shared flag as soon as ContaBancaria starts, cancelling the run during that file.
    struct Cancelador : Silencioso {
        CancelFlag* flag = nullptr;
        void fileStarted(const FileRow& r) override
        {
            if (r.layout == "ContaBancaria")
                flag->store(true);
        }
    } obs;
    // The same flag is handed to both the observer and gerarRemessa, so the observer's store is
    // seen by the run.
    CancelFlag cancel{false};
    obs.flag = &cancel;
    RunRequest r;
    r.iniPath = m_inst.iniPath;
    r.empresa = 1;
    r.mes = "01";
    r.pasta = m_dir.filePath("cancelada/");
    r.arquivos = {"ContaBancaria"};
    // The summary is not checked; only the database marks matter here.
    gerarRemessa(r, obs, cancel);
    const auto marcadas = consulta("SELECT COUNT(*) FROM DESCON WHERE ENVIADO_TCE = 'S'");
    // 1005 was marked in SetUp; a count of 1 shows the cancelled file marked no other account.
    EXPECT_EQ(marcadas[0].toInt(0), 1); // only the one sent before
}

TEST_F(TesourariaRunTest, DecemberClosesTheTreasurersResponsibility)
{
    Silencioso obs;
    // Runs December with only the two files checked.
    gerar("12", obs, Remessa::Mensal, {"BaixaResponsavelContaBancaria", "ContaBancaria"});
    // Mandate end 2020 gives 2020-12-31; the two trailing fields are "01" and empty.
    expectArquivo(arquivo("12", "BaixaResponsavelContaBancaria"),
                  {"1701|10012|11144477735|2017-01-01|2020-12-31|01||", "1701|1003|11144477735|2017-01-01|2020-12-31|01||",
                   "1701|1005|11144477735|2017-01-01|2020-12-31|01||", "1701|10A4|11144477735|2017-01-01|2020-12-31|01||"});
    // March's account was opened before December: not a December account.
    EXPECT_EQ(arquivo("12", "ContaBancaria"), QByteArray());
}

// A treasurer without the mandate's first year gets no date, never the bare
// "-01-01" that no reader takes for a date.
TEST_F(TesourariaRunTest, TreasurerWithoutMandateYearHasNoDate)
{
    {
        // In its own block, so the connection and commit finish before the run opens the database.
        shell::DataModule dm(m_inst.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, QStringLiteral("UPDATE TABEMPRESA SET INIMANDATO_TESOU = NULL WHERE EMPRESA = 1"));
        tra.commit();
    }
    Silencioso obs;
    gerar("01", obs, Remessa::Mensal, {"ResponsavelContaBancaria"});
    // Each record ends with an empty date field where the mandate start would go.
    expectArquivo(arquivo("01", "ResponsavelContaBancaria"),
                  {"1701|10012|11144477735||", "1701|1003|11144477735||", "1701|1005|11144477735||", "1701|10A4|11144477735||"});
}

TEST_F(TesourariaRunTest, LeapYearFebruaryBalanceCountsThe29th)
{
    {
        shell::DataModule dm(m_inst.iniPath);
        db::Transaction tra(dm.conexao());
        // Moves the working year to 2016, which is the year the expected record carries.
        db::execute(dm.conexao(), tra, "UPDATE CADCLI SET MEXER = '2016'");
        // A 42 credit reconciled on 29 February. It must count for February of a leap year.
        db::execute(dm.conexao(), tra,
                    "INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DTCONCILIA, DEBIT, CREDI) VALUES "
                    "(900, '1003', 'DEPOSITO', '2016-02-10', '2016-02-29', 0, 42)");
        // Clears every closing date so no account counts as closed in 2016.
        db::execute(dm.conexao(), tra, "UPDATE DESCON SET DATA_ENCERRA = NULL");
        tra.commit();
    }
    RunRequest r;
    r.iniPath = m_inst.iniPath;
    r.empresa = 1;
    r.mes = "02";
    r.pasta = m_dir.filePath("bissexto/");
    r.arquivos = {"SaldoMensalExtratoBancario"};
    Silencioso obs;
    CancelFlag cancel{false};
    gerarRemessa(r, obs, cancel);
    const QByteArray saldo = lerArquivo(m_dir.filePath("bissexto/SaldoMensalExtratoBancario.txt"));
    // Prints the whole file on failure.
    EXPECT_TRUE(saldo.contains("1701|1003|01|02|2016|C|0000000000042.00|")) << saldo.toStdString();
}

// A payment order's creditor is the one of its lowest commitment, and an
// order is a transfer between entities when any of its commitments is one
// (the lowest such commitment names the transfer); the instalments are
// inserted out of commitment order.
TEST_F(TesourariaRunTest, PaymentOrdersTakeCreditorAndTransferFromTheirLowestCommitment)
{
    {
        // Fixture rows for entity 2 are added and committed before the run.
        shell::DataModule dm(m_inst.iniPath);
        db::Transaction tra(dm.conexao());
        auto exec = [&](const char* sql) { db::execute(dm.conexao(), tra, QString::fromUtf8(sql)); };
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DEBIT, CREDI, CHEQORD) VALUES "
             "(210, '2001', 'PAGTO', 'C1', 4, '2017-01-11', 40, 0, 610)");
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DEBIT, CREDI, CHEQORD) VALUES "
             "(211, '2001', 'REPASSE', 'C2', 4, '2017-01-12', 60, 0, 611)");
        exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR) VALUES (310, 610, '2001', 'C1', 40)");
        exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR) VALUES (311, 611, '2001', 'C2', 60)");
        // Order 310: commitments 21 (creditor 900) then 20 (creditor 901).
        exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (310, 21, 1, 10)");
        exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (310, 20, 2, 30)");
        // Order 311: an ordinary commitment first, then transfers 803 (24) and 804 (23).
        exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (311, 22, 1, 20)");
        exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (311, 24, 1, 20)");
        exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (311, 23, 1, 20)");
        // Commitments 20 to 24, with their creditors and inter-entity transfers.
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF) VALUES (20, 20, 50, 901)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF) VALUES (21, 21, 50, 900)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF) VALUES (22, 22, 50, 900)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TRANSFENTIDADE) VALUES (23, 23, 50, 900, 804)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TRANSFENTIDADE) VALUES (24, 24, 50, 900, 803)");
        // Transfer 803 goes from entity 2 to itself; 804 goes to entity 1.
        exec("INSERT INTO TRANSFENTIDADE (CODIGO, EMPRESAORIG, EMPRESADEST, VALOR) VALUES (803, 2, 2, 60)");
        exec("INSERT INTO TRANSFENTIDADE (CODIGO, EMPRESAORIG, EMPRESADEST, VALOR) VALUES (804, 2, 1, 60)");
        // Movement 1 pays order 310 through cash entry 210.
        exec("INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, CODIGO, ANO, MES, CONTA, BALCO_TCE, DTLAN, TIPOOPER, DEBIT, CREDI, "
             "ORDCAIREG) VALUES ('1702', 1, 2017, '01', '2001', '1111120010900000000', '2017-01-11', '3', 40, 0, 210)");
        exec("INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, CODIGO, ANO, MES, CONTA, BALCO_TCE, DTLAN, TIPOOPER, DEBIT, CREDI, "
             "ORDCAIREG) VALUES ('1702', 2, 2017, '01', '2001', '1111120010900000000', '2017-01-12', '3', 60, 0, 211)");
        tra.commit();
    }
    RunRequest r;
    r.iniPath = m_inst.iniPath;
    // Entity 2, so the records start with 1702.
    r.empresa = 2;
    r.mes = "01";
    r.pasta = m_dir.filePath("ordens/");
    r.arquivos = {"RegularizacaoMovimentoDiarioContaBancaria"};
    Silencioso obs;
    CancelFlag cancel{false};
    gerarRemessa(r, obs, cancel);
    // The first record takes creditor 901 (type "2" and CPF digits) from the lowest commitment 20.
    // It has no number, since no earlier run assigned one. The second record names 1701, the
    // destination of transfer 804 from the lowest transferring commitment 23.
    expectArquivo(lerArquivo(m_dir.filePath("ordens/RegularizacaoMovimentoDiarioContaBancaria.txt")),
                  {reg(QStringList{"1702", "000000001", "2017", "0000000001", "2017", "04", "C1", "2017-01-11"} + vazios(15)
                       + QStringList{"2", "52998224725", "", "2017-01-11"}),
                   reg(QStringList{"1702", "000000002", "2017", "0000000002", "2017", "04", "C2", "2017-01-12", "1701"} + vazios(17)
                       + QStringList{"2017-01-12"})});
}

// A chamber receives transfers under document type 13; an executive's are
// not checked.
TEST_F(TesourariaRunTest, ChamberTransfersMustUseDocumentType13)
{
    {
        shell::DataModule dm(m_inst.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra,
                    "INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DEBIT, CREDI, ORDCRE) VALUES "
                    "(200, '2001', 'REPASSE', 'X1', 5, '2017-01-09', 0, 90, 503)");
        // The receipt comes from transfer 802, from entity 1 to entity 2.
        db::execute(dm.conexao(), tra, "INSERT INTO ORDCRE (ORDCRE, TRANSFENTIDADE) VALUES (503, 802)");
        db::execute(dm.conexao(), tra, "INSERT INTO TRANSFENTIDADE (CODIGO, EMPRESAORIG, EMPRESADEST, VALOR) VALUES (802, 1, 2, 90)");
        db::execute(dm.conexao(), tra,
                    "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, CODIGO, ANO, MES, CONTA, BALCO_TCE, DTLAN, TIPOOPER, DEBIT, CREDI, "
                    "ORDCAIREG) VALUES ('1702', 1, 2017, '01', '2001', '1111120010900000000', '2017-01-09', '7', 0, 90, 200)");
        tra.commit();
    }
    RunRequest r;
    r.iniPath = m_inst.iniPath;
    r.empresa = 2;
    r.mes = "01";
    r.pasta = m_dir.filePath("camara/");
    r.arquivos = {"RegularizacaoMovimentoDiarioContaBancaria"};
    Silencioso obs;
    CancelFlag cancel{false};
    gerarRemessa(r, obs, cancel);
    // The record is still written with type "05", document X1 and counterpart 1701.
    expectArquivo(lerArquivo(m_dir.filePath("camara/RegularizacaoMovimentoDiarioContaBancaria.txt")),
                  {reg(QStringList{"1702", "000000001", "2017", "0000000001", "2017", "05", "X1", "2017-01-09", "1701"} + vazios(17)
                       + QStringList{"2017-01-09"})});
    const auto log = validation::loadLogFile(QDir(m_inst.pastaLogs).filePath("ERROLOG_TES.XML"));
    // Exactly one log entry: the document type of the transfer received by entity 2.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].DESCRICAO, QStringLiteral("Tipo de Documento Financeiro deve ser 13 - Crédito/Depósito Recebido."));
    EXPECT_EQ(log[0].RESOLVER, QStringLiteral(" MÓDULO CONTAS - TRANSFERÊNCIA/REPASSE  TRANSFERÊNCIA/REPASSE \r (LANÇAMENTO Nº: 802\r "
                                              "DOCUMENTO Nº: X1\r CONTA: 2001\r NOME: REPASSE\r DATA: 09/01/2017)"));
}

} // namespace
