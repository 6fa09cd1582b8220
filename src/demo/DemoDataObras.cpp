// Demo data: public works and their detail rows. January carries one work of
// each kind (construction, reform, extension, other), construction works with
// two inspectors, with none and with one lacking CPF and CREA, a work without
// value, a budget-sheet act the laws registry does not hold, follow-up
// records of every kind, and commitments of works; works begun in earlier
// exercises feed the opening remessa. The faults are deliberate: the public
// works log of the demo has something to show.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/LeiAto.h"

#include <QDate>

namespace vestra::demo {

namespace {

} // namespace

void fillObras(db::Attachment& att, int ano, int escala)
{
    const int n = qMax(escala, 1);
    // The January works added at larger scales: 200 to 999, then from 20000
    // up (1000 to 1999 hold the works begun before the exercise).
    const auto chaveExtra = [](int i) { return i < 800 ? 200 + i : 20000 + i; };
    {
        db::Transaction tra(att);

        // The works registered by the sequence area: one-digit categories
        // (only '2' is construction) and types shaped "type | class", one
        // without the bar.
        const char* const categorias[] = {"2", "1", "4", "3"};
        const char* const tipos[] = {"1 | 03", "2 | 01", "3", "1 | 02"};
        db::Statement ajuste(att, tra, QStringLiteral("UPDATE CADOBRA SET CATEGORIA = ?, TIPO = ? WHERE SEQUENCIAL = ?"));
        for (int o = 1; o <= 3 + 5 * n; ++o)
            ajuste.execute(tra, {QString::fromLatin1(categorias[o % 4]), QString::fromLatin1(tipos[o % 4]), chaveObraSequencias(o)});

        // Inspectors lacking their CPF or CREA.
        db::Statement fiscal(att, tra, QStringLiteral("INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (?, ?, ?, ?)"));
        fiscal.execute(tra, {901, QStringLiteral("ENG. SEM DOCUMENTOS"), QVariant(), QStringLiteral(" ")});

        // The budget-sheet acts (scope 38, works budgets).
        db::Statement ato(att, tra,
                          QStringLiteral("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, ANOLEI, DTPUB, ANOFIM, "
                                         "TIPO_ANEXO) VALUES (?, ?, ?, ?, '38', ?, ?, '0000', ?)"));
        ato.execute(tra, {3801, QStringLiteral("4501"), ano, QDate(ano, 1, 3), QString::number(ano), QDate(ano, 1, 4),
                          QStringLiteral("104")});
        ato.execute(tra, {3802, QStringLiteral("4502"), ano, QDate(ano, 1, 5), QString::number(ano), QDate(ano, 1, 6),
                          QStringLiteral("105")});

        db::Statement obra(att, tra,
                           QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, SEQ_ORDCRO, ANO, DATA, DATAINI, DESCRICAO, QUANT, "
                                          "UNIDADE, VALOR, PRAZO, CATEGORIA, TIPO, REG_EXEC, COD_TCE, CODBEM, INTERVENCAO_ANT, "
                                          "CODLEI_DIVERSAS, EMPRESA) VALUES (?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        struct Obra {
            int chave;
            int dia;
            const char* descricao;
            const char* unidade;
            qint64 valor; // centavos; negative = not informed
            const char* categoria;
            const char* tipo; // nullptr = not informed
            const char* regime;
            int codlei;       // 0 = none
            int empresa;
        };
        const Obra janeiro[] = {
            {101, 9, "CONSTRUÇÃO DA ESCOLA MUNICIPAL DO BAIRRO ALTO", "M2", 185000000, "2", "1 | 03", "01", 3801, 1},
            {102, 12, "CONSTRUÇÃO DE CENTRO COMUNITÁRIO", "M2", 42000000, "2", "2 | 01", "02", 3802, 1},
            {103, 16, "CONSTRUÇÃO DE PONTE SOBRE O RIO VERDE", "UN", -1, "2", "1 | 02", "01", 3899, 1},
            {104, 18, "REFORMA DA PRAÇA CENTRAL", "", 9800000, "1", "3", "02", 3801, 1},
            {105, 23, " ", "M", 15500000, "4", nullptr, "01", 0, 1},
            {106, 11, "CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE", "M2", 61000000, "2", "1 | 01", "01", 3801, 3},
        };
        for (const Obra& o : janeiro) {
            const QDate data(ano, 1, o.dia);
            obra.execute(tra, {o.chave, QStringLiteral("%1/%2").arg(o.chave).arg(ano), ano, data, data.addDays(5),
                               QString::fromUtf8(o.descricao), reais(125050), QString::fromUtf8(o.unidade),
                               o.valor < 0 ? QVariant() : reais(o.valor), 240, QString::fromLatin1(o.categoria),
                               o.tipo ? QVariant(QString::fromUtf8(o.tipo)) : QVariant(), QString::fromLatin1(o.regime),
                               QStringLiteral("4106902"), 5000 + o.chave, QVariant(), o.codlei ? QVariant(o.codlei) : QVariant(),
                               o.empresa});
        }
        // More construction works of January at larger scales.
        for (int i = 0; i < 5 * (n - 1); ++i) {
            const QDate data(ano, 1, 1 + i % 28);
            obra.execute(tra, {chaveExtra(i), QStringLiteral("%1/%2").arg(chaveExtra(i)).arg(ano), ano, data, data.addDays(3),
                               QStringLiteral("PAVIMENTAÇÃO DE VIA RURAL %1").arg(i + 1), reais(100000 + i), QStringLiteral("M2"),
                               reais(5000000 + 1000 * i), 120, QStringLiteral("2"), QStringLiteral("1 | 04"), QStringLiteral("01"),
                               QStringLiteral("4106902"), 6000 + i, QVariant(), 3801, 1});
        }

        // Works begun before the exercise, numbered again by the opening
        // remessa: two of 2010 and one of 2011 without its earlier number,
        // and one of the fund.
        const struct {
            int chave;
            int anoInicio;
            const char* anterior;
            int empresa;
        } anteriores[] = {{1007, 2010, "12", 1}, {1003, 2010, "9", 1}, {1005, 2011, nullptr, 1}, {1009, 2009, "3", 3}};
        for (const auto& a : anteriores) {
            const int inicio = ano - 2017 + a.anoInicio;
            obra.execute(tra, {a.chave, QStringLiteral("%1/%2").arg(a.chave).arg(inicio), inicio, QDate(inicio, 3, 1),
                               QDate(inicio, 4 + a.chave % 5, 1), QStringLiteral("OBRA INICIADA EM %1").arg(inicio), reais(100),
                               QStringLiteral("UN"), reais(30000000), 720, QStringLiteral("2"), QStringLiteral("1 | 03"),
                               QStringLiteral("01"), QStringLiteral("410690%1").arg(a.chave % 3), 7000 + a.chave,
                               a.anterior ? QVariant(QString::fromLatin1(a.anterior)) : QVariant(), QVariant(), a.empresa});
        }

        // Inspectors: two on 101, none on 102, one without documents on 103.
        db::Statement fiscalObra(att, tra, QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMOBRA, NUMFISCAL, ART) VALUES (?, ?, ?)"));
        fiscalObra.execute(tra, {101, 2, QStringLiteral("ART-2017/0101")});
        fiscalObra.execute(tra, {101, 1, QStringLiteral("ART.2017-0102")});
        fiscalObra.execute(tra, {103, 901, QVariant()});
        fiscalObra.execute(tra, {104, 3, QStringLiteral("ART-2017/0104")});
        fiscalObra.execute(tra, {105, 1, QStringLiteral("ART-2017/0105")});
        fiscalObra.execute(tra, {106, 2, QStringLiteral("ART-2017/0106")});
        for (int i = 0; i < 5 * (n - 1); ++i)
            fiscalObra.execute(tra, {chaveExtra(i), 1, QStringLiteral("ART-%1").arg(chaveExtra(i))});

        // Follow-up records: a measurement, a stoppage without inspector, a
        // completion, kinds 'O' (without number within the work) and 'I',
        // and a measurement of February.
        db::Statement med(att, tra,
                          QStringLiteral("INSERT INTO CADOBRAMEDICAO (NUMOBRA, NUMMED, SEQMEDOBRA, DTMED, TIPOMED, PERCMED, "
                                         "TIPOPARALISACAO, OBS, NUMFISCAL1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        med.execute(tra, {101, 1, 1, QDate(ano, 1, 20), QStringLiteral("M"), reais(3050), QVariant(),
                          QStringLiteral("PRIMEIRA MEDIÇÃO: FUNDAÇÕES CONCLUÍDAS"), 1});
        med.execute(tra, {101, 2, 2, QDate(ano, 1, 27), QStringLiteral("P"), QVariant(), QStringLiteral("2"),
                          QStringLiteral("PARALISAÇÃO POR CHUVAS"), QVariant()});
        med.execute(tra, {104, 3, 1, QDate(ano, 1, 25), QStringLiteral("C"), reais(10000), QVariant(), QVariant(), 3});
        med.execute(tra, {104, 4, QVariant(), QDate(ano, 1, 26), QStringLiteral("O"), reais(0), QVariant(),
                          QStringLiteral("VISTORIA"), 1});
        med.execute(tra, {105, 5, 1, QDate(ano, 1, 30), QStringLiteral("I"), reais(500), QVariant(), QVariant(), 2});
        med.execute(tra, {106, 6, 1, QDate(ano, 1, 28), QStringLiteral("M"), reais(2000), QVariant(), QVariant(), 2});
        med.execute(tra, {101, 7, 3, QDate(ano, 2, 15), QStringLiteral("M"), reais(6000), QVariant(), QVariant(), 1});

        // Budget actions of the works (the plan's actions of the executive
        // and one of the fund).
        db::Statement acao(att, tra, QStringLiteral("INSERT INTO CADOBRA_ACOES (CODOBRA, CODACAO, CODLEI) VALUES (?, ?, 900)"));
        acao.execute(tra, {101, 900});
        acao.execute(tra, {101, 901});
        acao.execute(tra, {103, 904});
        acao.execute(tra, {106, 904});

        // Commitments of works (element 51) to the building company of the
        // contracts area: two of the executive's January works, one of a
        // work begun in 2010 and one of the fund's work.
        const auto maximo = [&](const QString& sql, const QVariantList& p) {
            db::Statement st(att, tra, sql);
            auto c = st.open(tra, p);
            const qint64 v = c->next() && !c->row().isNull(0) ? c->row().toInt64(0) : 0;
            c->close();
            return v;
        };
        qint64 pkemp = maximo(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"), {});
        const QString maxEmpenho = QStringLiteral(
            "SELECT MAX(A.NEMPG) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = ?");
        const QString fichaDe = QStringLiteral(
            "SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N'");
        db::Statement emp(att, tra,
                          QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, ELEMENTO, FICHA, "
                                         "CODIF, ANO_RESTO, NPROCLIQUID, CODOBRA) VALUES (?, ?, ?, ?, ?, ?, 'OR', '51', ?, 95001, '', 'N', ?)"));
        const struct {
            int empresa;
            int obra;
            int dia;
            qint64 valor;
        } empenhos[] = {{1, 101, 12, 45000000}, {1, 103, 19, 12000000}, {1, 1007, 20, 8000000}, {3, 106, 14, 15000000}};
        for (const auto& e : empenhos) {
            const qint64 nempg = maximo(maxEmpenho, {e.empresa}) + 1;
            const qint64 ficha = maximo(fichaDe, {e.empresa});
            emp.execute(tra, {++pkemp, nempg, QDate(ano, 1, e.dia), reais(e.valor), reais(0),
                              QStringLiteral("EXECUÇÃO DA OBRA %1").arg(e.obra), ficha, e.obra});
        }
        tra.commit();
    }
    // The laws registry takes the budget-sheet acts and the follow-up records.
    maintenance::atualizarLeiAto(att);
}

} // namespace vestra::demo
