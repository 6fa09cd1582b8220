// Planning: the plan's programs, indicators, actions, correlations, evaluations and projections.
#include "remessa/layouts/AllLayouts.h"

#include "db/Row.h"
#include "format/Ret.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "remessa/layouts/PlanejamentoComum.h"
#include "validation/TMSG.h"

#include <QDate>
#include <map>
#include <set>

namespace vestra::remessa {

using namespace planejamento;

namespace {

// Line break placed between the lines of a resolution text in the messages logged below. For
// example, it separates the instruction "Informe a meta para o programa." from the module path
// that follows it.
const QString CR = QStringLiteral("\r");

// Reads a column by its Latin-1 name as text, with surrounding spaces removed. The checks compare
// codes through it, so " 5" and "5" count as the same code, while "05" and "5" do not.
QString t(const db::Row& r, const char* c) { return r.text(QString::fromLatin1(c)).trimmed(); }

// Law-table tag literals of the union branches, one type for every branch.
const QString kTbPPA = QStringLiteral("CAST('PPA_CADASTRO' AS VARCHAR(30))");
// Each tag is placed into a SELECT as the TB or TBCOR column. The law fields then take the table
// from that column row by row, so every union branch says by its literal which registry its law
// key belongs to.
const QString kTbDiv = QStringLiteral("CAST('CAD_LEISDIVERSAS' AS VARCHAR(30))");

// First 250 characters of a law's justification (a text blob).
QString justifica(const QString& alias) { return QStringLiteral("CAST(SUBSTRING(%1.JUSTIFICA FROM 1 FOR 250) AS VARCHAR(250))").arg(alias); }

// Court code tables.
const QStringList MEDIDA_TCE = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "999"};
// The checks accept exactly these texts. MedidaEsperadaObjetivoMilenio_MSG5025 loops over 1 to 8
// on its own, so a change to this list must be made there as well.
const QStringList OBJET_MILENIO_TCE = {"1", "2", "3", "4", "5", "6", "7", "8"};

// A computed field that ignores the row and writes the same text on every line. The text is
// converted from UTF-8 once and captured by value in the lambda, so the caller's literal is not
// read again when rows are written.
FieldSpec constante(const char* tipo, int largura, const char* valor)
{
    const QString v = QString::fromUtf8(valor);
    return nomeado("constante", calculado(tipo, largura, [v](const db::Row&, RowContext&) { return v; }));
}

// The run's exercise year, width 4, numeric unless another type is given. It reads nothing from
// the row, so one layout may use it in several positions, as CorrelacaoAcaoXProjetoAtividade does.
FieldSpec exercicio(const char* tipo = "N") { return nomeado("Mexer", calculado(tipo, 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; })); }

// A one-character text field that is always empty. It is built with pronto rather than calculado,
// and it closes the cancellation files that carry it.
FieldSpec vazioCampo() { return nomeado("vazio", pronto("S", 1, [](const db::Row&, RowContext&) { return QStringLiteral(""); })); }

// The movement-law column: the row's law code unless the movement includes or
// excludes.
FieldSpec campoLeiMovimento(const char* colunaChave, const char* colunaTag)
{
    // Both column names are converted once and captured by value, so the lambda reads them from
    // every row without converting again.
    const QString col = QString::fromLatin1(colunaChave);
    const QString tag = QString::fromLatin1(colunaTag);
    // Width 7 text. The row's TIPOMOV and the law code resolved from the key column, together with
    // the trimmed table tag of the same row, go to leiMovimento, which chooses what is written.
    return nomeado(colunaChave, calculado("S", 7, [col, tag](const db::Row& r, RowContext& c) {
        return leiMovimento(r.text(QStringLiteral("TIPOMOV")), codigoLei(r, c, col, r.text(tag).trimmed()));
    }));
}

// Same as campoLeiMovimento, except that the caller fixes the table instead of reading it from a
// tag column. It serves files whose rows all belong to one registry.
FieldSpec campoLeiMovimentoFixo(const char* colunaChave, const QString& tb)
{
    const QString col = QString::fromLatin1(colunaChave);
    return nomeado(colunaChave, calculado("S", 7, [col, tb](const db::Row& r, RowContext& c) {
        return leiMovimento(r.text(QStringLiteral("TIPOMOV")), codigoLei(r, c, col, tb));
    }));
}

// Text made only of whitespace counts as blank, so a note of spaces still fails the justification
// checks below.
bool emBranco(const QString& s) { return s.trimmed().isEmpty(); }

// The wait window's and checker's view of a month of a movement table.
QString mesDoMovimento(QVariantList& p, const RunContext& run, const QString& alias = QStringLiteral("M"))
{
    // Pushes the month first and then the year, in the order of the two placeholders of the
    // returned text. Callers must append this text after every placeholder whose value they
    // already pushed into p. A month that does not parse as a number becomes 0 and matches no
    // date.
    p << run.mes.toInt() << run.Mexer.toInt();
    return QStringLiteral("EXTRACT(MONTH FROM %1.DTMOV) = ? AND EXTRACT(YEAR FROM %1.DTMOV) = ?").arg(alias);
}

// A file written in four passes over the same rows: every row for the first
// year of its plan, then every row for the second year, and so on.
void quatroPassos(FileOutput& out, int campoAno, const QString& colunaAno, int segundoCampoAno = -1)
{
    // The rows are read once and reused by all four passes. The query therefore runs a single
    // time, and every pass writes the same rows in the same order.
    const std::vector<db::Row> rows = out.readAll(out.layout.query(out.ctx.run));
    for (int k = 0; k < 4; ++k) {
        // Each pass works on its own copy of the layout, so the caller's layout keeps its original
        // fields for later runs.
        Layout passo = out.layout;
        // Example: with a first year of 2022, passes 0 to 3 write 2022, 2023, 2024 and 2025 for
        // every row. A null first year writes an empty field in all four passes.
        const auto ano = [k, colunaAno](const db::Row& r, RowContext&) {
            return r.isNull(colunaAno) ? QStringLiteral("") : QString::number(r.toInt(colunaAno) + k);
        };
        // The index must name an existing field of the layout. The replaced field is built with
        // pronto as type N, width 4, whatever the field was before.
        passo.fields[size_t(campoAno)] = pronto("N", 4, ano);
        // When a second year field is given, it gets the same year as the first in each pass.
        // CorrelacaoAcaoAno relies on this for its two ANOINI columns.
        if (segundoCampoAno >= 0)
            passo.fields[size_t(segundoCampoAno)] = pronto("N", 4, ano);
        for (const db::Row& r : rows)
            out.writeRow(r, &passo);
    }
}

// ===========================================================================
// Programs and indicators

Layout programa()
{
    Layout l;
    l.name = QStringLiteral("Programa");
    // Three branches are joined with UNION ALL, so a program found in more than one keeps every
    // line. The first takes the LDO law. The second takes the plan law, but only when the registry
    // holds a new plan starting in the exercise year. The third takes each distinct various law of
    // the program's actions. Only the first two sit under the January guard.
    l.query = [](const RunContext& run) {
        QVariantList p;
        QString sql = QStringLiteral("SELECT P.PROGRAMA, P.CODLEI_LDO AS LEI, %1 AS TB FROM PPA_PROGRAMA P "
                                     "WHERE P.CODLEI_LDO IS NOT NULL AND ").arg(kTbPPA)
            + guardaJaneiro(p, run);
        // The plan's first year is tested with EXISTS: a registry with more than
        // one new plan must not stop the file.
        sql += QStringLiteral(" UNION ALL SELECT P.PROGRAMA, P.CODLEI AS LEI, %1 AS TB FROM PPA_PROGRAMA P WHERE ").arg(kTbPPA)
            + guardaJaneiro(p, run)
            + QStringLiteral(" AND EXISTS (SELECT 1 FROM PPA_CADASTRO C WHERE C.MODULO = 'PPA' AND C.TIPO_LANC = 'NV' "
                             "AND C.ANOINI = ?)");
        // This value is pushed after the second guard's values because its placeholder is the
        // ANOINI test that follows the guard's text. Moving it would shift the binding of every
        // later value.
        p << run.Mexer.toInt();
        // This branch adds no parameter and no guard, so its lines are emitted in every month of
        // the year.
        sql += QStringLiteral(" UNION ALL SELECT DISTINCT P.PROGRAMA, A.CODLEI_DIVERSAS AS LEI, %1 AS TB FROM PPA_PROGRAMA P "
                              "INNER JOIN PPA_ACOES A ON A.CODPROG = P.CODPROG WHERE A.CODLEI_DIVERSAS IS NOT NULL").arg(kTbDiv);
        return LayoutQuery{sql, p};
    };
    // LEI is resolved against the registry named by each row's TB literal, as set by the branch
    // that produced it.
    l.fields = {idpessoa(), coluna("PROGRAMA", "N", 4), campoLeiTabela("LEI", "TB")};
    return l;
}

Layout movimentoPrograma()
{
    Layout l;
    l.name = QStringLiteral("MovimentoPrograma");
    l.query = [](const RunContext& run) {
        // IDPESSOA is bound first because its placeholder comes before the month-and-year text
        // that mesDoMovimento appends.
        QVariantList p{run.IDPESSOA};
        const QString sql = QStringLiteral("SELECT M.* FROM PR_MOVIMENTOPROGRAMA M WHERE M.IDPESSOA = ? AND ") + mesDoMovimento(p, run);
        return LayoutQuery{sql, p};
    };
    // CODLEI is written twice: once as the law of the registry named by TABELA, and again near the
    // end as the movement law that depends on TIPOMOV. The constant "1" is a two-character text
    // field.
    l.fields = {
        idpessoa(),
        coluna("PROGRAMA", "N", 4),
        campoLeiTabela("CODLEI", "TABELA"),
        constante("S", 2, "1"),
        coluna("TIPOMOV", "N", 1),
        coluna("DTMOV", "DTRACO", 10),
        coluna("DESCRICAO", "S", 250),
        coluna("FINALISTICO", "S", 1),
        coluna("OBJETIVO", "S", 250),
        campoLeiMovimento("CODLEI", "TABELA"),
        coluna("NOTA", "S", 250),
    };
    // A program without law (stored as 0) goes out with empty law fields; the
    // file gets the error mark so that the user fixes it before sending.
    l.validate = [](const db::Row& r, RowContext& c) {
        // Returning false means the row has no error. Only a blank law key logs the message with
        // the row's sequence c.SEQ and returns true.
        if (!chaveEmBranco(r.text(QStringLiteral("CODLEI"))))
            return false;
        c.msg.Log(QStringLiteral("MovimentoPrograma"), QStringLiteral(". "),
                  QStringLiteral("Informe a meta para o programa.") + CR
                      + QStringLiteral("MÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA (PROGRAMA Nº ") + t(r, "PROGRAMA")
                      + QStringLiteral(")"),
                  c.SEQ);
        return true;
    };
    return l;
}

Layout indicador()
{
    Layout l;
    l.name = QStringLiteral("Indicador");
    // No parameters and no date guard. Every goal whose law belongs to the PPA module is written
    // in every run.
    l.query = [](const RunContext&) {
        return LayoutQuery{QStringLiteral("SELECT M.CODMETA, M.CODLEI FROM PPA_METAS M INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                                          "WHERE C.MODULO = 'PPA'"),
                           {}};
    };
    l.fields = {idpessoa(), coluna("CODMETA", "S", 4), campoLei("CODLEI", TB_PPA)};
    return l;
}

// Shared by the MovimentoIndicador file and MovimentoIndicador_INCONS, so the check reads exactly
// the rows the file writes. It pushes IDPESSOA, then the month and year. A null expected measure
// becomes 0, and the program number comes through the goal's program.
QString sqlMovimentoIndicador(QVariantList& p, const RunContext& run)
{
    p << run.IDPESSOA;
    return QStringLiteral("SELECT M.CODMETA, M.CODLEI, M.TIPOMOV, M.DTMOV, M.TIPOINDICADOR, M.TIPONATUREZA, M.DESCRICAO, "
                          "M.PUBLICOALVO, M.DTBASE, M.MEDIDA, COALESCE(M.MEDIDAESPERADA, 0) AS MEDIDAESPERADA, M.NOTA, "
                          "P.PROGRAMA FROM PR_MOVIMENTOINDICADOR M INNER JOIN PPA_METAS T ON T.CODMETA = M.CODMETA "
                          "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = T.CODPROG WHERE M.IDPESSOA = ? AND ")
        + mesDoMovimento(p, run);
}

Layout movimentoIndicador()
{
    Layout l;
    l.name = QStringLiteral("MovimentoIndicador");
    l.query = [](const RunContext& run) {
        QVariantList p;
        const QString sql = sqlMovimentoIndicador(p, run);
        return LayoutQuery{sql, p};
    };
    // Both law columns resolve against the plan registry. The second goes through leiMovimento
    // with the row's TIPOMOV.
    l.fields = {
        idpessoa(),
        coluna("CODMETA", "S", 4),
        campoLei("CODLEI", TB_PPA),
        constante("S", 2, "1"),
        coluna("TIPOMOV", "N", 1),
        coluna("DTMOV", "DTRACO", 10),
        coluna("TIPOINDICADOR", "S", 3),
        coluna("TIPONATUREZA", "S", 1),
        coluna("DESCRICAO", "S", 250),
        coluna("PUBLICOALVO", "S", 3),
        coluna("DTBASE", "DTRACO", 10),
        coluna("MEDIDA", "S", 3),
        coluna("MEDIDAESPERADA", "V", 14),
        campoLeiMovimentoFixo("CODLEI", TB_PPA),
        coluna("NOTA", "S", 250),
    };
    return l;
}

// One row per goal and plan year: years ANOINI .. ANOINI + 3 with ANO1 .. ANO4.
Layout medidaEsperadaIndicador()
{
    Layout l;
    l.name = QStringLiteral("MedidaEsperadaIndicador");
    // Builds eight statements. Four read PPA_METAS and are tagged ORIGEM 0; four read PPA_METAALT
    // and are tagged ORIGEM 1. Statement k takes year ANOINI + k from column ANO(k+1). Example:
    // ANOINI 2022 and k = 2 give ANO 2024 with the value of ANO3, or 0 when that column is null.
    l.query = [](const RunContext& run) {
        QVariantList p;
        QStringList partes;
        for (int k = 0; k < 4; ++k) {
            // One bound guard per statement: the values must follow the text.
            QString s = QStringLiteral("SELECT M.CODMETA, M.CODLEI, C.ANOINI + %1 AS ANO, COALESCE(M.ANO%2, 0) AS VALOR, 0 AS ORIGEM "
                                       "FROM PPA_METAS M INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI WHERE ((C.MODULO = 'PPA' AND ")
                            .arg(k)
                            .arg(k + 1);
            // The guard's values and then leiNoMes's values go into p in the same order as their
            // texts are appended, statement by statement. This keeps the joined text and the value
            // list aligned.
            s += guardaJaneiro(p, run);
            s += QStringLiteral(") OR (M.TIPO_LANC = 'IN' AND ");
            s += leiNoMes(p, run);
            partes << s + QStringLiteral("))");
        }
        // The alteration statements carry only the month test for their law, with no January
        // guard.
        for (int k = 0; k < 4; ++k) {
            partes << QStringLiteral("SELECT M.CODMETA, M.CODLEI, C.ANOINI + %1 AS ANO, COALESCE(M.ANO%2, 0) AS VALOR, 1 AS ORIGEM "
                                     "FROM PPA_METAALT M INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI WHERE ")
                              .arg(k)
                              .arg(k + 1)
                    + leiNoMes(p, run);
        }
        // Sorted by goal, year, origin and law. For each goal and year, the line from the goal
        // itself therefore comes before the line from its alteration.
        return LayoutQuery{partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3, 5, 2"), p};
    };
    l.fields = {idpessoa(), coluna("CODMETA", "S", 4), campoLei("CODLEI", TB_PPA), coluna("ANO", "N", 4), coluna("VALOR", "V", 14)};
    return l;
}

Layout programaXIndicador()
{
    Layout l;
    l.name = QStringLiteral("ProgramaXIndicador");
    // Original goal-program links come under the January guard, plus links from goal alterations
    // whose law falls in the month. UNION ALL keeps both when a pair appears in each.
    l.query = [](const RunContext& run) {
        QVariantList p;
        QString sql = QStringLiteral("SELECT P.PROGRAMA, P.CODLEI AS LEIPROG, M.CODMETA, M.CODLEI AS LEIMETA FROM PPA_METAS M "
                                     "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                                     "WHERE C.MODULO = 'PPA' AND ")
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT P.PROGRAMA, P.CODLEI AS LEIPROG, M.CODMETA, M.CODLEI AS LEIMETA FROM PPA_METAALT M "
                              "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI WHERE ")
            + leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(), coluna("PROGRAMA", "N", 4), campoLei("LEIPROG", TB_PPA), coluna("CODMETA", "S", 4),
                campoLei("LEIMETA", TB_PPA)};
    return l;
}

Layout cancelamentoProgramaXIndicador()
{
    Layout l;
    l.name = QStringLiteral("CancelamentoProgramaXIndicador");
    // Only goal alterations marked 'EX' whose law falls in the month are read. DTINIALT and the
    // first 250 characters of the justification come from the law registry row joined as C.
    l.query = [](const RunContext& run) {
        QVariantList p;
        const QString sql = QStringLiteral("SELECT P.PROGRAMA, P.CODLEI AS LEIPROG, M.CODMETA, M.CODLEI AS LEIMETA, C.DTINIALT, ")
            + justifica(QStringLiteral("C"))
            + QStringLiteral(" AS JUSTIFICA FROM PPA_METAALT M INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG "
                             "INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI WHERE M.SITUACAO = 'EX' AND ")
            + leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    // CODMETA is written here as a numeric field of width 4, while the other indicator files write
    // it as text.
    l.fields = {idpessoa(),
                coluna("PROGRAMA", "N", 4),
                campoLei("LEIPROG", TB_PPA),
                coluna("CODMETA", "N", 4),
                campoLei("LEIMETA", TB_PPA),
                coluna("DTINIALT", "DTRACO", 10),
                coluna("JUSTIFICA", "S", 250),
                vazioCampo()};
    return l;
}

Layout indicadorXObjetivoMilenio()
{
    Layout l;
    l.name = QStringLiteral("IndicadorXObjetivoMilenio");
    // UNION drops duplicate lines between the two branches. The alteration branch takes the
    // objective from the current goal row, not from the alteration.
    l.query = [](const RunContext& run) {
        QVariantList p;
        QString sql = QStringLiteral("SELECT M.CODMETA, M.CODLEI, M.OBJET_MILENIO FROM PPA_METAS M WHERE M.OBJET_MILENIO IS NOT NULL AND ")
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION SELECT X.CODMETA, X.CODLEI, M.OBJET_MILENIO FROM PPA_METAALT X "
                              "INNER JOIN PPA_METAS M ON M.CODMETA = X.CODMETA INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE ")
            + leiNoMes(p, run) + QStringLiteral(" AND M.OBJET_MILENIO IS NOT NULL");
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(), coluna("CODMETA", "S", 4), campoLei("CODLEI", TB_PPA), coluna("OBJET_MILENIO", "S", 2)};
    l.validate = [](const db::Row& r, RowContext& c) {
        // A code outside the court list logs ERRO 47 for the row and returns true. The comparison
        // is on trimmed text, so "01" is rejected.
        if (OBJET_MILENIO_TCE.contains(t(r, "OBJET_MILENIO")))
            return false;
        c.msg.Log(QStringLiteral("IndicadorXObjetivoMilenio"),
                  QStringLiteral("ERRO 47: O código do Objetivo do Milênio não existe na Tabela padrão TCE ObjetivoMilenio"),
                  QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA ") + CR + QStringLiteral("(OBJETIVO DO MILÊNIO Nº ")
                      + t(r, "OBJET_MILENIO") + QStringLiteral(" INFORMADO PARA A META (INDICADOR) Nº )") + t(r, "CODMETA"),
                  c.SEQ);
        return true;
    };
    return l;
}

Layout medidaEsperadaObjetivoMilenio()
{
    Layout l;
    l.name = QStringLiteral("MedidaEsperadaObjetivoMilenio");
    // Sums the four plan-year columns per objective, unit court code and plan first year. COALESCE
    // turns a group whose values are all null into 0.
    l.query = [](const RunContext& run) {
        QVariantList p;
        // The unit is joined outward: a goal whose unit has no court code goes
        // out (and is reported) instead of vanishing.
        const QString sql = QStringLiteral("SELECT M.OBJET_MILENIO, U.TCEMT_COD AS MEDIDA, C.ANOINI, "
                                           "COALESCE(SUM(M.ANO1), 0) AS S1, COALESCE(SUM(M.ANO2), 0) AS S2, "
                                           "COALESCE(SUM(M.ANO3), 0) AS S3, COALESCE(SUM(M.ANO4), 0) AS S4 FROM PPA_METAS M "
                                           "INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                                           "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = M.UNIDADE WHERE ")
            + guardaJaneiro(p, run)
            + QStringLiteral(" AND M.OBJET_MILENIO IS NOT NULL GROUP BY M.OBJET_MILENIO, U.TCEMT_COD, C.ANOINI");
        return LayoutQuery{sql, p};
    };
    l.fields = {
        idpessoa(),
        coluna("OBJET_MILENIO", "S", 2),
        exercicio(),
        coluna("MEDIDA", "S", 3),
        // The sum for the exercise year; outside the plan's four years, zero.
        nomeado("META", calculado("V", 14, [](const db::Row& r, RowContext& c) {
            // Example: exercise 2024 with ANOINI 2022 gives k = 2, so column S3 is written.
            // Exercise 2027 gives k = 5 and writes "0".
            const int k = c.run.Mexer.toInt() - r.toInt(QStringLiteral("ANOINI"));
            // A null first year and a year outside the plan's four both lead to "0". The null test
            // is what decides for a null ANOINI, whatever k came to.
            if (r.isNull(QStringLiteral("ANOINI")) || k < 0 || k > 3)
                return QStringLiteral("0");
            return r.text(QStringLiteral("S%1").arg(k + 1));
        })),
    };
    // Both checks run for every row, so one row can log ERRO 49 and ERRO 50. The row is in error
    // if either fails. A unit without a court code comes from the outer join as an empty MEDIDA
    // and fails the second check.
    l.validate = [](const db::Row& r, RowContext& c) {
        bool erro = false;
        const QString arq = QStringLiteral("MedidaEsperadaObjetivoMilenio");
        if (!OBJET_MILENIO_TCE.contains(t(r, "OBJET_MILENIO"))) {
            c.msg.Log(arq, QStringLiteral("ERRO 49: O código do Objetivo do Milênio não existe na Tabela padrão TCE ObjetivoMilenio"),
                      QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA ") + CR
                          + QStringLiteral("(OBJETIVO DO MILÊNIO Nº ") + t(r, "OBJET_MILENIO") + QStringLiteral(")"),
                      c.SEQ);
            erro = true;
        }
        if (!MEDIDA_TCE.contains(t(r, "MEDIDA"))) {
            c.msg.Log(arq,
                      QStringLiteral("ERRO 50: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE UnidadeMedida. "),
                      QStringLiteral("MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO TIPO MEDIDA Nº ") + t(r, "MEDIDA")
                          + QStringLiteral(")"),
                      c.SEQ);
            erro = true;
        }
        return erro;
    };
    return l;
}

// Whole-file checks of programs and indicators.

QString mensagemSequencia() { return QStringLiteral("Atualização de código sequencial para o arquivo não foi realizado."); }
// The option named at the end is the one the user has to run. Each check passes the name of its
// own movement file.
QString resolverSequencia(const QString& opcao)
{
    return QStringLiteral("Execute o procedimento de atualização de sequência de códigos.") + CR
        + QStringLiteral("MÓDULO Vestra - ATU. SEQUÊNCIAS - ") + opcao;
}

bool MovimentoPrograma_MSG(RowContext& c)
{
    QVariantList p{c.run.IDPESSOA};
    // The same SELECT and bindings as the layout's query: entity first, then month and year.
    const auto rows = c.lookup(QStringLiteral("SELECT M.* FROM PR_MOVIMENTOPROGRAMA M WHERE M.IDPESSOA = ? AND ") + mesDoMovimento(p, c.run), p);
    const QString arq = QStringLiteral("MovimentoPrograma");
    if (rows.empty()) {
        c.msg.Log(arq, mensagemSequencia(), resolverSequencia(QStringLiteral("MOVIMENTO PROGRAMA")), 0);
        return true;
    }
    bool erro = false;
    // The 1-based position of the row in this query's result, used as the line of every message
    // for that row.
    int linha = 0;
    for (const db::Row& r : rows) {
        ++linha;
        const QString ident = QStringLiteral("(CÓDIGO LEI Nº ") + t(r, "CODLEI") + QStringLiteral(", PROGRAMA Nº ") + t(r, "PROGRAMA")
            + QStringLiteral(")");
        // Only TIPOMOV "1" may go without a note. Any other value, a blank one included, needs a
        // non-blank NOTA.
        if (t(r, "TIPOMOV") != QLatin1String("1") && emBranco(r.text(QStringLiteral("NOTA")))) {
            c.msg.Log(arq, QStringLiteral("ERRO 5: Não foi informado a justificativa na lei do programa. "),
                      QStringLiteral("CADASTRO DE LEI DO PPA/LDO ") + ident, linha);
            erro = true;
        }
        const QString fin = t(r, "FINALISTICO");
        // The comparison is exact after trimming, so a lowercase "s" or an empty flag logs ERRO
        // 10.
        if (fin != QLatin1String("S") && fin != QLatin1String("N")) {
            c.msg.Log(arq, QStringLiteral("ERRO 10: Valor inválido para o programa finalístico."),
                      QStringLiteral("CADASTRO DE PROGRAMA DO PPA/LDO ") + ident, linha);
            erro = true;
        }
    }
    return erro;
}

// Like MovimentoPrograma_MSG, an empty month logs the sequence message. Each row is checked for
// the type-and-nature pair, the target audience, the justification and the measure unit. Every
// failed check logs, not only the first.
bool MovimentoIndicador_INCONS(RowContext& c)
{
    QVariantList p;
    const auto rows = c.lookup(sqlMovimentoIndicador(p, c.run), p);
    const QString arq = QStringLiteral("MovimentoIndicador");
    if (rows.empty()) {
        c.msg.Log(arq, mensagemSequencia(), resolverSequencia(QStringLiteral("MOVIMENTO INDICADOR")), 0);
        return true;
    }
    // Each entry is the indicator type followed by its nature letter. Type 5 with nature "S" gives
    // "5S" and passes; type 5 with "E" gives "5E" and fails.
    static const QStringList combinacoes = {"1E", "2E", "3E", "4E", "5S", "6S", "7H", "8H", "9H", "10H", "11H", "999O"};
    bool erro = false;
    int linha = 0;
    for (const db::Row& r : rows) {
        ++linha;
        const QString lei = t(r, "CODLEI"), prog = t(r, "PROGRAMA"), meta = t(r, "CODMETA");
        if (!combinacoes.contains(t(r, "TIPOINDICADOR") + t(r, "TIPONATUREZA"))) {
            c.msg.Log(arq,
                      QStringLiteral("ERRO 16: A combinação entre Tipo de Indicador e Natureza do Indicador não existe na tabela padrão do TCE. ")
                          + CR + QStringLiteral("Tabela padrão TCE TipoXNaturezaIndicador"),
                      QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS DO PPA/LDO - (CÓDIGO LEI Nº ") + lei
                          + QStringLiteral(", PROGRAMA Nº ") + prog + QStringLiteral(", META (INDICADOR) Nº ") + meta + QStringLiteral(")"),
                      linha);
            erro = true;
        }
        const QString publico = t(r, "PUBLICOALVO");
        const QString resolverPublico = QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA ") + CR
            + QStringLiteral("(PROGRAMA Nº ") + prog + QStringLiteral(", INDICADOR Nº ") + meta + QStringLiteral(")");
        // An empty audience gets the "not informed" message. A present one must parse as a whole
        // number from 1 to 10: "03" passes as 3, while "11" or "A" gets the "does not exist"
        // message. Both messages use ERRO 17.
        if (publico.isEmpty()) {
            c.msg.Log(arq, QStringLiteral("ERRO 17: O tipo do público alvo não foi informado no cadastro."), resolverPublico, linha);
            erro = true;
        } else {
            bool ok = false;
            const int v = publico.toInt(&ok);
            if (!ok || v < 1 || v > 10) {
                c.msg.Log(arq,
                          QStringLiteral("ERRO 17: O tipo do público alvo não existe na tabela padrão do TCE.") + CR
                              + QStringLiteral("Tabela padrão TCE TipoPublicoAlvo"),
                          resolverPublico, linha);
                erro = true;
            }
        }
        if (t(r, "TIPOMOV") != QLatin1String("1") && emBranco(r.text(QStringLiteral("NOTA")))) {
            c.msg.Log(arq, QStringLiteral("ERRO 19: Não foi informado a justificativa na lei ligada ao indicador e programa. "),
                      QStringLiteral("MÓDULO PPA - CADASTRO DE LEI DO PPA/LDO (CÓDIGO LEI Nº ") + lei + QStringLiteral(", PROGRAMA Nº ")
                          + prog + QStringLiteral(")"),
                      linha);
            erro = true;
        }
        // The same court unit list as the other files. An empty or null measure fails as well.
        if (!MEDIDA_TCE.contains(t(r, "MEDIDA"))) {
            c.msg.Log(arq, QStringLiteral("ERRO 1457: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. "),
                      QStringLiteral("MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO LEI Nº ") + lei + QStringLiteral(", PROGRAMA Nº ")
                          + prog + QStringLiteral(", META (INDICADOR) Nº ") + meta + QStringLiteral(")"),
                      linha);
            erro = true;
        }
    }
    return erro;
}

// For each finalistic program among the entity's program movements of the month, looks for at
// least one goal with the same program number. A program with none logs REGRA 5015. A month
// without such movements passes and logs nothing.
bool ProgramaXIndicador_MSG_FECHAMENTO(RowContext& c)
{
    QVariantList p{c.run.IDPESSOA};
    const auto rows = c.lookup(QStringLiteral("SELECT M.PROGRAMA FROM PR_MOVIMENTOPROGRAMA M WHERE M.IDPESSOA = ? AND ")
                                   + mesDoMovimento(p, c.run) + QStringLiteral(" AND M.FINALISTICO = 'S'"),
                               p);
    bool erro = false;
    int linha = 0;
    for (const db::Row& r : rows) {
        ++linha;
        // FIRST 1 makes this an existence test. The bound value is column 0 of the outer row, the
        // program number.
        const auto metas = c.lookup(QStringLiteral("SELECT FIRST 1 M.CODMETA FROM PPA_METAS M INNER JOIN PPA_PROGRAMA P "
                                                   "ON P.CODPROG = M.CODPROG WHERE P.PROGRAMA = ?"),
                                    {r.toInt64(0)});
        if (!metas.empty())
            continue;
        c.msg.Log(QStringLiteral("ProgramaXIndicador"),
                  QStringLiteral("REGRA 5015: Programa da Lei do Plano Plurianual - PPA é Finalístico e não possui Meta informada. "),
                  QStringLiteral("Informe a meta para o programa.") + CR
                      + QStringLiteral("MÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA (PROGRAMA Nº ") + r.text(0).trimmed()
                      + QStringLiteral(")"),
                  linha);
        erro = true;
    }
    return erro;
}

// Runs only in an opening run (the court checks the objectives once a year).
bool MedidaEsperadaObjetivoMilenio_MSG5025(RowContext& c)
{
    // Outside an opening run, the check passes without reading anything.
    if (!c.run.abertura())
        return false;
    // Collects the distinct objectives of all goals, with no law, entity or date filter. They are
    // compared as trimmed text, so an objective stored as "01" does not count as 1.
    std::set<QString> presentes;
    for (const db::Row& r : c.lookup(QStringLiteral("SELECT DISTINCT OBJET_MILENIO FROM PPA_METAS WHERE OBJET_MILENIO IS NOT NULL")))
        presentes.insert(r.text(0).trimmed());
    bool erro = false;
    for (int n = 1; n <= 8; ++n) {
        if (presentes.count(QString::number(n)))
            continue;
        c.msg.Log(QStringLiteral("MedidaEsperadaObjetivoMilenio"),
                  QStringLiteral("REGRA 5025: Objetivo do milênio Nº ") + QString::number(n)
                      + QStringLiteral(" não foi cadastrado na Meta/Indicador do PPA"),
                  QStringLiteral("Informe o objetivo do milênio para o indicador do PPA.") + CR
                      + QStringLiteral("MÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA"),
                  0);
        erro = true;
    }
    return erro;
}

// ===========================================================================
// Actions

// The action's own selections shared by Acao, AcaoXPrograma and the
// correlation with projects: (a) the program's LDO law, (b) the various law,
// (c) the action's plan law, each under the January guard.
Layout acao()
{
    Layout l;
    l.name = QStringLiteral("Acao");
    // Five branches joined with UNION, so identical action, law and table lines appear once. The
    // first three sit under the January guard: the program's LDO-module law, the action's various
    // law and its PPA-module plan law. The last two cover 'IN' actions and action alterations
    // whose law falls in the month. Values are pushed in the order of the branch texts.
    l.query = [](const RunContext& run) {
        QVariantList p;
        QString sql = QStringLiteral("SELECT A.CODACAO, P.CODLEI_LDO AS LEI, %1 AS TB FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P "
                                     "ON P.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO WHERE C.MODULO = 'LDO' AND ")
                          .arg(kTbPPA)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION SELECT A.CODACAO, A.CODLEI_DIVERSAS AS LEI, %1 AS TB FROM PPA_ACOES A "
                              "WHERE A.CODLEI_DIVERSAS IS NOT NULL AND ").arg(kTbDiv)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION SELECT A.CODACAO, A.CODLEI AS LEI, %1 AS TB FROM PPA_ACOES A INNER JOIN PPA_CADASTRO C "
                              "ON C.CODLEI = A.CODLEI WHERE C.MODULO = 'PPA' AND ").arg(kTbPPA)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION SELECT A.CODACAO, A.CODLEI AS LEI, %1 AS TB FROM PPA_ACOES A INNER JOIN PPA_CADASTRO C "
                              "ON C.CODLEI = A.CODLEI WHERE A.TIPO_LANC = 'IN' AND ").arg(kTbPPA)
            + leiNoMes(p, run);
        sql += QStringLiteral(" UNION SELECT X.CODACAO, X.CODLEI AS LEI, %1 AS TB FROM PPA_ACAOALT X INNER JOIN PPA_CADASTRO C "
                              "ON C.CODLEI = X.CODLEI WHERE ").arg(kTbPPA)
            + leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(), coluna("CODACAO", "N", 4), campoLeiTabela("LEI", "TB")};
    return l;
}

// Movements of actions of the month, or those whose resend was asked for
// this month; various-laws movements first. All entities' actions.
QString sqlMovimentoAcao(QVariantList& p, const RunContext& run, const QString& filtroExtra = QString())
{
    QStringList partes;
    // One branch per law table, various laws first. Each branch reads only movements whose TABELA
    // equals that table. Its LEI column comes from the action's various law in the first branch
    // and from the movement itself in the second.
    for (const QString& tabela : {TB_DIVERSAS, TB_PPA}) {
        const QString lei = tabela == TB_DIVERSAS ? QStringLiteral("A.CODLEI_DIVERSAS") : QStringLiteral("M.CODLEI");
        // ORDER BY counts this select list from 1: 4 TABELA, 23 SEQ_ORDCRO, 1 CODACAO, 3
        // CODLEI_MOV_LEI, 6 DTMOV, 24 IDPESSOA_MOV, 5 TIPOMOV, 19 ENVIOTCE. Inserting or moving a
        // column changes what the file is sorted by. The outer joins keep movements whose action
        // no longer exists, with PROGRAMA, PROJATIV and UNIDADE then null.
        QString s = QStringLiteral("SELECT M.CODACAO, %1 AS LEI, M.CODLEI AS CODLEI_MOV_LEI, M.TABELA, M.TIPOMOV, M.DTMOV, M.FUNCAO, "
                                   "M.SUBFUNCAO, M.NATUREZA, M.TIPOEXECUCAO, M.TIPOACAO, M.ACAOCONTINUA, M.DESCRICAO, M.CODPRODUTO, "
                                   "M.MEDIDA, M.DTINICIO, M.DTFIM, M.NOTA, M.ENVIOTCE, P.PROGRAMA, A.PROJATIV, T.UNIMEDIDA AS UNIDADE, "
                                   "M.SEQ_ORDCRO, M.IDPESSOA AS IDPESSOA_MOV "
                                   "FROM PR_MOVIMENTOACAO M LEFT JOIN PPA_ACOES A ON A.CODACAO = M.CODACAO "
                                   "LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG LEFT JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV "
                                   "WHERE M.TABELA = '%2' AND ")
                        .arg(lei, tabela);
        // Without a filter, a movement counts if it is dated in the run's month and year, or if
        // its ENVIOTCE equals the run's month text. That third value is pushed after the two from
        // mesDoMovimento.
        if (filtroExtra.isEmpty()) {
            s += QStringLiteral("((") + mesDoMovimento(p, run) + QStringLiteral(") OR M.ENVIOTCE = ?)");
            p << run.mes;
        } else {
            // With a filter, its text must hold exactly one placeholder, which is bound to
            // IDPESSOA. The month test then becomes mandatory, and the ENVIOTCE resend is not
            // considered.
            s += filtroExtra;
            p << run.IDPESSOA;
            s += QStringLiteral(" AND ") + mesDoMovimento(p, run);
        }
        partes << s;
    }
    // The movement table is rebuilt month after month, and where its rows
    // land depends on what was deleted and rolled back before: the file
    // follows the movements' own order (law table, month, action, law,
    // date, entity, kind), so a month gives the same file however it got there.
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 4, 23, 1, 3, 6, 24, 5, 19");
}

Layout movimentoAcao()
{
    Layout l;
    l.name = QStringLiteral("MovimentoAcao");
    // The file uses the unfiltered form, so it carries every entity's movements of the month
    // together with those asked to be resent.
    l.query = [](const RunContext& run) {
        QVariantList p;
        const QString sql = sqlMovimentoAcao(p, run);
        return LayoutQuery{sql, p};
    };
    // IDPESSOA is written twice, the exercise year comes after the subfunction, and LEI resolves
    // against the table in TABELA in both law positions.
    l.fields = {
        idpessoa(),
        coluna("CODACAO", "N", 4),
        campoLeiTabela("LEI", "TABELA"),
        constante("N", 2, "1"),
        coluna("DTMOV", "DTRACO", 10),
        coluna("TIPOMOV", "N", 1),
        idpessoa(),
        coluna("FUNCAO", "N", 2),
        coluna("SUBFUNCAO", "N", 3),
        exercicio(),
        coluna("NATUREZA", "N", 2),
        coluna("TIPOEXECUCAO", "N", 2),
        coluna("TIPOACAO", "N", 1),
        // The flag "S"/"N" the movement table keeps: a text field.
        coluna("ACAOCONTINUA", "S", 1),
        coluna("DESCRICAO", "S", 250),
        coluna("CODPRODUTO", "S", 3),
        coluna("MEDIDA", "S", 3),
        coluna("DTINICIO", "DTRACO", 10),
        coluna("DTFIM", "DTRACO", 10),
        campoLeiMovimento("LEI", "TABELA"),
        coluna("NOTA", "S", 250),
    };
    return l;
}

// True only when the trimmed text parses as an integer equal to one of the codes. "02" matches 2,
// while "" or "2a" gives false.
bool dentre(const QString& valor, std::initializer_list<int> codigos)
{
    bool ok = false;
    const int v = valor.trimmed().toInt(&ok);
    if (!ok)
        return false;
    for (int c : codigos)
        if (c == v)
            return true;
    return false;
}

// Reads the entity-filtered form of the movement query, where the month is mandatory and resends
// are not read. An empty result logs the sequence message. Each row can log several messages, all
// at its 1-based line.
bool MovimentoAcao_MSG(RowContext& c)
{
    QVariantList p;
    const auto rows = c.lookup(sqlMovimentoAcao(p, c.run, QStringLiteral("M.IDPESSOA = ?")), p);
    const QString arq = QStringLiteral("MovimentoAcao");
    if (rows.empty()) {
        c.msg.Log(arq, mensagemSequencia(), resolverSequencia(QStringLiteral("MOVIMENTO AÇÃO")), 0);
        return true;
    }
    bool erro = false;
    int linha = 0;
    for (const db::Row& r : rows) {
        ++linha;
        const QString prog = t(r, "PROGRAMA"), acao = t(r, "CODACAO");
        // Captures linha and erro by reference, so every call logs at the current row's line and
        // marks the whole check as failed.
        const auto log = [&](const QString& d, const QString& res) {
            c.msg.Log(arq, d, res, linha);
            erro = true;
        };
        if (!MEDIDA_TCE.contains(t(r, "MEDIDA")))
            log(QStringLiteral("Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. "),
                QStringLiteral("MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (SIGLA ") + t(r, "UNIDADE") + QStringLiteral(")"));
        // The movement table stores 0 for an action without product.
        if (chaveEmBranco(r.text(QStringLiteral("CODPRODUTO"))))
            log(QStringLiteral("ERRO 36: O código da Natureza da Ação não existe na tabela padrão do TCE. "),
                QStringLiteral("MÓDULO PPA - CADASTRO DE PROJETO E ATIVIDADE.") + CR + QStringLiteral("(PROGRAMA Nº ") + prog
                    + QStringLiteral(", AÇÃO Nº ") + acao + QStringLiteral(", PROJETO ATIVIDADE Nº ") + t(r, "PROJATIV")
                    + QStringLiteral(")"));
        const QString suporte = QStringLiteral("MÓDULO PPA - INFORMAR IMEDIATAMENTE O SUPORTE DA DRAVONI.") + CR
            + QStringLiteral("(PROGRAMA Nº ") + prog + QStringLiteral(", AÇÃO Nº ") + acao + QStringLiteral(")");
        const QString natureza = t(r, "NATUREZA");
        // An empty nature is allowed. A present one must parse as 1, 2, 3 or 99.
        if (!natureza.isEmpty() && !dentre(natureza, {1, 2, 3, 99}))
            log(QStringLiteral("ERRO 36: O código da Natureza da Ação não existe na tabela padrão do TCE.") + CR
                    + QStringLiteral("Tabela padrão TCE NaturezaAcao"),
                suporte);
        // Execution type and action type are mandatory. An empty value fails dentre and logs, just
        // as an unknown code does.
        if (!dentre(t(r, "TIPOEXECUCAO"), {1, 2, 99}))
            log(QStringLiteral("ERRO 37: O código do Tipo de Execução da Ação não existe na tabela padrão do TCE.") + CR
                    + QStringLiteral("Tabela padrão TCE TipoExecucaoAcao"),
                suporte);
        if (!dentre(t(r, "TIPOACAO"), {1, 2, 3, 4, 5, 6, 7, 99}))
            log(QStringLiteral("ERRO 38: O código do Tipo da Ação não existe na tabela padrão do TCE.") + CR
                    + QStringLiteral("Tabela padrão TCE TipoAcao"),
                suporte);
        // The law shown in this message is the movement's own CODLEI, not the LEI column, which is
        // the various law in the first branch.
        if (t(r, "TIPOMOV") != QLatin1String("1") && emBranco(r.text(QStringLiteral("NOTA"))))
            log(QStringLiteral("ERRO 41: Não foi informado a justificativa na lei do programa. "),
                QStringLiteral("CADASTRO DE LEI DO PPA/LDO (CÓDIGO LEI Nº ") + t(r, "CODLEI_MOV_LEI") + QStringLiteral(", PROGRAMA Nº ")
                    + prog + QStringLiteral(", AÇÃO Nº ") + acao + QStringLiteral(")"));
    }
    return erro;
}

Layout acaoXPrograma()
{
    Layout l;
    l.name = QStringLiteral("AcaoXPrograma");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // In the LDO branch both law columns are the program's LDO law; in the various branch both
        // are the action's various law. Four branches joined with UNION ALL, with values pushed in
        // text order.
        QString sql = QStringLiteral("SELECT A.CODACAO, P.CODLEI_LDO AS LEIACAO, P.PROGRAMA, P.CODLEI_LDO AS LEIPROG, %1 AS TB "
                                     "FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                                     "INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO WHERE C.MODULO = 'LDO' AND ").arg(kTbPPA)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT A.CODACAO, A.CODLEI_DIVERSAS AS LEIACAO, P.PROGRAMA, A.CODLEI_DIVERSAS AS LEIPROG, "
                              "%1 AS TB FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                              "WHERE A.CODLEI_DIVERSAS IS NOT NULL AND ").arg(kTbDiv)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT A.CODACAO, A.CODLEI AS LEIACAO, P.PROGRAMA, P.CODLEI AS LEIPROG, %1 AS TB "
                              "FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                              "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE C.MODULO = 'PPA' AND ").arg(kTbPPA)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT X.CODACAO, X.CODLEI AS LEIACAO, P.PROGRAMA, P.CODLEI AS LEIPROG, %1 AS TB "
                              "FROM PPA_ACAOALT X INNER JOIN PPA_PROGRAMA P ON P.CODPROG = X.CODPROG "
                              "INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE ").arg(kTbPPA)
            + leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(), coluna("CODACAO", "N", 4), campoLeiTabela("LEIACAO", "TB"), coluna("PROGRAMA", "N", 4),
                campoLeiTabela("LEIPROG", "TB")};
    return l;
}

Layout cancelamentoAcaoXPrograma()
{
    Layout l;
    l.name = QStringLiteral("CancelamentoAcaoXPrograma");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // The shared tail ends in WHERE, so each branch appends its conditions directly after it.
        const QString base = QStringLiteral("FROM PPA_ACAOALT X INNER JOIN PPA_PROGRAMA P ON P.CODPROG = X.CODPROG "
                                            "INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO WHERE ");
        // A various law is looked up among the various laws, never as the plan
        // law that happens to have the same key.
        QString sql = QStringLiteral("SELECT X.CODACAO, A.CODLEI_DIVERSAS AS LEIACAO, P.PROGRAMA, A.CODLEI_DIVERSAS AS LEIPROG, "
                                     "%1 AS TB, C.DTINIALT, %2 AS JUSTIFICA ").arg(kTbDiv, justifica(QStringLiteral("C")))
            + base + guardaJaneiro(p, run) + QStringLiteral(" AND A.CODLEI_DIVERSAS IS NOT NULL");
        // Only this branch requires 'EX' and a law falling in the month. The various-law branch
        // sits under the January guard with no situation filter.
        sql += QStringLiteral(" UNION ALL SELECT X.CODACAO, X.CODLEI AS LEIACAO, P.PROGRAMA, P.CODLEI AS LEIPROG, %1 AS TB, "
                              "C.DTINIALT, %2 AS JUSTIFICA ").arg(kTbPPA, justifica(QStringLiteral("C")))
            + base + QStringLiteral("X.SITUACAO = 'EX' AND ") + leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    // The action's law is resolved once more as the last field.
    l.fields = {idpessoa(),
                coluna("CODACAO", "N", 4),
                campoLeiTabela("LEIACAO", "TB"),
                coluna("PROGRAMA", "N", 4),
                campoLeiTabela("LEIPROG", "TB"),
                coluna("DTINIALT", "DTRACO", 10),
                coluna("JUSTIFICA", "S", 250),
                campoLeiTabela("LEIACAO", "TB")};
    return l;
}

Layout acaoAno()
{
    Layout l;
    l.name = QStringLiteral("AcaoAno");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // The law of the first three branches is paired with its registry's first year: from
        // PPA_CADASTRO for plan laws and from CAD_LEISDIVERSAS for various laws.
        QString sql = QStringLiteral("SELECT A.CODACAO, P.CODLEI_LDO AS LEI, %1 AS TB, C.ANOINI FROM PPA_ACOES A "
                                     "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO "
                                     "WHERE C.MODULO = 'LDO' AND ").arg(kTbPPA)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION SELECT A.CODACAO, A.CODLEI_DIVERSAS AS LEI, %1 AS TB, L.ANOINI FROM PPA_ACOES A "
                              "INNER JOIN CAD_LEISDIVERSAS L ON L.CODLEI = A.CODLEI_DIVERSAS WHERE ").arg(kTbDiv)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT A.CODACAO, A.CODLEI AS LEI, %1 AS TB, C.ANOINI FROM PPA_ACOES A "
                              "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE C.MODULO = 'PPA' AND ").arg(kTbPPA)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT X.CODACAO, X.CODLEI AS LEI, %1 AS TB, C.ANOINI FROM PPA_ACAOALT X "
                              "INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE ").arg(kTbPPA)
            + leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    // The law of this file is looked up with the plan's first year.
    l.fields = {idpessoa(), coluna("CODACAO", "N", 4),
                nomeado("LEI", calculado("S", 7, [](const db::Row& r, RowContext& c) {
                    return codigoLei(r, c, QStringLiteral("LEI"), r.text(QStringLiteral("TB")).trimmed(), t(r, "ANOINI"));
                })),
                coluna("ANOINI", "S", 4)};
    // Field 3 is ANOINI, after IDPESSOA, CODACAO and LEI. The four passes replace it with ANOINI +
    // 0 to 3, while LEI keeps resolving with the row's own first year.
    l.body = [](FileOutput& out) { quatroPassos(out, 3, QStringLiteral("ANOINI")); };
    return l;
}

Layout movimentoAcaoAno()
{
    Layout l;
    l.name = QStringLiteral("MovimentoAcaoAno");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // No entity filter: the month's movements of every entity, in entity, action, law, year
        // and sequence order. Null physical goals and resources become 0.
        const QString sql = QStringLiteral("SELECT M.IDPESSOA, M.CODACAO, M.CODLEI, M.ANO, M.SEQ_ORDCRO, M.DTMOV, M.TIPOMOV, "
                                           "COALESCE(M.METAFISICA, 0) AS METAFISICA, COALESCE(M.RECURSO, 0) AS RECURSO, M.NOTA, M.TABELA "
                                           "FROM PR_MOVIMENTOACAOANO M WHERE ")
            + mesDoMovimento(p, run) + QStringLiteral(" ORDER BY M.IDPESSOA, M.CODACAO, M.CODLEI, M.ANO, M.SEQ_ORDCRO");
        return LayoutQuery{sql, p};
    };
    l.fields = {
        idpessoa(),
        coluna("CODACAO", "N", 4),
        campoLeiTabela("CODLEI", "TABELA"),
        coluna("ANO", "N", 4),
        coluna("SEQ_ORDCRO", "N", 2),
        coluna("DTMOV", "DTRACO", 10),
        coluna("TIPOMOV", "N", 1),
        coluna("METAFISICA", "V", 14),
        coluna("RECURSO", "V", 16),
        campoLeiMovimento("CODLEI", "TABELA"),
        coluna("NOTA", "S", 250),
    };
    l.validate = [](const db::Row& r, RowContext& c) {
        bool erro = false;
        const QString arq = QStringLiteral("MovimentoAcaoAno");
        const QString lei = t(r, "CODLEI"), acao = t(r, "CODACAO");
        const QString cadastro = QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E AÇÕES DO PPA ") + CR + QStringLiteral("(CÓDIGO LEI Nº ")
            + lei + QStringLiteral(", AÇÃO Nº ") + acao;
        // The sign is read from the decimal's unscaled units, so the scale does not matter. Zero
        // passes, and only a value below zero logs.
        if (r.decimal(QStringLiteral("METAFISICA")).units < 0) {
            c.msg.Log(arq, QStringLiteral("ERRO 68: A Meta Física apresenta valor negativo "),
                      cadastro + QStringLiteral(", COM VALOR DA META FÍSICA ") + t(r, "METAFISICA") + QStringLiteral(" )"), c.SEQ);
            erro = true;
        }
        if (r.decimal(QStringLiteral("RECURSO")).units < 0) {
            c.msg.Log(arq, QStringLiteral("ERRO 69: O Recurso apresenta valor negativo "),
                      cadastro + QStringLiteral(", COM VALOR DE RECURSO ") + t(r, "RECURSO") + QStringLiteral(" )"), c.SEQ);
            erro = true;
        }
        if (t(r, "TIPOMOV") != QLatin1String("1") && emBranco(r.text(QStringLiteral("NOTA")))) {
            c.msg.Log(arq, QStringLiteral("ERRO 71: Não foi informado a justificativa na lei do programa. "),
                      QStringLiteral("CADASTRO DE LEI DO PPA/LDO (CÓDIGO LEI Nº ") + lei + QStringLiteral(", AÇÃO Nº ") + acao
                          + QStringLiteral(")"),
                      c.SEQ);
            erro = true;
        }
        return erro;
    };
    return l;
}

// "###,#0.00" on Brazilian settings: "1.234.567,50".
QString mascaraValor(qint64 centavos)
{
    // Works on the absolute value and adds the sign in front. Example: -1230 gives "-12,30", and 5
    // gives "0,05".
    const bool neg = centavos < 0;
    const qint64 a = neg ? -centavos : centavos;
    QString inteiro = QString::number(a / 100);
    // Dots are inserted from the right in steps of three. Example: 123456750 cents gives
    // "1234567"; dots go in at index 4 and then at 1, giving "1.234.567", so the result is
    // "1.234.567,50".
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (neg ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Returns the value at column i in hundredths. A null gives 0. Larger scales drop digits by
// integer division, which truncates toward zero, and smaller ones multiply. Example: units 123456
// at scale 3 give 12345, and units 7 at scale 0 give 700.
qint64 centavos(const db::Row& r, int i)
{
    if (r.isNull(i))
        return 0;
    const auto d = r.decimal(i);
    qint64 u = d.units;
    for (int s = d.scale; s > 2; --s)
        u /= 10;
    for (int s = d.scale; s < 2; ++s)
        u *= 10;
    return u;
}

// The plan approved for the year against the journal's account 5.1.1.
bool MovimentoAcaoAno_INCONS(RowContext& c)
{
    // Only opening runs make the comparison; any other run passes.
    if (!c.run.abertura())
        return false;
    const int mes = c.run.mes.toInt();
    // Debits minus credits, each cast to NUMERIC(18,2), of journal lines with IE 2 and an account
    // starting with '511'. Only companies whose court code is the run's entity count, in the run's
    // month, and in the year read from CADCLI rather than from run.Mexer.
    const auto diario = c.lookup(QStringLiteral("SELECT CAST(COALESCE(SUM(CAST(COALESCE(D.DEBIT, 0) AS NUMERIC(18,2))), 0) - "
                                                "COALESCE(SUM(CAST(COALESCE(D.CREDI, 0) AS NUMERIC(18,2))), 0) AS NUMERIC(18,2)) "
                                                "FROM CONDIA_TCE D INNER JOIN TABEMPRESA E ON E.EMPRESA = D.UG "
                                                "WHERE D.IE = 2 AND E.CODAUDESP = ? AND D.BALCO STARTING WITH '511' "
                                                "AND EXTRACT(MONTH FROM D.DATAE) = ? "
                                                "AND EXTRACT(YEAR FROM D.DATAE) = (SELECT FIRST 1 CAST(MEXER AS INTEGER) FROM CADCLI)"),
                                 {c.run.IDPESSOA, mes});
    // An empty result counts as 0 cents.
    const qint64 totalDiario = diario.empty() ? 0 : centavos(diario.front(), 0);
    QVariantList p{c.run.IDPESSOA};
    // Plan sums are grouped by first year, over actions that have a movement of the entity in the
    // month under a PPA-module law. The IDPESSOA value was pushed before mesDoMovimento's two.
    const auto plano = c.lookup(QStringLiteral("SELECT C.ANOINI, COALESCE(SUM(A.ANO1), 0), COALESCE(SUM(A.ANO2), 0), "
                                               "COALESCE(SUM(A.ANO3), 0), COALESCE(SUM(A.ANO4), 0) FROM PR_MOVIMENTOACAO M "
                                               "INNER JOIN PPA_ACOES A ON A.CODACAO = M.CODACAO "
                                               "INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI AND C.MODULO = 'PPA' "
                                               "WHERE M.IDPESSOA = ? AND ")
                                    + mesDoMovimento(p, c.run) + QStringLiteral(" GROUP BY C.ANOINI ORDER BY C.ANOINI"),
                                p);
    // The plan group whose four years hold the exercise year counts; without
    // one the plan total is zero.
    qint64 totalPlano = 0;
    const int ano = c.run.Mexer.toInt();
    // Groups come in ascending first-year order, and the first whose four years contain the
    // exercise is used. Example: exercise 2025 with ANOINI 2022 gives k = 3 and reads column 4,
    // the ANO4 sum.
    for (const db::Row& r : plano) {
        const int k = ano - r.toInt(0);
        if (!r.isNull(0) && k >= 0 && k <= 3) {
            totalPlano = centavos(r, 1 + k);
            break;
        }
    }
    if (totalPlano == totalDiario)
        return false;
    c.msg.Log(QStringLiteral("MovimentoAcaoAno"),
              QStringLiteral("REGRA 5031: A soma de todas as ações do PPA de ") + mascaraValor(totalPlano)
                  + QStringLiteral(" é diferente do total de (Débitos - Créditos) ") + mascaraValor(totalDiario)
                  + QStringLiteral(" contabilizados no módulo Diário para a conta 5.1.1 - PPA-APROVADO."),
              QStringLiteral("1 - Verifique os valores informados para as ações do PPA e os valores informados de Débito e Crédito "
                             "para as contas 5.1.1 do módulo Diário Razão.")
                  + CR + QStringLiteral("2 - Execute a atualização de sequência para a opção Movimento Acão no Módulo Vestra. ") + CR
                  + QStringLiteral("MÓDULO PPA - CADASTRO DE AÇÕES/PROGRAMAS DO PPA E MÓDULO DIÁRIO RAZÃO."),
              0);
    return true;
}

Layout projetoAtividade()
{
    Layout l;
    l.name = QStringLiteral("ProjetoAtividade");
    // Two branches of projects not yet sent. The first takes projects used in some budget line.
    // The second takes projects of actions whose exact classification has no budget line. UNION
    // removes repeats.
    l.query = [](const RunContext&) {
        return LayoutQuery{QStringLiteral(
            "SELECT T.PROJATIV, T.NOME FROM TABPROJATIV T WHERE COALESCE(T.ENVIADO_TCE, 'N') <> 'S' "
            "AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.PROJATIV = T.PROJATIV) "
            "UNION SELECT T.PROJATIV, T.NOME FROM TABPROJATIV T INNER JOIN PPA_ACOES A ON A.PROJATIV = T.PROJATIV "
            "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG WHERE COALESCE(T.ENVIADO_TCE, 'N') <> 'S' "
            "AND NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.UNIDADE = A.UNIDADE AND D.ORGAO = A.ORGAO AND D.FUNCAO = A.FUNCAO "
            "AND D.SUBFUNCAO = A.SUBFUNCAO AND D.PROGRAMA = P.PROGRAMA AND D.PROJATIV = A.PROJATIV)"),
                           {}};
    };
    l.fields = {idpessoa(), coluna("PROJATIV", "N", 4), exercicio(), coluna("NOME", "S", 250)};
    // A project or activity goes to the court once: marked with the file that carries it.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        // Marks the row's project as sent, so the ENVIADO_TCE filter of the query leaves it out of
        // later runs.
        c.exec(QStringLiteral("UPDATE TABPROJATIV Z SET Z.ENVIADO_TCE = 'S' WHERE Z.PROJATIV = ?"), {r.toInt64(QStringLiteral("PROJATIV"))});
    };
    return l;
}

// Shared by the four correlation branches so that they have the same columns in the same order, as
// the unions require.
QString colunasCorrelacaoProjeto() { return QStringLiteral("A.PROJATIV, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, P.PROGRAMA"); }

Layout correlacaoAcaoXProjetoAtividade()
{
    Layout l;
    l.name = QStringLiteral("CorrelacaoAcaoXProjetoAtividade");
    l.query = [](const RunContext& run) {
        QVariantList p;
        const QString cols = colunasCorrelacaoProjeto();
        QString sql = QStringLiteral("SELECT A.CODACAO, P.CODLEI_LDO AS LEI, %1 AS TB, %2 FROM PPA_ACOES A "
                                     "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO "
                                     "WHERE C.MODULO = 'LDO' AND ").arg(kTbPPA, cols)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT A.CODACAO, A.CODLEI_DIVERSAS AS LEI, %1 AS TB, %2 FROM PPA_ACOES A "
                              "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG WHERE A.CODLEI_DIVERSAS IS NOT NULL AND ").arg(kTbDiv, cols)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT A.CODACAO, A.CODLEI AS LEI, %1 AS TB, %2 FROM PPA_ACOES A "
                              "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                              "WHERE C.MODULO = 'PPA' AND ").arg(kTbPPA, cols)
            + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT X.CODACAO, X.CODLEI AS LEI, %1 AS TB, %2 FROM PPA_ACAOALT X "
                              "INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO INNER JOIN PPA_PROGRAMA P ON P.CODPROG = X.CODPROG "
                              "INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE ").arg(kTbPPA, cols)
            + leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    // The executing entity comes from the run, and the exercise year is written twice: after the
    // law and after the project.
    l.fields = {
        idpessoa(),
        nomeado("IDPESSOA_EXECUTORA", calculado("S", 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA_EXECUTORA; })),
        coluna("CODACAO", "N", 4),
        campoLeiTabela("LEI", "TB"),
        exercicio(),
        coluna("PROJATIV", "N", 4),
        exercicio(),
        coluna("ORGAO", "N", 2),
        coluna("UNIDADE", "N", 3),
        coluna("FUNCAO", "N", 2),
        coluna("SUBFUNCAO", "N", 3),
        coluna("PROGRAMA", "N", 4),
    };
    return l;
}

Layout cancelamentoCorrelacaoAcaoXProjetoAtividade()
{
    Layout l;
    l.name = QStringLiteral("CancelamentoCorrelacaoAcaoXProjetoAtividade");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // The shared tail holds the E.CODAUDESP placeholder before leiNoMes's text. Each branch
        // therefore pushes IDPESSOA before calling leiNoMes.
        const QString base = QStringLiteral("FROM PPA_ACAOALT X INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO "
                                            "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                                            "INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE X.SITUACAO = 'EX' AND E.CODAUDESP = ? AND ");
        const QString cols = QStringLiteral("C.ANOINI, A.PROJATIV, C.DTINIALT, ") + justifica(QStringLiteral("C")) + QStringLiteral(" AS NOTA ");
        QString sql = QStringLiteral("SELECT X.CODACAO, A.CODLEI_DIVERSAS AS LEI, %1 AS TB, ").arg(kTbDiv) + cols + base;
        p << run.IDPESSOA;
        sql += leiNoMes(p, run) + QStringLiteral(" AND A.CODLEI_DIVERSAS IS NOT NULL");
        sql += QStringLiteral(" UNION ALL SELECT X.CODACAO, X.CODLEI AS LEI, %1 AS TB, ").arg(kTbPPA) + cols + base;
        p << run.IDPESSOA;
        sql += leiNoMes(p, run);
        return LayoutQuery{sql, p};
    };
    // The law is resolved again as the last field, after the note.
    l.fields = {idpessoa(),
                coluna("CODACAO", "N", 4),
                campoLeiTabela("LEI", "TB"),
                coluna("ANOINI", "N", 4),
                coluna("PROJATIV", "N", 4),
                exercicio(),
                coluna("DTINIALT", "DTRACO", 10),
                coluna("NOTA", "S", 250),
                campoLeiTabela("LEI", "TB")};
    return l;
}

// ===========================================================================
// Correlations, evaluations and projection

Layout acaoXAcao2012()
{
    Layout l;
    l.name = QStringLiteral("AcaoXAcao2012");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // ANOINI is the literal '2010' in every row. IDEXEC comes from an outer join and is null
        // when the action's company has no row.
        const QString cols = QStringLiteral("E.CODAUDESP AS IDEXEC, '2010' AS ANOINI, A.VERSAO2012_PR, P.PROGRAMA, A.ACAO2012_PR, "
                                            "A.FUNCAO, A.SUBFUNCAO");
        const QString base = QStringLiteral("FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                                            "INNER JOIN TABACAO T ON T.PROJATIV = A.PROJATIV LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA ");
        // Both branches sit under the January guard. The second covers only actions whose various
        // law exists in CAD_LEISDIVERSAS.
        QString sql = QStringLiteral("SELECT A.CODACAO, P.CODLEI AS LEI, %1 AS TB, %2 ").arg(kTbPPA, cols) + base
            + QStringLiteral("WHERE ") + guardaJaneiro(p, run);
        sql += QStringLiteral(" UNION ALL SELECT A.CODACAO, L.CODLEI AS LEI, %1 AS TB, %2 ").arg(kTbDiv, cols) + base
            + QStringLiteral("INNER JOIN CAD_LEISDIVERSAS L ON L.CODLEI = A.CODLEI_DIVERSAS WHERE ") + guardaJaneiro(p, run);
        return LayoutQuery{sql, p};
    };
    l.fields = {
        idpessoa(),
        coluna("CODACAO", "N", 4),
        campoLeiTabela("LEI", "TB"),
        nomeado("escopo da lei", calculado("S", 10, [](const db::Row& r, RowContext& c) {
            // A width 10 text from escopoLei, given the row's law and its table tag.
            return escopoLei(r, c, QStringLiteral("LEI"), r.text(QStringLiteral("TB")).trimmed());
        })),
        coluna("ANOINI", "N", 4),
        coluna("VERSAO2012_PR", "N", 2),
        coluna("PROGRAMA", "N", 4),
        coluna("ACAO2012_PR", "N", 4),
        coluna("IDEXEC", "S", 7),
        coluna("FUNCAO", "N", 2),
        coluna("SUBFUNCAO", "N", 3),
    };
    return l;
}

// The entity's actions: those of the entity whose court code is the run's.
const QString kEntidadeAcao = QStringLiteral("INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA AND E.CODAUDESP = ? ");

// Correlated actions: (a) various law, (b) program of both laws 'NV', (c) the
// same 'IN' dated in the month, (d) alterations not excluded dated in the
// month. With `comAno`, the plan's first year of the action's law comes too.
QString sqlCorrelacao(QVariantList& p, const RunContext& run, bool comAno)
{
    // With comAno, the column is appended to every branch's select list, so all four stay
    // union-compatible.
    const QString ano = comAno ? QStringLiteral(", C.ANOINI") : QString();
    QStringList partes;
    // Every branch starts with kEntidadeAcao's placeholder, so IDPESSOA is pushed before that
    // branch's guard or month values.
    p << run.IDPESSOA;
    // Branch a: each action that has a various law, correlated with itself under that law and
    // tagged as various.
    partes << QStringLiteral("SELECT A.CODACAO, A.CODLEI AS LEIACAO, A.CODACAO AS CDACAOCOR, A.CODLEI_DIVERSAS AS LEICOR, %1 AS TBCOR%2 "
                             "FROM PPA_ACOES A ").arg(kTbDiv, ano)
            + kEntidadeAcao
            + QStringLiteral("LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE A.CODLEI_DIVERSAS IS NOT NULL "
                             "AND C.MODULO IN ('PPA', 'LDO') AND ")
            + guardaJaneiro(p, run);
    p << run.IDPESSOA;
    // Branch b: 'NV' actions of programs whose PPA equals LDO, correlated under the program's LDO
    // law, under the January guard.
    partes << QStringLiteral("SELECT A.CODACAO, A.CODLEI AS LEIACAO, A.CODACAO AS CDACAOCOR, P.CODLEI_LDO AS LEICOR, %1 AS TBCOR%2 "
                             "FROM PPA_ACOES A ").arg(kTbPPA, ano)
            + kEntidadeAcao
            + QStringLiteral("INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                             "WHERE P.PPA = P.LDO AND A.TIPO_LANC = 'NV' AND C.MODULO IN ('PPA', 'LDO') AND ")
            + guardaJaneiro(p, run);
    p << run.IDPESSOA;
    // Branch c: the same as b for 'IN' actions, with a law that falls in the month instead of the
    // guard.
    partes << QStringLiteral("SELECT A.CODACAO, A.CODLEI AS LEIACAO, A.CODACAO AS CDACAOCOR, P.CODLEI_LDO AS LEICOR, %1 AS TBCOR%2 "
                             "FROM PPA_ACOES A ").arg(kTbPPA, ano)
            + kEntidadeAcao
            + QStringLiteral("INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                             "WHERE P.PPA = P.LDO AND A.TIPO_LANC = 'IN' AND ")
            + leiNoMes(p, run);
    p << run.IDPESSOA;
    // Branch d: alterations not excluded. For a program with PPA equal to LDO, the LDO law is used
    // with the plan tag. Otherwise the subtype law is used, or the action's various law when there
    // is no subtype, with the various tag.
    partes << QStringLiteral("SELECT X.CODACAO, X.CODLEI AS LEIACAO, X.CODACAO AS CDACAOCOR, "
                             "CASE WHEN P.PPA = P.LDO THEN P.CODLEI_LDO ELSE COALESCE(P.CODLEI_SUBTIPO, A.CODLEI_DIVERSAS) END AS LEICOR, "
                             "CASE WHEN P.PPA = P.LDO THEN %1 ELSE %2 END AS TBCOR%3 FROM PPA_ACAOALT X "
                             "INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO ").arg(kTbPPA, kTbDiv, ano)
            + kEntidadeAcao
            + QStringLiteral("INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI "
                             "WHERE COALESCE(X.SITUACAO, '') <> 'EX' AND (P.PPA = P.LDO OR P.CODLEI_SUBTIPO IS NOT NULL "
                             "OR A.CODLEI_DIVERSAS IS NOT NULL) AND ")
            + leiNoMes(p, run);
    // UNION removes duplicate lines that several branches produce.
    return partes.join(QStringLiteral(" UNION "));
}

Layout correlacaoAcao()
{
    Layout l;
    l.name = QStringLiteral("CorrelacaoAcao");
    l.query = [](const RunContext& run) {
        QVariantList p;
        const QString sql = sqlCorrelacao(p, run, false);
        return LayoutQuery{sql, p};
    };
    // The action's law always resolves in the plan registry, while the correlated law follows the
    // row's TBCOR.
    l.fields = {idpessoa(), coluna("CODACAO", "N", 4), campoLei("LEIACAO", TB_PPA), coluna("CDACAOCOR", "N", 4),
                campoLeiTabela("LEICOR", "TBCOR")};
    return l;
}

Layout correlacaoAcaoAno()
{
    Layout l;
    l.name = QStringLiteral("CorrelacaoAcaoAno");
    l.query = [](const RunContext& run) {
        QVariantList p;
        const QString sql = sqlCorrelacao(p, run, true);
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(),
                coluna("CODACAO", "N", 4),
                campoLei("LEIACAO", TB_PPA),
                comoGravado("ANOINI", "N", 4),
                coluna("CDACAOCOR", "N", 4),
                campoLeiTabela("LEICOR", "TBCOR"),
                comoGravado("ANOINI", "N", 4)};
    // Fields 3 and 6 are both ANOINI as stored. The four passes overwrite both with the same year,
    // ANOINI + 0 to 3.
    l.body = [](FileOutput& out) { quatroPassos(out, 3, QStringLiteral("ANOINI"), 6); };
    return l;
}

// Excluded correlations of the month; `inner` also requires the law and the
// action's various law to exist.
QString sqlCancelamentoCorrelacao(QVariantList& p, const RunContext& run, bool inner)
{
    // This value binds kEntidadeAcao's placeholder and must come before leiNoMes's values.
    p << run.IDPESSOA;
    // LEI_DIVERSA is the LDO law when the program's PPA equals LDO, and otherwise the action's
    // various law, with the matching tag in TBCOR.
    QString sql = QStringLiteral("SELECT X.CODACAO, X.CODLEI AS LEIACAO, X.CODACAO AS CDACAOCOR, "
                                 "CASE WHEN P.PPA = P.LDO THEN P.CODLEI_LDO ELSE A.CODLEI_DIVERSAS END AS LEI_DIVERSA, "
                                 "CASE WHEN P.PPA = P.LDO THEN %1 ELSE %2 END AS TBCOR, C.DTINIALT, %3 AS JUSTIFICA "
                                 "FROM PPA_ACAOALT X INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO ")
                      .arg(kTbPPA, kTbDiv, justifica(QStringLiteral("C")))
        + kEntidadeAcao + QStringLiteral("INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG ")
        + (inner ? QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI "
                                  "INNER JOIN CAD_LEISDIVERSAS L ON L.CODLEI = A.CODLEI_DIVERSAS ")
                 : QStringLiteral("LEFT JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI "))
        + QStringLiteral("WHERE X.SITUACAO = 'EX' AND (P.PPA = P.LDO OR A.CODLEI_DIVERSAS IS NOT NULL) AND ") + leiNoMes(p, run);
    return sql;
}

Layout cancelamentoCorrelacaoAcao()
{
    Layout l;
    l.name = QStringLiteral("CancelamentoCorrelacaoAcao");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // The outward variant keeps excluded alterations even when their law registry row or the
        // action's various law is missing.
        const QString sql = sqlCancelamentoCorrelacao(p, run, false);
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(),
                coluna("CODACAO", "N", 4),
                campoLei("LEIACAO", TB_PPA),
                coluna("CDACAOCOR", "N", 4),
                campoLeiTabela("LEI_DIVERSA", "TBCOR"),
                coluna("DTINIALT", "DTRACO", 10),
                coluna("JUSTIFICA", "S", 250)};
    return l;
}

Layout cancelamentoCorrelacaoAcaoAno()
{
    Layout l;
    l.name = QStringLiteral("CancelamentoCorrelacaoAcaoAno");
    l.query = [](const RunContext& run) {
        QVariantList p;
        // The inner variant keeps only alterations whose law registry row exists and whose
        // action's various law exists in CAD_LEISDIVERSAS.
        const QString sql = sqlCancelamentoCorrelacao(p, run, true);
        return LayoutQuery{sql, p};
    };
    // One field object is used in two positions, so both year columns always hold the same
    // exercise year.
    const auto ano = nomeado("Mexer", pronto("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }));
    l.fields = {idpessoa(),
                coluna("CODACAO", "N", 4),
                campoLei("LEIACAO", TB_PPA),
                ano,
                coluna("CDACAOCOR", "N", 4),
                campoLeiTabela("LEI_DIVERSA", "TBCOR"),
                ano,
                coluna("DTINIALT", "DTRACO", 10),
                coluna("JUSTIFICA", "S", 250),
                vazioCampo()};
    return l;
}

// Actions of programs not shared by both laws and without a various law. The
// alteration branches keep the month alone, as the numbering of these
// actions (SEQ_ORDCRO_NCORR) does.
QString sqlNaoCorrelacionada(QVariantList& p, const RunContext& run)
{
    const QString base = QStringLiteral("INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG ");
    QStringList partes;
    p << run.IDPESSOA;
    // Branch 1: actions of programs whose PPA differs from LDO and that have no various law, under
    // the January guard, with type '1'.
    partes << QStringLiteral("SELECT A.SEQ_ORDCRO_NCORR, A.CODACAO, A.CODLEI, CAST('1' AS VARCHAR(1)) AS TIPO FROM PPA_ACOES A ")
            + kEntidadeAcao + base
            + QStringLiteral("LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE P.PPA <> P.LDO AND A.CODLEI_DIVERSAS IS NULL "
                             "AND C.MODULO IN ('PPA', 'LDO') AND ")
            + guardaJaneiro(p, run);
    p << run.IDPESSOA;
    // Branch 2: the same actions entered as 'IN', with a law that falls in the month.
    partes << QStringLiteral("SELECT A.SEQ_ORDCRO_NCORR, A.CODACAO, A.CODLEI, CAST('1' AS VARCHAR(1)) AS TIPO FROM PPA_ACOES A ")
            + kEntidadeAcao + base
            + QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE P.PPA <> P.LDO AND A.CODLEI_DIVERSAS IS NULL "
                             "AND A.TIPO_LANC = 'IN' AND ")
            + leiNoMesSemAno(p, run);
    p << run.IDPESSOA;
    // Branch 3: alterations take their own sequence, or the action's when theirs is null. TIPO is
    // '2' for excluded alterations and '1' otherwise.
    partes << QStringLiteral("SELECT COALESCE(X.SEQ_ORDCRO_NCORR, A.SEQ_ORDCRO_NCORR), X.CODACAO, X.CODLEI, "
                             "CAST(CASE WHEN X.SITUACAO = 'EX' THEN '2' ELSE '1' END AS VARCHAR(1)) AS TIPO FROM PPA_ACAOALT X "
                             "INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO ")
            + kEntidadeAcao + base
            + QStringLiteral("INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE P.PPA <> P.LDO AND A.CODLEI_DIVERSAS IS NULL AND ")
            + leiNoMesSemAno(p, run);
    // UNION removes repeats, then rows are sorted by sequence, action, law and type.
    return partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4");
}

Layout acaoNaoCorrelacionada()
{
    Layout l;
    l.name = QStringLiteral("AcaoNaoCorrelacionada");
    l.query = [](const RunContext& run) {
        QVariantList p;
        const QString sql = sqlNaoCorrelacionada(p, run);
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(),
                coluna("SEQ_ORDCRO_NCORR", "N", 4),
                coluna("CODACAO", "N", 4),
                campoLei("CODLEI", TB_PPA),
                comoGravado("TIPO", "N", 1),
                constante("S", 250, "NÃO CORRELACIONADO")};
    return l;
}

Layout acaoAnoNaoCorrelacionada()
{
    // Reuses the query of AcaoNaoCorrelacionada and only replaces the name and fields, putting the
    // exercise year before TIPO.
    Layout l = acaoNaoCorrelacionada();
    l.name = QStringLiteral("AcaoAnoNaoCorrelacionada");
    l.fields = {idpessoa(),
                coluna("SEQ_ORDCRO_NCORR", "N", 4),
                coluna("CODACAO", "N", 4),
                campoLei("CODLEI", TB_PPA),
                nomeado("Mexer", pronto("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; })),
                comoGravado("TIPO", "N", 1),
                constante("S", 250, "NÃO CORRELACIONADO")};
    return l;
}

// Classification key of the evaluation: power, organ, unit, function,
// subfunction, program, project/activity, category, source group and code.
QString chaveClassificacao(const QStringList& partes)
{
    // Numeric parts are rewritten without leading zeros, and other parts are only trimmed.
    // Example: {"01", "02", "003", "10", "301", "0012", "2001", "3", "1", "0100"} gives
    // "1|2|3|10|301|12|2001|3|1|100". This lets text and numeric columns from the two queries meet
    // on one key.
    QStringList limpo;
    for (const QString& s : partes) {
        const QString v = s.trimmed();
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        limpo << (ok ? QString::number(n) : v);
    }
    return limpo.join(QLatin1Char('|'));
}

Layout avaliacaoAcaoAno()
{
    Layout l;
    l.name = QStringLiteral("AvaliacaoAcaoAno");
    l.query = [](const RunContext& run) {
        const int ano = run.Mexer.toInt();
        // From 2015 on, actions come from PPA_LISTA_ACOES at 31 December of the exercise, and META
        // sums INDICEDEZ for that year. The year is pushed before the date, as the placeholders
        // appear.
        if (ano > 2014) {
            return LayoutQuery{QStringLiteral(
                                   "SELECT L.CODACAO, L.CODLEI, L.PODER, L.ORGAO, L.UNIDADE, L.FUNCAO, L.SUBFUNCAO, L.PROGRAMA, "
                                   "L.PROJATIV, L.CATEGORIA, L.FONGRUPO, L.FONCODIGO, "
                                   "COALESCE((SELECT SUM(X.INDICEDEZ) FROM PPA_ACOES_EXEC X WHERE X.CODACAO = L.CODACAO AND X.ANO = ?), 0) "
                                   "AS META FROM PPA_LISTA_ACOES('A', ?) L INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI "
                                   "WHERE C.MODULO = 'PPA' ORDER BY L.CODACAO"),
                               {ano, QDate(ano, 12, 31)}};
        }
        // Up to 2014, META sums every METAREALIZADA of the action with no year filter, and the
        // program comes through an outer join.
        return LayoutQuery{QStringLiteral(
                               "SELECT A.CODACAO, A.CODLEI, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, P.PROGRAMA, "
                               "A.PROJATIV, A.CATEGORIA, A.FONGRUPO, A.FONCODIGO, "
                               "COALESCE((SELECT SUM(X.METAREALIZADA) FROM PPA_ACOES_APURA X WHERE X.CODACAO = A.CODACAO), 0) AS META "
                               "FROM PPA_ACOES A LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                               "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE C.MODULO = 'PPA' ORDER BY A.CODACAO"),
                           {}};
    };
    // Field 5, REALIZADO, is replaced by the body before any row is written. CODLEI resolves
    // through codigoLeiSemAno in the plan registry.
    l.fields = {idpessoa(),
                coluna("CODACAO", "N", 4),
                nomeado("CODLEI", calculado("S", 7, [](const db::Row& r, RowContext& c) { return codigoLeiSemAno(r, c, QStringLiteral("CODLEI"), TB_PPA); })),
                exercicio(),
                coluna("META", "Q", 14),
                coluna("REALIZADO", "V", 16)};
    l.body = [](FileOutput& out) {
        // Outside December the body returns before writing anything, so the file has no rows.
        if (out.ctx.run.mes != QLatin1String("12"))
            return;
        // The year's liquidations, summed once by classification; actions
        // then find theirs in memory.
        const auto liquidado = out.readAll(LayoutQuery{
            QStringLiteral(
                "SELECT K.PODER, K.ORGAO, K.UNIDADE, K.FUNCAO, K.SUBFUNCAO, K.PROGRAMA, K.PROJATIV, K.CATEGORIA, K.FRG, K.FRC, "
                "CAST(SUM(K.VADEM) AS NUMERIC(18,2)) AS VALOR FROM (SELECT "
                "CASE WHEN E.CODLO_ANT > '' THEN SUBSTRING(E.CODLO_ANT FROM 1 FOR 2) ELSE D.PODER END AS PODER, "
                "CASE WHEN E.CODLO_ANT > '' THEN SUBSTRING(E.CODLO_ANT FROM 3 FOR 2) ELSE D.ORGAO END AS ORGAO, "
                "CASE WHEN E.CODLO_ANT > '' THEN SUBSTRING(E.CODLO_ANT FROM 5 FOR 2) ELSE D.UNIDADE END AS UNIDADE, "
                "CASE WHEN E.CATEC_ANT > '' THEN SUBSTRING(E.CATEC_ANT FROM 1 FOR 1) ELSE D.CATEGORIA END AS CATEGORIA, "
                "CASE WHEN E.CFPRO_ANT > '' THEN SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) ELSE D.FUNCAO END AS FUNCAO, "
                "CASE WHEN E.CFPRO_ANT > '' THEN SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) ELSE D.SUBFUNCAO END AS SUBFUNCAO, "
                "CASE WHEN E.CFPRO_ANT > '' THEN SUBSTRING(E.CFPRO_ANT FROM 8 FOR 4) ELSE CAST(D.PROGRAMA AS VARCHAR(10)) END AS PROGRAMA, "
                "CASE WHEN E.CFPRO_ANT > '' THEN SUBSTRING(E.CFPRO_ANT FROM 13 FOR 4) ELSE CAST(D.PROJATIV AS VARCHAR(10)) END AS PROJATIV, "
                "CASE WHEN E.FRG > '' THEN E.FRG ELSE D.FONGRUPO END AS FRG, "
                "CASE WHEN E.FRC > '' THEN E.FRC ELSE D.FONCODIGO END AS FRC, "
                "CAST(V.VADEM AS NUMERIC(18,2)) AS VADEM FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                "WHERE D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO STARTING WITH '3211')) K "
                "GROUP BY K.PODER, K.ORGAO, K.UNIDADE, K.FUNCAO, K.SUBFUNCAO, K.PROGRAMA, K.PROJATIV, K.CATEGORIA, K.FRG, K.FRC"),
            {}});
        // The key uses columns 0 to 9 in the outer SELECT order: power, organ, unit, function,
        // subfunction, program, project, category, source group, source code. The action side
        // builds its key in the same order. When a commitment's earlier classification is filled,
        // it overrides the budget line's. CFPRO_ANT gives the function from characters 1-2, the
        // subfunction from 4-6, the program from 8-11 and the project from 13-16.
        std::map<QString, QString> valores;
        for (const db::Row& r : liquidado)
            valores[chaveClassificacao({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7),
                                        r.text(8), r.text(9)})] = r.text(10);
        // A copy of the layout whose REALIZADO field looks each action's classification up in the
        // map captured by value.
        Layout comValor = out.layout;
        comValor.fields[5] = calculado("V", 16, [valores](const db::Row& r, RowContext&) {
            const QString k = chaveClassificacao({r.text(QStringLiteral("PODER")), r.text(QStringLiteral("ORGAO")),
                                                   r.text(QStringLiteral("UNIDADE")), r.text(QStringLiteral("FUNCAO")),
                                                   r.text(QStringLiteral("SUBFUNCAO")), r.text(QStringLiteral("PROGRAMA")),
                                                   r.text(QStringLiteral("PROJATIV")), r.text(QStringLiteral("CATEGORIA")),
                                                   r.text(QStringLiteral("FONGRUPO")), r.text(QStringLiteral("FONCODIGO"))});
            const auto it = valores.find(k);
            // A classification without liquidations, or with a blank sum, writes "0".
            return it == valores.end() || it->second.trimmed().isEmpty() ? QStringLiteral("0") : it->second;
        });
        // The action query runs again here, and each row is written with the copied layout rather
        // than the registered one.
        out.forEachRow(out.layout.query(out.ctx.run), [&](const db::Row& r) { out.writeRow(r, &comValor); });
    };
    return l;
}

Layout avaliacaoIndicadorAno()
{
    Layout l;
    l.name = QStringLiteral("AvaliacaoIndicadorAno");
    l.query = [](const RunContext& run) {
        const int ano = run.Mexer.toInt();
        QVariantList p;
        // From 2015 on, the values are the year, 31 December and the month, in placeholder order.
        // The CAST test makes the result empty in any month other than "12".
        if (ano > 2014) {
            p << ano << QDate(ano, 12, 31) << run.mes;
            return LayoutQuery{QStringLiteral(
                                   "SELECT L.CODMETA, L.CODLEI, COALESCE((SELECT SUM(X.INDICEDEZ) FROM PPA_METAS_EXEC X "
                                   "WHERE X.CODMETA = L.CODMETA AND X.ANO = ?), 0) AS META FROM PPA_LISTA_METAS('A', ?) L "
                                   "INNER JOIN PPA_CADASTRO C ON C.CODLEI = L.CODLEI WHERE C.MODULO = 'PPA' "
                                   "AND CAST(? AS VARCHAR(2)) = '12' ORDER BY L.CODMETA"),
                               p};
        }
        // Up to 2014, the month is pushed first for the CAST test, then leiNoMes's values.
        // December brings every PPA-module goal; other months bring only 'IN' goals whose law
        // falls in the month. The inner join leaves out goals without measurements.
        p << run.mes;
        QString sql = QStringLiteral("SELECT M.CODMETA, M.CODLEI, COALESCE(SUM(X.METAREALIZADA), 0) AS META FROM PPA_METAS M "
                                     "INNER JOIN PPA_METAS_APURA X ON X.CODMETA = M.CODMETA INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                                     "WHERE ((C.MODULO = 'PPA' AND CAST(? AS VARCHAR(2)) = '12') OR (M.TIPO_LANC = 'IN' AND ")
            + leiNoMes(p, run) + QStringLiteral(")) GROUP BY M.CODMETA, M.CODLEI ORDER BY M.CODMETA");
        return LayoutQuery{sql, p};
    };
    l.fields = {idpessoa(),
                coluna("CODMETA", "S", 4),
                nomeado("CODLEI", calculado("S", 7, [](const db::Row& r, RowContext& c) { return codigoLeiSemAno(r, c, QStringLiteral("CODLEI"), TB_PPA); })),
                exercicio(),
                coluna("META", "V", 14)};
    return l;
}

Layout projecaoReceita()
{
    Layout l;
    l.name = QStringLiteral("ProjecaoReceita");
    l.query = [](const RunContext& run) {
        QVariantList p;
        QStringList partes;
        const int ano = run.Mexer.toInt();
        // The revenue code is the origin code when one is filled, otherwise the code, with dots
        // removed and cut to 12 characters.
        const QString codigo = QStringLiteral(
            "SUBSTRING(REPLACE(CASE WHEN D.CODRE_ORIGEM > '' THEN D.CODRE_ORIGEM ELSE D.CODRE END, '.', '') FROM 1 FOR 12)");
        // Statement k reads column ANOk and labels it with year Mexer - 4 + k. Example: exercise
        // 2025 gives 2022 to 2025 for ANO1 to ANO4. Codes starting with 9510 or 9710 go to area
        // '6', all others to '3'.
        for (int k = 1; k <= 4; ++k) {
            partes << QStringLiteral("SELECT %1 AS CODIGO, CASE WHEN REPLACE(D.CODRE, '.', '') STARTING WITH '9510' "
                                     "OR REPLACE(D.CODRE, '.', '') STARTING WITH '9710' THEN '6' ELSE '3' END AS AREA, "
                                     "CAST(? AS INTEGER) AS ANO, CAST(COALESCE(SUM(R.ANO%2), 0) AS NUMERIC(18,2)) AS VALOR FROM PPA_RECEITA R "
                                     "INNER JOIN PPA_CADREC D ON D.CODRECEITA = R.CODRECEITA "
                                     "WHERE R.ADM = (SELECT FIRST 1 E.ADM FROM TABEMPRESA E WHERE E.EMPRESA = ?) "
                                     "GROUP BY 1, 2, 3")
                          .arg(codigo)
                          .arg(k);
            // The year and then the company, in the order of the statement's two placeholders.
            p << (ano - 4 + k) << run.empresa;
        }
        return LayoutQuery{partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3, 2"), p};
    };
    // Each piece is a slice of the 12-character code. The offsets 0, 1, 2, 3, 4, 6, 8 and 10 with
    // widths 1, 1, 1, 1, 2, 2, 2 and 2 cover it whole. Example: "123456789012" gives 1, 2, 3, 4,
    // 56, 78, 90 and 12, and a shorter code leaves the later pieces empty.
    const auto parte = [](int de, int n) {
        return nomeado("codigo da receita", calculado("N", n, [de, n](const db::Row& r, RowContext&) { return t(r, "CODIGO").mid(de, n); }));
    };
    l.fields = {
        idpessoa(),
        // The plan law of the registry: scope plan, first year the exercise
        // (else, as for every plan law, the lowest code of the plan).
        nomeado("lei do PPA", calculado("S", 7, [](const db::Row&, RowContext& c) {
            // The lookup sits under a fixed key of the context cache, so every row of the file
            // gets the same law. Laws marked excluded are skipped. A law whose first year is the
            // exercise sorts first; otherwise the lowest code wins.
            return c.cache().get<QString>(QStringLiteral("ppa.projecao.lei"), [&c] {
                const auto rows = c.lookup(QStringLiteral(
                    "SELECT FIRST 1 L.CODIGO FROM PR_LEIATO L WHERE L.TB = 'PPA_CADASTRO' AND COALESCE(L.EXCLUIDO_SIMAM, 'N') = 'N' "
                    "AND L.KOVA_CODIGO IN (SELECT C.CODLEI FROM PPA_CADASTRO C WHERE C.MODULO = 'PPA') "
                    "ORDER BY CASE WHEN L.ANOINICIAL = ? THEN 0 ELSE 1 END, L.CODIGO"),
                    {c.run.Mexer});
                // No registered plan law writes an empty field.
                return rows.empty() ? QStringLiteral("") : rows.front().text(0).trimmed();
            });
        })),
        parte(0, 1), parte(1, 1), parte(2, 1), parte(3, 1), parte(4, 2), parte(6, 2), parte(8, 2), parte(10, 2),
        exercicio(),
        nomeado("IDPESSOA_EXECUTORA", calculado("S", 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA_EXECUTORA; })),
        coluna("AREA", "S", 2),
        coluna("ANO", "N", 4),
        coluna("VALOR", "V", 16),
    };
    return l;
}

} // namespace

void registerPlanejamentoPPA(LayoutRegistry& registry)
{
    using validation::LogModule;
    // Every layout of this unit is added here, followed by four empty layouts created with vazio
    // for files that have no content.
    registry.add(programa());
    registry.add(movimentoPrograma());
    registry.add(indicador());
    registry.add(movimentoIndicador());
    registry.add(medidaEsperadaIndicador());
    registry.add(programaXIndicador());
    registry.add(cancelamentoProgramaXIndicador());
    registry.add(indicadorXObjetivoMilenio());
    registry.add(medidaEsperadaObjetivoMilenio());
    registry.add(acao());
    registry.add(movimentoAcao());
    registry.add(acaoXPrograma());
    registry.add(cancelamentoAcaoXPrograma());
    registry.add(acaoAno());
    registry.add(movimentoAcaoAno());
    registry.add(projetoAtividade());
    registry.add(correlacaoAcaoXProjetoAtividade());
    registry.add(cancelamentoCorrelacaoAcaoXProjetoAtividade());
    registry.add(acaoXAcao2012());
    registry.add(correlacaoAcao());
    registry.add(cancelamentoCorrelacaoAcao());
    registry.add(acaoNaoCorrelacionada());
    registry.add(correlacaoAcaoAno());
    registry.add(cancelamentoCorrelacaoAcaoAno());
    registry.add(acaoAnoNaoCorrelacionada());
    registry.add(avaliacaoAcaoAno());
    registry.add(avaliacaoIndicadorAno());
    registry.add(vazio("AvaliacaoIndicadorXObjetivoMilenio"));
    registry.add(vazio("AvaliacaoObjetivoMilenio"));
    registry.add(projecaoReceita());
    registry.add(vazio("RevisaoPrevisaoInicialDespesa"));
    registry.add(vazio("RevisaoAlteracaoOrcamentaria"));

    const LogModule pla = LogModule::PLA;
    // Each check is registered under module PLA with its name and function. Three of them also
    // carry the name of the file they examine, while the others leave that name empty.
    registry.addCheck(CheckEntry{pla, QStringLiteral("MovimentoPrograma_MSG"), QString(), false, MovimentoPrograma_MSG});
    registry.addCheck(CheckEntry{pla, QStringLiteral("MovimentoIndicador_INCONS"), QString(), false, MovimentoIndicador_INCONS});
    registry.addCheck(CheckEntry{pla, QStringLiteral("ProgramaXIndicador_MSG_FECHAMENTO"), QStringLiteral("ProgramaXIndicador"), false,
                                 ProgramaXIndicador_MSG_FECHAMENTO});
    registry.addCheck(CheckEntry{pla, QStringLiteral("MedidaEsperadaObjetivoMilenio_MSG5025"),
                                 QStringLiteral("MedidaEsperadaObjetivoMilenio"), false, MedidaEsperadaObjetivoMilenio_MSG5025});
    registry.addCheck(CheckEntry{pla, QStringLiteral("MovimentoAcao_MSG"), QString(), false, MovimentoAcao_MSG});
    registry.addCheck(CheckEntry{pla, QStringLiteral("MovimentoAcaoAno_INCONS"), QStringLiteral("MovimentoAcaoAno"), false,
                                 MovimentoAcaoAno_INCONS});
}

} // namespace vestra::remessa
