// Demo data: guidelines-law annexes, budget structure, forecasts and alterations.
//
// The annexes of the year with a few deliberate faults (an unknown risk
// type, negative values, a goal and a margin code missing, two waiver types
// not declared), the application codes and their court sources, the expense
// and revenue plans, budget lines' sources and credit kinds, appropriation
// movements under the budget law and another law, revenue forecasts and
// updates, the schedules, and journal entries that match some budget totals
// and are a cent off others, so the planning log has something to show.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace vestra::demo {

namespace {

// Pads n with leading zeros to the given width, so codigo(3) gives "003" and codigo(7, 5) gives
// "00007". QString::arg never truncates, so codigo(1234) stays "1234".
QString codigo(int n, int largura = 3) { return QStringLiteral("%1").arg(n, largura, 10, QChar('0')); }

// An annex file as the accounting product keeps it: a client-dataset XML
// packet with one ROW per record.
void gravarAnexo(const QString& pasta, const QString& nome, const QStringList& cods)
{
    // QSaveFile writes to a temporary file and only replaces any existing annex of that name when
    // commit() runs at the end.
    QSaveFile f(QDir(pasta).filePath(nome));
    // If the folder cannot be written, the function returns quietly and the caller is not told. No
    // annex file appears and any older file of that name is left as it was.
    if (!f.open(QIODevice::WriteOnly))
        return;
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(false);
    // Writes an XML 1.0 declaration with standalone="yes".
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    // The METADATA block declares a single string field COD of width 3. The ROW elements below
    // carry only that attribute.
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    // FIELD is written as an empty element, and the attributes that follow attach to it. The
    // writeEndElement just below therefore closes FIELDS, and the next one closes METADATA.
    xml.writeEmptyElement(QStringLiteral("FIELD"));
    xml.writeAttribute(QStringLiteral("attrname"), QStringLiteral("COD"));
    xml.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
    xml.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("3"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    // Each code becomes one <ROW COD="..."/> element, in list order. An empty list still produces
    // an empty ROWDATA element.
    for (const QString& c : cods) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        xml.writeAttribute(QStringLiteral("COD"), c);
    }
    // Closes ROWDATA. The next call closes DATAPACKET, and writeEndDocument closes anything still
    // open.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The result of commit() is ignored, so a failed rename also goes unreported.
    f.commit();
}

} // namespace

// Fills the planning tables for year ano in a single transaction. Later steps depend on values
// from earlier ones: the journal totals are checked against the budget rows, and the laws registry
// refers back to the decree numbers.
void fillPlanejamentoLDO(db::Attachment& att, int ano, int escala)
{
    // A value of zero or less becomes 1, so the volume loop near the end always writes at least
    // 300 rows.
    escala = std::max(1, escala);
    // Every Statement below is prepared on this one transaction. Nothing reaches the database
    // until the commit at the end.
    db::Transaction tra(att);
    auto exec = [&](const QString& sql, const QVariantList& p = {}) { db::execute(att, tra, sql, p); };
    // Builds a date inside year ano; dia(3, 18) is the 18th of March.
    auto dia = [ano](int mes, int d) { return QVariant(QDate(ano, mes, d)); };

    // --- LDO annexes -------------------------------------------------------
    db::Statement risco(att, tra, QStringLiteral("INSERT INTO LDO_RISCOS (ANO, TIPO, DESC2, VANO1, VANO2) VALUES (?, ?, ?, ?, ?)"));
    // Risk rows for types "1", "99" and "10".
    risco.execute(tra, {ano, QStringLiteral("1"), QStringLiteral("DEMANDAS JUDICIAIS"), reais(15000000), reais(2500000)});
    // This row leaves VANO2 null.
    risco.execute(tra, {ano, QStringLiteral("99"), QStringLiteral("OUTROS RISCOS FISCAIS"), reais(3000000), QVariant()});
    // This row has negative values in both years.
    risco.execute(tra, {ano, QStringLiteral("10"), QStringLiteral("AVAIS E GARANTIAS"), reais(-120000), reais(-4550)});

    // One goal row per code. Each code derives all its values from the code itself.
    db::Statement meta(att, tra,
                       QStringLiteral("INSERT INTO LDO_META (ANO, COD, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Goal 52 is not declared.
    for (int cod : {49, 50, 51, 54, 55, 56}) {
        // Worked example for cod 49: base is 49,000,000. The A columns get base and base + 50,000,
        // the B columns base + 100,000 and base + 150,000, and the C columns base + 200,000 and
        // base + 250,000. The three Decimal columns get {1283, 3}, {1349, 3} and {1449, 3}.
        const qint64 base = qint64(cod) * 1000000;
        meta.execute(tra, {ano, QString::number(cod), reais(base), reais(base + 50000), QVariant::fromValue(db::Decimal{1234 + cod, 3}),
                           reais(base + 100000), reais(base + 150000), QVariant::fromValue(db::Decimal{1300 + cod, 3}),
                           reais(base + 200000), reais(base + 250000), cod == 56 ? QVariant() : QVariant::fromValue(db::Decimal{1400 + cod, 3})});
    }

    // The waiver table receives only types "1" and "3".
    db::Statement renuncia(att, tra,
                           QStringLiteral("INSERT INTO LDO_RENUNCIA (ANO, COD, SETOR, COMPE, VANO1, VANO2, VANO3) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Type "1" has positive values in all three years.
    renuncia.execute(tra, {ano, QStringLiteral("1"), QStringLiteral("IMÓVEIS HISTÓRICOS"), QStringLiteral("AUMENTO DA FISCALIZAÇÃO"),
                           reais(4500000), reais(4700000), reais(4900000)});
    // Type "3" has a negative value in its second year.
    renuncia.execute(tra, {ano, QStringLiteral("3"), QStringLiteral("MICROEMPRESAS"), QStringLiteral("REVISÃO DA PLANTA GENÉRICA"),
                           reais(1200000), reais(-50000), reais(1300000)});

    // Margin codes 49, 50, 51 and 56 get cod × 250,000; for 49 that is 12,250,000.
    db::Statement margem(att, tra, QStringLiteral("INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES (?, ?, ?)"));
    // Code 53 is not declared.
    for (int cod : {49, 50, 51, 56})
        margem.execute(tra, {ano, QString::number(cod), reais(qint64(cod) * 250000)});

    // The product's annex files sit beside the database (folder "D" of a
    // local installation): goals, and waivers without types 5 and 7; no
    // margin file.
    const QString pasta = QFileInfo(att.params().database).absolutePath();
    // The annex files are committed on their own, separately from tra. They stay on disk whether
    // or not the database work later commits. They go into the folder of the database file named
    // in the connection parameters. The goals file lists the same six codes as LDO_META.
    gravarAnexo(pasta, QStringLiteral("LDOMETAS.XML"), {"49", "50", "51", "54", "55", "56"});
    // The waivers file lists 1 to 4, while LDO_RENUNCIA holds only 1 and 3.
    gravarAnexo(pasta, QStringLiteral("LDORENUNCIA.XML"), {"1", "2", "3", "4"});

    // --- Application codes and the court's sources ---------------------------
    db::Statement fonte(att, tra, QStringLiteral("UPDATE OR INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES (?, ?) MATCHING (FONTE)"));
    // Source rows are matched on FONTE, so running this again updates the names in place instead
    // of adding rows.
    fonte.execute(tra, {QStringLiteral("00001"), QStringLiteral("RECURSOS ORDINÁRIOS (LIVRES)")});
    fonte.execute(tra, {QStringLiteral("00103"), QStringLiteral("RECURSOS VINCULADOS À EDUCAÇÃO")});
    fonte.execute(tra, {QStringLiteral("00303"), QStringLiteral("RECURSOS VINCULADOS À SAÚDE")});
    db::Statement assoc(att, tra,
                        QStringLiteral("UPDATE OR INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, "
                                       "DETALHAMENTO, DESDOBRO) VALUES (?, ?, ?, ?, ?, ?, ?) MATCHING (CODIGO)"));
    // Association codes 1, 2 and 3 point at sources 00001, 00103 and 00303 in that order. The
    // three rows differ in their origin, application and detail columns.
    assoc.execute(tra, {1, QStringLiteral("00001"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QString()});
    assoc.execute(tra, {2, QStringLiteral("00103"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), QString()});
    assoc.execute(tra, {3, QStringLiteral("00303"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), QString()});
    db::Statement vin(att, tra,
                      QStringLiteral("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, TIPOREENVIO, "
                                     "ENVIADO_TCE) VALUES ('01', ?, ?, ?, ?, ?) MATCHING (VINGRUPO, VINCODIGO)"));
    // 002 is marked for resending this year (left out of an opening run);
    // 003 was already sent.
    vin.execute(tra, {QStringLiteral("001"), QStringLiteral("RECURSOS LIVRES"), QStringLiteral("1"), QVariant(), QVariant()});
    // 002 gets the year, as text, in TIPOREENVIO.
    vin.execute(tra, {QStringLiteral("002"), QStringLiteral("EDUCAÇÃO 25%"), QStringLiteral("2"), QString::number(ano), QVariant()});
    // 003 is the only code with ENVIADO_TCE set, to 'S'.
    vin.execute(tra, {QStringLiteral("003"), QStringLiteral("SAÚDE 15%"), QStringLiteral("3"), QVariant(), QStringLiteral("S")});
    // 004 shares court code "2" with 002.
    vin.execute(tra, {QStringLiteral("004"), QStringLiteral("FUNDEB"), QStringLiteral("2"), QVariant(), QVariant()});

    // --- Budget structure ----------------------------------------------------
    db::Statement org(att, tra, QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES (?, ?, ?)"));
    // The organs of power 01 are 01, 03 and 05. The chamber is power 02, organ 02. The contingency
    // reserve is 99/99.
    org.execute(tra, {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("GABINETE DO PREFEITO")});
    org.execute(tra, {QStringLiteral("02"), QStringLiteral("02"), QStringLiteral("CÂMARA MUNICIPAL")});
    org.execute(tra, {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE")});
    // Organ 05 gets one unit (001) below and is used by the planned action inserted a few lines
    // on. None of the DESDIS lines inserted here use it.
    org.execute(tra, {QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("SECRETARIA DE PLANEJAMENTO")});
    org.execute(tra, {QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("RESERVA DE CONTINGÊNCIA")});
    db::Statement uni(att, tra, QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES (?, ?, ?, ?)"));
    const char* const nomesUnidade[] = {"DEPARTAMENTO DE ADMINISTRAÇÃO", "DEPARTAMENTO DE FINANÇAS", "DEPARTAMENTO DE OBRAS",
                                        "DEPARTAMENTO DE CULTURA"};
    // Three power/organ pairs times four units gives 12 units, coded 001 to 004. Unit u takes name
    // u − 1 from the array, so 003 is always the works department.
    for (const auto& [poder, orgao] : {std::pair{"01", "01"}, std::pair{"02", "02"}, std::pair{"01", "03"}})
        for (int u = 1; u <= 4; ++u)
            uni.execute(tra, {QString::fromLatin1(poder), QString::fromLatin1(orgao), codigo(u), QString::fromUtf8(nomesUnidade[u - 1])});
    // Organ 05 gets its single unit here.
    uni.execute(tra, {QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("001"), QStringLiteral("ASSESSORIA DE PLANEJAMENTO")});
    uni.execute(tra, {QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("999"), QStringLiteral("RESERVA DE CONTINGÊNCIA")});
    db::Statement prog(att, tra, QStringLiteral("UPDATE OR INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (?, ?) MATCHING (PROGRAMA)"));
    const char* const programas[] = {"GESTÃO ADMINISTRATIVA", "SAÚDE PARA TODOS", "EDUCAÇÃO DE QUALIDADE", "CIDADE LIMPA",
                                     "CULTURA E LAZER", "INFRAESTRUTURA URBANA"};
    // Programs 1 to 6 are matched on PROGRAMA, and 9999 is added for the reserve.
    for (int p = 1; p <= 6; ++p)
        prog.execute(tra, {p, QString::fromUtf8(programas[p - 1])});
    prog.execute(tra, {9999, QStringLiteral("RESERVA DE CONTINGÊNCIA")});
    // A planned action of an organ the budget has no line for.
    exec(QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, FUNCAO, SUBFUNCAO, "
                        "TIPO_LANC) VALUES (9801, 900, 900, 1, '01', '05', '001', 1980, '04', '121', 'NV')"));

    db::Statement cat(att, tra,
                      QStringLiteral("UPDATE OR INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                                     "SUBDESDOBRO, NOME, TIPO_CAT, VALIDO, ENVIADO_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                     "MATCHING (CATECSUB)"));
    // The six segment values are passed in column order after the full code. The last argument is
    // ENVIADO_TCE.
    cat.execute(tra, {QStringLiteral("3.3.90.30.00.00"), "3", "3", "90", "30", "00", "00", QStringLiteral("MATERIAL DE CONSUMO"),
                      QStringLiteral("A"), QStringLiteral("S"), QVariant()});
    // This name has an embedded carriage return and line feed.
    cat.execute(tra, {QStringLiteral("3.3.90.36.00.00"), "3", "3", "90", "36", "00", "00",
                      QStringLiteral("OUTROS SERVIÇOS DE TERCEIROS -\r\nPESSOA FÍSICA"), QStringLiteral("A"), QStringLiteral("S"), QVariant()});
    // This row uses TIPO_CAT "X", unlike the "A" rows.
    cat.execute(tra, {QStringLiteral("3.3.90.39.00.00"), "3", "3", "90", "39", "00", "00",
                      QStringLiteral("OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"), QStringLiteral("X"), QStringLiteral("S"), QVariant()});
    // The aggregate 3.3.90.00.00.00 is written with TIPO_CAT "S".
    cat.execute(tra, {QStringLiteral("3.3.90.00.00.00"), "3", "3", "90", "00", "00", "00",
                      QStringLiteral("APLICAÇÕES DIRETAS"), QStringLiteral("S"), QStringLiteral("S"), QVariant()});
    // Only this category has ENVIADO_TCE 'S'.
    cat.execute(tra, {QStringLiteral("4.4.90.52.00.00"), "4", "4", "90", "52", "00", "00",
                      QStringLiteral("EQUIPAMENTOS E MATERIAL PERMANENTE"), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("S")});
    // This category is stored with VALIDO 'N'.
    cat.execute(tra, {QStringLiteral("3.1.90.11.00.00"), "3", "1", "90", "11", "00", "00",
                      QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS"), QStringLiteral("A"), QStringLiteral("N"), QVariant()});

    // Revenue plan: synthetic and analytic codes; one analytic code is sent
    // under another analytic code (its origin); one code was already sent;
    // codes 9999 and 95 never go.
    db::Statement rec(att, tra,
                      QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO, ENVIADO_TCE) "
                                     "VALUES (?, ?, ?, ?, 'S', ?) MATCHING (CODRE)"));
    // Plain C strings so the table below can stay compact. A nullptr in origem or enviado becomes
    // a SQL null in the loop.
    struct Rec {
        const char* codre;
        const char* origem;
        const char* nome;
        const char* tipo;
        const char* enviado;
    };
    // 1112.04.30 takes the analytic code 1112.04.31 as its origin. 1113.05 is marked as sent. 9511
    // and 9999 have no origin.
    const Rec receitas[] = {
        {"1000.00.00.00.00", nullptr, "RECEITAS CORRENTES", "S", nullptr},
        {"1100.00.00.00.00", "1000.00.00.00.00", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA", "S", nullptr},
        {"1112.02.00.00.00", "1100.00.00.00.00", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA", "A", nullptr},
        {"1112.04.31.00.00", "1100.00.00.00.00", "IMPOSTO DE RENDA RETIDO NAS FONTES SOBRE OS RENDIMENTOS DO TRABALHO", "A", nullptr},
        {"1112.04.30.00.00", "1112.04.31.00.00", "IRRF - SERVIDORES", "A", nullptr},
        {"1113.05.00.00.00", "1100.00.00.00.00", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA", "A", "S"},
        {"1700.00.00.00.00", "1000.00.00.00.00", "TRANSFERÊNCIAS CORRENTES", "S", nullptr},
        {"1721.01.02.00.00", "1700.00.00.00.00", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", "A", nullptr},
        {"9511.00.00.00.00", nullptr, "DEDUÇÕES PARA RESTITUIÇÕES", "A", nullptr},
        {"9999.00.00.00.00", nullptr, "CONTA DE CONTROLE", "S", nullptr},
    };
    // Codes and flags are ASCII and are read as Latin-1. The names contain accented letters and
    // are read as UTF-8.
    for (const Rec& r : receitas)
        rec.execute(tra, {QString::fromLatin1(r.codre), r.origem ? QVariant(QString::fromLatin1(r.origem)) : QVariant(),
                          QString::fromUtf8(r.nome), QString::fromLatin1(r.tipo),
                          r.enviado ? QVariant(QString::fromLatin1(r.enviado)) : QVariant()});

    // --- Budget lines ---------------------------------------------------------
    // The expense lines of the budget get their application codes; line 5
    // has none.
    exec(QStringLiteral("UPDATE DESDIS SET VINGRUPO = '01', VINCODIGO = CASE MOD(FICHA, 3) WHEN 0 THEN '004' WHEN 1 THEN '001' "
                        "ELSE '002' END, CATEC = CATEGORIA || '.' || GRUPO || '.' || MODALIDADE || '.' || ELEMENTO, "
                        "CREDITO = 'OR', REABERTURA = 'N' WHERE EXTRA = 'N' AND FICHA <> 5"));
    // Lines opened by special and extraordinary credits, a reopened line and
    // the contingency reserve.
    db::Statement ficha(att, tra,
                        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                                       "VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, DOTAC, EXTRA, "
                                       "CREDITO, REABERTURA) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, '01', ?, '3', '3', '90', ?, '00', ?, ?, "
                                       "'N', ?, ?)"));
    // These lines are inserted after the UPDATE of DESDIS, so they carry their own VINCODIGO
    // instead of the MOD(FICHA, 3) mapping. The values are, in order: FICHA, PODER, ORGAO,
    // UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINCODIGO, ELEMENTO, CATEC, DOTAC, CREDITO
    // and REABERTURA. 901 is a zero-appropriation "ES" line.
    ficha.execute(tra, {901, "01", "01", "002", "04", "122", 1, 2101, "001", "39", "3.3.90.39", reais(0), "ES", "N"});
    // 902 is a zero-appropriation "EX" line. Because its DOTAC is zero, the January opening-credit
    // entry, which sums DOTAC <> 0, leaves out both 901 and 902.
    ficha.execute(tra, {902, "01", "03", "001", "10", "301", 2, 2102, "004", "30", "3.3.90.30", reais(0), "EX", "N"});
    // 903 has REABERTURA 'S' and 2,500,000, so it does count toward the opening credit sum.
    ficha.execute(tra, {903, "01", "01", "003", "15", "451", 6, 1103, "001", "39", "3.3.90.39", reais(2500000), "OR", "S"});
    ficha.execute(tra, {904, "99", "99", "999", "99", "999", 9999, 9999, "001", "99", "9.9.99.99", reais(800000), "OR", "N"});

    // Expense and revenue budgets, the transfer, disbursement and collection
    // schedules. The fund's expense budget is negative.
    db::Statement desorc(att, tra, QStringLiteral("INSERT INTO DESORC (EMPRESA, FICHA, DOTAC) VALUES (?, ?, ?)"));
    // Each company gets one expense budget row.
    desorc.execute(tra, {1, 1, reais(180000000)});
    desorc.execute(tra, {2, 25, reais(9500000)});
    // Company 3's appropriation is negative.
    desorc.execute(tra, {3, 40, reais(-30000)});
    db::Statement recorc(att, tra, QStringLiteral("INSERT INTO RECORC (EMPRESA, FICHA, TOTOR) VALUES (?, ?, ?)"));
    recorc.execute(tra, {1, 7001, reais(261899999)});
    recorc.execute(tra, {3, 7005, reais(40000000)});
    QString colunasTransf;
    for (const char* m : {"TJAN", "TFEV", "TMAR", "TABR", "TMAI", "TJUN", "TJUL", "TAGO", "TSET", "TOUT", "TNOV", "TDEZ"})
        colunasTransf += QStringLiteral(", ") + QString::fromLatin1(m);
    // EMPRESA, TOTAL and STATUS plus the twelve month columns give the 15 placeholders.
    db::Statement crotran(att, tra, QStringLiteral("INSERT INTO CROTRAN (EMPRESA, TOTAL, STATUS") + colunasTransf
                                        + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    {
        // Eleven months of 1,000,000 with March at zero add up to the 11,000,000 total.
        QVariantList p{1, reais(11000000), QStringLiteral("A REPASSAR")};
        for (int m = 1; m <= 12; ++m)
            p << reais(m == 3 ? 0 : 1000000);
        crotran.execute(tra, p);
        // Twelve months of 500,000 add up to the 6,000,000 total.
        QVariantList q{2, reais(6000000), QStringLiteral("A RECEBER")};
        for (int m = 1; m <= 12; ++m)
            q << reais(500000);
        crotran.execute(tra, q);
    }
    const char* const meses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO",
                                 "VJULHO", "VAGOSTO", "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    QString colunasMes;
    for (const char* m : meses)
        colunasMes += QStringLiteral(", ") + QString::fromLatin1(m);
    // Supplies the twelve month placeholders and the closing parenthesis. It is appended after
    // each statement's fixed placeholders: 4 for CRODES and 3 for PREREC.
    const QString doze = QStringLiteral(", ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db::Statement crodes(att, tra, QStringLiteral("INSERT INTO CRODES (EMPRESA, FICHA, VINGRUPO, VINCODIGO") + colunasMes
                                       + QStringLiteral(") VALUES (?, ?, ?, ?") + doze);
    // The disbursement schedule: two sources, one with months left at zero,
    // and a row without application code.
    qint64 totalCrodes = 0;
    // Month m gets mensal + m. When lacunas is set, months 4, 8 and 12 get zero instead. Only rows
    // with a group add to totalCrodes.
    auto cronograma = [&](int fichaN, const QVariant& grupo, const QVariant& codigoVin, qint64 mensal, bool lacunas) {
        QVariantList p{1, fichaN, grupo, codigoVin};
        for (int m = 1; m <= 12; ++m) {
            const qint64 v = (lacunas && m % 4 == 0) ? 0 : mensal + m;
            if (!grupo.isNull())
                totalCrodes += v;
            p << reais(v);
        }
        crodes.execute(tra, p);
    };
    // Ficha 1 contributes 12 × 1,500,000 + 78 = 18,000,078.
    cronograma(1, QStringLiteral("01"), QStringLiteral("001"), 1500000, false);
    // Ficha 2 keeps nine months: 9 × 800,000 + (78 − 24) = 7,200,054. With ficha 1, totalCrodes is
    // 25,200,132.
    cronograma(2, QStringLiteral("01"), QStringLiteral("002"), 800000, true);
    // This row has a null group and code, so it stays out of totalCrodes.
    cronograma(3, QVariant(), QVariant(), 10000, true);
    db::Statement prerec(att, tra, QStringLiteral("INSERT INTO PREREC (EMPRESA, FICHA, CODRE") + colunasMes
                                       + QStringLiteral(") VALUES (?, ?, ?") + doze);
    // Adds up the same values sent to PREREC: 12 × 4,000,000 + 100 × 78 = 48,007,800.
    qint64 totalPrerec = 0;
    {
        QVariantList p{1, 7001, QStringLiteral("1112.02.00.00.00")};
        for (int m = 1; m <= 12; ++m) {
            p << reais(4000000 + m * 100);
            totalPrerec += 4000000 + m * 100;
        }
        prerec.execute(tra, p);
    }

    // Revenue lines: a deduction code 95, the transfer with a FUNDEB
    // deduction, and a line of the fund.
    db::Statement recdis(att, tra,
                         QStringLiteral("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, TOTOR, EXTRA, EMPRESA) "
                                        "VALUES (?, ?, '01', ?, ?, 'N', ?) MATCHING (FICHA)"));
    // Revenue lines are matched on FICHA. The values are FICHA, CODRE, VINCODIGO, TOTOR and
    // EMPRESA.
    recdis.execute(tra, {7001, QStringLiteral("1112.02.00.00.00"), QStringLiteral("001"), reais(50000000), 1});
    recdis.execute(tra, {7002, QStringLiteral("1112.04.30.00.00"), QStringLiteral("002"), reais(12000000), 1});
    // The deduction line under 9511 is negative: −100,000.
    recdis.execute(tra, {7003, QStringLiteral("9511.00.00.00.00"), QStringLiteral("001"), reais(-100000), 1});
    // The transfer line whose 40,000,000 deduction is recorded in RECORC_DEDUCOES just below.
    recdis.execute(tra, {7004, QStringLiteral("1721.01.02.00.00"), QStringLiteral("004"), reais(200000000), 1});
    // The fund's line, company 3, matching its RECORC total.
    recdis.execute(tra, {7005, QStringLiteral("1721.01.02.00.00"), QStringLiteral("001"), reais(40000000), 3});
    exec(QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, VALOR) VALUES (7004, ?)"), {reais(40000000)});
    db::Statement recalp(att, tra, QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR, TIPO_TCE) VALUES (?, ?, ?, ?)"));
    // The forecast updates add up to 2,500,000 − 500,000 + 300,000 = 2,300,000, the reestimate
    // entry posted in the journal.
    recalp.execute(tra, {7001, dia(1, 15), reais(2500000), QStringLiteral("1")});
    recalp.execute(tra, {7002, dia(3, 10), reais(-500000), QStringLiteral("2")});
    recalp.execute(tra, {7004, dia(3, 20), reais(300000), QStringLiteral("5")});

    // --- Alterations -----------------------------------------------------------
    // Decrees of the month under the budget law (one whose movements cancel
    // out) and under another law.
    const QString leiOrcamento = QStringLiteral("%1").arg(1800 + (ano - 2000) * 10);
    // Both law numbers come from the year. When ano − 2000 is 25, the budget law is "2050" and the
    // other law is "2151".
    const QString outraLei = QStringLiteral("%1").arg(1900 + (ano - 2000) * 10 + 1);
    db::Statement decreto(att, tra, QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (?, ?, ?)"));
    // Decree numbers are ano × 1000 + 901 to 904. The first two fall under the budget law, and the
    // last two under the other law.
    decreto.execute(tra, {ano * 1000 + 901, leiOrcamento, dia(1, 20)});
    decreto.execute(tra, {ano * 1000 + 902, leiOrcamento, dia(3, 15)});
    decreto.execute(tra, {ano * 1000 + 903, outraLei, dia(3, 18)});
    // d4 is dated in January although it has the highest number.
    decreto.execute(tra, {ano * 1000 + 904, outraLei, dia(1, 25)});
    // Justifications 1 and 2 are referenced by the EXCECAO_JUST of two movements below.
    exec(QStringLiteral("INSERT INTO DESALD_EXCECAO_JUST (CODJUST, EXCLULIM, TIPOEXCLU) VALUES (1, 'S', 1)"));
    exec(QStringLiteral("INSERT INTO DESALD_EXCECAO_JUST (CODJUST, EXCLULIM, TIPOEXCLU) VALUES (2, 'N', 2)"));
    db::Statement mov(att, tra,
                      QStringLiteral("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN, EXCECAO_JUST) VALUES (?, ?, ?, ?, ?, ?)"));
    const int d1 = ano * 1000 + 901, d2 = ano * 1000 + 902, d3 = ano * 1000 + 903, d4 = ano * 1000 + 904;
    // The three IE 1 movements of d1 net to zero across fichas 1 and 2: 1,000,000 + 50,000 −
    // 1,050,000.
    mov.execute(tra, {1, d1, 1, reais(1000000), dia(1, 20), QVariant()});
    mov.execute(tra, {1, d1, 1, reais(50000), dia(1, 20), QVariant()});
    mov.execute(tra, {2, d1, 1, reais(-1050000), dia(1, 20), QVariant()});
    mov.execute(tra, {901, d1, 2, reais(500000), dia(1, 20), QVariant()});
    mov.execute(tra, {903, d1, 6, reais(300000), dia(1, 20), QVariant()});
    mov.execute(tra, {3, d1, 0, reais(200000), dia(1, 20), QVariant()});
    // The only d1 movement carrying justification 1.
    mov.execute(tra, {4, d1, 1, reais(150000), dia(1, 20), 1});
    mov.execute(tra, {7, d4, 3, reais(123456), dia(1, 25), QVariant()});
    // d2's two movements on ficha 6 cancel each other out.
    mov.execute(tra, {6, d2, 1, reais(70000), dia(3, 15), QVariant()});
    mov.execute(tra, {6, d2, 1, reais(-70000), dia(3, 15), QVariant()});
    mov.execute(tra, {5, d3, 3, reais(800000), dia(3, 18), QVariant()});
    mov.execute(tra, {902, d3, 7, reais(400000), dia(3, 18), 2});
    // These two movements on ficha 8 also cancel out.
    mov.execute(tra, {8, d3, 4, reais(60000), dia(3, 18), QVariant()});
    mov.execute(tra, {8, d3, 4, reais(-60000), dia(3, 18), QVariant()});

    // Credit authorisations of the budget law: one under a scope the laws
    // registry has no law of.
    db::Statement aut(att, tra,
                      QStringLiteral("INSERT INTO AUTORCAM (CODIGO, TIPOEXCLU, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, JUSTIFICATIVA) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Authorisation 0001 gets reais(2000) as its percentage.
    aut.execute(tra, {QStringLiteral("0001"), 1, QStringLiteral("LOA"), QStringLiteral("1"), QStringLiteral("ART. 5º"), reais(2000),
                      QStringLiteral("SUPLEMENTAÇÃO ATÉ 20% DA DESPESA FIXADA")});
    // Authorisation 0002 leaves its percentage null.
    aut.execute(tra, {QStringLiteral("0002"), 2, QStringLiteral("ESPECIAL"), QStringLiteral("1"), QStringLiteral("ART. 6º"),
                      QVariant(), QStringLiteral("PAGAMENTO DO SERVIÇO DA DÍVIDA")});

    // The financial programming law (various laws, scope 7).
    exec(QStringLiteral("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, ANOLEI, TIPO_ANEXO) "
                        "VALUES (970, ?, ?, ?, '7', ?, '3')"),
         {QStringLiteral("%1").arg(ano * 10 + 7), ano, dia(1, 10), QString::number(ano)});

    // --- Journal -----------------------------------------------------------------
    db::Statement conta(att, tra, QStringLiteral("UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES (?, ?, 'A') MATCHING (BALCO)"));
    // Every account is written with TIPO 'A' and matched on BALCO.
    const char* const contas[][2] = {
        {"521110000", "PREVISÃO INICIAL DA RECEITA BRUTA"}, {"521120000", "DEDUÇÕES DA RECEITA"},
        {"521210100", "REESTIMATIVA DA RECEITA"},            {"522110100", "CRÉDITO INICIAL"},
        {"522120100", "CRÉDITO ADICIONAL SUPLEMENTAR"},      {"522120200", "CRÉDITO ADICIONAL ESPECIAL"},
        {"722110100", "COTAS DECORRENTES DO ORÇAMENTO"},     {"723110100", "CRONOGRAMA DE DESEMBOLSO"},
        {"723110200", "PROGRAMAÇÃO DE DESEMBOLSO"},          {"723110300", "ALTERAÇÃO DA PROGRAMAÇÃO"},
        {"111110100", "CAIXA"}};
    for (const auto& c : contas)
        conta.execute(tra, {QString::fromLatin1(c[0]), QString::fromUtf8(c[1])});
    db::Statement diario(att, tra,
                         QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) VALUES (1, ?, ?, ?, ?, ?, ?)"));
    // Every entry is dated the 2nd of its month. The application code defaults to "001".
    auto lanca = [&](const char* balco, int mes, qint64 debito, qint64 credito, int ie, const QVariant& vinc = QStringLiteral("001")) {
        diario.execute(tra, {QString::fromLatin1(balco), dia(mes, 2), reais(debito), reais(credito), ie, vinc});
    };
    // Revenue forecast: gross equal to the lines (and, with the deductions,
    // to the revenue budget); the deduction a cent above the budget's.
    lanca("521110000", 1, 262000000, 0, 2);
    // Credits 100,001 against a deduction line of −100,000.
    lanca("521120000", 1, 0, 100001, 2);
    // Equals the 2,300,000 net of the forecast updates.
    lanca("521210100", 3, 2300000, 0, 2);
    // An opening entry is never counted.
    lanca("521110000", 1, 999999, 0, 0);
    // Alterations of January: the supplementary credits a cent short; the
    // special credit equal.
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) "
                        "SELECT 1, '522110100', ?, SUM(C.DOTAC), 0, 2, '001' FROM DESDIS C "
                        "JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                        "WHERE C.EMPRESA = 1 AND C.EXTRA = 'N' AND C.DOTAC <> 0"),
         {dia(1, 2)});
    // Supplementary credit posted as 2,299,999.
    lanca("522120100", 1, 2299999, 0, 2);
    // Equals the 500,000 IE 2 movement of ficha 901.
    lanca("522120200", 1, 500000, 0, 2);
    // Schedules: collection equal, disbursement a cent off.
    lanca("722110100", 1, totalPrerec, 0, 2);
    // One unit above the CRODES total, that is 25,200,133.
    lanca("723110100", 1, totalCrodes + 1, 0, 2);
    // Programming of disbursement (operation 5) and its change (6), in
    // January and March.
    lanca("723110200", 1, 750000, 0, 4);
    // A credit of 250,000 posted under code 002 instead of the default.
    lanca("723110200", 1, 0, 250000, 4, QStringLiteral("002"));
    // The programming change is posted in March as a credit of 120,000.
    lanca("723110300", 3, 0, 120000, 4);
    // A March programming entry with a null application code.
    lanca("723110200", 3, 330000, 0, 4, QVariant());
    // Volume for the benchmarks: cash movements the reconciliations skip.
    db::Statement volume(att, tra,
                         QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) VALUES (?, ?, ?, ?, ?, 2, '001')"));
    // With escala 1, i runs from 0 to 299. The 43 rows where i is a multiple of 7 go to 723110200
    // and the other 257 go to cash. UG cycles through 1 to 3, and dates spread over months 1 to 12
    // and days 1 to 28.
    for (int i = 0; i < 300 * escala; ++i)
        volume.execute(tra, {1 + i % 3, i % 7 == 0 ? QStringLiteral("723110200") : QStringLiteral("111110100"), dia(1 + i % 12, 1 + i % 28),
                             reais(1000 + i), reais(0)});
    // The laws registry learns the new decrees, their law and the
    // programming law as its refresh would list them.
    db::Statement ato(att, tra,
                      QStringLiteral("INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO, TIPO_COD, ESCOPO, ESCOPO_COD, "
                                     "DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_SIMAM) SELECT COALESCE(MAX(CODIGO), 0) + 1, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, 'N' FROM PR_LEIATO"));
    const QString anoTexto = QString::number(ano);
    // CODIGO is computed inside the INSERT … SELECT as MAX + 1, or 1 on an empty table. Each call
    // sees the rows the earlier calls inserted in this transaction, so codes run on one after
    // another. DTLEI is midnight of the given date.
    auto registrar = [&](int chave, const QString& numero, const char* tb, const char* tipo, int tipoCod, const char* escopo,
                         int escopoCod, const QVariant& data) {
        ato.execute(tra, {chave, numero, QString::fromLatin1(tb), QString::fromUtf8(tipo), tipoCod, QString::fromUtf8(escopo),
                          escopoCod, QDateTime(data.toDate(), QTime(0, 0)), anoTexto, anoTexto});
    };
    // The other law is registered twice, once under key d3 and once under key d4, with the same
    // number.
    registrar(d3, outraLei, "CADDECRETO", "Lei Ordinária", 1, "Créditos Adicionais", 21, dia(3, 18));
    registrar(d4, outraLei, "CADDECRETO", "Lei Ordinária", 1, "Créditos Adicionais", 21, dia(1, 25));
    // All four decrees are registered with the 20th of January, whatever date CADDECRETO holds for
    // them.
    for (int d : {d1, d2, d3, d4})
        registrar(d, QString::number(d), "CADDECRETO", "Decreto", 3, "Créditos Adicionais", 21, dia(1, 20));
    // Key 970 and number ano × 10 + 7 match the CAD_LEISDIVERSAS row inserted above.
    registrar(970, QStringLiteral("%1").arg(ano * 10 + 7), "CAD_LEISDIVERSAS", "Decreto", 3,
              "Instrumento de Programação Financeira", 7, dia(1, 10));
    // Makes every row of this function visible at once. The annex files were already written
    // independently.
    tra.commit();
}

} // namespace vestra::demo
