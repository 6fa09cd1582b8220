/*
 * Reads and writes two kinds of maintenance data: remainder liquidations in VIEWLIQ with their
 * chronological sequence, and the financial document type of rows in four document grids.
 * listarLiqRP loads the liquidations, and FiltroLiqRP filters them in memory.
 * atualizarSequenciasRP matches those rows against the map from lerLiquidacoesAnteriores, read
 * from the previous exercise's database, and stores the result through gravarSequenciasLiqRP. For
 * documents, colunasDoc fixes each grid's columns, listarDocs fills LinhaDoc by those columns, and
 * gravarDoc compares the current values with the values read to build a single UPDATE.
 */
#include "maintenance/DocumentosContabeis.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/FiltroMemoria.h"
#include "validation/CodeTables.h"

namespace vestra::maintenance {

namespace {

// A NULL column becomes nullopt rather than 0, so a missing value stays distinct from a stored
// zero.
std::optional<int> inteiro(const db::Row& r, const QString& col)
{
    if (r.isNull(col))
        return std::nullopt;
    return r.toInt(col);
}

} // namespace

std::vector<LinhaLiqRP> listarLiqRP(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // Keeps only rows with ANO_RESTO filled, whose DESDIS row has EXTRA 'S', a BALCO beginning
    // with 3211, and RPROC or NPROCLIQUID 'S', and whose VADEM is positive. Rows come ordered by
    // date, then PKEMP, then NUMSUB.
    const QString sql = QStringLiteral(
        "SELECT A.LIQSEQ_ORDCRONOL, C.EMPRESA, A.DATAE, A.PKEMP, A.NUMSUB, B.PKEMPR, A.NUMSUBR,\r\n"
        "  B.CODLO_ANT, B.CFPRO_ANT, B.CATEC_ANT, C.PODER, C.ORGAO, C.UNIDADE, B.FICHA, B.NEMPG, B.ANO_RESTO,\r\n"
        "  CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU,\r\n"
        "  CAST(A.VADEM AS NUMERIC(18,2)) AS VALIQ\r\n"
        "FROM VIEWLIQ A\r\n"
        "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP\r\n"
        "INNER JOIN DESDIS C ON C.FICHA = B.FICHA\r\n"
        "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA\r\n"
        "WHERE B.ANO_RESTO IS NOT NULL\r\n"
        "AND (C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND (C.RPROC = 'S' OR B.NPROCLIQUID = 'S'))\r\n"
        "AND A.VADEM > 0\r\n"
        "ORDER BY A.DATAE, A.PKEMP, A.NUMSUB");
    std::vector<LinhaLiqRP> out;
    for (const db::Row& r : db::queryAll(att, tra, sql)) {
        LinhaLiqRP l;
        l.LIQSEQ_ORDCRONOL = inteiro(r, QStringLiteral("LIQSEQ_ORDCRONOL"));
        l.EMPRESA = inteiro(r, QStringLiteral("EMPRESA"));
        // A NULL DATAE becomes a null QDate, so callers can tell it apart by isValid().
        l.DATAE = r.isNull(QStringLiteral("DATAE")) ? QDate() : r.date(QStringLiteral("DATAE"));
        l.PKEMP = r.toInt(QStringLiteral("PKEMP"));
        l.NUMSUB = r.toInt(QStringLiteral("NUMSUB"));
        l.PKEMPR = inteiro(r, QStringLiteral("PKEMPR"));
        l.NUMSUBR = inteiro(r, QStringLiteral("NUMSUBR"));
        // Text columns are trimmed so that comparisons with the typed filters ignore padding
        // blanks.
        l.CODLO_ANT = r.text(QStringLiteral("CODLO_ANT")).trimmed();
        l.CFPRO_ANT = r.text(QStringLiteral("CFPRO_ANT")).trimmed();
        l.CATEC_ANT = r.text(QStringLiteral("CATEC_ANT")).trimmed();
        l.PODER = r.text(QStringLiteral("PODER")).trimmed();
        l.ORGAO = r.text(QStringLiteral("ORGAO")).trimmed();
        l.UNIDADE = r.text(QStringLiteral("UNIDADE")).trimmed();
        l.FICHA = inteiro(r, QStringLiteral("FICHA"));
        l.NEMPG = inteiro(r, QStringLiteral("NEMPG"));
        l.ANO_RESTO = r.text(QStringLiteral("ANO_RESTO")).trimmed();
        l.PRODU = r.text(QStringLiteral("PRODU"));
        // The decimal is brought to two places and its integer units are kept. For example, 12.5
        // becomes 1250 cents; NULL becomes 0.
        l.VALIQ = r.isNull(QStringLiteral("VALIQ")) ? 0 : r.decimal(QStringLiteral("VALIQ")).rescaled(2).units;
        out.push_back(l);
    }
    return out;
}

namespace {

// A masked input's text with each place not filled as "_" (one character of
// any kind), matching the values that begin with it.
QString padrao(const QString& texto)
{
    // For example, a local box holding "12 4" becomes "12_4%". In wildcard mode this matches
    // "1234" and "12945", but not "1204".
    QString p = texto;
    p.replace(QChar(' '), QChar('_'));
    return p + QChar('%');
}

bool preenchido(const QString& texto, const QString& vazio)
{
    // A box counts as filled only when its trimmed text is neither empty nor the mask's blank form
    // given in vazio. An untouched categoria box trims to ". .  .  .", so it is not filled.
    const QString t = texto.trimmed();
    return !t.isEmpty() && t != vazio;
}

} // namespace

bool FiltroLiqRP::vazio() const
{
    // True only when none of the five boxes is filled. The local box has no separators, so only
    // its emptiness is checked.
    return !preenchido(local, {}) && !preenchido(funcional, QStringLiteral(".   .    .    .")) &&
           !preenchido(categoria, QStringLiteral(". .  .  .")) && ano.trimmed().isEmpty() && nempg.trimmed().isEmpty();
}

bool FiltroLiqRP::aceita(const LinhaLiqRP& l) const
{
    // The masked boxes match by prefix pattern, while ano and nempg below must equal the row's
    // value.
    if (preenchido(local, {}) && !casaFiltro(l.CODLO_ANT, padrao(local), ModoFiltro::Curinga))
        return false;
    if (preenchido(funcional, QStringLiteral(".   .    .    ."))
        && !casaFiltro(l.CFPRO_ANT, padrao(funcional), ModoFiltro::Curinga))
        return false;
    if (preenchido(categoria, QStringLiteral(". .  .  .")) && !casaFiltro(l.CATEC_ANT, padrao(categoria), ModoFiltro::Curinga))
        return false;
    if (!ano.trimmed().isEmpty() && !casaFiltro(l.ANO_RESTO, ano.trimmed(), ModoFiltro::Igual))
        return false;
    if (!nempg.trimmed().isEmpty()
        && !casaFiltro(l.NEMPG ? QString::number(*l.NEMPG) : QString(), nempg.trimmed(), ModoFiltro::Igual))
        return false;
    return true;
}

void gravarSequenciasLiqRP(db::Attachment& att, const std::vector<SequenciaLiqRP>& seqs)
{
    // All updates share this one transaction, which is committed only after the last row. The
    // statement is prepared once and run per row.
    db::Transaction tra(att);
    db::Statement up(att, tra, QStringLiteral("UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = ? WHERE PKEMP = ? AND NUMSUB = ?"));
    for (const SequenciaLiqRP& s : seqs)
        up.execute(tra, {s.sequencia ? QVariant(*s.sequencia) : QVariant(), s.pkemp, s.numsub});
    tra.commit();
}

LiquidacoesAnteriores lerLiquidacoesAnteriores(db::Attachment& anterior)
{
    db::Transaction tra(anterior, db::Transaction::Mode::ReadOnly);
    LiquidacoesAnteriores out;
    // Besides the conditions on paid value and reversal, only liquidations whose DATAE year equals
    // CADCLI.MEXER are read. A second row with the same (PKEMP, NUMSUB) overwrites the first in
    // the map.
    for (const db::Row& r : db::queryAll(
             anterior, tra,
             QStringLiteral("SELECT A.LIQSEQ_ORDCRONOL, A.PKEMP, A.NUMSUB, A.VADEM, A.VAPAG, A.ANULA FROM VIEWLIQ A INNER "
                            "JOIN DESPES B ON B.PKEMP = A.PKEMP WHERE A.VADEM > A.VAPAG AND A.NUMSUBA IS NULL AND "
                            "EXTRACT(YEAR FROM A.DATAE) = (SELECT MEXER FROM CADCLI) ")))
        out[{r.toInt(QStringLiteral("PKEMP")), r.toInt(QStringLiteral("NUMSUB"))}] =
            inteiro(r, QStringLiteral("LIQSEQ_ORDCRONOL"));
    return out;
}

ResultadoAtualizaRP atualizarSequenciasRP(db::Attachment& att, const std::vector<LinhaLiqRP>& linhas,
                                          const LiquidacoesAnteriores& anteriores, const std::function<void()>& aoAvancar)
{
    ResultadoAtualizaRP res;
    std::vector<SequenciaLiqRP> seqs;
    for (const LinhaLiqRP& l : linhas) {
        // The callback runs before a row is checked, so it also fires for rows that are skipped.
        // It is called exactly linhas.size() times.
        if (aoAvancar)
            aoAvancar();
        // A row missing either key of the previous exercise cannot be matched and counts as
        // semPar.
        if (!l.PKEMPR || !l.NUMSUBR) {
            ++res.semPar;
            continue;
        }
        const auto it = anteriores.find({*l.PKEMPR, *l.NUMSUBR});
        if (it == anteriores.end()) {
            ++res.semPar;
            continue;
        }
        // The previous sequence is copied as it is, so a match whose previous sequence is NULL
        // clears the current one.
        seqs.push_back({l.PKEMP, l.NUMSUB, it->second});
        ++res.atualizados;
    }
    // This runs even when nothing matched; the transaction then commits with no updates.
    gravarSequenciasLiqRP(att, seqs);
    return res;
}

// ---------------------------------------------------------------------------

const std::vector<ColunaDoc>& colunasDoc(GradeDoc g)
{
    // The vectors are built once, on the first call. LinhaDoc keeps its values by position in
    // these lists, and mes() reads the last value, so MES must stay last in every list.
    static const QString tipo = QStringLiteral("Tipo Doc. (F2)");
    static const std::vector<ColunaDoc> transf = {
        {QStringLiteral("TIPODOCFINAN"), tipo, true},
        {QStringLiteral("CHEQN"), QStringLiteral("Nº Doc."), true},
        {QStringLiteral("NTRANSF"), QStringLiteral("Cód. Transf."), false},
        {QStringLiteral("CONTADESTINO"), QStringLiteral("CTA Destino"), false},
        {QStringLiteral("CONTAORIGEM"), QStringLiteral("CTA Origem"), false},
        {QStringLiteral("DTLAN"), QStringLiteral("Data"), false},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo"), false},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), false},
        {QStringLiteral("NOME"), QString(), false},
        {QStringLiteral("MES"), QString(), false}};
    static const std::vector<ColunaDoc> cheque = {
        {QStringLiteral("TIPODOCFINAN"), tipo, true},
        {QStringLiteral("CHEQN"), QStringLiteral("Nº Doc."), true},
        {QStringLiteral("ORDPG"), QStringLiteral("OP"), false},
        {QStringLiteral("CONTA"), QStringLiteral("Conta Corrente"), false},
        {QStringLiteral("DTLAN"), QStringLiteral("Data"), false},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), false},
        {QStringLiteral("DESFOR_BANCO"), QString(), false},
        {QStringLiteral("DESFOR_AGENCIA"), QString(), false},
        {QStringLiteral("DESFOR_CONTA"), QString(), false},
        {QStringLiteral("DTIMP"), QString(), false},
        {QStringLiteral("COMP"), QString(), false},
        {QStringLiteral("CONTA_DESTINO"), QString(), false},
        {QStringLiteral("CHEQORD"), QString(), false},
        {QStringLiteral("MES"), QString(), false}};
    static const std::vector<ColunaDoc> desconto = {
        {QStringLiteral("TIPODOCFINAN"), tipo, true},
        {QStringLiteral("NLANC"), QStringLiteral("Nº Lançto"), false},
        {QStringLiteral("FICHA"), QStringLiteral("Ficha"), false},
        {QStringLiteral("NEMPG"), QStringLiteral("Empenho"), false},
        {QStringLiteral("DTREC"), QStringLiteral("Data Rec."), false},
        {QStringLiteral("DTLAN"), QStringLiteral("Data Lançto"), false},
        {QStringLiteral("CONTA"), QStringLiteral("Conta C."), false},
        {QStringLiteral("VAREC"), QStringLiteral("Valor Receita"), false},
        {QStringLiteral("HISTO"), QString(), false},
        {QStringLiteral("MES"), QString(), false}};
    static const std::vector<ColunaDoc> manual = {
        {QStringLiteral("TIPODOCFINAN"), tipo, true},
        {QStringLiteral("CHEQUE"), QStringLiteral("Nº Documento"), true},
        {QStringLiteral("NLANC"), QStringLiteral("Nº Lançto"), false},
        {QStringLiteral("FICHA"), QStringLiteral("Ficha"), false},
        {QStringLiteral("DTREC"), QStringLiteral("Data Rec."), false},
        {QStringLiteral("DTLAN"), QStringLiteral("Data Lançto"), false},
        {QStringLiteral("CONTA"), QStringLiteral("Conta C."), false},
        {QStringLiteral("VAREC"), QStringLiteral("Valor Receita"), false},
        {QStringLiteral("HISTO"), QString(), false},
        {QStringLiteral("MES"), QString(), false}};
    switch (g) {
    case GradeDoc::Transferencia:
        return transf;
    case GradeDoc::Cheque:
        return cheque;
    case GradeDoc::ReceitaDesconto:
        return desconto;
    case GradeDoc::ReceitaManual:
        // ReceitaManual leaves the switch and reaches the return below, so every path returns a
        // list.
        break;
    }
    return manual;
}

namespace {

// %1 is a table prefix, either empty or "RECEIT.". The month is zero-padded, so March gives "03",
// the same two digits that begin the items of mesesDoc().
const QString kMes = QStringLiteral("LPAD(CAST(EXTRACT(MONTH FROM %1DTLAN) AS VARCHAR(2)), 2, '0') AS MES");

QString sqlDocs(GradeDoc g)
{
    switch (g) {
    case GradeDoc::Transferencia:
        return QStringLiteral("SELECT TIPODOCFINAN, CHEQN, NTRANSF, CONTADESTINO, CONTAORIGEM, DTLAN, TIPO, VALOR, NOME, ")
             + kMes.arg(QString()) + QStringLiteral(" FROM TRANSFERENCIA ORDER BY NTRANSF");
    case GradeDoc::Cheque:
        // COALESCE keeps cheques whose CHEQN is NULL. Without it, NULL <> 'DESCON' would not be
        // true and those rows would be dropped.
        return QStringLiteral("SELECT TIPODOCFINAN, CHEQN, ORDPG, CONTA, DTLAN, VALOR, DESFOR_BANCO, DESFOR_AGENCIA, "
                              "DESFOR_CONTA, DTIMP, COMP, CONTA_DESTINO, CHEQORD, ")
             + kMes.arg(QString())
             + QStringLiteral(" FROM CHEQORD WHERE COALESCE(CHEQN,'X') <> 'DESCON' ORDER BY ORDPG, CHEQORD, CONTA");
    case GradeDoc::ReceitaDesconto:
        // NEMPG comes from a subquery on DESPES, so it is not a RECEIT column. This grid takes
        // RECEIT rows with pkemp and a nonzero VAREC; the manual grid below takes rows with
        // neither pkemp nor transfentidade, so the two grids never share a row.
        return QStringLiteral("SELECT RECEIT.TIPODOCFINAN, RECEIT.NLANC, RECEIT.FICHA, "
                              "(SELECT FIRST 1 D.NEMPG FROM DESPES D WHERE D.PKEMP = RECEIT.PKEMP) AS NEMPG, "
                              "RECEIT.DTREC, RECEIT.DTLAN, RECEIT.CONTA, RECEIT.VAREC, ")
             + kMes.arg(QStringLiteral("RECEIT."))
             + QStringLiteral(", RECEIT.HISTO FROM RECEIT WHERE RECEIT.pkemp IS NOT NULL AND RECEIT.VAREC <> 0 "
                              "ORDER BY RECEIT.NLANC");
    case GradeDoc::ReceitaManual:
        break;
    }
    return QStringLiteral("SELECT RECEIT.TIPODOCFINAN, RECEIT.CHEQUE, RECEIT.NLANC, RECEIT.FICHA, RECEIT.DTREC, "
                          "RECEIT.DTLAN, RECEIT.CONTA, RECEIT.VAREC, ")
         + kMes.arg(QStringLiteral("RECEIT."))
         + QStringLiteral(", RECEIT.HISTO FROM RECEIT WHERE (RECEIT.pkemp IS NULL AND RECEIT.transfentidade IS NULL) "
                          "AND RECEIT.VAREC <> 0 ORDER BY RECEIT.NLANC");
}

QString tabela(GradeDoc g)
{
    switch (g) {
    case GradeDoc::Transferencia:
        return QStringLiteral("TRANSFERENCIA");
    case GradeDoc::Cheque:
        return QStringLiteral("CHEQORD");
    default:
        return QStringLiteral("RECEIT");
    }
}

// Key columns of the row; for RECEIT every other column of RECEIT read as well.
QStringList chaves(GradeDoc g)
{
    // A cheque row is identified by three columns together; each of the other grids uses a single
    // key.
    switch (g) {
    case GradeDoc::Transferencia:
        return {QStringLiteral("NTRANSF")};
    case GradeDoc::Cheque:
        return {QStringLiteral("ORDPG"), QStringLiteral("CHEQORD"), QStringLiteral("CONTA")};
    default:
        return {QStringLiteral("NLANC")};
    }
}

bool daTabela(GradeDoc g, const QString& coluna)
{
    // MES, and the NEMPG of the discount grid, are computed in the query and not stored in RECEIT,
    // so they must stay out of the WHERE clause of gravarDoc.
    return coluna != QLatin1String("MES") && !(g == GradeDoc::ReceitaDesconto && coluna == QLatin1String("NEMPG"));
}

bool iguais(const QVariant& a, const QVariant& b)
{
    // NULL equals only NULL. Otherwise the values compare as text, so an edited "5" and an int 5
    // as read count as unchanged.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

} // namespace

QString LinhaDoc::texto(int coluna) const
{
    // at() throws std::out_of_range for a column outside the row.
    const QVariant& v = valores.at(size_t(coluna));
    if (v.isNull())
        return {};
    if (v.typeId() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

std::vector<LinhaDoc> listarDocs(db::Attachment& att, GradeDoc g)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto& cols = colunasDoc(g);
    std::vector<LinhaDoc> out;
    for (const db::Row& r : db::queryAll(att, tra, sqlDocs(g))) {
        LinhaDoc l;
        for (const ColunaDoc& c : cols)
            l.valores.push_back(r.value(c.nome));
        l.lidos = l.valores;
        out.push_back(std::move(l));
    }
    return out;
}

QString LinhaDoc::mes() const
{
    // Relies on MES being the last column of every grid.
    return valores.empty() ? QString() : valores.back().toString();
}

std::vector<TipoDocFinanceiro> listarTiposDoc(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<TipoDocFinanceiro> out;
    // Of the selected columns, only CODIGO, DESCR and REGPADRAO are read.
    for (const db::Row& r : db::queryAll(att, tra, QStringLiteral("SELECT * FROM TIPO_DOC_FINANCEIRO ORDER BY CODIGO")))
        out.push_back({r.toInt(QStringLiteral("CODIGO")), r.text(QStringLiteral("DESCR")).trimmed(),
                       r.text(QStringLiteral("REGPADRAO")).trimmed()});
    return out;
}

bool tipoDocDoTce(const QString& tipo) { return validation::inCodeTable(validation::TIPODOCFINAN_TCE, tipo); }

// Accepting empty text lets a cleared type be stored.
bool tipoDocAceito(const QString& tipo) { return tipo.isEmpty() || tipoDocDoTce(tipo); }

QString mensagemTipoDocInvalido()
{
    return QStringLiteral("O tipo de documento financeiro não existe na tabela de tipos do KOVA");
}

void gravarDoc(db::Attachment& att, GradeDoc g, LinhaDoc& linha)
{
    const auto& cols = colunasDoc(g);
    QStringList sets;
    QVariantList params;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].editavel && !iguais(linha.valores[i], linha.lidos[i])) {
            sets << cols[i].nome + QStringLiteral(" = ?");
            params << linha.valores[i];
        }
    if (sets.isEmpty())
        return;
    QStringList onde;
    const QStringList chave = chaves(g);
    const bool receita = tabela(g) == QLatin1String("RECEIT");
    for (size_t i = 0; i < cols.size(); ++i) {
        const QString& nome = cols[i].nome;
        // For RECEIT, every other table column must still hold its value as read, and IS NOT
        // DISTINCT FROM lets a NULL read value match a NULL. Editing TIPODOCFINAN in the manual
        // grid thus yields "SET TIPODOCFINAN = ? WHERE TIPODOCFINAN IS NOT DISTINCT FROM ? AND
        // CHEQUE IS NOT DISTINCT FROM ? AND NLANC = ? ...". The other grids compare keys only.
        if (chave.contains(nome)) {
            onde << nome + QStringLiteral(" = ?");
            params << linha.lidos[i];
        } else if (receita && daTabela(g, nome)) {
            onde << nome + QStringLiteral(" IS NOT DISTINCT FROM ?");
            params << linha.lidos[i];
        }
    }
    db::Transaction tra(att);
    const qint64 n = db::execute(att, tra,
                                 QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela(g), sets.join(QStringLiteral(", ")),
                                                                                 onde.join(QStringLiteral(" AND "))),
                                 params);
    // The exception is thrown before commit, and lidos keeps its old values, so the row still
    // shows as changed.
    if (n == 0)
        throw db::DbError(QStringLiteral("Record not found or changed by another user"));
    tra.commit();
    // Once committed, the values read follow the new values, so saving again writes nothing.
    linha.lidos = linha.valores;
}

const std::vector<QString>& mesesDoc()
{
    static const std::vector<QString> meses = {
        QStringLiteral("TODOS"),         QStringLiteral("01 - Janeiro "), QStringLiteral("02 - Fevereiro"),
        QStringLiteral("03 - Março"),    QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),
        QStringLiteral("06 - Junho"),    QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),
        QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),
        QStringLiteral("12 - Dezembro")};
    return meses;
}

QString textoAtualizacaoRP(const ResultadoAtualizaRP& r)
{
    // The two chained arg() calls fill %1 with atualizados and %2 with semPar.
    return QStringLiteral("Sequências atualizadas: %1 liquidação(ões) de RAP receberam a sequência do exercício anterior.\n"
                          "%2 ficaram como estavam (sem liquidação correspondente no exercício anterior).")
        .arg(r.atualizados)
        .arg(r.semPar);
}

} // namespace vestra::maintenance
