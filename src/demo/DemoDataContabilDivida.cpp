// Demo data: funded debt and agreements.
//
// The executive's debts (entity 1): one on a contract of an earlier year with
// addenda, one on a contract of the exercise, one without contract, one whose
// contract number is longer than the product's short codes and exists
// nowhere, one with its consolidation data blank; their laws "n/year", some
// in the laws registry and some not. The agreements of the federal sphere and
// kinds 4 to 6, plain and of the transfer registry, one of the year before,
// one of another sphere, one with a sphere the court does not know, one not
// yet numbered; their sources (origin 03, detail 02 and another detail),
// situations, the four kinds of addendum, commitments paid from them and the
// counterpart brought forward on January 1st. The fund (entity 3) has a debt,
// an agreement and a situation of its own, which must not show in the
// executive's files. Keys: debts 9101.., contracts "DF-..", agreements
// "D01/<year>".., application codes of group "9D", court sources 901 and 902.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <QDateTime>

namespace vestra::demo {

void fillContabilDivida(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    auto exec = [&](const char* sql, const QVariantList& p = {}) { db::execute(att, tra, QString::fromUtf8(sql), p); };
    const QString a = QString::number(ano);

    // --- Contracts of the debts --------------------------------------------
    db::Statement contrato(att, tra, QStringLiteral("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA, DTASSI, "
                                                    "VALCON, LIQUIDADOANT, OBJETO) VALUES (?, ?, ?, 'N', ?, ?, ?, ?, ?)"));
    contrato.execute(tra, {QStringLiteral("DF-0101"), QStringLiteral("101/%1").arg(ano - 3), ano - 3, 1, QDate(ano - 3, 5, 20),
                           reais(100000000), reais(25000000), QStringLiteral("FINANCIAMENTO DE MÁQUINAS RODOVIÁRIAS")});
    contrato.execute(tra, {QStringLiteral("DF-0102"), QStringLiteral("102/%1").arg(ano), ano, 1, QDate(ano - 1, 12, 20),
                           reais(30000000), reais(1000000), QStringLiteral("PARCELAMENTO PREVIDENCIÁRIO")});
    contrato.execute(tra, {QStringLiteral("DF-0103"), QStringLiteral("103/%1").arg(ano - 2), ano - 2, 3, QDate(ano - 2, 7, 1),
                           reais(5000000), QVariant(), QStringLiteral("FINANCIAMENTO DE AMBULÂNCIAS")});
    db::Statement aditamento(att, tra, QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, VALOR, TERMO, DTLAN, TIPOHIST) "
                                                      "VALUES (?, ?, ?, ?, ?)"));
    aditamento.execute(tra, {QStringLiteral("DF-0101"), reais(5000000), QStringLiteral("1"), QDate(ano - 2, 3, 1),
                             QStringLiteral("ACRÉSCIMO DE VALOR")});
    aditamento.execute(tra, {QStringLiteral("DF-0101"), reais(2000000), QStringLiteral("2"), QDate(ano - 1, 3, 1),
                             QStringLiteral("ACRÉSCIMO DE VALOR")});

    // --- Debts ---------------------------------------------------------------
    db::Statement divida(att, tra, QStringLiteral("INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, QTDEPARC, PARCPAGASATEJAN, "
                                                  "STN, DATA_STN, LEI, DTLEI, TIPO_ORIGEM, TIPO_NATUR, TIPO_GRUPO, TIPO_DIVIDA, BALCO_TCE) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2221101000000000000')"));
    const QString o = QStringLiteral("1"), n = QStringLiteral("2"), g = QStringLiteral("01"), t = QStringLiteral("02");
    divida.execute(tra, {9101, 1, QStringLiteral("DF-0101"), QStringLiteral("FINANCIAMENTO DE MÁQUINAS - BANCO DE FOMENTO"), 96, 30,
                         QStringLiteral("STN-PR-0045"), QDate(ano - 3, 6, 2), QStringLiteral("45/%1").arg(ano - 3), QDate(ano - 3, 4, 10),
                         o, n, g, t});
    divida.execute(tra, {9102, 1, QStringLiteral("DF-0102"), QStringLiteral("PARCELAMENTO DE CONTRIBUIÇÕES PREVIDENCIÁRIAS"), 60, 0,
                         QString(), QVariant(), QStringLiteral("46/%1").arg(ano - 1), QDate(ano - 1, 11, 30), o, n, g, t});
    divida.execute(tra, {9103, 1, QVariant(), QStringLiteral("PRECATÓRIOS JUDICIAIS"), 10, 2, QString(), QVariant(),
                         QStringLiteral("47/%1").arg(ano - 1), QDate(ano - 1, 9, 1), o, n, g, t});
    divida.execute(tra, {9104, 1, QStringLiteral("DF-000000104"), QStringLiteral("OPERAÇÃO DE CRÉDITO SEM CONTRATO CADASTRADO"), 24, 0,
                         QString(), QVariant(), QStringLiteral("45"), QVariant(), o, n, g, t});
    divida.execute(tra, {9105, 1, QStringLiteral("DF-0101"), QStringLiteral("ADITIVO DO FINANCIAMENTO DE MÁQUINAS"), 96, 30, QString(),
                         QVariant(), QStringLiteral("45/%1").arg(ano - 3), QVariant(), o, QString(), QString(), t});
    divida.execute(tra, {9106, 3, QStringLiteral("DF-0103"), QStringLiteral("FINANCIAMENTO DE AMBULÂNCIAS"), 48, 12, QString(), QVariant(),
                         QStringLiteral("45/%1").arg(ano - 3), QVariant(), o, n, g, t});

    // Laws of the debts as the registry's refresh writes them; law 47 was
    // typed in after the last refresh.
    db::Statement lei(att, tra,
                      QStringLiteral("INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, KOVA_CAD, TB, TIPO, TIPO_COD, ESCOPO, "
                                     "ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_SIMAM) SELECT COALESCE(MAX(CODIGO), 0) + 1, ?, ?, "
                                     "'Cadastro de Divida Fundada', 'CADDIVIDA_FUNDADA', 'Lei Ordinária', 1, "
                                     "'Empréstimos/Financiamentos e Parcelamentos', 64, ?, ?, ?, 'N' FROM PR_LEIATO"));
    lei.execute(tra, {45, QStringLiteral("45"), QDateTime(QDate(ano - 3, 4, 10), QTime(0, 0)), QString::number(ano - 3), a});
    lei.execute(tra, {46, QStringLiteral("46"), QDateTime(QDate(ano - 1, 11, 30), QTime(0, 0)), QString::number(ano - 1), a});

    // --- Sources of the agreements -------------------------------------------
    exec("INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
         "VALUES (901, '03102', '03', '10', '0', '02')");
    exec("INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
         "VALUES (902, '03105', '03', '10', '0', '05')");
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, VINCULADO) "
         "VALUES ('9D', '801', 'CONVÊNIOS FEDERAIS - OBRAS', '901', 'S')");
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, VINCULADO) "
         "VALUES ('9D', '802', 'CONVÊNIOS FEDERAIS - SAÚDE', '902', 'S')");

    // --- Agreements ----------------------------------------------------------
    db::Statement conv(att, tra,
                       QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, DTVENC, DTPUB, NUMEDICAOPUB, TIPOESFERA, TIPO, "
                                      "ESPECIF, VALOR, VALORCONTRAPARTIDA, METAFISICA, VINGRUPO, VINCODIGO, PR_CODSIT, SEQ_ORDCRO, EMPRESA) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '9D', ?, ?, ?, ?)"));
    struct Convenio {
        const char* numero;
        int anoConv;
        QDate data;
        const char* esfera;
        const char* tipo;
        const char* objeto;
        qint64 valor, contrapartida; // centavos
        const char* fonte;
        const char* codsit;
        int seq; // 0: not numbered
        int empresa;
    };
    const Convenio convenios[] = {
        {"D01", ano, QDate(ano, 1, 12), "F", "4", "CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE", 120000000, 12000000, "801", "", 1, 1},
        {"D02", ano, QDate(ano, 2, 8), "F", "5", "AQUISIÇÃO DE EQUIPAMENTOS HOSPITALARES", 45000000, 4500000, "802", "", 2, 1},
        {"D03", ano, QDate(ano, 3, 3), "F", "6", "PAVIMENTAÇÃO DE VIAS RURAIS", 80000000, 8000000, "801", "", 0, 1},
        {"D04", ano, QDate(ano, 1, 20), "F", "4", "TRANSFERÊNCIA PARA ESCOLA (SIT)", 30000000, 0, "802", "SIT0099", 3, 1},
        {"D05", ano - 1, QDate(ano - 1, 9, 1), "F", "4", "CONSTRUÇÃO DE CRECHE", 90000000, 9000000, "801", "", 4, 1},
        {"D06", ano, QDate(ano, 2, 15), "E", "4", "CONVÊNIO ESTADUAL DE ESTRADAS", 20000000, 0, "801", "", 5, 1},
        {"D07", ano, QDate(ano, 1, 25), "Z", "4", "CONVÊNIO COM ESFERA INVÁLIDA", 10000000, 0, "801", "", 6, 1},
        {"D08", ano, QDate(ano, 2, 10), "F", "4", "REFORMA DO POSTO DE SAÚDE", 15000000, 1500000, "801", "", 1, 3},
    };
    for (const Convenio& c : convenios) {
        const QString numero = QStringLiteral("%1/%2").arg(QString::fromLatin1(c.numero)).arg(c.anoConv);
        conv.execute(tra, {numero, QString::fromLatin1(c.numero).mid(1), c.anoConv, c.data, c.data.addYears(2), c.data.addDays(3),
                           QStringLiteral("1%1").arg(c.data.dayOfYear()), QString::fromLatin1(c.esfera), QString::fromLatin1(c.tipo),
                           QString::fromUtf8(c.objeto), reais(c.valor), reais(c.contrapartida), reais(c.valor / 1000),
                           QString::fromLatin1(c.fonte), QString::fromLatin1(c.codsit), c.seq > 0 ? QVariant(c.seq) : QVariant(),
                           c.empresa});
    }
    auto num = [&](const char* c) { return QStringLiteral("%1/%2").arg(QString::fromLatin1(c)).arg(ano); };

    db::Statement situacao(att, tra, QStringLiteral("INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) VALUES (?, ?, ?, ?, ?)"));
    situacao.execute(tra, {num("D01"), 1, QDate(ano, 2, 1), QStringLiteral("1"), QStringLiteral("INÍCIO DA EXECUÇÃO")});
    situacao.execute(tra, {num("D04"), 1, QDate(ano, 3, 5), QStringLiteral("2"), QStringLiteral("SUSPENSO PARA PRESTAÇÃO DE CONTAS")});
    situacao.execute(tra, {num("D08"), 1, QDate(ano, 2, 11), QStringLiteral("1"), QStringLiteral("INÍCIO DA EXECUÇÃO")});

    // Addenda: closing only (kind 1), value only (2), both (3), neither (99).
    db::Statement aditivo(att, tra, QStringLiteral("INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, "
                                                   "VALOR) VALUES (?, ?, ?, ?, ?, ?)"));
    aditivo.execute(tra, {num("D01"), QStringLiteral("1"), QDate(ano, 1, 28), QDate(ano + 2, 6, 30), QStringLiteral("PRORROGAÇÃO DE PRAZO"),
                          QVariant()});
    aditivo.execute(tra, {num("D01"), QStringLiteral("2"), QDate(ano, 2, 14), QVariant(), QStringLiteral("ACRÉSCIMO DE VALOR"),
                          reais(1000000)});
    aditivo.execute(tra, {num("D01"), QStringLiteral("3"), QDate(ano, 3, 10), QDate(ano + 3, 1, 31),
                          QStringLiteral("PRORROGAÇÃO E ACRÉSCIMO"), reais(500000)});
    aditivo.execute(tra, {num("D02"), QStringLiteral("1"), QDate(ano, 2, 20), QVariant(), QStringLiteral("CORREÇÃO DO PLANO DE TRABALHO"),
                          reais(0)});

    // Counterpart executed in advance, brought forward on January 1st.
    db::Statement mov(att, tra, QStringLiteral("INSERT INTO CADCONVMOV (CONVENIO, VINCODIGO, TIPOEXECANTEC, DTLAN, VALOR) "
                                               "VALUES (?, ?, ?, ?, ?)"));
    mov.execute(tra, {QStringLiteral("D05/%1").arg(ano - 1), QStringLiteral("001"), QStringLiteral("1"), QDate(ano, 1, 1), reais(150000)});
    mov.execute(tra, {QStringLiteral("D05/%1").arg(ano - 1), QStringLiteral("001"), QStringLiteral("1"), QDate(ano, 1, 1), reais(50000)});
    mov.execute(tra, {num("D01"), QStringLiteral("002"), QStringLiteral("2"), QDate(ano, 1, 1), reais(70000)});
    mov.execute(tra, {num("D01"), QStringLiteral("002"), QStringLiteral("2"), QDate(ano, 2, 1), reais(99900)});

    // Commitments paid from agreements: the first ordinary commitment of the
    // executive in January and in February, and the first of March for the
    // registry agreement.
    const char* const primeiro = "UPDATE DESPES SET CONVENIO = ? WHERE PKEMP = (SELECT MIN(A.PKEMP) FROM DESPES A "
                                 "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 AND A.VADEM > 0 "
                                 "AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ?)";
    exec(primeiro, {num("D01"), 1, ano});
    exec(primeiro, {num("D01"), 2, ano});
    exec(primeiro, {num("D04"), 3, ano});
    tra.commit();
}

} // namespace vestra::demo
