// Demo data: bank and cash accounts and their movements. Per entity, from
// January to March: accounts in several banks, a cash account, an investment
// account sharing its bank account number with an ordinary one, a reduced
// code with a letter, accounts opened before the exercise, in January and in
// March, one already sent and one closed in February; branches without IBGE
// code or state; the treasurers of the chamber without CPF and of the fund
// without mandate dates; creditor accounts, one without number and branch;
// opening entries; and cash-register entries of every kind the daily
// movements number: transfers between accounts, receipts, the payment
// orders of the commitments, discounts, a transfer between entities,
// "SALDO DE BALANCO", missing amounts and names, reconciled during, on the
// last day of and after the month. Volume follows the scale.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <vector>

namespace vestra::demo {

namespace {

// Keys of this area start high, away from the other areas' rows.
const int kRegInicial = 700001;
const int kNtransfInicial = 70001;
const int kOrdcreInicial = 700001;
const int kNlancInicial = 700001;
const int kCheqordInicial = 700001;
const int kFichaReceita = 9801;
const int kCredorInicial = 97001;

struct Contas {
    QString caixa, movimento, aplicacao, segunda, marco, letra, enviada, encerrada;
};

Contas contasDe(int e)
{
    const QString p = QString::number(e);
    return {p + "01", "1." + p + "02-0", p + "03", p + "04", p + "05", p + "0X6", p + "07", p + "08"};
}

} // namespace

void fillTesouraria(db::Attachment& att, int ano, int escala)
{
    Rng rng(31170u + quint32(ano));
    escala = std::max(1, escala);
    db::Transaction tra(att);
    auto exec = [&](const QString& sql, const QVariantList& p = {}) { db::execute(att, tra, sql, p); };

    exec(QStringLiteral("UPDATE CADCLI SET EST = 'PR'"));
    // The treasurers: the executive's complete, the chamber's without CPF,
    // the fund's without mandate years.
    exec(QStringLiteral("UPDATE TABEMPRESA SET CPF_TESOU = '529.982.247-25', INIMANDATO_TESOU = ?, FIMMANDATO_TESOU = ? WHERE EMPRESA = 1"),
         {QString::number(ano), QString::number(ano + 3)});
    exec(QStringLiteral("UPDATE TABEMPRESA SET CPF_TESOU = NULL, INIMANDATO_TESOU = ?, FIMMANDATO_TESOU = ? WHERE EMPRESA = 2"),
         {QString::number(ano - 1), QString::number(ano)});
    exec(QStringLiteral("UPDATE TABEMPRESA SET CPF_TESOU = '111.444.777-35', INIMANDATO_TESOU = NULL, FIMMANDATO_TESOU = NULL WHERE EMPRESA = 3"));

    db::Statement agencia(att, tra, QStringLiteral("INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, CODCIDADE, UF) VALUES (?, ?, ?, ?)"));
    agencia.execute(tra, {QStringLiteral("0001-9"), QStringLiteral("CENTRO"), QStringLiteral("4106902"), QStringLiteral("PR")});
    agencia.execute(tra, {QStringLiteral("3456-0"), QStringLiteral("BAIRRO ALTO"), QVariant(), QVariant()});
    agencia.execute(tra, {QStringLiteral("0777"), QStringLiteral("VILA NOVA"), QStringLiteral("4106902"), QVariant()});

    db::Statement conta(att, tra,
                        QStringLiteral("INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, NOME_COMPLETO, VINCODIGO, BALCO, BALCO_TCE, "
                                       "DTLAN, DATA_ENCERRA, EMPRESA, ENVIADO_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int e = 1; e <= 3; ++e) {
        const Contas k = contasDe(e);
        const QString n = QString::number(e);
        auto abre = [&](const QString& c, const QString& contac, const QString& banco, const QString& ag, const QString& nome,
                        const QString& balco, const QString& balcoTce, const QDate& dt, const QVariant& encerra, const QVariant& enviado) {
            conta.execute(tra, {c, contac.isEmpty() ? QVariant() : QVariant(contac), banco.isEmpty() ? QVariant() : QVariant(banco),
                                ag.isEmpty() ? QVariant() : QVariant(ag), nome.left(40), nome, QStringLiteral("001"), balco, balcoTce,
                                QDateTime(dt, QTime(0, 0)), encerra, e, enviado});
        };
        abre(k.caixa, QString(), QString(), QString(), QStringLiteral("CAIXA GERAL"), QStringLiteral("311100001"),
             QStringLiteral("1111101000000000000"), QDate(ano - 5, 1, 2), QVariant(), QVariant());
        abre(k.movimento, "1000" + n + "-1", QStringLiteral("001"), QStringLiteral("0001-9"), QStringLiteral("CONTA MOVIMENTO LIVRE"),
             QStringLiteral("311200001"), QStringLiteral("1111120010100000000"), QDate(ano - 1, 3, 10), QVariant(), QVariant());
        abre(k.aplicacao, "1000" + n + "-1", QStringLiteral("001"), QStringLiteral("0001-9"), QStringLiteral("APLICAÇÃO AUTOMÁTICA"),
             QStringLiteral("311400001"), QStringLiteral("1111150010000000000"), QDate(ano - 1, 3, 10), QVariant(), QVariant());
        abre(k.segunda, "2000" + n, QStringLiteral("104"), QStringLiteral("3456-0"), QStringLiteral("CONTA FUNDO A FUNDO"),
             QStringLiteral("311200002"), QStringLiteral("1111120010200000000"), QDate(ano, 1, 10), QVariant(), QVariant());
        abre(k.marco, "3000" + n, QStringLiteral("237"), QStringLiteral("0777"), QStringLiteral("CONTA CONVÊNIO OBRAS"),
             QStringLiteral("311200003"), QStringLiteral("1111120010300000000"), QDate(ano, 3, 5), QVariant(), QVariant());
        abre(k.letra, "4000" + n, QStringLiteral("341"), QStringLiteral("0001-9"), QStringLiteral("CONTA ARRECADAÇÃO"),
             QStringLiteral("311200004"), QStringLiteral("1111120010400000000"), QDate(ano - 1, 6, 1), QVariant(), QVariant());
        abre(k.enviada, "5000" + n, QStringLiteral("001"), QStringLiteral("0001-9"), QStringLiteral("CONTA FOLHA"),
             QStringLiteral("311200005"), QStringLiteral("1111120010500000000"), QDate(ano, 1, 15), QVariant(), QStringLiteral("S"));
        abre(k.encerrada, "6000" + n, QStringLiteral("104"), QStringLiteral("0777"), QStringLiteral("CONTA ENCERRADA"),
             QStringLiteral("311200006"), QStringLiteral("1111120010600000000"), QDate(ano - 3, 1, 5), QDate(ano, 2, 20), QVariant());
    }

    // Creditors' bank accounts: one numbered, one without number and
    // branch, one without IBGE code and state.
    db::Statement credor(att, tra, QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, ?, 'PR')"));
    credor.execute(tra, {kCredorInicial, QStringLiteral("CONSTRUTORA HORIZONTE LTDA"), QStringLiteral("11.222.333/0001-81"), 1});
    credor.execute(tra, {kCredorInicial + 1, QStringLiteral("JOÃO DA SILVA"), QStringLiteral("390.533.447-05"), 2});
    credor.execute(tra, {kCredorInicial + 2, QStringLiteral("PAPELARIA CENTRAL"), QStringLiteral("45.723.174/0001-10"), 1});
    db::Statement contaCredor(att, tra,
                              QStringLiteral("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE, SEQ_ORDCRO) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    contaCredor.execute(tra, {kCredorInicial, QStringLiteral("001"), QStringLiteral("0001-9"), QStringLiteral("77001-2"),
                              QStringLiteral("PR"), QStringLiteral("4106902"), 1});
    contaCredor.execute(tra, {kCredorInicial + 1, QStringLiteral("104"), QVariant(), QStringLiteral("12345-6"), QStringLiteral("PR"),
                              QStringLiteral("4106902"), QVariant()});
    contaCredor.execute(tra, {kCredorInicial + 2, QStringLiteral("237"), QStringLiteral("0777"), QStringLiteral("5566"), QVariant(),
                              QVariant(), QVariant()});

    // The court accounts of cash and banks in the chart, unless the chart has them already.
    db::Statement plano(att, tra,
                        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, IDENTIFICADOR_SUP_FINAN) "
                                       "SELECT CAST(? AS VARCHAR(20)), CAST(? AS VARCHAR(250)), 'A', 'S', 'D', 'F' FROM RDB$DATABASE "
                                       "WHERE NOT EXISTS (SELECT 1 FROM CONPLA_TCE X WHERE X.BALCO = ?)"));
    const struct { const char* balco; const char* nome; } kPlano[] = {
        {"1111101000000000000", "CAIXA"},
        {"1111120010100000000", "BANCOS CONTA MOVIMENTO - DEMAIS CONTAS"},
        {"1111120010200000000", "BANCOS CONTA MOVIMENTO - FUNDO A FUNDO"},
        {"1111120010300000000", "BANCOS CONTA MOVIMENTO - CONVÊNIOS"},
        {"1111120010400000000", "BANCOS CONTA MOVIMENTO - ARRECADAÇÃO"},
        {"1111150010000000000", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA"},
    };
    for (const auto& c : kPlano)
        plano.execute(tra, {QString::fromLatin1(c.balco), QString::fromUtf8(c.nome), QString::fromLatin1(c.balco)});

    // The application code of the accounts, unless another area gave it.
    exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) SELECT '01', '001', 'RECURSOS ORDINÁRIOS' "
                        "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM VINCODIGO X WHERE X.VINCODIGO = '001')"));

    // Opening entries of the bank and cash accounts (one account without credits).
    db::Statement abertura(att, tra,
                           QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, CONTA, DISCRI) "
                                          "VALUES (?, ?, ?, ?, ?, ?, '001', ?, 'SALDO INICIAL')"));
    for (int e = 1; e <= 3; ++e) {
        const Contas k = contasDe(e);
        const QDate jan1(ano, 1, 1);
        abertura.execute(tra, {e, QStringLiteral("1111120010100000000"), jan1, reais(qint64(rng.range(10000, 900000)) * 100), reais(0), 0,
                               k.movimento});
        abertura.execute(tra, {e, QStringLiteral("1111120010100000000"), jan1, reais(0), reais(qint64(rng.range(100, 9000)) * 100), 1,
                               k.movimento});
        abertura.execute(tra, {e, QStringLiteral("1111120010400000000"), jan1, reais(qint64(rng.range(1000, 90000)) * 100), QVariant(), 0,
                               k.letra});
        abertura.execute(tra, {e, QStringLiteral("1111101000000000000"), jan1, reais(qint64(rng.range(100, 5000)) * 100), reais(0), 0,
                               k.caixa});
    }

    // Revenue records of the receipts: extra-budget, not withheld.
    db::Statement ficha(att, tra,
                        QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA, BALCO) VALUES (?, ?, '001', 'S', ?, ?)"));
    for (int e = 1; e <= 3; ++e)
        ficha.execute(tra, {kFichaReceita + e, QStringLiteral("9999.99.99.99"), e, QStringLiteral("411290000")});

    db::Statement ordcai(att, tra,
                         QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DTCONCILIA, DEBIT, CREDI, NTRANSF, "
                                        "ORDCRE, CHEQORD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement transf(att, tra,
                         QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, CONTADESTINO, CONTAORIGEM, DTLAN, CHEQN, TIPO, NOME, VALOR, "
                                        "TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, '1', ?, ?, ?)"));
    db::Statement ordcre(att, tra, QStringLiteral("INSERT INTO ORDCRE (ORDCRE, NLANC, TRANSFENTIDADE, DTLAN, VALOR, CHEQUE) VALUES (?, ?, ?, ?, ?, ?)"));
    db::Statement receit(att, tra,
                         QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, ORDCRE, HISTO, CHEQUE) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    db::Statement cheque(att, tra,
                         QStringLiteral("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, DTLAN, VALOR, COMP, TIPODOCFINAN, DESFOR_BANCO, "
                                        "DESFOR_AGENCIA, DESFOR_CONTA) VALUES (?, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?)"));
    db::Statement entidade(att, tra,
                           QStringLiteral("INSERT INTO TRANSFENTIDADE (CODIGO, EMPRESAORIG, EMPRESADEST, CONTAORIG, CONTADEST, DTLAN, VALOR, "
                                          "CHEQUE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int reg = kRegInicial, ntransf = kNtransfInicial, nordcre = kOrdcreInicial, nlanc = kNlancInicial, ncheq = kCheqordInicial;

    // Reconciled during the month, on its last day, in the next month or not yet.
    auto conciliacao = [&](const QDate& dt) -> QVariant {
        const QDate fim(dt.year(), dt.month(), dt.daysInMonth());
        switch (rng.range(0, 3)) {
        case 0: return std::min(dt.addDays(rng.range(0, 3)), fim);
        case 1: return fim;
        case 2: return fim.addDays(rng.range(1, 10));
        default: return QVariant();
        }
    };
    // Document types: mostly a transfer (5) or a cheque (2), now and then
    // blank, 4 (not accepted by the court) or 13.
    auto tipoDoc = [&]() -> QVariant {
        const int r = rng.range(1, 20);
        if (r == 1) return QVariant();
        if (r == 2) return 4;
        if (r == 3) return 13;
        return r % 2 ? 5 : 2;
    };
    auto lanca = [&](const QString& c, const QString& nome, const QVariant& cheqn, const QVariant& tipo, const QDate& dt,
                     const QVariant& debit, const QVariant& credi, const QVariant& nt, const QVariant& ocre, const QVariant& cq) {
        ordcai.execute(tra, {reg++, c, nome.isEmpty() ? QVariant() : QVariant(nome), cheqn, tipo, dt, conciliacao(dt), debit, credi, nt,
                             ocre, cq});
    };

    // One month of an entity's transfers and receipts; the chamber also
    // receives its monthly transfer from the executive. The deliberate faults
    // come back later in the year: a receipt without amount or name in
    // February and August, the chamber's transfer with the wrong document
    // type in March and September.
    const auto movimentosDoMes = [&](int e, int mes) {
        const Contas k = contasDe(e);
        const int dias = QDate(ano, mes, 1).daysInMonth();
        auto dia = [&]() { return QDate(ano, mes, rng.range(1, dias)); };
        for (int rep = 0; rep < escala; ++rep) {
            // Transfers: bank to bank, bank to cash, cash to bank; two entries each.
            const struct { QString origem, destino; } pares[] = {
                {k.movimento, mes % 6 == 3 ? k.marco : k.segunda}, {k.movimento, k.caixa}, {k.caixa, k.movimento}};
            for (const auto& par : pares) {
                const QDate dt = dia();
                const qint64 v = qint64(rng.range(100, 50000)) * 100;
                const QVariant td = tipoDoc();
                // A blank cheque now and then.
                const QString cq = rng.chance(10) ? QString() : QStringLiteral("%1").arg(rng.range(1, 999999), 6, 10, QChar('0'));
                transf.execute(tra, {ntransf, par.destino, par.origem, dt, cq, QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"), reais(v), td});
                lanca(par.origem, QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"), cq, td, dt, reais(v), reais(0), ntransf, QVariant(),
                      QVariant());
                lanca(par.destino, QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"), cq, td, dt, reais(0), reais(v), ntransf, QVariant(),
                      QVariant());
                ++ntransf;
            }
            // Receipts of extra-budget revenue, one with its amount and name missing.
            for (int i = 0; i < 2; ++i) {
                const QDate dt = dia();
                const qint64 v = qint64(rng.range(100, 20000)) * 100 + rng.range(0, 99);
                const bool semValor = i == 1 && rep == 0 && (mes == 2 || mes == 8);
                receit.execute(tra, {nlanc, kFichaReceita + e, dt, reais(v), nordcre, QStringLiteral("RECEBIMENTO DE CAUÇÃO"), QVariant()});
                ordcre.execute(tra, {nordcre, nlanc, QVariant(), dt, reais(v), QVariant()});
                lanca(i == 0 ? k.movimento : k.caixa, semValor ? QString() : QStringLiteral("RECEBIMENTO DE CAUÇÃO"), QVariant(),
                      tipoDoc(), dt, reais(0), semValor ? QVariant() : reais(v), QVariant(), nordcre, QVariant());
                ++nordcre;
                ++nlanc;
            }
        }
        // A transfer the chamber receives from the executive, once a month.
        if (e == 2) {
            const QDate dt(ano, mes, 20);
            const qint64 v = 8000000 + mes * 10000;
            entidade.execute(tra, {9000 + mes, 1, 2, contasDe(1).movimento, k.movimento, dt, reais(v), QStringLiteral("TED%1").arg(mes)});
            ordcre.execute(tra, {nordcre, QVariant(), 9000 + mes, dt, reais(v), QStringLiteral("TED%1").arg(mes)});
            // The chamber must use document type 13; March's and September's do not.
            lanca(k.movimento, QStringLiteral("REPASSE DUODECIMAL"), QVariant(), mes == 3 || mes == 9 ? 5 : 13, dt, reais(0), reais(v),
                  QVariant(), nordcre, QVariant());
            ++nordcre;
        }
    };
    for (int e = 1; e <= 3; ++e) {
        // The year's first entry of each bank account: its balance, which no file carries.
        lanca(contasDe(e).movimento, QStringLiteral("SALDO DE BALANCO"), QVariant(), QVariant(), QDate(ano, 1, 1), reais(0),
              reais(qint64(rng.range(1000, 90000)) * 100), QVariant(), QVariant(), QVariant());
        for (int mes = 1; mes <= 3; ++mes)
            movimentosDoMes(e, mes);
    }

    // The payment orders of the commitments, paid by cheque from the
    // entity's ordinary account (every fifth from the cash); discounts
    // withheld on some.
    const auto ordens = db::queryAll(att, tra,
                                     QStringLiteral("SELECT O.ORDPG, O.DTPAG, O.VALOR, G.EMPRESA FROM ORDPAG O "
                                                    "JOIN SUBORD S ON S.ORDPG = O.ORDPG JOIN DESPES P ON P.PKEMP = S.PKEMP "
                                                    "JOIN DESDIS G ON G.FICHA = P.FICHA WHERE EXTRACT(YEAR FROM O.DTPAG) = ? ORDER BY O.ORDPG"),
                                     {ano});
    int i = 0;
    for (const db::Row& o : ordens) {
        const int e = o.toInt(3);
        if (e < 1 || e > 3)
            continue;
        const Contas k = contasDe(e);
        const QString c = (++i % 5 == 0) ? k.caixa : k.movimento;
        const QDate dt = o.timestamp(1).date();
        const QVariant td = tipoDoc();
        const QString numero = QStringLiteral("%1").arg(rng.range(1, 999999), 6, 10, QChar('0'));
        const bool comCredor = i % 7 == 0;
        cheque.execute(tra, {o.value(0), ncheq, c, numero, dt, o.value(2), td, comCredor ? QVariant(QStringLiteral("001")) : QVariant(),
                             comCredor ? QVariant(QStringLiteral("0001-9")) : QVariant(),
                             comCredor ? QVariant(QStringLiteral("77001-2")) : QVariant()});
        lanca(c, QStringLiteral("PAGAMENTO DA ORDEM %1").arg(o.toInt(0)), numero, td, dt, o.value(2), reais(0), QVariant(), QVariant(), ncheq);
        ++ncheq;
    }

    // April to December, from a sequence of their own after everything the
    // first quarter drew, so that the first quarter's rows stay as they were.
    rng = Rng(31171u * 11u + quint32(ano));
    for (int e = 1; e <= 3; ++e)
        for (int mes = 4; mes <= 12; ++mes)
            movimentosDoMes(e, mes);
    tra.commit();
}

} // namespace vestra::demo
