/*
 * Builds and runs the read-only searches behind the pick windows for commitments, suppliers with
 * their activities, and budget lines. It also provides helpers that reduce, format and check
 * CNPJ/CPF text. Each search turns the filled filter boxes into AND-joined conditions and binds
 * each typed value in the same order as its '?' mark. The commitment search is split into steps:
 * clausulaEmpenho builds the WHERE once, the PesquisaEmpenho constructor runs a totals query and
 * opens a cursor over the same source and clause, and proximos drains the cursor in batches,
 * committing after the last row. The other searches open their own transaction and read every row
 * at once.
 */
#include "maintenance/Pesquisa.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/DocumentChecks.h"
#include "format/Lookups.h"

namespace vestra::maintenance {

namespace {

// Parses the trimmed text. Anything toInt rejects, such as letters, a decimal point or an
// out-of-range value, gives nullopt. So " 42 " gives 42 and "4a" gives nothing.
std::optional<int> inteiro(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A NULL column becomes nullopt rather than the 0 that toInt would give, so a missing number stays
// distinct from zero.
std::optional<int> inteiroLido(const db::Row& r, const QString& coluna)
{
    return r.isNull(coluna) ? std::nullopt : std::optional<int>(r.toInt(coluna));
}

// A NULL reads as zero with two decimal places, so no null amount reaches the result structs or
// the totals.
db::Decimal decimalLido(const db::Row& r, const QString& coluna)
{
    return r.isNull(coluna) ? db::Decimal{0, 2} : r.decimal(coluna);
}

// A NULL gives an invalid QDate, which callers test with isValid.
QDate dataLida(const db::Row& r, const QString& coluna) { return r.isNull(coluna) ? QDate() : r.date(coluna); }

// A typed text as a value: cast, so a text longer than the column it is
// compared with finds nothing instead of failing.
const QString kTexto = QStringLiteral("CAST(? AS VARCHAR(100))");

// A condition that can never hold: a number box that holds no number.
const QString kNada = QStringLiteral("1 = 0");

// The FROM part shared by the totals query and the row query, so the totals cover exactly the rows
// listed. The clause from clausulaEmpenho is appended directly after it. The inner joins drop any
// commitment without a matching supplier or budget line.
const char* const kFonteEmpenho =
    " DESPES INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
    // One row per commitment even when an advance was accounted for more than once.
    "LEFT JOIN (SELECT DISTINCT PKEMP FROM DESPESAD) DESPESAD ON DESPES.PKEMP=DESPESAD.PKEMP "
    "LEFT JOIN CONTRATOS ON CONTRATOS.CODIGO=DESPES.CONTRATO ";

// Takes the commitment's own column when it holds non-blank text, and the budget line's column
// otherwise. For example, escolhaFonte("FRI","FONINDUSO","FONINDUSO") gives CASE WHEN
// COALESCE(TRIM(DESPES.FRI), '') <> '' THEN DESPES.FRI ELSE DESDIS.FONINDUSO END AS FONINDUSO.
QString escolhaFonte(const char* propria, const char* daFicha, const char* nome)
{
    return QStringLiteral("CASE WHEN COALESCE(TRIM(DESPES.%1), '') <> '' THEN DESPES.%1 ELSE DESDIS.%2 END AS %3")
        .arg(QLatin1String(propria), QLatin1String(daFicha), QLatin1String(nome));
}

} // namespace

// ---------------------------------------------------------------------------
// Commitments

QString codigoMascarado(const QString& texto)
{
    QString t = texto;
    // The separators and blanks a masked box shows when nothing was typed, or
    // after the last typed digit, say nothing.
    while (!t.isEmpty() && (t.back() == QChar(' ') || t.back() == QChar('.')))
        t.chop(1);
    if (t.trimmed().isEmpty())
        return {};
    // Inner blanks become LIKE's one-character wildcard. For example, "01.2 .5" gives "01.2_.5",
    // while "01.2 . " is first chopped to "01.2".
    t.replace(QChar(' '), QChar('_'));
    return t;
}

// Adds conditions in a fixed order. Each filled box adds one condition and exactly one bound
// value, except kNada, which adds none. This keeps c and v aligned with the '?' marks. Nothing
// filled leaves where empty.
ClausulaPesquisa clausulaEmpenho(const FiltroEmpenho& f)
{
    QStringList c;
    QVariantList v;
    // Prefix match: the caller has already trimmed or masked the value, and '%' is appended to it.
    // An empty value adds nothing.
    auto comeca = [&](const QString& valor, const char* coluna) {
        if (valor.isEmpty())
            return;
        c << QStringLiteral("%1 LIKE %2").arg(QLatin1String(coluna), kTexto);
        v << valor + QChar('%');
    };
    // Whole-number box: a blank adds nothing. A non-number adds kNada and no value, so the whole
    // search returns no rows rather than ignoring the box. For example, empenho "12x" gives "1 =
    // 0".
    auto numero = [&](const QString& valor, const char* coluna) {
        if (valor.trimmed().isEmpty())
            return;
        const auto n = inteiro(valor);
        if (!n) {
            c << kNada;
            return;
        }
        c << QStringLiteral("%1 = ?").arg(QLatin1String(coluna));
        v << *n;
    };
    comeca(f.vincodigo.trimmed(), "DESPES.VINCODIGO");
    comeca(f.vingrupo.trimmed(), "DESPES.VINGRUPO");
    numero(f.empenho, "DESPES.NEMPG");
    numero(f.ficha, "DESPES.FICHA");
    // Here blanks are removed entirely, unlike funcional and categoria, where they become
    // wildcards. So "01 02" searches DESDIS.CODLO LIKE "0102%".
    QString local = f.local;
    local.remove(QChar(' '));
    comeca(local, "DESDIS.CODLO");
    comeca(codigoMascarado(f.funcional), "DESDIS.CFPRO");
    comeca(codigoMascarado(f.categoria), "DESPES.CATEC");
    numero(f.fornecedor, "DESFOR.CODIF");
    // An invalid (null) date adds no condition.
    if (f.data.isValid()) {
        c << QStringLiteral("DESPES.DATAE = ?");
        v << f.data;
    }
    ClausulaPesquisa out;
    // With no conditions, the text appended after kFonteEmpenho is empty, not a bare " WHERE ".
    if (!c.isEmpty())
        out.where = QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    out.valores = v;
    return out;
}

// Compares against the exact text "FireBird 1.5". That value casts the history through a BLOB text
// and keeps its case. Any other value, including the empty default of pesquisarEmpenhos,
// upper-cases it. Both forms keep the first 255 characters.
QString sqlPesquisaEmpenho(const QString& versaoFirebird, const QString& where)
{
    const QString historico =
        versaoFirebird == QLatin1String("FireBird 1.5")
            ? QStringLiteral("CAST(CAST(SUBSTRING(despes.PRODU FROM 1 FOR 255) AS BLOB SUB_TYPE 1 SEGMENT SIZE 80) AS "
                             "VARCHAR(255)) AS HISTORICO")
            : QStringLiteral("UPPER(CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 255) AS VARCHAR(255))) AS HISTORICO");
    // The aliases here are the names the empenho reader looks up, so renaming one needs the same
    // change there. VALIQ is SUBEMPENHADO. PRESTOU_CONTA is DESPESAD's key, which is NULL when no
    // advance was accounted for.
    const QString lista =
        QStringLiteral("DESPES.LICIT, DESPES.NEMPG, DESPES.TPEM, DESPES.PROC, DESPES.FICHA, ")
        + escolhaFonte("FRI", "FONINDUSO", "FONINDUSO") + QStringLiteral(", ") + escolhaFonte("FRG", "FONGRUPO", "FONGRUPO")
        + QStringLiteral(", ") + escolhaFonte("FRC", "FONCODIGO", "FONCODIGO")
        + QStringLiteral(", DESPES.DATAE, DESFOR.NOME, DESFOR.CODIF, DESPES.VADEM, DESPES.SUBEMPENHADO AS VALIQ, "
                         "DESPES.ANULA, DESPES.DTPAG, DESPES.VAPAG, DESDIS.CODLO, DESDIS.CFPRO, DESPES.CATEC, "
                         "DESPES.ORDCRE, DESPES.DESCO, DESPES.PKEMP, DESDIS.BALCO, DESDIS.EXTRA, DESPES.SUBEM, "
                         "DESPES.NUMPED, DESPES.REFORCO, DESPES.ELEMENTO, DESPESAD.PKEMP AS PRESTOU_CONTA, "
                         "DESDIS.EMPRESA, DESPES.VINGRUPO, DESPES.VINCODIGO, ")
        + historico + QStringLiteral(", DESPES.CONVENIO, DESPES.CONTRATO");
    // where is appended unchanged, so it must be empty or begin with " WHERE ", as clausulaEmpenho
    // returns it.
    return QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + QString::fromLatin1(kFonteEmpenho) + where
        + QStringLiteral(" ORDER BY DESPES.NEMPG");
}

namespace {

// Reads each field by its alias. Nullable integers go through inteiroLido and amounts through
// decimalLido; PKEMP alone is read with toInt directly.
EmpenhoLinha empenho(const db::Row& r)
{
    EmpenhoLinha e;
    auto t = [&r](const char* c) { return r.text(QString::fromLatin1(c)); };
    auto n = [&r](const char* c) { return inteiroLido(r, QString::fromLatin1(c)); };
    auto d = [&r](const char* c) { return decimalLido(r, QString::fromLatin1(c)); };
    e.PKEMP = r.toInt(QStringLiteral("PKEMP"));
    e.NEMPG = n("NEMPG");
    e.LICIT = t("LICIT");
    e.TPEM = t("TPEM");
    e.PROC = t("PROC");
    e.FICHA = n("FICHA");
    e.FONINDUSO = t("FONINDUSO");
    e.FONGRUPO = t("FONGRUPO");
    e.FONCODIGO = t("FONCODIGO");
    e.DATAE = dataLida(r, QStringLiteral("DATAE"));
    e.NOME = t("NOME");
    e.CODIF = n("CODIF");
    e.VADEM = d("VADEM");
    e.VALIQ = d("VALIQ");
    e.ANULA = d("ANULA");
    e.DTPAG = dataLida(r, QStringLiteral("DTPAG"));
    e.VAPAG = d("VAPAG");
    e.CODLO = t("CODLO");
    e.CFPRO = t("CFPRO");
    e.CATEC = t("CATEC");
    e.ORDCRE = n("ORDCRE");
    e.DESCO = d("DESCO");
    e.BALCO = t("BALCO");
    e.EXTRA = t("EXTRA");
    e.SUBEM = n("SUBEM");
    e.NUMPED = n("NUMPED");
    e.REFORCO = t("REFORCO");
    e.ELEMENTO = t("ELEMENTO");
    e.PRESTOU_CONTA = n("PRESTOU_CONTA");
    e.EMPRESA = n("EMPRESA");
    e.VINGRUPO = t("VINGRUPO");
    e.VINCODIGO = t("VINCODIGO");
    e.HISTORICO = t("HISTORICO");
    e.CONVENIO = n("CONVENIO");
    e.CONTRATO = t("CONTRATO");
    return e;
}

} // namespace

// The clause is built once, so the totals and the rows bind the same values. Both queries run in
// the one read-only transaction m_tra. The totals query completes before the cursor opens, and the
// cursor then stays open across calls to proximos.
PesquisaEmpenho::PesquisaEmpenho(db::Attachment& att, const FiltroEmpenho& filtro, const QString& versaoFirebird)
{
    const ClausulaPesquisa c = clausulaEmpenho(filtro);
    m_tra = std::make_unique<db::Transaction>(att, db::Transaction::Mode::ReadOnly);
    const auto tot = db::queryAll(att, *m_tra,
                                  QStringLiteral("select COUNT(DESPES.NEMPG) AS QUANT, COALESCE(SUM(DESPES.VADEM), 0) AS VADEM, "
                                                 "COALESCE(SUM(DESPES.SUBEMPENHADO), 0) AS VALIQ, "
                                                 "COALESCE(SUM(DESPES.VAPAG), 0) AS VAPAG from ")
                                      + QString::fromLatin1(kFonteEmpenho) + c.where,
                                  c.valores);
    // COALESCE makes the sums zero when nothing matches. If no row comes back at all, m_totais
    // keeps its defaults.
    if (!tot.empty()) {
        m_totais.QUANT = tot.front().toInt64(QStringLiteral("QUANT"));
        m_totais.VADEM = decimalLido(tot.front(), QStringLiteral("VADEM"));
        m_totais.VALIQ = decimalLido(tot.front(), QStringLiteral("VALIQ"));
        m_totais.VAPAG = decimalLido(tot.front(), QStringLiteral("VAPAG"));
    }
    m_st = std::make_unique<db::Statement>(att, *m_tra, sqlPesquisaEmpenho(versaoFirebird, c.where));
    m_cur = m_st->open(*m_tra, c.valores);
}

// Releases the cursor before the statement it came from. m_tra is declared first, so it is
// destroyed after both.
PesquisaEmpenho::~PesquisaEmpenho()
{
    m_cur.reset();
    m_st.reset();
}

// Once the cursor is gone, it returns false without reading. Reaching the end releases the cursor
// and statement and commits m_tra, keeping rows appended earlier in the call. After exactly maximo
// rows it returns true even if none remain, so the end shows up only on a later call.
bool PesquisaEmpenho::proximos(std::vector<EmpenhoLinha>& destino, int maximo)
{
    if (!m_cur)
        return false;
    for (int i = 0; i < maximo; ++i) {
        if (!m_cur->next()) {
            m_cur.reset();
            m_st.reset();
            m_tra->commit();
            return false;
        }
        destino.push_back(empenho(m_cur->row()));
    }
    return true;
}

// Drains 1000 rows per call into one vector. The totals were computed in the constructor and are
// copied only when a pointer is given.
std::vector<EmpenhoLinha> pesquisarEmpenhos(db::Attachment& att, const FiltroEmpenho& filtro, const QString& versaoFirebird,
                                            TotaisEmpenho* totais)
{
    PesquisaEmpenho p(att, filtro, versaoFirebird);
    std::vector<EmpenhoLinha> out;
    while (p.proximos(out, 1000)) {
    }
    if (totais)
        *totais = p.totais();
    return out;
}

// ---------------------------------------------------------------------------
// Suppliers

std::vector<FornecedorLinha> pesquisarFornecedores(db::Attachment& att, const FiltroFornecedor& f)
{
    QStringList c;
    QVariantList v;
    QString juncao;
    // Word search on the name; pesquisaPalavras supplies both the condition and its values.
    if (!f.nome.trimmed().isEmpty()) {
        const auto p = pesquisaPalavras(QStringLiteral("D.NOME"), f.nome);
        c << p.condition;
        v << p.values;
    }
    // With no digits, only equality with the trimmed text is tested. Otherwise %1 fills both
    // places with kTexto, and two values follow. For example, "12.345.678/0001-90" tests INSMF =
    // "12.345.678/0001-90" or AUDESP_NUMERO LIKE "12345678000190%".
    if (!f.documento.trimmed().isEmpty()) {
        const QString digitos = digitosDocumento(f.documento);
        if (digitos.isEmpty()) {
            c << QStringLiteral("D.insmf = %1").arg(kTexto);
            v << f.documento.trimmed();
        } else {
            c << QStringLiteral("(D.insmf = %1 OR D.AUDESP_NUMERO LIKE %1)").arg(kTexto);
            v << f.documento.trimmed() << digitos + QChar('%');
        }
    }
    // A code that is not a whole number returns an empty list without querying, unlike the
    // commitment search, which queries with kNada.
    if (!f.codigo.trimmed().isEmpty()) {
        const auto n = inteiro(f.codigo);
        if (!n)
            return {};
        c << QStringLiteral("D.CODIF = ?");
        v << *n;
    }
    if (!f.fantasia.trimmed().isEmpty()) {
        const auto p = pesquisaPalavras(QStringLiteral("D.NOM_FANT"), f.fantasia);
        c << p.condition;
        v << p.values;
    }
    if (f.escolha == FiltroFornecedor::Escolha::ApenasContrato)
        c << QStringLiteral("D.CODIF IN (SELECT CODIF FROM CONTRATOS)");
    else if (f.escolha == FiltroFornecedor::Escolha::ApenasConvenio)
        c << QStringLiteral("(D.CODIF IN (SELECT CODIF FROM CADCONV) OR D.CODIF IN (SELECT CODIF_CONC FROM CADCONV))");
    // The activity search needs the two LEFT JOINs. These can repeat a supplier once per activity,
    // and the DISTINCT folds the repeats back into one row. Without an activity, juncao stays
    // empty.
    if (!f.atividade.trimmed().isEmpty()) {
        const auto p = pesquisaPalavras(QStringLiteral("UPPER(DA.DESCRICAO)"), f.atividade);
        c << p.condition;
        v << p.values;
        juncao = QStringLiteral(" LEFT JOIN DESFOR_ATIVIDADES DAS ON DAS.CODIF = D.CODIF LEFT JOIN DESFOR_ATIV DA ON "
                                "DA.CODATIV = DAS.CODATIV ");
    }
    QString sql = QStringLiteral("SELECT DISTINCT D.CODIF, D.NOME, D.INSMF, D.ENDER, D.COMPL, D.CEPCI, D.UF, D.CEP, "
                                 "D.NOM_FANT, D.EMAIL FROM DESFOR D ")
        + juncao;
    if (!c.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY D.NOME, D.CODIF");
    // The transaction, statement and cursor are local, so they last only for this call.
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    db::Statement st(att, tra, sql);
    auto cur = st.open(tra, v);
    std::vector<FornecedorLinha> out;
    while (cur->next()) {
        const db::Row& r = cur->row();
        auto t = [&r](const char* col) { return r.text(QString::fromLatin1(col)); };
        // The brace list must follow FornecedorLinha's field order.
        out.push_back({r.toInt(QStringLiteral("CODIF")), t("NOME"), t("INSMF"), t("ENDER"), t("COMPL"), t("CEPCI"), t("UF"),
                       t("CEP"), t("NOM_FANT"), t("EMAIL")});
    }
    return out;
}

// CODATIV may be NULL, so it is kept as an optional; rows come ordered by CODATIV.
std::vector<AtividadeFornecedor> atividadesFornecedor(db::Attachment& att, int codif)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<AtividadeFornecedor> out;
    for (const db::Row& r : db::queryAll(att, tra,
                                         QStringLiteral("SELECT CODIF, CODATIV, DESCRATIV FROM desfor_atividades "
                                                        "WHERE CODIF = ? ORDER BY CODATIV"),
                                         {codif}))
        out.push_back({r.toInt(QStringLiteral("CODIF")), inteiroLido(r, QStringLiteral("CODATIV")),
                       r.text(QStringLiteral("DESCRATIV"))});
    return out;
}

// Keeps only the ASCII digits, in order: "123.456.789-09" gives "12345678909".
QString digitosDocumento(const QString& texto)
{
    QString out;
    for (const QChar ch : texto)
        if (ch >= QChar('0') && ch <= QChar('9'))
            out += ch;
    return out;
}

// With fewer than 14 digits, pads to 11 with leading zeros, keeps the last 11 and applies the CPF
// mask: "1234567890" gives "012.345.678-90". With 14 or more, the first 14 get the CNPJ mask and
// any extra digits are dropped.
QString formatarDocumento(const QString& texto)
{
    const QString d = digitosDocumento(texto);
    if (d.isEmpty())
        return {};
    if (d.size() < 14) {
        const QString s = d.rightJustified(11, QChar('0')).right(11);
        return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
    }
    const QString s = d.left(14);
    return s.left(2) + u'.' + s.mid(2, 3) + u'.' + s.mid(5, 3) + u'/' + s.mid(8, 4) + u'-' + s.mid(12, 2);
}

// Splits at 14 digits, as formatarDocumento does. The CPF check receives the digits left-padded
// with zeros to at least 11.
QString avisoDocumento(const QString& texto)
{
    const QString d = digitosDocumento(texto);
    if (d.isEmpty())
        return {};
    if (d.size() < 14)
        return format::cpf(d.rightJustified(11, QChar('0'))) ? QString() : QStringLiteral("CPF Inválido !!!");
    return format::cgc(d) ? QString() : QStringLiteral("CNPJ Inválido !!!");
}

// Uses a different split from avisoDocumento. 14 or more digits get the CNPJ check; exactly 11 or
// 12 get the CPF check, unpadded. Any other length, including none, is not flagged.
bool documentoErrado(const QString& insmf)
{
    const QString d = digitosDocumento(insmf);
    if (d.size() >= 14)
        return !format::cgc(d);
    if (d.size() == 11 || d.size() == 12)
        return !format::cpf(d);
    return false;
}

// ---------------------------------------------------------------------------
// Budget lines

std::vector<DespesaLinha> pesquisarDespesas(db::Attachment& att, const std::optional<FiltroDespesa>& filtro)
{
    // The base WHERE is always present, so each filter appends " AND ...". Only lines outside
    // EXTRA 'N' are excluded... lines with EXTRA 'N' and a non-zero DOTAC are listed.
    QString sql = QStringLiteral("SELECT empresa, ficha,  poder, UNIDADE, ORGAO,  cfpro, vingrupo, VINCODIGO,  catec, DOTAC "
                                 "FROM DESDIS WHERE  EXTRA = 'N'  AND DOTAC <> 0 ");
    QVariantList v;
    if (filtro) {
        // An empty box filters nothing: a line without a local code is still
        // listed when the local box is empty.
        auto comeca = [&](const QString& valor, const char* coluna) {
            // Blanks become '_'. Local is trimmed first, so only its inner blanks act as
            // wildcards: " 01 2 " searches CODLO LIKE "01_2%". The masked boxes arrive already
            // converted.
            QString t = valor;
            t.replace(QChar(' '), QChar('_'));
            if (t.isEmpty())
                return;
            sql += QStringLiteral(" AND %1 LIKE %2").arg(QLatin1String(coluna), kTexto);
            v << t + QChar('%');
        };
        comeca(filtro->local.trimmed(), "CODLO");
        comeca(codigoMascarado(filtro->funcional), "CFPRO");
        comeca(codigoMascarado(filtro->categoria), "CATEC");
        comeca(filtro->vingrupo.trimmed(), "VINGRUPO");
        comeca(filtro->vincodigo.trimmed(), "VINCODIGO");
    }
    sql += QStringLiteral(" ORDER BY FICHA");
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    db::Statement st(att, tra, sql);
    auto cur = st.open(tra, v);
    std::vector<DespesaLinha> out;
    while (cur->next()) {
        const db::Row& r = cur->row();
        DespesaLinha l;
        l.EMPRESA = inteiroLido(r, QStringLiteral("EMPRESA"));
        // FICHA is read without a NULL check, unlike EMPRESA.
        l.FICHA = r.toInt(QStringLiteral("FICHA"));
        l.PODER = r.text(QStringLiteral("PODER"));
        l.UNIDADE = r.text(QStringLiteral("UNIDADE"));
        l.ORGAO = r.text(QStringLiteral("ORGAO"));
        l.CFPRO = r.text(QStringLiteral("CFPRO"));
        l.VINGRUPO = r.text(QStringLiteral("VINGRUPO"));
        l.VINCODIGO = r.text(QStringLiteral("VINCODIGO"));
        l.CATEC = r.text(QStringLiteral("CATEC"));
        l.DOTAC = decimalLido(r, QStringLiteral("DOTAC"));
        out.push_back(l);
    }
    return out;
}

format::SearchCondition pesquisaPalavras(const QString& coluna, const QString& texto)
{
    // Texts over 1022 characters get a condition that can never hold, with no values. Otherwise
    // the column is cast to VARCHAR(1024) before format::PESQUISA builds the condition. For
    // example, a text of 1023 characters gives " (1 = 0)".
    constexpr int kLargura = 1024;
    if (texto.size() > kLargura - 2)
        return {QStringLiteral(" (%1)").arg(kNada), {}};
    return format::PESQUISA(QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(coluna).arg(kLargura), texto);
}

} // namespace vestra::maintenance
