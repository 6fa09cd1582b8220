// Registry data of the demo municipality: the people registry, the acts the
// laws registry is built from (budget, plan and guideline laws, decrees,
// various laws, commissions), the expense authorisers (secretaries), the
// inspectors of works, the official publication body and the accountants of
// the entities. A few records are deliberately incomplete so that the
// registry module of a remessa has something to report.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/LeiAto.h"

#include <QDate>

namespace vestra::demo {

namespace {

const char* const kNomes[] = {"ANA", "BRUNO", "CARLA", "DANIEL", "ELISA", "FÁBIO", "GISELE", "HÉLIO", "IRACEMA", "JOÃO"};
const char* const kSobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "PEREIRA", "COSTA", "CONCEIÇÃO", "ARAÚJO"};
const char* const kRuas[] = {"RUA DAS FLORES", "AVENIDA BRASIL", "RUA SÃO PEDRO", "TRAVESSA DA ESTAÇÃO", "RUA XV DE NOVEMBRO"};

QString nome(int i)
{
    return QString::fromUtf8(kNomes[i % 10]) + u' ' + QString::fromUtf8(kSobrenomes[(i / 10 + i) % 8]) + u' '
        + QString::fromUtf8(kSobrenomes[(i * 3) % 8]);
}

QVariant dia(int ano, int mes, int d) { return QDate(ano, mes, d); }

} // namespace

void fillCadastros(db::Attachment& att, int ano, int escala)
{
    const int n = qMax(escala, 1);
    // Municipal mandates start in 2017, 2021...; the multi-year plan in the
    // second year of a mandate (2014-2017, 2018-2021...).
    const int inicioMandato = ano - ((ano - 1) % 4);
    const int inicioPpa = ano - ((ano - 2) % 4);
    {
        db::Transaction tra(att);

        // Accountants of the entities: the chamber's has no CPF on file.
        db::Statement cont(att, tra,
                           QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = ?, CPF_CONT = ?, INIMANDATO_CONT = ?, "
                                          "FIMMANDATO_CONT = ? WHERE EMPRESA = ?"));
        cont.execute(tra, {nome(3), cpfFormatado(cpfCom(QStringLiteral("123456789"))), QString::number(inicioMandato),
                           QString::number(inicioMandato + 3), 1});
        cont.execute(tra, {nome(5), QVariant(), QString::number(inicioMandato), QString::number(inicioMandato + 3), 2});
        cont.execute(tra, {nome(7), cpfFormatado(cpfCom(QStringLiteral("987654321"))), QString::number(inicioMandato),
                           QString::number(inicioMandato + 3), 3});

        // People registry: CPF holders, a few companies, one CPF typed with a
        // digit missing and one person without an address.
        db::Statement pessoa(att, tra,
                             QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO, "
                                            "EXCLUIDO_SIMAM, DTCAD) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 'N', ?)"));
        const int pessoas = 20 * n;
        for (int i = 0; i < pessoas; ++i) {
            const bool empresa = i % 7 == 6;
            QString doc = empresa ? cnpjCom(QStringLiteral("%1").arg(10203040 + i, 8, 10, QChar('0')) + QStringLiteral("0001"))
                                  : cpfFormatado(cpfCom(QStringLiteral("%1").arg(200100300 + 7 * i, 9, 10, QChar('0'))));
            QString quem = empresa ? QStringLiteral("COMERCIAL %1 LTDA").arg(QString::fromUtf8(kSobrenomes[i % 8])) : nome(i);
            QVariant endereco = QStringLiteral("%1, %2").arg(QString::fromUtf8(kRuas[i % 5])).arg(10 + i * 3);
            if (i == 4)
                doc = QStringLiteral("200.100.32-81"); // one digit short
            if (i == 9)
                endereco = QVariant();
            pessoa.execute(tra, {empresa ? 3 : 2, doc, quem, endereco, 4106902, QStringLiteral("PR"),
                                 QStringLiteral("80.%1-000").arg(100 + i % 800, 3, 10, QChar('0')), dia(ano, 1, 2)});
        }

        // Inspectors of works with their professional registration.
        db::Statement fiscal(att, tra, QStringLiteral("INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (?, ?, ?, ?)"));
        // Codes 900 on belong to the works area's own inspectors: from the
        // 900th on (large scales) these go on from 10000.
        for (int i = 0; i < 3 * n; ++i)
            fiscal.execute(tra, {i < 899 ? i + 1 : 10000 + i + 1, QStringLiteral("ENG. ") + nome(i + 40),
                                 cpfFormatado(cpfCom(QStringLiteral("%1").arg(300200100 + 11 * i, 9, 10, QChar('0')))),
                                 QStringLiteral("PR-%1/D").arg(12000 + 37 * i)});

        // Expense authorisers (secretaries) with the ordinance that appointed
        // them: one left office at the end of January, one was appointed in
        // March, one has no ordinance recorded.
        db::Statement aut(att, tra,
                          QStringLiteral("INSERT INTO TABAUTORIZADOR (SEQ, PODER, ORGAO, UNIDADE, CPF, PORT, DTINI, DTFIM) "
                                         "VALUES (?, '01', ?, '001', ?, ?, ?, ?)"));
        const int autorizadores = 6 * n;
        for (int i = 0; i < autorizadores; ++i) {
            QVariant port = 100 + i;
            QVariant ini = dia(ano, 1, 2), fim;
            if (i == 1)
                fim = dia(ano, 1, 31);
            if (i == 2)
                ini = dia(ano, 3, 1);
            if (i == 4)
                port = QVariant();
            aut.execute(tra, {i + 1, QStringLiteral("%1").arg(i % 9 + 1, 2, 10, QChar('0')),
                              cpfFormatado(cpfCom(QStringLiteral("%1").arg(400500600 + 13 * i, 9, 10, QChar('0')))), port, ini,
                              fim});
        }

        // Budget law, plan and guideline laws, decrees and their laws.
        db::execute(att, tra, QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI) VALUES (?, ?)"),
                    {QStringLiteral("%1").arg(1800 + (ano - 2000) * 10), dia(ano - 1, 12, 15)});
        db::Statement ppa(att, tra,
                          QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, LEI, DTLEI, DTENVIO) "
                                         "VALUES (?, ?, ?, 'NV', ?, ?, ?)"));
        ppa.execute(tra, {1, QStringLiteral("PPA"), inicioPpa, QStringLiteral("%1").arg(1500 + (inicioPpa - 2000) * 10),
                          dia(inicioPpa - 1, 11, 28), dia(inicioPpa - 1, 9, 30)});
        ppa.execute(tra, {2, QStringLiteral("LDO"), ano, QStringLiteral("%1").arg(1700 + (ano - 2000) * 10),
                          dia(ano - 1, 7, 10), dia(ano - 1, 4, 15)});
        db::Statement decreto(att, tra, QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (?, ?, ?)"));
        // Numbers ano*1000 + 901 on are the planning area's decrees: from the
        // 900th on (large scales) these go on from ano*10000.
        for (int i = 0; i < 3 * n; ++i)
            decreto.execute(tra, {i < 900 ? ano * 1000 + i + 1 : ano * 10000 + i + 1,
                                  i % 3 == 2 ? QStringLiteral("%1").arg(1900 + (ano - 2000) * 10)
                                             : QStringLiteral("%1").arg(1800 + (ano - 2000) * 10),
                                  dia(ano, 1 + i % 12, 5 + i % 20)});

        // Various laws: the health plan, and a resolution typed without its date.
        db::Statement diversa(att, tra,
                              QStringLiteral("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, ANOLEI, DTPUB, "
                                             "ANOFIM, TIPO_ANEXO) VALUES (?, ?, ?, ?, ?, ?, ?, '0000', ?)"));
        diversa.execute(tra, {1, QStringLiteral("%1").arg(1600 + (inicioPpa - 2000) * 10), inicioPpa, dia(inicioPpa - 1, 12, 1),
                              QStringLiteral("4"), QString::number(inicioPpa - 1), dia(inicioPpa - 1, 12, 2), QStringLiteral("1")});
        diversa.execute(tra, {2, QStringLiteral("12"), ano, QVariant(), QStringLiteral("6"), QString::number(ano), QVariant(),
                              QStringLiteral("9")});

        // Procurement commissions.
        db::Statement comissao(att, tra,
                               QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, NOME, PORTARIA, TIPO, DTPORTARIA) VALUES (?, ?, ?, ?, ?)"));
        comissao.execute(tra, {1, QStringLiteral("COMISSÃO PERMANENTE DE LICITAÇÃO"), QStringLiteral("15"), QStringLiteral("P"),
                               dia(ano, 1, 3)});
        comissao.execute(tra, {2, QStringLiteral("PREGOEIRO E EQUIPE DE APOIO"), QStringLiteral("16"), QStringLiteral("G"),
                               dia(ano, 1, 3)});

        // The official publication body of the executive: the municipal gazette's publisher.
        db::execute(att, tra,
                    QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, 2, 'PR')"),
                    {90001, QStringLiteral("EDITORA DO DIÁRIO OFICIAL LTDA"), QStringLiteral("11.222.333/0001-81")});
        db::execute(att, tra,
                    QStringLiteral("INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, CODIF, DTINI, TIPOORGAO, LEI, DTLEI, ANOLEI, OBS) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {1701, 1, 90001, QDateTime(QDate(ano - 1, 3, 1), QTime(0, 0)), 1, 1550, QDateTime(QDate(ano - 1, 2, 10), QTime(0, 0)),
                     QString::number(ano - 1), QStringLiteral("DIÁRIO OFICIAL ELETRÔNICO DO MUNICÍPIO")});
        tra.commit();
    }
    // The laws registry as the registry window would build it on first use.
    maintenance::atualizarLeiAto(att);
}

} // namespace vestra::demo
