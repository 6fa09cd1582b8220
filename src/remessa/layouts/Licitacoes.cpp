// Procurement module ("MÓDULO LICITAÇÕES"), with the resend of selected
// procurements ("REENVIO DE LICITAÇÃO").
//
// Which tenders a file carries: those of the entity whose notice (edital) is
// dated in the reference month, plus the tenders marked to go out this month
// (LICITACAO_SEL, their ENVIOTCE); a resend carries only the marked ones. The
// choice is one parenthesised predicate ANDed with the file's own conditions,
// so those conditions hold for both kinds of tender. A few files take the
// notice month only, in every kind of remessa.
#include "remessa/layouts/Licitacoes.h"

#include "db/Row.h"
#include "format/Ret.h"
#include "format/TextCleaning.h"
#include "maintenance/LeiAtoIndex.h"
#include "remessa/Layout.h"
#include "remessa/layouts/AllLayouts.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "validation/CodeTables.h"
#include "validation/TMSG.h"

#include <QDate>

#include <optional>

namespace vestra::remessa {

namespace {

// Carriage return that the log texts use to break their description and how-to-fix parts into
// lines.
const QString CR = QStringLiteral("\r");

// SQL text with its bound values, built left to right so that the values
// follow the placeholders.
struct Sql {
    // Statement text as appended so far; each '?' in it must have its value in params at the same
    // position.
    QString text;
    QVariantList params;
    Sql& operator<<(const QString& s)
    {
        text += s;
        return *this;
    }
    Sql& operator<<(const char* s)
    {
        text += QString::fromUtf8(s);
        return *this;
    }
    Sql& bind(const QVariant& v)
    {
        // Appended in call order. A helper that writes placeholders must bind their values before
        // the next placeholder is written, or the values shift onto the wrong '?'.
        params << v;
        return *this;
    }
    LayoutQuery query() const { return LayoutQuery{text, params, false}; }
};

// Modality code from the modality text, first matching pattern. Two files
// compare the upper-case text.
QString modali(const char* alias, bool maiusculas = false)
{
    // The CASE compares the modality column as stored, or wrapped in UPPER when `maiusculas` is
    // set, so only the files that ask for it match lower-case texts.
    const QString col = maiusculas ? QStringLiteral("UPPER(%1.LICIT)").arg(QString::fromLatin1(alias))
                                   : QStringLiteral("%1.LICIT").arg(QString::fromLatin1(alias));
    static const char* const padroes[] = {"%CONVITE%", "%TOMADA%", "%CONCORR%", "%CONCURSO%",
                                          "%LEILÃO%",  "%PREGÃO%", "%DISPEN%",  "%INEXIGIB%"};
    // The WHEN branches follow the pattern order, and the first match wins. "PREGÃO PRESENCIAL"
    // gives 6 and "CONCORRÊNCIA" gives 3. A text matching no pattern gets NULL, because the CASE
    // has no ELSE.
    QString s = QStringLiteral("CASE");
    int codigo = 1;
    for (const char* p : padroes)
        s += QStringLiteral(" WHEN ") + col + QStringLiteral(" LIKE '") + QString::fromUtf8(p) + QStringLiteral("' THEN ")
             + QString::number(codigo++);
    return s + QStringLiteral(" END");
}

// Columns every tender line starts with, plus what the how-to-fix texts name.
QString cabecalho(bool maiusculas = false)
{
    // Column positions matter: several queries sort by ordinal (NUMLIC 1, NUMPRO 2, ANO 3, MODALI
    // 4, PROCLIC 5, LICIT 6). PROCLIC and LICIT are what licitacao() reads for the log texts.
    return QStringLiteral("A.NUMLIC, A.NUMPRO, A.ANO, ") + modali("A", maiusculas)
           + QStringLiteral(" AS MODALI, A.PROCLIC, A.LICIT");
}

// Document kind from the supplier record aliased C: CODTIP 1 becomes 3 and 2 stays 2. Any other
// code gives NULL, which the publication check reports as a missing document kind.
const QString kTipoDoc = QStringLiteral("CASE C.CODTIP WHEN 1 THEN 3 WHEN 2 THEN 2 END");
QString semPontuacao(const QString& col)
{
    // Drops dots, dashes and slashes, so "12.345.678/0001-90" becomes "12345678000190".
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1,'.',''),'-',''),'/','')").arg(col);
}
// Quantity as the court reads it: "1" when none, else Firebird's own text
// with three decimals ("12.500").
QString qtd(const char* col)
{
    // A quantity of zero is also treated as none, so a stored 0 is sent as "1".
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) = 0 THEN '1' ELSE CAST(%1 AS VARCHAR(30)) END AS QTD")
        .arg(QString::fromLatin1(col));
}
// The tender's last session.
QString ultimaSessao(const char* alias)
{
    // The subquery correlates on A.NUMLIC, so it only works in queries that alias CADLIC as A.
    return QStringLiteral("%1.SESSAO = (SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = A.NUMLIC)")
        .arg(QString::fromLatin1(alias));
}

// The entity's tenders with the notice dated in the reference month.
void mesEdital(Sql& q, const RunContext& c)
{
    // Needs the aliases EMP (TABEMPRESA) and A (CADLIC). The month and year are bound as integers,
    // so a reference month of "03" compares as 3.
    q << "(EMP.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ?)";
    q.bind(c.IDPESSOA.toLongLong()).bind(c.mes.toInt()).bind(c.Mexer.toInt());
}

void listaSelecionadas(Sql& q, const RunContext& c)
{
    // One placeholder per marked tender, bound as it is written. Three ids give "A.NUMLIC IN (?,
    // ?, ?)". An empty list would leave "IN ()", which is why selecao only calls this when the
    // list has entries.
    q << "A.NUMLIC IN (";
    for (int i = 0; i < c.LICITACAO_SEL.size(); ++i) {
        q << (i ? ", ?" : "?");
        q.bind(c.LICITACAO_SEL[i].toLongLong());
    }
    q << ")";
}

// Remessa applies the run's resend and marked-tender rules; SoMesEdital ignores both and keeps the
// notice month only.
enum class Selecao { Remessa, SoMesEdital };

// " AND (...)": the tenders this file carries.
void selecao(Sql& q, const RunContext& c, Selecao modo = Selecao::Remessa)
{
    // The whole choice sits in its own parentheses, so the OR between notice month and marked
    // tenders cannot escape the file's own ANDed conditions.
    q << " AND (";
    if (modo == Selecao::SoMesEdital) {
        mesEdital(q, c);
    } else if (c.REENVIO) {
        // A resend with nothing marked writes "1 = 0", giving an empty file instead of the invalid
        // "IN ()".
        if (c.LICITACAO_SEL.isEmpty())
            q << "1 = 0";
        else
            listaSelecionadas(q, c);
    } else {
        // Ordinary remessa: notice month of the entity, widened by an OR to the marked tenders.
        // Those marked tenders are taken by NUMLIC alone, without the entity or month test.
        mesEdital(q, c);
        if (!c.LICITACAO_SEL.isEmpty()) {
            q << " OR ";
            listaSelecionadas(q, c);
        }
    }
    q << ")";
}

// Supplies the aliases A and EMP that mesEdital, listaSelecionadas and ultimaSessao refer to.
const QString kDeCadlic = QStringLiteral(" FROM CADLIC A JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA");

// " (LICITAÇÃO Nº 12/2017 MODALIDADE PREGÃO PRESENCIAL)"
QString licitacao(const db::Row& r, bool espaco = true)
{
    // Reads PROCLIC and LICIT, so every query whose check uses it must select both columns.
    return (espaco ? QStringLiteral(" ") : QString()) + QStringLiteral("(LICITAÇÃO Nº ") + r.text(QStringLiteral("PROCLIC"))
           + QStringLiteral(" MODALIDADE ") + r.text(QStringLiteral("LICIT")) + QStringLiteral(")");
}

bool vazioOuBranco(const db::Row& r, const char* col)
{
    // A NULL column reads as empty text here, so NULL and blanks are both reported as not
    // informed.
    return format::trimBlanks(r.text(QString::fromLatin1(col))).isEmpty();
}

// Common first fields of the tender lines.
std::vector<FieldSpec> camposLicitacao()
{
    // Only NUMPRO, ANO and MODALI follow the entity code. NUMLIC, PROCLIC and LICIT are selected
    // for sorting and messages but are not written.
    return {idpessoa(), coluna("NUMPRO", "S", 9), coluna("ANO", "N", 4), coluna("MODALI", "S", 2)};
}

std::vector<FieldSpec> mais(std::vector<FieldSpec> a, std::initializer_list<FieldSpec> b)
{
    // Appends `b` after `a`, keeping the common tender fields first in every line.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---------------------------------------------------------------------------
// SituacaoLicitacao

Layout situacaoLicitacao()
{
    Layout l;
    l.name = QStringLiteral("SituacaoLicitacao");
    l.query = [](const RunContext& c) {
        Sql q;
        // COMP is mapped in the listed order. For example, 0, 1 or 2 give 1, 4 gives 2 and 3 gives
        // 6, and any unlisted value also gives 1. TIPODOC_PARECER is the constant '2' even when no
        // opinion was found.
        q << "SELECT DISTINCT " << cabecalho()
          << ", CASE WHEN A.COMP IN (0, 1, 2) THEN 1 WHEN A.COMP = 4 THEN 2 WHEN A.COMP = 7 THEN 3 WHEN A.COMP = 5 THEN 4 "
             "WHEN A.COMP = 6 THEN 5 WHEN A.COMP = 3 THEN 6 ELSE 1 END AS SITUACAO, "
             "'2' AS TIPODOC_PARECER, "
          << semPontuacao(QStringLiteral("P.PARECERRESPDOC"))
          << " AS DOC_PARECER, A.DTREAL, SUBSTRING(A.MOTIVO FROM 1 FOR 250) AS MOTIVO" << kDeCadlic
          // The tender's first opinion by session, opinion code and document.
          << " LEFT JOIN PARECERLIC P ON P.NUMLIC = A.NUMLIC AND NOT EXISTS (SELECT 1 FROM PARECERLIC Q "
             "WHERE Q.NUMLIC = P.NUMLIC AND (COALESCE(Q.SESSAO, -1) < COALESCE(P.SESSAO, -1) "
             "OR (COALESCE(Q.SESSAO, -1) = COALESCE(P.SESSAO, -1) AND (COALESCE(Q.CODPARECER, -1) < COALESCE(P.CODPARECER, -1) "
             "OR (COALESCE(Q.CODPARECER, -1) = COALESCE(P.CODPARECER, -1) "
             "AND COALESCE(Q.PARECERRESPDOC, '') < COALESCE(P.PARECERRESPDOC, ''))))))"
             " WHERE 1 = 1";
        // The opening remessa replaces the normal selection entirely: entity, ENVIOTCE '00', COMP
        // 0 to 3, and a notice dated before 1 January of the exercise year.
        if (c.abertura()) {
            // The opening remessa carries the unfinished tenders of earlier
            // years marked for it.
            q << " AND (EMP.CODAUDESP = ? AND A.ENVIOTCE = '00' AND A.COMP IN ('0','1','2','3') AND A.DATAE < ?)";
            // Two placeholders, bound in the order they appear: the entity code, then the first
            // day of the exercise year as a date.
            q.bind(c.IDPESSOA.toLongLong()).bind(QDate(c.Mexer.toInt(), 1, 1));
        } else {
            selecao(q, c);
        }
        q << " ORDER BY A.NUMLIC";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("SITUACAO", "N", 1),
                                           coluna("TIPODOC_PARECER", "S", 2),
                                           coluna("DOC_PARECER", "S", 15),
                                           coluna("DTREAL", "DTRACO", 10),
                                           coluna("MOTIVO", "S", 250),
                                       });
    l.validate = SituacaoLicitacao_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// DescarteLicitacao

const QString kAtoDescarte = QStringLiteral("DescarteLicitacao.ato");

Layout descarteLicitacao()
{
    Layout l;
    l.name = QStringLiteral("DescarteLicitacao");
    // The act of the discards is read once, when the file starts.
    l.beforeQuery = [](RowContext& c) {
        // MIN gives the lowest act code of scope 57 for the exercise year. The one exercise-year
        // parameter is passed as the lookup's bound list.
        const auto rows = c.lookup(QStringLiteral("SELECT MIN(Z.CODIGO) FROM PR_LEIATO Z WHERE Z.TB = 'CAD_LEISDIVERSAS' "
                                                  "AND Z.ESCOPO_COD = 57 AND Z.EXCLUIDO_SIMAM = 'N' AND Z.ANOINICIAL = ?"),
                                   {c.run.Mexer});
        // get() returns a reference into the file's cache, so the assignment below is what the act
        // field later reads under the same key.
        QString& ato = c.cache().get<QString>(kAtoDescarte, [] { return QString(); });
        ato = rows.empty() ? QString() : rows.front().text(0);
    };
    l.query = [](const RunContext& c) {
        Sql q;
        // COMP = -1 marks the discarded tenders, and they are always taken by notice month only,
        // in any kind of remessa.
        q << "SELECT " << cabecalho() << ", SUBSTRING(A.MOTIVO FROM 1 FOR 250) AS MOTIVO" << kDeCadlic
          << " WHERE A.COMP = -1";
        selecao(q, c, Selecao::SoMesEdital);
        q << " ORDER BY A.NUMLIC";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           calculado("S", 7,
                                                     [](const db::Row&, RowContext& c) {
                                                         return c.cache().get<QString>(kAtoDescarte, [] { return QString(); });
                                                     }),
                                           coluna("MOTIVO", "S", 250),
                                       });
    return l;
}

// ---------------------------------------------------------------------------
// LicitacaoXFuncionalProgramatica

Layout licitacaoXFuncionalProgramatica()
{
    Layout l;
    l.name = QStringLiteral("LicitacaoXFuncionalProgramatica");
    l.query = [](const RunContext& c) {
        Sql q;
        // One line per budget line (FICHA) linked to the tender. The LEFT JOIN keeps a tender
        // whose FICHA has no DESDIS row, with its programme columns NULL.
        q << "SELECT DISTINCT A.NUMPRO, A.ANO, " << modali("A")
          << " AS MODALI, A.NUMLIC, A.PROCLIC, A.LICIT, Z.FICHA, D.ORGAO, D.UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
             "D.PROJATIV, D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO"
             " FROM CADPROLIC Z JOIN CADLIC A ON A.NUMLIC = Z.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
             " LEFT JOIN DESDIS D ON D.FICHA = Z.FICHA"
             " WHERE (COALESCE(A.REGISTROPRECO, '') <> 'S' OR TRIM(A.EXECUCAO_OBRA) IN ('1','2','3','4','5','6','7'))";
        selecao(q, c);
        // Ordinals: MODALI, NUMPRO, ANO, NUMLIC, then FICHA (column 7 of this select).
        q << " ORDER BY 3, 1, 2, 4, 7";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("ORGAO", "N", 2),
                                           coluna("UNIDADE", "N", 3),
                                           coluna("FUNCAO", "S", 2),
                                           coluna("SUBFUNCAO", "S", 3),
                                           coluna("PROGRAMA", "S", 4),
                                           coluna("PROJATIV", "S", 4),
                                           calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }),
                                           coluna("CATEGORIA", "S", 1),
                                           coluna("GRUPO", "S", 1),
                                           coluna("MODALIDADE", "S", 2),
                                           coluna("ELEMENTO", "S", 2),
                                           calculado("S", 2, [](const db::Row&, RowContext&) { return QStringLiteral("00"); }),
                                           calculado("S", 2, [](const db::Row&, RowContext&) { return QStringLiteral("00"); }),
                                           calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }),
                                       });
    l.validate = LicitacaoXFuncionalProgramatica_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// MapaEditalLicitacao

// A proposal item `p` that counts for the price map of the item Z: of the
// tender's last session, the item confirmed (or without status) and the
// participant active (or without status).
QString propostaDoMapa(const QString& p)
{
    // `p` is the alias of a CADPRO row, and Z must be the CADPROLIC item being mapped. The same
    // text serves the joined row and the rival in each NOT EXISTS.
    return QStringLiteral("%1.NUMLIC = Z.NUMLIC AND %1.ITEMORCPED = Z.ITEM "
                          "AND %1.SESSAO = (SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = Z.NUMLIC) "
                          "AND (%1.STATUS = 'C' OR %1.STATUS IS NULL) "
                          "AND EXISTS (SELECT 1 FROM PROLICS E WHERE E.NUMLIC = %1.NUMLIC AND E.SESSAO = %1.SESSAO "
                          "AND E.CODIF = %1.CODIF AND (E.STATUS = 'A' OR E.STATUS IS NULL))")
        .arg(p);
}

// The best proposal (classified first; the lowest supplier code on a tie)
// and the last-classified one with a price (greatest classification, then
// the lowest supplier code), joined through the item's index.
QString precosDoMapa()
{
    // Lowest price: the SUBEM = 1 proposal with no other SUBEM = 1 proposal of smaller CODIF.
    // Highest: the greatest SUBEM with a non-zero unit price, ties going to the smaller CODIF. For
    // classifications 1 (CODIF 10), 1 (CODIF 7), 2 (CODIF 9) and 3 (CODIF 4, price 0), MN is CODIF
    // 7 and MX is CODIF 9.
    const QString mn = propostaDoMapa(QStringLiteral("MN")), mx = propostaDoMapa(QStringLiteral("MX")),
                  q = propostaDoMapa(QStringLiteral("Q"));
    return QStringLiteral(" LEFT JOIN CADPRO MN ON ") + mn
           + QStringLiteral(" AND MN.SUBEM = 1 AND NOT EXISTS (SELECT 1 FROM CADPRO Q WHERE ") + q
           + QStringLiteral(" AND Q.SUBEM = 1 AND Q.CODIF < MN.CODIF)")
           + QStringLiteral(" LEFT JOIN CADPRO MX ON ") + mx
           + QStringLiteral(" AND MX.SUBEM IS NOT NULL AND MX.VAUN1 <> 0 AND NOT EXISTS (SELECT 1 FROM CADPRO Q WHERE ") + q
           + QStringLiteral(" AND Q.SUBEM IS NOT NULL AND Q.VAUN1 <> 0 AND (Q.SUBEM > MX.SUBEM OR (Q.SUBEM = MX.SUBEM AND "
                            "Q.CODIF < MX.CODIF)))");
}

Layout mapaEditalLicitacao()
{
    Layout l;
    l.name = QStringLiteral("MapaEditalLicitacao");
    l.query = [](const RunContext& c) {
        Sql q;
        // An item without a lot goes as lot '1', and an item with no qualifying proposal gets zero
        // prices through the COALESCEs.
        q << "SELECT DISTINCT " << cabecalho() << ", COALESCE(Z.LOTELIC, '1') AS LOTELIC, Z.ITEM AS ITEMLIC, " << qtd("Z.QUAN1")
          << ", U.TCEMT_COD AS MEDIDA, COALESCE(MN.VAUN1, 0) AS VALUNI_MENOR, COALESCE(MN.VATO1, 0) AS VALTOT_MENOR, "
             "COALESCE(MX.VAUN1, 0) AS VALUNI_MAIOR, COALESCE(MX.VATO1, 0) AS VALTOT_MAIOR, "
             "SUBSTRING(X.DISC1 FROM 1 FOR 250) AS DESCRICAO, SUBSTRING(A.DISCR9 FROM 1 FOR 75) AS PAGAMENTO, A.PRAZOEX"
             " FROM CADPROLIC Z JOIN CADLIC A ON A.NUMLIC = Z.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
             " LEFT JOIN CADEST X ON X.CADPRO = Z.CADPRO LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = X.UNID1"
          << precosDoMapa() << " WHERE 1 = 1";
        selecao(q, c);
        // Ordinal 7 is LOTELIC, the first column after cabecalho's six.
        q << " ORDER BY A.NUMLIC, Z.ITEM, 7";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("LOTELIC", "N", 9),
                                           coluna("ITEMLIC", "N", 9),
                                           comoGravado("QTD"),
                                           coluna("MEDIDA", "S", 3),
                                           coluna("VALUNI_MENOR", "V", 16),
                                           coluna("VALTOT_MENOR", "V", 16),
                                           coluna("VALUNI_MAIOR", "V", 16),
                                           coluna("VALTOT_MAIOR", "V", 16),
                                           calculado("S", 3, [](const db::Row&, RowContext&) { return QStringLiteral("999"); }),
                                           calculado("S", 9, [](const db::Row&, RowContext&) { return QStringLiteral("99999"); }),
                                           coluna("DESCRICAO", "S", 250),
                                           coluna("PAGAMENTO", "S", 75),
                                           coluna("PRAZOEX", "N", 3),
                                           pronto([](const db::Row&, RowContext&) { return QStringLiteral("2"); }),
                                       });
    // Each item whose MEDIDA the court table does not hold is logged, and the line is still
    // written.
    l.validate = MapaEditalLicitacao_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Publications of the notice

// `mural`: the notice-board publications (kind beginning "QUADRO"); the
// others, a publication without kind included, go to the common file.
Sql publicacoes(const RunContext& c, bool mural)
{
    Sql q;
    // When the supplier is a current official body (E joined, DTBAIXA NULL), CODOPER is set and
    // TIPODOC and CNPJCREDOR come out NULL. Otherwise the supplier's document kind and number are
    // sent. TIPO_ORGAOOFICIAL is 'N' only for TIPOORGAO 4, so a row without E also gets 'S'.
    q << "SELECT " << cabecalho()
      << ", CASE WHEN E.TIPOORGAO = 4 THEN 'N' ELSE 'S' END AS TIPO_ORGAOOFICIAL, E.CODIGO AS CODOPER, "
         "CASE WHEN E.CODIGO IS NULL THEN "
      << kTipoDoc << " END AS TIPODOC, CASE WHEN E.CODIGO IS NULL THEN " << semPontuacao(QStringLiteral("C.INSMF"))
      << " END AS CNPJCREDOR, B.DTPUB, SUBSTRING(B.NOMPUBL FROM 1 FOR 250) AS DESCR"
         " FROM PUBLICLIC B JOIN CADLIC A ON A.NUMLIC = B.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
         " LEFT JOIN DESFOR C ON C.CODIF = B.CODIF"
         " LEFT JOIN PR_ORGAOOFICIAL E ON E.CODIF = B.CODIF AND E.DTBAIXA IS NULL WHERE ";
    // The statement ends in "WHERE ", so exactly one of these predicates must come before
    // selecao's " AND (...)". "Quadro de avisos" goes to the mural file. A NULL kind is named
    // explicitly because NULL <> 'QUADRO' is not true.
    if (mural)
        q << "SUBSTRING(UPPER(B.TIPOPUBL) FROM 1 FOR 6) = 'QUADRO'";
    else
        q << "(B.TIPOPUBL IS NULL OR SUBSTRING(UPPER(B.TIPOPUBL) FROM 1 FOR 6) <> 'QUADRO')";
    selecao(q, c);
    q << " ORDER BY A.NUMLIC, B.DTPUB, B.TIPOPUBL, B.CODIF, E.CODIGO";
    return q;
}

Layout publicacaoEditalLicitacao()
{
    Layout l;
    l.name = QStringLiteral("PublicacaoEditalLicitacao");
    l.query = [](const RunContext& c) { return publicacoes(c, false).query(); };
    l.fields = mais(camposLicitacao(), {
                                           coluna("TIPO_ORGAOOFICIAL", "S", 2),
                                           coluna("CODOPER", "S", 7),
                                           coluna("TIPODOC", "S", 2),
                                           coluna("CNPJCREDOR", "S", 15),
                                           coluna("DTPUB", "DTRACO", 10),
                                       });
    l.validate = PublicacaoEditalLicitacao_MSG;
    return l;
}

Layout publicacaoEditalLicitacaoMural()
{
    Layout l;
    l.name = QStringLiteral("PublicacaoEditalLicitacaoMural");
    l.query = [](const RunContext& c) { return publicacoes(c, true).query(); };
    l.fields = mais(camposLicitacao(), {coluna("DTPUB", "DTRACO", 10), coluna("DESCR", "S", 250)});
    l.validate = PublicacaoEditalLicitacaoMural_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Participants

const QString kAtivo = QStringLiteral("(E.STATUS <> 'N' OR E.STATUS IS NULL)");

Layout participanteLicitacao()
{
    Layout l;
    l.name = QStringLiteral("ParticipanteLicitacao");
    l.query = [](const RunContext& c) {
        Sql q;
        // Participants of the last session whose STATUS is not 'N' (or is NULL). The inner join on
        // DESFOR drops a participant without a supplier record.
        q << "SELECT DISTINCT " << cabecalho() << ", E.CODIF, " << kTipoDoc << " AS TIPODOC, "
          << semPontuacao(QStringLiteral("C.INSMF"))
          << " AS CNPJCREDOR FROM PROLICS E JOIN CADLIC A ON A.NUMLIC = E.NUMLIC"
             " JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA JOIN DESFOR C ON C.CODIF = E.CODIF WHERE "
          << ultimaSessao("E") << " AND " << kAtivo;
        selecao(q, c);
        q << " ORDER BY A.NUMLIC, E.CODIF";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {coluna("TIPODOC", "S", 2), coluna("CNPJCREDOR", "S", 15)});
    return l;
}

Layout convidadoLicitacao()
{
    Layout l;
    l.name = QStringLiteral("ConvidadoLicitacao");
    l.query = [](const RunContext& c) {
        Sql q;
        // MODALI is the constant 1 here, matching "%CONVITE%", the first pattern of modali().
        q << "SELECT DISTINCT A.NUMLIC, A.NUMPRO, A.ANO, 1 AS MODALI, A.PROCLIC, A.LICIT, A.DTREAL, E.CODIF, " << kTipoDoc
          << " AS TIPODOC, " << semPontuacao(QStringLiteral("C.INSMF"))
          << " AS CNPJCREDOR FROM PROLICS E JOIN CADLIC A ON A.NUMLIC = E.NUMLIC"
             " JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA JOIN DESFOR C ON C.CODIF = E.CODIF WHERE "
          << ultimaSessao("E") << " AND A.LICIT LIKE '%CONVITE%'";
        selecao(q, c);
        q << " ORDER BY A.NUMLIC, E.CODIF";
        return q.query();
    };
    l.fields = mais(camposLicitacao(),
                    {coluna("TIPODOC", "S", 2), coluna("CNPJCREDOR", "S", 15), coluna("DTREAL", "DTRACO", 10)});
    return l;
}

Layout situacaoParticipanteLicitacao()
{
    Layout l;
    l.name = QStringLiteral("SituacaoParticipanteLicitacao");
    l.query = [](const RunContext& c) {
        Sql q;
        // Shared SELECT fragments of both branches, so their columns line up for the UNION ALL.
        const QString comum = QStringLiteral(", E.CODIF, ") + kTipoDoc + QStringLiteral(" AS TIPODOC, ")
                              + semPontuacao(QStringLiteral("C.INSMF")) + QStringLiteral(" AS CNPJCREDOR, ");
        const QString de = QStringLiteral(" FROM PROLICS E JOIN CADLIC A ON A.NUMLIC = E.NUMLIC"
                                          " JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA JOIN DESFOR C ON C.CODIF = E.CODIF WHERE ")
                           + ultimaSessao("E");
        // Tenders other than the reverse auction ("pregão"), by the file's selection.
        q << "SELECT A.NUMLIC, A.NUMPRO, A.ANO, " << modali("A") << " AS MODALI" << comum
          << "CASE WHEN E.STATUS = 'I' THEN '4' ELSE '3' END AS TIPO, A.DTREAL" << de << " AND " << kAtivo
          << " AND COALESCE(A.LICIT, '') NOT LIKE '%PREGÃO%'";
        // This branch's placeholders are bound before the second branch writes its own, so the
        // parameter list follows the text of both halves in order.
        selecao(q, c);
        // Reverse auctions with the notice in the month: qualification and
        // confirmed proposals of the session decide.
        q << " UNION ALL SELECT A.NUMLIC, A.NUMPRO, A.ANO, 6 AS MODALI" << comum
          << "CASE WHEN E.HABILITADO = 'N' THEN '4' WHEN NOT EXISTS (SELECT 1 FROM CADPRO_PROPOSTA K WHERE K.NUMLIC = E.NUMLIC "
             "AND K.SESSAO = E.SESSAO AND K.CODIF = E.CODIF AND K.STATUS = 'C') THEN '2' ELSE '3' END AS TIPO, A.DTREAL"
          << de << " AND A.LICIT LIKE '%PREGÃO%'";
        selecao(q, c, Selecao::SoMesEdital);
        // Ordinals refer to the UNION's columns: NUMLIC, then CODIF (column 5).
        q << " ORDER BY 1, 5";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("TIPODOC", "S", 2),
                                           coluna("CNPJCREDOR", "S", 15),
                                           comoGravado("TIPO"),
                                           coluna("DTREAL", "DTRACO", 10),
                                       });
    return l;
}

// ---------------------------------------------------------------------------
// ParecerLicitacao

Layout parecerLicitacao()
{
    Layout l;
    l.name = QStringLiteral("ParecerLicitacao");
    l.query = [](const RunContext& c) {
        Sql q;
        // Every opinion row of the selected tenders, with no DISTINCT. PARECER 'T' to 'I' map to 1
        // to 5, 'C' to 0, and 'O' or any other letter to 99.
        q << "SELECT " << cabecalho() << ", Z.SESSAO, Z.CODPARECER, '2' AS TIPODOC, " << semPontuacao(QStringLiteral("Z.PARECERRESPDOC"))
          << " AS CPF, CASE Z.PARECER WHEN 'T' THEN '1' WHEN 'E' THEN '2' WHEN 'J' THEN '3' WHEN 'D' THEN '4' "
             "WHEN 'I' THEN '5' WHEN 'O' THEN '99' WHEN 'C' THEN '0' ELSE '99' END AS TIPOPARECER, Z.PARECERDT"
             " FROM PARECERLIC Z JOIN CADLIC A ON A.NUMLIC = Z.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
             " WHERE 1 = 1";
        selecao(q, c);
        q << " ORDER BY A.NUMLIC, Z.SESSAO, Z.CODPARECER, Z.PARECERRESPDOC";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("CODPARECER", "N", 4),
                                           coluna("TIPODOC", "S", 2),
                                           coluna("CPF", "S", 15),
                                           coluna("TIPOPARECER", "S", 2),
                                           coluna("PARECERDT", "DTRACO", 10),
                                       });
    return l;
}

// ---------------------------------------------------------------------------
// QuadroSocietario

Layout quadroSocietario()
{
    Layout l;
    l.name = QStringLiteral("QuadroSocietario");
    l.query = [](const RunContext& c) {
        Sql q;
        // The partner is read from the supplier registry (D) through DESFOR_SOCIOS. The IS
        // DISTINCT FROM drops a partner whose unpunctuated document equals the company's own, and
        // treats NULL against a value as different.
        q << "SELECT DISTINCT " << cabecalho(true) << ", E.CODIF, " << kTipoDoc << " AS TIPODOC_EMPRESA, "
          << semPontuacao(QStringLiteral("C.INSMF"))
          << " AS DOC_EMPRESA, CASE D.CODTIP WHEN 1 THEN 3 WHEN 2 THEN 2 END AS TIPODOC_SOCIO, "
          << semPontuacao(QStringLiteral("D.INSMF"))
          << " AS DOC_SOCIO, S.CODIF_SOCIO, S.CARGOSOCIO, S.TIPOREGISTRO, S.DT_JUNTACOMER, S.NUMREGISTRO, D.NOME"
             " FROM PROLICS E JOIN CADLIC A ON A.NUMLIC = E.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
             " JOIN DESFOR C ON C.CODIF = E.CODIF JOIN DESFOR_SOCIOS S ON S.CODIF = E.CODIF"
             " JOIN DESFOR D ON D.CODIF = S.CODIF_SOCIO WHERE "
          << ultimaSessao("E") << " AND " << kAtivo << " AND " << semPontuacao(QStringLiteral("D.INSMF"))
          << " IS DISTINCT FROM " << semPontuacao(QStringLiteral("C.INSMF"));
        selecao(q, c);
        q << " ORDER BY A.ANO, D.NOME, A.NUMLIC, E.CODIF, S.CODIF_SOCIO";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("TIPODOC_EMPRESA", "S", 2),
                                           coluna("DOC_EMPRESA", "S", 15),
                                           coluna("TIPODOC_SOCIO", "S", 2),
                                           coluna("DOC_SOCIO", "S", 15),
                                           coluna("CARGOSOCIO", "N", 2),
                                           coluna("TIPOREGISTRO", "N", 1),
                                           coluna("DT_JUNTACOMER", "DTRACO", 10),
                                           coluna("NUMREGISTRO", "N", 15),
                                       });
    return l;
}

// ---------------------------------------------------------------------------
// PropostaLicitacao and VencedorLicitacao

Layout propostaLicitacao()
{
    Layout l;
    l.name = QStringLiteral("PropostaLicitacao");
    l.query = [](const RunContext& c) {
        Sql q;
        // Proposal items of the last session whose participant is active (STATUS 'A' or NULL).
        // CADPROLIC is joined by ITEMORCPED, so a proposal without a matching tender item is left
        // out.
        q << "SELECT " << cabecalho() << ", COALESCE(Z.LOTELIC, '1') AS LOTELIC, Z.ITEM AS ITEMLIC, L.CODIF, " << kTipoDoc
          << " AS TIPODOC, " << semPontuacao(QStringLiteral("C.INSMF")) << " AS CNPJCREDOR, " << qtd("L.QUAN1")
          << ", L.VAUN1 AS VALOR_UNIT, A.DTENV, A.DTREAL"
             " FROM CADPRO L JOIN CADLIC A ON A.NUMLIC = L.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
             " JOIN CADPROLIC Z ON Z.NUMLIC = L.NUMLIC AND Z.ITEM = L.ITEMORCPED JOIN DESFOR C ON C.CODIF = L.CODIF WHERE "
          << ultimaSessao("L")
          << " AND EXISTS (SELECT 1 FROM PROLICS E WHERE E.NUMLIC = L.NUMLIC AND E.SESSAO = L.SESSAO AND E.CODIF = L.CODIF"
             " AND (E.STATUS = 'A' OR E.STATUS IS NULL))";
        selecao(q, c);
        q << " ORDER BY A.NUMLIC, L.CODIF, Z.ITEM, L.ITEM";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("LOTELIC", "N", 9),
                                           coluna("ITEMLIC", "N", 9),
                                           coluna("TIPODOC", "S", 2),
                                           coluna("CNPJCREDOR", "S", 15),
                                           comoGravado("QTD"),
                                           coluna("VALOR_UNIT", "V", 16),
                                           coluna("DTENV", "DTRACO", 10),
                                           coluna("DTREAL", "DTRACO", 10),
                                       });
    return l;
}

// The classified proposal items of the last session that the winners' file
// carries; `colunas` chooses what is read.
Sql vencedores(const RunContext& c, const QString& colunas)
{
    Sql q;
    // `colunas` comes right after cabecalho's six columns, so the ordinals 2, 3 and 4 in the ORDER
    // BY still mean NUMPRO, ANO and MODALI for every caller.
    q << "SELECT " << cabecalho() << ", " << colunas
      << " FROM CADPRO L JOIN CADLIC A ON A.NUMLIC = L.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
         " JOIN CADPROLIC D ON D.NUMLIC = L.NUMLIC AND D.ITEM = L.ITEMORCPED JOIN DESFOR C ON C.CODIF = L.CODIF"
         " LEFT JOIN CADEST X ON X.CADPRO = L.CADPRO"
         " WHERE (L.SUBEM >= 1) AND "
      << ultimaSessao("L")
      << " AND EXISTS (SELECT 1 FROM PROLICS E WHERE E.NUMLIC = L.NUMLIC AND E.SESSAO = L.SESSAO AND E.CODIF = L.CODIF)";
    selecao(q, c);
    q << " ORDER BY 2, 3, 4, A.NUMLIC, D.ITEM, L.SUBEM, L.CODIF, L.ITEM";
    return q;
}

Layout vencedorLicitacao()
{
    Layout l;
    l.name = QStringLiteral("VencedorLicitacao");
    l.query = [](const RunContext& c) {
        // The lot is CAST to INTEGER in SQL. A lot such as "2A" makes the cast fail, which
        // VencedorLicitacao_INCON detects beforehand from the uncast text.
        return vencedores(c, QStringLiteral("CAST(COALESCE(D.LOTELIC, '1') AS INTEGER) AS LOTELIC, D.ITEM AS ITEMLIC, ") + kTipoDoc
                                 + QStringLiteral(" AS TIPODOC, ") + semPontuacao(QStringLiteral("C.INSMF"))
                                 + QStringLiteral(" AS CNPJCREDOR, ") + qtd("L.QUAN1")
                                 + QStringLiteral(", L.VAUN1 AS VALOR_UNIT, L.SUBEM AS CLASSIF, A.DTHOM"))
            .query();
    };
    l.fields = mais(camposLicitacao(), {
                                           coluna("LOTELIC", "N", 9),
                                           coluna("ITEMLIC", "N", 9),
                                           coluna("TIPODOC", "S", 2),
                                           coluna("CNPJCREDOR", "S", 15),
                                           comoGravado("QTD"),
                                           coluna("VALOR_UNIT", "V", 16),
                                           coluna("CLASSIF", "S", 3),
                                           coluna("DTHOM", "DTRACO", 10),
                                       });
    return l;
}

// A lot the winners' file can write as a whole number.
bool loteValido(const QString& lote)
{
    // "12" passes. "2A", "", " 3" and the ten-digit "1234567890" fail: only up to nine characters,
    // every one an ASCII digit, pass the loop.
    if (format::IsCarac(lote) || lote.isEmpty() || lote.size() > 9)
        return false;
    for (QChar ch : lote)
        if (ch < QChar('0') || ch > QChar('9'))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Agreements

Sql licitacoesXConvenio(const RunContext& c, bool sit)
{
    Sql q;
    // A tender is tied to an agreement through its items' budget lines. The link must be marked
    // VINCULADO 'S', and the agreement must belong to the same company and match both link codes.
    q << "SELECT DISTINCT A.NUMLIC, A.NUMPRO, A.ANO, " << modali("A")
      << " AS MODALI, F.SEQ_ORDCRO, F.PR_CODSIT, F.CONVENIO"
         " FROM CADPROLIC Z JOIN CADLIC A ON A.NUMLIC = Z.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
         " JOIN DESDIS D ON D.FICHA = Z.FICHA"
         " JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO"
         " JOIN CADCONV F ON F.VINGRUPO = D.VINGRUPO AND F.VINCODIGO = D.VINCODIGO AND F.EMPRESA = A.EMPRESA"
         " WHERE V.VINCULADO = 'S' AND COALESCE(F.PR_CODSIT, '') ";
    // The leading space of this text comes from the preceding fragment. `sit` true keeps
    // agreements that have a PR_CODSIT and takes the notice month only, while false keeps those
    // without one under the normal selection.
    q << (sit ? "<> ''" : "= ''");
    selecao(q, c, sit ? Selecao::SoMesEdital : Selecao::Remessa);
    q << " ORDER BY A.NUMLIC, F.CONVENIO";
    return q;
}

Layout licitacaoXConvenio()
{
    Layout l;
    l.name = QStringLiteral("LicitacaoXConvenio");
    l.query = [](const RunContext& c) { return licitacoesXConvenio(c, false).query(); };
    l.fields = mais(camposLicitacao(), {coluna("SEQ_ORDCRO", "N", 9)});
    return l;
}

Layout licitacaoXConvenioSIT()
{
    Layout l;
    l.name = QStringLiteral("LicitacaoXConvenioSIT");
    l.query = [](const RunContext& c) { return licitacoesXConvenio(c, true).query(); };
    l.fields = mais(camposLicitacao(), {coluna("PR_CODSIT", "S", 9)});
    return l;
}

// ---------------------------------------------------------------------------
// Certidao

Layout certidao()
{
    Layout l;
    l.name = QStringLiteral("Certidao");
    l.query = [](const RunContext& c) {
        Sql q;
        // Not tied to any tender or entity: every certificate with a court type issued in the
        // reference month and year is sent, with document kind '3'.
        q << "SELECT K.TIPOCERT_TCE, '3' AS TIPODOC, " << semPontuacao(QStringLiteral("C.INSMF"))
          << " AS CNPJCREDOR, K.DOCNUMCRC, K.DATAEMICRC, K.DATAFIM FROM DESFORCRC K JOIN DESFOR C ON C.CODIF = K.CODIF"
             " WHERE K.TIPOCERT_TCE IS NOT NULL AND EXTRACT(MONTH FROM K.DATAEMICRC) = ? AND EXTRACT(YEAR FROM K.DATAEMICRC) = ?"
             " ORDER BY K.CODIF, K.DATAEMICRC, K.TIPOCERT_TCE, K.DOCNUMCRC";
        // Month first, then year, matching the two placeholders in the order they appear.
        q.bind(c.mes.toInt()).bind(c.Mexer.toInt());
        return q.query();
    };
    l.fields = {
        idpessoa(),
        coluna("TIPOCERT_TCE", "S", 2),
        coluna("TIPODOC", "S", 2),
        coluna("CNPJCREDOR", "S", 15),
        coluna("DOCNUMCRC", "S", 30),
        coluna("DATAEMICRC", "DTRACO", 10),
        coluna("DATAFIM", "DTRACO", 10),
    };
    return l;
}

// ---------------------------------------------------------------------------
// ComponenteComissaoLicitacao

std::optional<int> atoComissao(const db::Row& r, RowContext& c)
{
    // A tender without a commission code gives no act. Otherwise the answer is whatever the acts
    // index holds for that code, the "COMISSAO" kind and the exercise year.
    if (r.isNull(QStringLiteral("CODCOMISS")))
        return std::nullopt;
    return maintenance::LeiAtoIndex::doArquivo(c).codigo(r.toInt64(QStringLiteral("CODCOMISS")), QStringLiteral("COMISSAO"),
                                                         c.run.Mexer);
}

Layout componenteComissaoLicitacao()
{
    Layout l;
    l.name = QStringLiteral("ComponenteComissaoLicitacao");
    // Run before the rows, so the index that atoComissao reads through doArquivo is ready for
    // every row's field and check.
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    l.query = [](const RunContext& c) {
        Sql q;
        // The first matching CARGO pattern decides the role, so "MEMBRO SECRETÁRIO" gives '2', not
        // '4'. A CARGOTP matching nothing leaves CARGONAT NULL. CARGO is only sent for the "OUTRA"
        // nature. The CPF loses dots and dashes only.
        q << "SELECT A.NUMPRO, A.ANO, " << modali("A", true)
          << " AS MODALI, A.NUMLIC, A.PROCLIC, A.LICIT, K.CODCOMISS, '2' AS TIPODOC, "
             "REPLACE(REPLACE(M.CPF,'.',''),'-','') AS CPF, "
             "CASE WHEN UPPER(M.CARGO) LIKE '%LEILO%' THEN '1' WHEN UPPER(M.CARGO) LIKE '%MEMBR%' THEN '2' "
             "WHEN UPPER(M.CARGO) LIKE '%PRESI%' THEN '3' WHEN UPPER(M.CARGO) LIKE '%SECRE%' THEN '4' "
             "WHEN UPPER(M.CARGO) LIKE '%DESIG%' THEN '5' ELSE '6' END AS ATRIBUICAO, "
             "CASE WHEN UPPER(M.CARGOTP) LIKE '%SERVIDOR EFETIVO%' THEN '1' WHEN UPPER(M.CARGOTP) LIKE '%EMPREGO TEMP%' THEN '2' "
             "WHEN UPPER(M.CARGOTP) LIKE '%CARGO COMISS%' THEN '3' WHEN UPPER(M.CARGOTP) LIKE '%AGENTE POL%' THEN '4' "
             "WHEN UPPER(M.CARGOTP) LIKE '%OUTRA%' THEN '99' END AS CARGONAT, "
             "CASE WHEN UPPER(M.CARGOTP) LIKE '%OUTRA%' THEN M.CARGO END AS CARGO, M.NOME"
             " FROM LICITCOMISS K JOIN CADLIC A ON A.NUMLIC = K.NUMLIC JOIN TABEMPRESA EMP ON EMP.EMPRESA = A.EMPRESA"
             " JOIN COMISSAO O ON O.CODCOMISS = K.CODCOMISS JOIN MEMBROS M ON M.CODCOMISS = O.CODCOMISS"
             " WHERE M.NOME IS NOT NULL";
        selecao(q, c);
        // Ordinals: MODALI, NUMPRO, ANO, NUMLIC, CODCOMISS, CPF and NOME.
        q << " ORDER BY 3, 1, 2, 4, 7, 9, 13";
        return q.query();
    };
    l.fields = mais(camposLicitacao(), {
                                           pronto([](const db::Row& r, RowContext& c) {
                                               // As a pronto field this text skips the generic
                                               // formatting, so the act code is passed through Ret
                                               // here. A missing act is written as an empty text.
                                               const auto ato = atoComissao(r, c);
                                               return ato ? format::Ret(QStringLiteral("S"), QString::number(*ato), 7)
                                                          : QString();
                                           }),
                                           coluna("TIPODOC", "S", 2),
                                           coluna("CPF", "S", 15),
                                           coluna("ATRIBUICAO", "S", 1),
                                           coluna("CARGONAT", "S", 2),
                                           coluna("CARGO", "S", 50),
                                       });
    // A commission whose act is not in the laws registry goes out with an
    // empty act and is logged.
    l.validate = [](const db::Row& r, RowContext& c) {
        // The index is consulted again for the check, and only a row without an act is logged.
        if (atoComissao(r, c))
            return false;
        c.msg.Log(QStringLiteral("ComponenteComissaoLicitacao"),
                  QStringLiteral("O código de controle do ato de designação da comissão de licitações não foi importado no "
                                 "cadastro de Leis e Atos do Vestra")
                      + CR + QStringLiteral(" ou não foi informado no cadastro da licitação."),
                  QStringLiteral("MÓDULO Vestra - CADASTRO DE LEIS E ATOS ") + CR
                      + QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES") + licitacao(r),
                  c.SEQ);
        return true;
    };
    return l;
}

} // namespace

// ---------------------------------------------------------------------------
// Validation routines

bool SituacaoLicitacao_MSG(const db::Row& r, RowContext& c)
{
    // Every check runs on every row, so one line can log up to four messages. The result is true
    // when any of them logged.
    const QString arquivo = QStringLiteral("SituacaoLicitacao");
    const QString parecer = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PARECER DE LICITAÇÃO ") + CR + licitacao(r);
    bool erro = false;
    if (vazioOuBranco(r, "DTREAL")) {
        c.msg.Log(arquivo, QStringLiteral("Data da realização não foi informado."),
                  QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO ") + CR + licitacao(r), c.SEQ);
        erro = true;
    }
    if (vazioOuBranco(r, "TIPODOC_PARECER")) {
        c.msg.Log(arquivo,
                  QStringLiteral("Responsável não informado ou o campo Tipo de Documento do Responsável (Parecer da Licitação) "
                                 "não foi informado."),
                  parecer, c.SEQ);
        erro = true;
    }
    if (vazioOuBranco(r, "DOC_PARECER")) {
        c.msg.Log(arquivo, QStringLiteral("Campo Documento do Responsável (Parecer da Licitação) não foi informado."), parecer,
                  c.SEQ);
        erro = true;
    }
    const QString situacao = format::trimBlanks(r.text(QStringLiteral("SITUACAO")));
    // Situations 2 to 5 require a motive. For example, SITUACAO "4" with a blank MOTIVO is logged,
    // while "1" or "6" with no motive is not.
    if ((situacao == QLatin1String("2") || situacao == QLatin1String("3") || situacao == QLatin1String("4")
         || situacao == QLatin1String("5"))
        && vazioOuBranco(r, "MOTIVO")) {
        c.msg.Log(arquivo, QStringLiteral("Situação da Licitação é 2,3,4 ou 5, portanto, o motivo não pode ser vazio."), parecer,
                  c.SEQ);
        erro = true;
    }
    return erro;
}

bool LicitacaoXFuncionalProgramatica_MSG(const db::Row& r, RowContext& c)
{
    // A blank FICHA comes from a tender line without a budget record.
    if (!vazioOuBranco(r, "FICHA"))
        return false;
    c.msg.Log(QStringLiteral("LicitacaoXFuncionalProgramatica"), QStringLiteral("Licitação sem ficha vinculada."),
              QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO ") + CR + licitacao(r), c.SEQ);
    return true;
}

bool MapaEditalLicitacao_MSG(const db::Row& r, RowContext& c)
{
    // medidaTCE decides whether the court table holds the code. An empty MEDIDA is reported with
    // the same message.
    if (validation::medidaTCE(r.text(QStringLiteral("MEDIDA"))))
        return false;
    c.msg.Log(QStringLiteral("MapaEditalLicitacao"),
              QStringLiteral("ERRO 891: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. "),
              QStringLiteral("MÓDULO COMPRAS - CADASTRO DE UNIDADE DE MEDIDA ") + CR + licitacao(r), c.SEQ);
    return true;
}

namespace {
const QString kPublicacao = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PUBLICAÇÃO DA LICITAÇÃO. ");

// Shared by both publication checks. Answers true when it logged, so callers can fold it into
// their own result.
bool dataPublicacaoVazia(const db::Row& r, RowContext& c, const QString& arquivo)
{
    if (!vazioOuBranco(r, "DTPUB"))
        return false;
    c.msg.Log(arquivo, QStringLiteral("A data de publicação do edital não pode ser vazia."),
              kPublicacao + CR + QStringLiteral("Verifique a data de publicação no cadastro de publicações. ") + CR
                  + licitacao(r, false),
              c.SEQ);
    return true;
}
} // namespace

bool PublicacaoEditalLicitacao_MSG(const db::Row& r, RowContext& c)
{
    const QString arquivo = QStringLiteral("PublicacaoEditalLicitacao");
    bool erro = false;
    // An official body publishes without document: only a supplier's
    // publication needs one.
    if (vazioOuBranco(r, "CODOPER")) {
        if (vazioOuBranco(r, "TIPODOC")) {
            c.msg.Log(arquivo, QStringLiteral("Fornecedor ou Tipo de Documento não foi informado."),
                      kPublicacao + CR
                          + QStringLiteral("Verifique se o fornecedor foi informado na licitação ou se o tipo de documento não "
                                           "foi informado no cadastro do fornecedor. ")
                          + CR + licitacao(r, false),
                      c.SEQ);
            erro = true;
        }
        if (vazioOuBranco(r, "CNPJCREDOR")) {
            c.msg.Log(arquivo, QStringLiteral("CPF/CNPJ não informado."),
                      kPublicacao + CR
                          + QStringLiteral("Verifique se o fornecedor foi informado na licitação ou se o CNPJ não foi informado "
                                           "no cadastro do fornecedor. ")
                          + CR + licitacao(r, false),
                      c.SEQ);
            erro = true;
        }
    }
    // The date check is called first so it always runs. With the operands swapped, a row that
    // already had an error would skip the date message through short-circuiting.
    return dataPublicacaoVazia(r, c, arquivo) || erro;
}

bool PublicacaoEditalLicitacaoMural_MSG(const db::Row& r, RowContext& c)
{
    return dataPublicacaoVazia(r, c, QStringLiteral("PublicacaoEditalLicitacaoMural"));
}

bool Licitacao_MSG(const db::Row& r, RowContext& c)
{
    const QString arquivo = QStringLiteral("Licitacao");
    const QString resolver = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO ") + CR + licitacao(r);
    // Each column is read trimmed of blanks before comparison.
    auto texto = [&](const char* col) { return format::trimBlanks(r.text(QString::fromLatin1(col))); };
    bool erro = false;
    auto log = [&](const QString& descricao) {
        c.msg.Log(arquivo, descricao, resolver, c.SEQ);
        erro = true;
    };
    bool ok = false;
    // ok is false for an empty or non-numeric text, so only a text that reads as zero ("0", "000")
    // is reported as missing.
    if (texto("NUM_PROCESSO").toLongLong(&ok) == 0 && ok)
        log(QStringLiteral("Número do Processo Administrativo não informado"));
    if (texto("CLASSIF_OBJETO") == QLatin1String("-1"))
        log(QStringLiteral("Tipo de execução da obra não informado"));
    if (texto("REGIME_EXEC").isEmpty())
        log(QStringLiteral("Tipo de execução da obra não informado"));
    // Modality 6 with nature 3 is logged as a combination the court table lacks.
    if (texto("MODALI") == QLatin1String("6") && texto("NATUREZA") == QLatin1String("3"))
        log(QStringLiteral("A combinação idModalidadeLicitação = 6 e idNaturezaLicitacao = 3 ") + CR
            + QStringLiteral("não existe na tabela ModalidadeXNaturezaLicitacao.") + CR
            + QStringLiteral(" A licitação não é de registro de preço e o campo \"Chamamento Público\" éstá marcado."));
    // Compared only when both dates are present: an edital dated 10 March with an opening on 5
    // March is logged.
    if (!r.isNull(QStringLiteral("DTEDITAL")) && !r.isNull(QStringLiteral("DTABERTURA"))
        && r.date(QStringLiteral("DTEDITAL")) > r.date(QStringLiteral("DTABERTURA")))
        log(QStringLiteral("Data de Abertura é menor que a Data do Edital da Licitação."));
    return erro;
}

bool VencedorLicitacao_INCON(RowContext& c)
{
    // Same selection as the winners' file, but LOTELIC is read as text, uncast, so this scan does
    // not fail on the lots it looks for.
    const Sql q = vencedores(c.run, QStringLiteral("COALESCE(D.LOTELIC, '1') AS LOTELIC"));
    bool erro = false;
    int linha = 0;
    // Streamed: a month of a large municipality has hundreds of thousands of
    // winning items.
    c.lookupEach(q.text, q.params, [&](const db::Row& r) {
        // Counts every scanned row from 1, valid or not. The count is logged as the row's position
        // in place of c.SEQ.
        ++linha;
        if (loteValido(r.text(QStringLiteral("LOTELIC"))))
            return;
        c.msg.Log(QStringLiteral("VencedorLicitacao"), QStringLiteral("CAMPO \"NÚMERO DO LOTE\" NÃO PODE SER DIFERENTE DE NÚMERO"),
                  QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES ") + CR + QStringLiteral("(LICITAÇÃO Nº ")
                      + r.text(QStringLiteral("PROCLIC")) + CR + QStringLiteral(" MODALIDADE ") + r.text(QStringLiteral("LICIT"))
                      + QStringLiteral(")"),
                  linha);
        erro = true;
    });
    return erro;
}

void registerLicitacoes(LayoutRegistry& registry)
{
    registry.add(situacaoLicitacao());
    registry.add(descarteLicitacao());
    registry.add(licitacaoXFuncionalProgramatica());
    registry.add(mapaEditalLicitacao());
    registry.add(publicacaoEditalLicitacao());
    registry.add(publicacaoEditalLicitacaoMural());
    registry.add(participanteLicitacao());
    registry.add(convidadoLicitacao());
    registry.add(situacaoParticipanteLicitacao());
    registry.add(parecerLicitacao());
    registry.add(quadroSocietario());
    registry.add(propostaLicitacao());
    registry.add(licitacaoXConvenio());
    // Both files are always registered empty, so they are created with no lines in every remessa.
    registry.add(vazio("LicitacaoXAcao"));
    registry.add(vencedorLicitacao());
    registry.add(vazio("CancelamentoVencedorLicitacao"));
    registry.add(certidao());
    registry.add(componenteComissaoLicitacao());
    registry.add(licitacaoXConvenioSIT());

    // Lots that are not whole numbers would stop the winners' file at the
    // cast: the file stays empty, marked with errors, and the lots are logged.
    registry.addCheck(CheckEntry{validation::LogModule::LIC, QStringLiteral("VencedorLicitacao_INCON"),
                                 QStringLiteral("VencedorLicitacao"), true, VencedorLicitacao_INCON});
}

} // namespace vestra::remessa
