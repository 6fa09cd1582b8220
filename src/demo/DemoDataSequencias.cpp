// The demo municipality's events that the chronological sequences number:
// budget records, commitments and their annulments, liquidations and their
// annulments, instalments and payments, agreement addenda, works and
// planning actions, over the whole exercise (the expense authorisers are
// registry data). Nothing is numbered yet: the sequence updater does that
// month by month.
//
// Volume grows with the scale: per month and scale unit about 70 commitments
// and 100 liquidations over the three entities, so scale 100 gives some
// 120,000 liquidations in the year. Every value comes from a fixed
// pseudo-random sequence. January to March come first, from the sequence
// they always had, so their rows do not move when later months are added;
// April to December follow from a sequence of their own.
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

struct Ficha {
    int ficha;
    int empresa;
};

struct Entidade {
    int empresa;
    int empenhosPorMes; // per scale unit
};

const Entidade kEntidades[] = {{1, 50}, {2, 6}, {3, 14}};
// The first quarter, whose rows keep their values whatever follows.
const int kMeses = 3;

} // namespace

void fillSequencias(db::Attachment& att, int ano, int escala)
{
    Rng rng(20170u + quint32(ano));
    escala = std::max(1, escala);
    db::Transaction tra(att);

    // Budget records: per entity a few budget records, one record of
    // non-processed remainders (3211, RPROC N), one of processed remainders
    // (3211, RPROC S) and one other extra-budget record, which the sequences
    // leave out.
    db::Statement insDesdis(att, tra,
                            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                                           "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, EXTRA, BALCO, RPROC, FONCODIGO) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    std::vector<Ficha> orcamentarias, restosNaoProc, restosProc, outrasExtra;
    int ficha = 1;
    for (const Entidade& e : kEntidades) {
        const QString poder = e.empresa == 2 ? QStringLiteral("02") : QStringLiteral("01");
        const QString orgao = QStringLiteral("%1").arg(e.empresa, 2, 10, QChar('0'));
        const int nOrc = e.empresa == 1 ? 24 : 8;
        for (int i = 0; i < nOrc; ++i, ++ficha) {
            const QString elemento = QStringList{"30", "36", "39", "52", "11"}[i % 5];
            insDesdis.execute(tra, {ficha, e.empresa, poder, orgao, QStringLiteral("%1").arg(1 + i % 4, 3, 10, QChar('0')),
                                    QStringLiteral("04"), QStringLiteral("122"), 1 + i % 6, 2001 + i, QStringLiteral("3"),
                                    QStringLiteral("3"), QStringLiteral("90"), elemento, QStringLiteral("00"),
                                    reais(qint64(rng.range(500, 5000)) * 100000), QStringLiteral("N"), QString(), QStringLiteral("N"),
                                    QStringLiteral("1000")});
            orcamentarias.push_back({ficha, e.empresa});
        }
        const struct { const char* balco; const char* rproc; std::vector<Ficha>* lista; } extras[] = {
            {"321110000", "N", &restosNaoProc}, {"321120000", "S", &restosProc}, {"218810000", "N", &outrasExtra}};
        for (const auto& x : extras) {
            insDesdis.execute(tra, {ficha, e.empresa, poder, orgao, QStringLiteral("001"), QString(), QString(), QVariant(), QVariant(),
                                    QString(), QString(), QString(), QString(), QString(), reais(0), QStringLiteral("S"),
                                    QString::fromLatin1(x.balco), QString::fromLatin1(x.rproc), QStringLiteral("1000")});
            x.lista->push_back({ficha, e.empresa});
            ++ficha;
        }
    }

    db::Statement insDespes(att, tra,
                            QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, ELEMENTO, FICHA, "
                                           "CODIF, ANO_RESTO, NPROCLIQUID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement insViewliq(att, tra,
                             QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, PRODU, VAPAG, ANULA) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement insDessub(att, tra, QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (?, ?, ?, ?)"));
    db::Statement insOrdpag(att, tra,
                            QStringLiteral("INSERT INTO ORDPAG (ORDPG, DTPAG, DESCO, ANULA, COMP, VALOR) VALUES (?, ?, 0, 0, 'S', ?)"));
    db::Statement insSubord(att, tra, QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (?, ?, ?, ?)"));
    db::Statement insRateio(att, tra,
                            QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CHEQN, FICHAREC, CHEQORDR) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?)"));

    // Liquidations and payments stay within the period being filled: the
    // first quarter, then the rest of the year.
    QDate fimPeriodo(ano, kMeses, QDate(ano, kMeses, 1).daysInMonth());
    int pkemp = 1, ordpg = 1, rateio = 1;
    // Commitment keys 8000 to 999999 belong to the other areas' own rows: at
    // large scales this area's commitments go on from one million.
    const auto proximoPkemp = [&pkemp] {
        const int pk = pkemp++;
        if (pkemp == 8000)
            pkemp = 1000000;
        return pk;
    };
    int nempg[4] = {0, 0, 0, 0};
    const QStringList produtos{QStringLiteral("MATERIAL DE EXPEDIENTE"), QStringLiteral("SERVIÇOS DE LIMPEZA URBANA"),
                               QStringLiteral("COMBUSTÍVEL PARA A FROTA"), QStringLiteral("MEDICAMENTOS DA FARMÁCIA BÁSICA"),
                               QStringLiteral("MANUTENÇÃO DE VIAS"), QStringLiteral("DIÁRIAS DE VIAGEM")};

    // A liquidation of `valor` on `data` and, now and then, its payment.
    auto liquidar = [&](int pk, int numsub, const QDate& data, qint64 valor, int empresa, const QString& produ) {
        const bool pago = rng.chance(70);
        insViewliq.execute(tra, {pk, numsub, QVariant(), data, reais(valor), QStringLiteral("NF %1").arg(rng.range(100, 99999)),
                                 QStringLiteral("CONTADOR"), 1, produ, reais(pago ? valor : 0), reais(0)});
        insDessub.execute(tra, {pk, numsub, numsub, QVariant()});
        if (!pago)
            return;
        const QDate dtpag = std::min(data.addDays(rng.range(0, 6)), fimPeriodo);
        insOrdpag.execute(tra, {ordpg, QDateTime(dtpag, QTime(0, 0)), reais(valor)});
        insSubord.execute(tra, {ordpg, pk, numsub, reais(valor)});
        insRateio.execute(tra, {rateio++, pk, numsub, empresa, dtpag, reais(valor), QStringLiteral("%1").arg(rng.range(1, 999999)), ordpg});
        ++ordpg;
    };

    // Remainders of the previous exercise liquidated in this one. Their
    // numbers restart from 1 in the earlier year, so they share commitment
    // numbers with this year's commitments.
    for (const Entidade& e : kEntidades) {
        const int n = std::max(1, e.empenhosPorMes * escala / 10);
        for (int i = 0; i < n; ++i) {
            const Ficha& f = (i % 3 == 0 ? restosProc : restosNaoProc)[size_t(e.empresa - 1)];
            const qint64 valor = qint64(rng.range(100, 20000)) * 100;
            const QDate data(ano - 1, rng.range(6, 12), rng.range(1, 28));
            const QString produ = produtos[rng.range(0, int(produtos.size()) - 1)];
            const int pk = proximoPkemp();
            insDespes.execute(tra, {pk, QVariant(), i + 1, data, reais(valor), reais(0), produ, QStringLiteral("OR"), QStringLiteral("30"),
                                    f.ficha, rng.range(1, 200), QString::number(ano - 1), QStringLiteral("N")});
            const QDate liq(ano, rng.range(1, kMeses), rng.range(1, 28));
            liquidar(pk, 1, liq, valor, e.empresa, produ);
        }
    }

    // One month of commitments of the three entities, with their
    // liquidations, payments, reversals and annulments.
    const auto eventosDoMes = [&](int mes) {
        const int diasMes = QDate(ano, mes, 1).daysInMonth();
        for (const Entidade& e : kEntidades) {
            std::vector<Ficha> fichas;
            for (const Ficha& f : orcamentarias)
                if (f.empresa == e.empresa)
                    fichas.push_back(f);
            const int n = e.empenhosPorMes * escala;
            for (int i = 0; i < n; ++i) {
                // Most commitments go to budget records; a few to the
                // extra-budget record that no sequence numbers.
                const Ficha f = rng.chance(3) ? outrasExtra[size_t(e.empresa - 1)] : fichas[size_t(rng.range(0, int(fichas.size()) - 1))];
                const QDate data(ano, mes, rng.range(1, diasMes));
                const qint64 valor = qint64(rng.range(50, 50000)) * 100 + rng.range(0, 99);
                const QString produ = produtos[rng.range(0, int(produtos.size()) - 1)];
                const int numero = ++nempg[e.empresa];
                const int pk = proximoPkemp();
                insDespes.execute(tra, {pk, QVariant(), numero, data, reais(valor), reais(0), produ,
                                        QStringList{"OR", "GL", "ES"}[rng.range(0, 2)], QStringLiteral("30"), f.ficha, rng.range(1, 200),
                                        QString(), QStringLiteral("N")});
                // Liquidations: one or two parts of the value, on or after the
                // commitment's date, within the period.
                const int partes = rng.chance(40) ? 2 : 1;
                qint64 restante = valor, ultimaParte = 0;
                QDate dliq = data;
                for (int s = 1; s <= partes; ++s) {
                    const qint64 parte = s == partes ? restante / (rng.chance(20) ? 2 : 1) : restante / 2;
                    restante -= parte;
                    ultimaParte = parte;
                    dliq = std::min(dliq.addDays(rng.range(0, 12)), fimPeriodo);
                    liquidar(pk, s, dliq, parte, e.empresa, produ);
                }
                // Now and then a liquidation is reversed, or what was left of
                // the commitment is annulled.
                if (rng.chance(4)) {
                    const QDate dest = std::min(dliq.addDays(rng.range(0, 5)), fimPeriodo);
                    insViewliq.execute(tra, {pk, partes + 1, partes, dest, reais(-ultimaParte), QString(), QStringLiteral("CONTADOR"), 1,
                                             QStringLiteral("ESTORNO DE LIQUIDAÇÃO"), reais(0), reais(0)});
                }
                if (restante > 0 && rng.chance(30)) {
                    const QDate dan = std::min(dliq.addDays(rng.range(0, 9)), fimPeriodo);
                    insDespes.execute(tra, {proximoPkemp(), pk, numero, dan, reais(-restante), reais(restante), QStringLiteral("ANULAÇÃO DE SALDO"),
                                            QStringLiteral("AN"), QStringLiteral("30"), f.ficha, QVariant(), QString(), QStringLiteral("N")});
                }
            }
        }
    };
    for (int mes = 1; mes <= kMeses; ++mes)
        eventosDoMes(mes);

    // Agreements and their addenda; some agreements get two addenda on one day.
    db::Statement insConv(att, tra,
                          QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, DTVENC, TIPOESFERA, TIPO, ESPECIF, VALOR, "
                                         "VALORCONTRAPARTIDA, EMPRESA) VALUES (?, ?, ?, ?, ?, 'E', '01', ?, ?, ?, ?)"));
    db::Statement insAdit(att, tra,
                          QStringLiteral("INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"));
    for (int c = 1; c <= 4 + escala; ++c) {
        const QString convenio = QStringLiteral("%1/%2").arg(c, 3, 10, QChar('0')).arg(ano - 1);
        const int empresa = c % 4 == 0 ? 3 : 1;
        insConv.execute(tra, {convenio, QString::number(c), ano - 1, QDate(ano - 1, 3, 10), QDate(ano + 1, 12, 31),
                              QStringLiteral("CONVÊNIO DE OBRAS %1").arg(c), reais(qint64(rng.range(100, 900)) * 100000),
                              reais(qint64(rng.range(10, 90)) * 100000), empresa});
        const int aditivos = rng.range(0, 3);
        for (int a = 1; a <= aditivos; ++a) {
            const QDate d(ano, rng.range(1, kMeses), rng.range(1, 28));
            insAdit.execute(tra, {convenio, QStringLiteral("%1").arg(a), d, QDate(ano + 1, 12, 31), QStringLiteral("PRORROGAÇÃO DE PRAZO"),
                                  reais(0)});
            if (rng.chance(25))
                insAdit.execute(tra, {convenio, QStringLiteral("%1-A").arg(a), d, QDate(ano + 1, 12, 31),
                                      QStringLiteral("ACRÉSCIMO DE VALOR"), reais(qint64(rng.range(1, 50)) * 100000)});
        }
    }

    // Works registered in the period.
    db::Statement insObra(att, tra,
                          QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, DATA, DATAINI, DESCRICAO, QUANT, UNIDADE, VALOR, PRAZO, "
                                         "CATEGORIA, TIPO, REG_EXEC, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, 'M2', ?, ?, '01', 'CONSTRUCAO', '01', ?)"));
    for (int o = 1; o <= 3 + 2 * escala; ++o) {
        const QDate data(ano, rng.range(1, kMeses), rng.range(1, 28));
        const int chave = chaveObraSequencias(o);
        insObra.execute(tra, {chave, QStringLiteral("%1/%2").arg(chave).arg(ano), ano, data, data.addDays(rng.range(0, 20)),
                              QStringLiteral("PAVIMENTAÇÃO DA RUA %1").arg(o), reais(qint64(rng.range(100, 5000)) * 100),
                              reais(qint64(rng.range(100, 2000)) * 100000), rng.range(90, 360), o % 5 == 0 ? 3 : 1});
    }

    // Planning: actions of the plan that the budget does not carry (program
    // in the plan but not in the guidelines law), one included by an
    // alteration law in February and alterations in March. Codes from 900 up,
    // apart from the planning registry's own.
    db::Statement insLei(att, tra,
                         QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, DTINIALT, LEI, DTLEI, DTENVIO) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    insLei.execute(tra, {900, QStringLiteral("PPA"), ano - 1, QStringLiteral("NV"), QVariant(), QStringLiteral("1500/%1").arg(ano - 1),
                         QDate(ano - 1, 11, 20), QDate(ano, 1, 20)});
    insLei.execute(tra, {901, QStringLiteral("ALT"), ano - 1, QStringLiteral("AL"), QDate(ano, 2, 10), QStringLiteral("1530/%1").arg(ano),
                         QDate(ano, 2, 5), QDate(ano, 2, 12)});
    insLei.execute(tra, {902, QStringLiteral("ALT"), ano - 1, QStringLiteral("AL"), QDate(ano, 3, 8), QStringLiteral("1541/%1").arg(ano),
                         QDate(ano, 3, 1), QDate(ano, 3, 9)});
    db::Statement insProg(att, tra,
                          QStringLiteral("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA, LDO, NOME, OBJETIVO, FINALISTICO, TIPO_LANC) "
                                         "VALUES (?, ?, 900, ?, ?, ?, ?, 'S', 'NV')"));
    insProg.execute(tra, {900, 90, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("CIDADE SUSTENTÁVEL"),
                          QStringLiteral("AÇÕES DE LONGO PRAZO")});
    insProg.execute(tra, {901, 91, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("GESTÃO"), QStringLiteral("ADMINISTRAÇÃO GERAL")});
    db::Statement insAcao(att, tra,
                          QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, FUNCAO, "
                                         "SUBFUNCAO, TIPO_LANC) VALUES (?, ?, ?, ?, '01', '01', '001', ?, '04', '122', ?)"));
    for (int a = 0; a < 6; ++a)
        insAcao.execute(tra, {900 + a, a < 5 ? 900 : 901, 900, a == 4 ? 3 : 1, 1900 + a, QStringLiteral("NV")});
    insAcao.execute(tra, {906, 900, 901, 1, 1906, QStringLiteral("IN")});
    db::Statement insAlt(att, tra,
                         QStringLiteral("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, CODALT, META1, ANO1) "
                                        "VALUES (?, 902, 900, ?, ?, ?, ?)"));
    insAlt.execute(tra, {900, QStringLiteral("AL"), 900, reais(1000), reais(5000000)});
    insAlt.execute(tra, {902, QStringLiteral("EX"), 901, reais(0), reais(0)});

    // April to December: the same families of events from a sequence of
    // their own, with addenda and works now and then, so every month's
    // sequences go on from the month before and the closing has a year to close.
    rng = Rng(20171u * 7u + quint32(ano));
    fimPeriodo = QDate(ano, 12, 31);
    for (int mes = kMeses + 1; mes <= 12; ++mes) {
        eventosDoMes(mes);
        if (mes % 2 == 0) {
            const int c = 1 + rng.range(0, 3 + escala);
            const QString convenio = QStringLiteral("%1/%2").arg(c, 3, 10, QChar('0')).arg(ano - 1);
            insAdit.execute(tra, {convenio, QStringLiteral("%1").arg(mes * 10), QDate(ano, mes, rng.range(1, 28)), QDate(ano + 1, 12, 31),
                                  QStringLiteral("PRORROGAÇÃO DE PRAZO"), reais(0)});
        }
    }
    for (int o = 4 + 2 * escala; o <= 3 + 5 * escala; ++o) {
        const QDate data(ano, rng.range(kMeses + 1, 12), rng.range(1, 28));
        const int chave = chaveObraSequencias(o);
        insObra.execute(tra, {chave, QStringLiteral("%1/%2").arg(chave).arg(ano), ano, data, data.addDays(rng.range(0, 20)),
                              QStringLiteral("PAVIMENTAÇÃO DA RUA %1").arg(o), reais(qint64(rng.range(100, 5000)) * 100),
                              reais(qint64(rng.range(100, 2000)) * 100000), rng.range(90, 360), o % 5 == 0 ? 3 : 1});
    }

    // Last numbers kept from the previous exercise: the sequence manager
    // drops them at the first start of this one.
    db::Statement insSeq(att, tra,
                         QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (?, ?, ?, ?, ?)"));
    for (int m = 0; m <= 12; ++m)
        for (const char* chave : {"DIARIOCONTABILIDADE", "PAGAMENTO", "CONSUMOCOMBUSTIVEL"})
            insSeq.execute(tra, {1701, QString::number(ano - 1), QStringLiteral("%1").arg(m, 2, 10, QChar('0')),
                                 QString::fromLatin1(chave), m * 40});
    // The chamber closed the previous exercise and nothing of this one: its
    // lock filters nothing.
    db::execute(att, tra, QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 2 AND TRAVADIARIO IS NULL"),
                {QDate(ano - 1, 12, 31)});
    tra.commit();
}

} // namespace vestra::demo
