// Demo data: application codes and their court associations, and what the search windows find.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>

namespace vestra::demo {

namespace {

// The first budget line of a kind, or none.
QVariant primeiraFicha(db::Attachment& att, db::Transaction& tra, const QString& extra)
{
    const auto r = db::queryAll(att, tra,
                                QStringLiteral("SELECT FIRST 1 FICHA FROM DESDIS WHERE EXTRA = ? ORDER BY "
                                               "CASE WHEN FICHA IN (8001, 8003) THEN 0 ELSE 1 END, FICHA"),
                                {extra});
    // An empty result gives an invalid QVariant, which the callers test with isValid() to skip
    // what needs that kind of line. Otherwise the first column is read as an int.
    return r.empty() ? QVariant() : QVariant(r.front().toInt(0));
}

// True when the query yields at least one row. The supplier and commitment blocks below run only
// when this finds none of their fixed keys.
bool existe(db::Attachment& att, db::Transaction& tra, const QString& sql, const QVariantList& p)
{
    return !db::queryAll(att, tra, sql, p).empty();
}

} // namespace

// Everything goes through one transaction committed at the end. escala is ignored and ano only
// dates the commitments. Sources, names, associations and application codes are upserted, so they
// can be written over rows already present.
void fillFontesPesquisa(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    auto exec = [&](const QString& sql, const QVariantList& p = {}) { db::execute(att, tra, sql, p); };

    // --- The court's standard sources: names for every association ----------
    // The associations the planning area stores use one-digit parts; these
    // use the court's two-digit ones. Association 9109 has no detail row, so
    // it is never listed.
    db::Statement fonte(att, tra,
                        QStringLiteral("UPDATE OR INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES (?, ?, ?) "
                                       "MATCHING (FONTE)"));
    // The statement is prepared once and run per source, and MATCHING (FONTE) updates an existing
    // code instead of adding a second row. Sources '100' and '301' allow a DESDOBRO ('S'), while
    // '005' does not.
    fonte.execute(tra, {QStringLiteral("005"), QStringLiteral("TESOURO - RECURSOS PRÓPRIOS"), QStringLiteral("N")});
    fonte.execute(tra, {QStringLiteral("100"), QStringLiteral("RECURSOS DA CAIXA D'ÁGUA E ESGOTO"), QStringLiteral("S")});
    fonte.execute(tra, {QStringLiteral("301"), QStringLiteral("TRANSFERÊNCIAS DA SAÚDE"), QStringLiteral("S")});
    // Builds one upsert per table, with the table and column names spliced in through arg() and
    // only the code and the name bound. '0' and '00' are different MATCHING keys, so both rows
    // stay.
    auto nomes = [&](const char* tabela, const char* coluna, const char* nome,
                     std::initializer_list<std::pair<const char*, const char*>> linhas) {
        db::Statement st(att, tra,
                         QStringLiteral("UPDATE OR INSERT INTO %1 (%2, %3) VALUES (?, ?) MATCHING (%2)")
                             .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(nome)));
        for (const auto& [codigo, texto] : linhas)
            st.execute(tra, {QString::fromUtf8(codigo), QString::fromUtf8(texto)});
    };
    // Origins '0', '1' and '3' have one digit, while '01' and '07' are the ones the associations
    // below refer to.
    nomes("PR_ORIGEM", "ORIGEM", "NOME_ORIGEM",
          {{"0", "TESOURO"}, {"1", "TRANSFERÊNCIAS"}, {"3", "TRANSFERÊNCIAS DO SUS"}, {"01", "RECURSOS PRÓPRIOS"},
           {"07", "TARIFAS E PREÇOS PÚBLICOS"}});
    nomes("PR_APLICACAO", "APLICACAO", "NOME_APLICACAO",
          {{"0", "GERAL"}, {"3", "SAÚDE"}, {"00", "GERAL"}, {"10", "SANEAMENTO"}});
    nomes("PR_DESDOBRAMENTO", "DESDOBRAMENTO", "NOME_DESDOBRAMENTO",
          {{"0", "SEM DESDOBRAMENTO"}, {"00", "SEM DESDOBRAMENTO"}, {"01", "ABASTECIMENTO DE ÁGUA"}});
    nomes("PR_DETALHAMENTO", "DETALHAMENTO", "NOME_DETALHAMENTO",
          {{"0", "SEM DETALHAMENTO"}, {"1", "LIVRES"}, {"00", "SEM DETALHAMENTO"}, {"01", "TARIFA"}});
    // Keyed on CODIGO. Only DESDOBRO is ever bound as NULL.
    db::Statement assoc(att, tra,
                        QStringLiteral("UPDATE OR INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, "
                                       "DETALHAMENTO, DESDOBRO) VALUES (?, ?, ?, ?, ?, ?, ?) MATCHING (CODIGO)"));
    // A null ds becomes SQL NULL, and the other parts are passed as given.
    auto a = [&](int codigo, const char* f, const char* o, const char* ap, const char* de, const char* dt, const char* ds) {
        assoc.execute(tra, {codigo, QString::fromLatin1(f), QString::fromLatin1(o), QString::fromLatin1(ap),
                            QString::fromLatin1(de), QString::fromLatin1(dt), ds ? QVariant(QString::fromLatin1(ds)) : QVariant()});
    };
    a(9101, "005", "01", "00", "00", "00", nullptr);
    // This is the only association with a DESDOBRO, and its source '100' has PERM_DESDOBR 'S'
    // above.
    a(9102, "100", "07", "10", "01", "01", "00010");
    a(9103, "301", "07", "10", "00", "00", nullptr);
    // It differs from 9101 only in DETALHAMENTO.
    a(9109, "005", "01", "00", "00", "99", nullptr);

    // --- Application codes ----------------------------------------------------
    // Groups F1 and F2 have their rows, F3 has none. Codes ending in 1 and in
    // other digits; related, unrelated, related to the unlisted association,
    // sent, created in 2013; one name with an apostrophe.
    exec(QStringLiteral("UPDATE OR INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('F1', 'FONTES PRÓPRIAS') MATCHING (VINGRUPO)"));
    // No F3 group is written, yet code '301' is filed under F3 below.
    exec(QStringLiteral("UPDATE OR INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('F2', 'FONTES VINCULADAS') MATCHING (VINGRUPO)"));
    // Keyed on group and code together, so a code is unique only within its group.
    db::Statement vin(att, tra,
                      QStringLiteral("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, "
                                     "TIPOREENVIO, ENVIADO_TCE) VALUES (?, ?, ?, ?, ?, ?) MATCHING (VINGRUPO, VINCODIGO)"));
    // t turns a null pointer into SQL NULL for the court code, the 2013 mark and the sent mark.
    // Each non-null tce names an association written above.
    auto v = [&](const char* g, const char* c, const char* nome, const char* tce, const char* ano2013, const char* enviado) {
        auto t = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        vin.execute(tra, {QString::fromLatin1(g), QString::fromLatin1(c), QString::fromUtf8(nome), t(tce), t(ano2013), t(enviado)});
    };
    // Linked to association 9101 and already sent.
    v("F1", "101", "RECURSOS PRÓPRIOS LIVRES", "9101", nullptr, "S");
    v("F1", "102", "TAXA DE COLETA DE LIXO", nullptr, nullptr, nullptr);
    // Points at 9109, the association left off the list, with its sent mark set to 'N'.
    v("F1", "111", "FUNDO SEM DETALHAMENTO", "9109", nullptr, "N");
    // The name with an apostrophe is bound as a parameter, so the quote needs no escaping in the
    // SQL text.
    v("F2", "201", "CAIXA D'ÁGUA E ESGOTO", "9102", "2013", nullptr);
    v("F2", "210", "SAÚDE - TRANSFERÊNCIAS", nullptr, nullptr, nullptr);
    v("F3", "301", "ÁGUA TRATADA - GRUPO SEM CADASTRO", nullptr, nullptr, nullptr);

    // --- Suppliers -------------------------------------------------------------
    // 12 and 120 tell a whole code from a prefix; the filling station matches
    // two activities; 121 has a CNPJ whose check digits fail.
    const bool livres = !existe(att, tra, QStringLiteral("SELECT 1 FROM DESFOR WHERE CODIF IN (12, 120, 121)"), {});
    // If any of codes 12, 120 or 121 already exists, no supplier or activity is written. livres
    // being false also stops the commitments below, which refer to 12 and 120.
    if (livres) {
        db::Statement forn(att, tra,
                           QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF, NOM_FANT, CEPCI) "
                                          "VALUES (?, ?, ?, ?, 'PR', ?, 'CURITIBA')"));
        // The returned string is cut into 2, 3, 3, 4 and 2 characters, so a 14-character value
        // AABBBCCCDDDDEE is stored as AA.BBB.CCC/DDDD-EE.
        const QString cnpj = cnpjCom(QStringLiteral("482736150001"));
        forn.execute(tra, {12, QStringLiteral("POSTO SILVA COMBUSTÍVEIS LTDA"),
                           cnpj.left(2) + u'.' + cnpj.mid(2, 3) + u'.' + cnpj.mid(5, 3) + u'/' + cnpj.mid(8, 4) + u'-'
                               + cnpj.mid(12, 2),
                           1, QStringLiteral("POSTO SILVA")});
        // Kind 2 with a formatted CPF and no trade name, unlike the kind 1 rows 12 and 121.
        forn.execute(tra, {120, QStringLiteral("MARIA D'ÁVILA"), cpfFormatado(cpfCom(QStringLiteral("714602380"))), 2, QVariant()});
        // Its document is written with the punctuation already in place, unlike 12, whose number
        // is built through cnpjCom.
        forn.execute(tra, {121, QStringLiteral("COMERCIAL DOCUMENTO ERRADO LTDA"), QStringLiteral("12.345.678/0001-00"), 1,
                           QVariant()});
        db::Statement ativ(att, tra,
                           QStringLiteral("UPDATE OR INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO) VALUES (?, ?) MATCHING (CODATIV)"));
        // Activities are upserted on CODATIV, while the links to the supplier below are plain
        // inserts.
        ativ.execute(tra, {9101, QStringLiteral("COMÉRCIO VAREJISTA DE COMBUSTÍVEIS")});
        ativ.execute(tra, {9102, QStringLiteral("COMBUSTÍVEIS E LUBRIFICANTES")});
        db::Statement liga(att, tra,
                           QStringLiteral("INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV, DESCRATIV) VALUES (?, ?, ?)"));
        // Supplier 12 is linked to both 9101 and 9102, and each link repeats the activity's
        // description.
        liga.execute(tra, {12, 9101, QStringLiteral("COMÉRCIO VAREJISTA DE COMBUSTÍVEIS")});
        liga.execute(tra, {12, 9102, QStringLiteral("COMBUSTÍVEIS E LUBRIFICANTES")});
    }

    // --- Commitments of the two suppliers ---------------------------------------
    // Dated in December, so the months the demo usually sends stay as they
    // were: advances accounted for and not, an RD, an extra-budget one, a
    // reinforced one.
    const QVariant ordinaria = primeiraFicha(att, tra, QStringLiteral("N"));
    // May be invalid when no line carries EXTRA 'S'. In that case only 880005 is skipped.
    const QVariant extra = primeiraFicha(att, tra, QStringLiteral("S"));
    // Any commitment already in PKEMP 880001 to 880099 skips the whole block, which writes 880001
    // to 880005.
    const bool semEmpenhos = !existe(att, tra, QStringLiteral("SELECT 1 FROM DESPES WHERE PKEMP BETWEEN 880001 AND 880099"), {});
    // Without an ordinary line nothing is written. The extra line is tested per commitment below.
    if (livres && semEmpenhos && ordinaria.isValid()) {
        // ANULA is fixed at 0. VADEM, SATUA, SUBEMPENHADO and VAPAG are bound per commitment.
        db::Statement emp(att, tra,
                          QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, SUBEMPENHADO, VAPAG, ANULA, PRODU, "
                                         "TPEM, ELEMENTO, CATEC, FICHA, CODIF, REFORCO, VINGRUPO, VINCODIGO) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The commitment takes its budget line's classification.
        auto daFicha = [&](const QVariant& ficha) {
            // ELEMENTO falls back to '30' when it is null. CATEC, VINGRUPO and VINCODIGO stay null
            // when they are stored so.
            const auto r = db::queryAll(att, tra,
                                        QStringLiteral("SELECT COALESCE(ELEMENTO, '30'), CATEC, VINGRUPO, VINCODIGO "
                                                       "FROM DESDIS WHERE FICHA = ?"),
                                        {ficha});
            // Always four entries, null when the line is missing or the column is null, so c[0] to
            // c[3] below always exist.
            QVariantList out;
            for (int i = 0; i < 4; ++i)
                out << (r.empty() || r.front().isNull(i) ? QVariant() : QVariant(r.front().text(i)));
            return out;
        };
        // The fifteenth of December of the exercise. The accounting of 880001 falls five days
        // later.
        const QDate dia(ano, 12, 15);
        struct E {
            int pkemp, nempg, codif;
            // Amounts in hundredths, passed through reais(). pagos is 0 for the unpaid
            // commitments.
            qint64 centavos, pagos;
            const char* tpem;
            const char* produ;
            // The NEMPG of the reinforced commitment, as text, or null.
            const char* reforco;
            // Chooses the extra-budget line instead of the ordinary one.
            bool extra;
        };
        const E empenhos[] = {
            {880001, 88001, 12, 150000, 150000, "AD", "Adiantamento para combustível - prestou contas", nullptr, false},
            {880002, 88002, 12, 80000, 0, "AD", "Adiantamento para combustível - a prestar contas", nullptr, false},
            {880003, 88003, 120, 230000, 230000, "RD", "Diária de viagem à capital", nullptr, false},
            {880004, 88004, 120, 50000, 0, "OR", "Reforço do empenho de diárias", "88003", false},
            {880005, 88005, 120, 40000, 40000, "OR", "Retenção extraorçamentária", nullptr, true},
        };
        for (const E& e : empenhos) {
            const QVariant ficha = e.extra ? extra : ordinaria;
            // Reached only for 880005, when no extra-budget line exists.
            if (!ficha.isValid())
                continue;
            const QVariantList c = daFicha(ficha);
            // VADEM, SATUA and SUBEMPENHADO take the full amount and VAPAG the paid one. ELEMENTO,
            // CATEC, VINGRUPO and VINCODIGO come from the chosen line, in that order.
            emp.execute(tra, {e.pkemp, e.nempg, dia, reais(e.centavos), reais(e.centavos), reais(e.centavos), reais(e.pagos),
                              QString::fromUtf8(e.produ), QString::fromLatin1(e.tpem), c[0], c[1], ficha, e.codif,
                              e.reforco ? QVariant(QString::fromLatin1(e.reforco)) : QVariant(), c[2], c[3]});
        }
        // Accounts for advance 880001 in full on December 20. 880001 uses the ordinary line
        // already checked valid, so it has been written by the time this runs.
        exec(QStringLiteral("INSERT INTO DESPESAD (PKEMP, DTPRESTA, VALOR) VALUES (880001, ?, ?)"), {dia.addDays(5), reais(150000)});
    }
    tra.commit();
}

} // namespace vestra::demo
