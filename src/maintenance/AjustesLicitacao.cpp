/*
 * Reads procurements (CADLIC), their opinions (PARECERLIC) and their items (CADPROLIC) into row
 * structs, and writes single-column corrections back. Each listing opens a read-only transaction,
 * runs one query, trims the text columns and turns NULL dates and integers into invalid dates or
 * empty optionals. The lists are then filtered in memory through FiltroLicitacao and itemAceito,
 * which share one matching routine. Opinion and item rows are located on write by every column as
 * it was read, with IS NOT DISTINCT FROM so that NULLs match, so each write needs the row from an
 * earlier listing.
 */
#include "maintenance/AjustesLicitacao.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/FiltroMemoria.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace vestra::maintenance {

namespace {

// NULL becomes an empty optional, so a missing value can be told apart from 0.
std::optional<int> inteiro(const db::Row& r, const QString& col)
{
    if (r.isNull(col))
        return std::nullopt;
    return r.toInt(col);
}

// A NULL column yields an invalid QDate instead of reaching Row::date.
QDate data(const db::Row& r, const QString& col) { return r.isNull(col) ? QDate() : r.date(col); }

// An empty optional binds as a null QVariant, which the IS NOT DISTINCT FROM filters below match
// against NULL columns.
QVariant opt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
// Blank or whitespace-only text is bound as NULL, and other text is bound trimmed: "  " becomes
// NULL and " 05 " becomes "05".
QVariant textoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

struct Modalidade {
    const char* codigo;
    const char* nome;
};
// Maps each MODLIC code to its name. The table's order is the order modalidades() returns.
const Modalidade kModalidades[] = {
    {"PP01", "PREGÃO PRESENCIAL"},      {"PE01", "PREGÃO ELETRÔNICO"},    {"CON4", "MAT / SERV - CONCORRENCIA"},
    {"DI01", "DISPENSA"},               {"CCO2", "MAT / SERV - CONVITE"}, {"TOM3", "MAT / SERV - TOMADA"},
    {"DI02", "OBRA DISPENSA"},          {"CCO5", "OBRA CONVITE"},         {"TOM6", "OBRA TOMADA"},
    {"CON7", "OBRA CONCORRENCIA"},      {"IN01", "INEXIGIBILIDADE"},      {"LEIL", "LEILÃO"}};

} // namespace

// Linear search comparing the trimmed code exactly and case-sensitively. An unknown code gives an
// empty name, which sorts before every named modality in the sorted lists.
QString nomeModalidade(const QString& modlic)
{
    for (const Modalidade& m : kModalidades)
        if (modlic.trimmed() == QLatin1String(m.codigo))
            return QString::fromUtf8(m.nome);
    return {};
}

const std::vector<QString>& modalidades()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::vector<QString> nomes = [] {
        std::vector<QString> v;
        for (const Modalidade& m : kModalidades)
            v.push_back(QString::fromUtf8(m.nome));
        return v;
    }();
    return nomes;
}

std::vector<LicitacaoLista> listarLicitacoes(db::Attachment& att, ListaLicitacao lista)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    QString sql = QStringLiteral("SELECT A.PROCLIC, A.NUMLIC, A.NUMPRO, A.ANO AS ANOLIC, A.DISCR, A.ENVIOTCE, A.MODLIC, "
                                 "A.COMP, A.DATAE, A.EMPRESA FROM CADLIC A");
    // Anteriores keeps COMP 0 to 3 with an edital year strictly below CADCLI.MEXER. EnvioMes uses
    // <= and so also includes that year. Selecao adds no WHERE clause.
    if (lista == ListaLicitacao::Anteriores)
        sql += QStringLiteral(" WHERE A.COMP IN ('0','1','2','3') AND EXTRACT(YEAR FROM A.datae) < (SELECT MEXER FROM CADCLI)");
    else if (lista == ListaLicitacao::EnvioMes)
        sql += QStringLiteral(" WHERE A.COMP IN ('0','1','2','3') AND EXTRACT(YEAR FROM A.datae) <= (SELECT MEXER FROM CADCLI)");
    sql += QStringLiteral(" ORDER BY A.NUMLIC");
    std::vector<LicitacaoLista> out;
    for (const db::Row& r : db::queryAll(att, tra, sql)) {
        LicitacaoLista l;
        l.NUMLIC = r.toInt(QStringLiteral("NUMLIC"));
        l.PROCLIC = r.text(QStringLiteral("PROCLIC")).trimmed();
        l.NUMPRO = r.text(QStringLiteral("NUMPRO")).trimmed();
        l.ANOLIC = r.text(QStringLiteral("ANOLIC")).trimmed();
        l.DISCR = r.text(QStringLiteral("DISCR"));
        l.ENVIOTCE = r.text(QStringLiteral("ENVIOTCE")).trimmed();
        l.MODALIDADE = nomeModalidade(r.text(QStringLiteral("MODLIC")));
        // Only COMP 3 is "Homologada"; NULL and every other value show "Em Andamento".
        l.COMP = (!r.isNull(QStringLiteral("COMP")) && r.toInt(QStringLiteral("COMP")) == 3) ? QStringLiteral("Homologada")
                                                                                              : QStringLiteral("Em Andamento");
        l.DATAE = data(r, QStringLiteral("DATAE"));
        l.EMPRESA = inteiro(r, QStringLiteral("EMPRESA"));
        out.push_back(l);
    }
    // Sorts by modality name, then NUMPRO, then year, all compared as text. NUMPRO "10" therefore
    // precedes "9". The sort is stable, so the SQL's NUMLIC order breaks full ties.
    if (lista != ListaLicitacao::Selecao)
        std::stable_sort(out.begin(), out.end(), [](const LicitacaoLista& a, const LicitacaoLista& b) {
            return std::tie(a.MODALIDADE, a.NUMPRO, a.ANOLIC) < std::tie(b.MODALIDADE, b.NUMPRO, b.ANOLIC);
        });
    return out;
}

namespace {

// The masked box counts only when it holds more than the "/".
bool numLicitUsado(const QString& s)
{
    // Spaces are removed before the check: "  / " reduces to "/" and counts as unused, while "12/"
    // counts as used.
    QString t = s;
    t.remove(QChar(' '));
    return !t.isEmpty() && t != QLatin1String("/");
}

} // namespace

bool FiltroLicitacao::vazio() const
{
    // True only when none of the four boxes would restrict anything.
    return !numLicitUsado(numLicit) && ano.trimmed().isEmpty() && modalidade.trimmed().isEmpty()
        && numModalidade.trimmed().isEmpty();
}

namespace {

// A box that is blank, or a mask holding only "/", is skipped. Every used box must match. The
// process number is tested against the trimmed box with casaFiltro in Comeca mode,
// case-sensitively. The other boxes use Igual mode.
bool aceitaComum(const FiltroLicitacao& f, const QString& proclic, const QString& ano, const QString& modalidade,
                 const QString& numpro)
{
    if (numLicitUsado(f.numLicit) && !casaFiltro(proclic, f.numLicit.trimmed(), ModoFiltro::Comeca, Qt::CaseSensitive))
        return false;
    if (!f.ano.trimmed().isEmpty() && !casaFiltro(ano, f.ano.trimmed(), ModoFiltro::Igual))
        return false;
    if (!f.modalidade.trimmed().isEmpty() && !casaFiltro(modalidade, f.modalidade.trimmed(), ModoFiltro::Igual))
        return false;
    if (!f.numModalidade.trimmed().isEmpty() && !casaFiltro(numpro, f.numModalidade.trimmed(), ModoFiltro::Igual))
        return false;
    return true;
}

} // namespace

bool FiltroLicitacao::aceita(const LicitacaoLista& l) const
{
    // List rows supply ANOLIC as the year and the modality name as the modality.
    return aceitaComum(*this, l.PROCLIC, l.ANOLIC, l.MODALIDADE, l.NUMPRO);
}

bool itemAceito(const FiltroLicitacao& f, const LinhaItemLicitacao& l)
{
    // For items, the modality box is compared with LICIT and the year box with ANO.
    return aceitaComum(f, l.PROCLIC, l.ANO, l.LICIT, l.NUMPRO);
}

QString alternarEnvioAbertura(db::Attachment& att, int numlic, const QString& atual)
{
    // A trimmed "00" becomes empty, which is stored as NULL. Any other value, including a month
    // such as "05", becomes "00".
    const QString novo = atual.trimmed() == QLatin1String("00") ? QString() : QStringLiteral("00");
    db::Transaction tra(att);
    // The affected row count is not checked, so an unknown NUMLIC still returns the new value.
    db::execute(att, tra, QStringLiteral("UPDATE CADLIC SET ENVIOTCE = ? WHERE NUMLIC = ?"), {textoOuNulo(novo), numlic});
    tra.commit();
    return novo;
}

QString normalizarEnvioMes(const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return {};
    // Compiled once. "7" gives "07", "0" gives "00", and "13", "1a" and "123" all reach the throw
    // below.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,2}$"));
    if (digitos.match(v).hasMatch()) {
        const int m = v.toInt();
        // "00" sends the procurement in the opening remessa, as the window's
        // footer tells the user.
        if (m >= 0 && m <= 12)
            return QStringLiteral("%1").arg(m, 2, 10, QChar('0'));
    }
    // Reached for text that is not one or two digits, and for values 13 to 99.
    throw ErroAjusteLicitacao(QStringLiteral("O Mês deve ser entre 1 e 12"));
}

QString gravarEnvioMes(db::Attachment& att, int numlic, const QString& valor)
{
    // Validating first means invalid input throws before any write transaction is opened.
    const QString v = normalizarEnvioMes(valor);
    db::Transaction tra(att);
    db::execute(att, tra, QStringLiteral("UPDATE CADLIC SET ENVIOTCE = ? WHERE NUMLIC = ?"), {textoOuNulo(v), numlic});
    tra.commit();
    return v;
}

// ---------------------------------------------------------------------------

const std::vector<QString>& bimestres()
{
    static const std::vector<QString> b = {
        QStringLiteral("1 - Janeiro - Fevereiro"), QStringLiteral("2 - Março - Abril"),
        QStringLiteral("3 - Maio - Junho"),        QStringLiteral("4 - Julho - Agosto"),
        QStringLiteral("5 - Setembro - Outubro"),  QStringLiteral("6 - Novembro - Dezembro")};
    return b;
}

std::vector<LinhaParecer> listarPareceres(db::Attachment& att, int ano, int bimestre, const QString& proclic)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    QString sql = QStringLiteral(
        "SELECT Z.PARECERRESPDOC, Z.PARECERRESPTPDOC,\r\n"
        "  (SELECT FIRST 1 P.PARECERRESP FROM PARECERLIC P WHERE P.PARECERRESPDOC = Z.PARECERRESPDOC) AS NOME,\r\n"
        "  X.PROCLIC, X.NUMPRO, X.ANO, X.DATAE AS DTEDITAL, X.DTREAL, X.LICIT, Z.NUMLIC, Z.SESSAO, Z.CODPARECER, X.DISCR\r\n"
        "FROM PARECERLIC Z\r\n"
        "INNER JOIN CADLIC X ON X.NUMLIC = Z.NUMLIC\r\n"
        "WHERE X.ANO = ? ");
    QVariantList p = {ano};
    // A process number longer than the column is no procurement's.
    if (proclic.trimmed().size() > 20)
        return {};
    if (!proclic.trimmed().isEmpty()) {
        // The placeholders are bound in SQL order: year, then the optional process number, then
        // the two months. The p list must keep that order.
        sql += QStringLiteral(" AND PROCLIC = ? ");
        p << proclic.trimmed();
    }
    // The leading spaces of each appended fragment keep the clauses apart. ORDER BY 4,1 sorts by
    // PROCLIC, then PARECERRESPDOC.
    sql += QStringLiteral("AND EXTRACT(MONTH FROM X.DATAE) IN (?, ?) ORDER BY 4,1");
    // Out-of-range bimesters are clamped, so 0 acts as 1 and 9 as 6. Bimester 3 binds months 5 and
    // 6.
    const int b = std::clamp(bimestre, 1, 6);
    p << (2 * b - 1) << (2 * b);
    std::vector<LinhaParecer> out;
    for (const db::Row& r : db::queryAll(att, tra, sql, p)) {
        LinhaParecer l;
        l.PARECERRESPDOC = r.text(QStringLiteral("PARECERRESPDOC")).trimmed();
        l.PARECERRESPTPDOC = r.text(QStringLiteral("PARECERRESPTPDOC")).trimmed();
        l.NOME = r.text(QStringLiteral("NOME")).trimmed();
        l.PROCLIC = r.text(QStringLiteral("PROCLIC")).trimmed();
        l.NUMPRO = r.text(QStringLiteral("NUMPRO")).trimmed();
        l.ANO = r.text(QStringLiteral("ANO")).trimmed();
        l.DTEDITAL = data(r, QStringLiteral("DTEDITAL"));
        l.DTREAL = data(r, QStringLiteral("DTREAL"));
        l.LICIT = r.text(QStringLiteral("LICIT")).trimmed();
        l.NUMLIC = r.toInt(QStringLiteral("NUMLIC"));
        l.SESSAO = inteiro(r, QStringLiteral("SESSAO"));
        l.CODPARECER = inteiro(r, QStringLiteral("CODPARECER"));
        l.DISCR = r.text(QStringLiteral("DISCR"));
        out.push_back(l);
    }
    return out;
}

bool parecerComErro(const LinhaParecer& l)
{
    // Type "O" is always flagged. Otherwise the document's length must be 11 or 14: "123" is
    // flagged, while an 11-character document of type "C" is not.
    const int n = int(l.PARECERRESPDOC.size());
    return l.PARECERRESPTPDOC == QLatin1String("O") || (n != 11 && n != 14);
}

void gravarPareceres(db::Attachment& att, const std::vector<EdicaoParecer>& edicoes)
{
    db::Transaction tra(att);
    // Prepared once and executed for each edit, all inside the same transaction.
    db::Statement up(att, tra,
                     QStringLiteral("UPDATE PARECERLIC SET CODPARECER = ?, PARECERRESPDOC = ?, PARECERRESPTPDOC = ? "
                                    "WHERE NUMLIC = ? AND SESSAO IS NOT DISTINCT FROM ? "
                                    "AND CODPARECER IS NOT DISTINCT FROM ? "
                                    "AND PARECERRESPDOC IS NOT DISTINCT FROM ? "
                                    "AND PARECERRESPTPDOC IS NOT DISTINCT FROM ?"));
    for (const EdicaoParecer& e : edicoes) {
        // Checked per edit just before its update. Earlier edits have already run in the
        // transaction when a later one throws, but the commit below is never reached.
        if (e.novo.PARECERRESPTPDOC.size() > 1)
            throw ErroAjusteLicitacao(QStringLiteral("O tipo de documento deve ser \"O\" ou \"C\"."));
        const qint64 n = up.execute(tra, {opt(e.novo.CODPARECER), textoOuNulo(e.novo.PARECERRESPDOC),
                                          textoOuNulo(e.novo.PARECERRESPTPDOC), e.lido.NUMLIC, opt(e.lido.SESSAO),
                                          opt(e.lido.CODPARECER), textoOuNulo(e.lido.PARECERRESPDOC),
                                          textoOuNulo(e.lido.PARECERRESPTPDOC)});
        // Zero rows means the values read no longer match any row. Throwing here skips the commit
        // for the whole batch.
        if (n == 0)
            throw ErroAjusteLicitacao(
                QStringLiteral("O parecer da licitação %1 (documento %2) não foi encontrado: pode ter sido alterado ou "
                               "excluído por outro usuário. Nada foi gravado.")
                    .arg(e.lido.PROCLIC, e.lido.PARECERRESPDOC));
    }
    tra.commit();
}

// ---------------------------------------------------------------------------

std::vector<LinhaItemLicitacao> listarItensLicitacao(db::Attachment& att)
{
    // The kinds of works are compared as text: compared with numbers, an empty
    // kind of a price-registry procurement stops the whole list with a
    // conversion error.
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // DISTINCT removes duplicate rows produced by the joins. An item with no matching CADLIC row
    // has a NULL registropreco and execucao_obra, so the WHERE condition is not true and the item
    // is left out.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT L.EMPRESA, L.PROCLIC, \r\n    L.ANO AS \"ANO\", L.LICIT, L.NUMPRO, I.FICHA, I.ELEMENTO, "
        "I.DESDOBRO,\r\n    I.NUMLIC, I.lotelic, I.item, I.cadpro, D.disc1, L.DISCR\r\nFROM CADPROLIC I\r\nLEFT JOIN "
        "CADLIC L ON L.NUMLIC = I.NUMLIC \r\nLEFT JOIN DESDIS C ON C.FICHA = I.FICHA \r\nLEFT JOIN TABEMPRESA B ON "
        "B.empresa = L.empresa \r\nLEFT JOIN cadest D ON D.cadpro = I.cadpro\r\nWHERE \r\n(L.registropreco <> 'S' OR "
        "TRIM(L.execucao_obra) IN ('1','2','3','4','5','6','7'))");
    std::vector<LinhaItemLicitacao> out;
    for (const db::Row& r : db::queryAll(att, tra, sql)) {
        LinhaItemLicitacao l;
        l.EMPRESA = inteiro(r, QStringLiteral("EMPRESA"));
        l.PROCLIC = r.text(QStringLiteral("PROCLIC")).trimmed();
        l.ANO = r.text(QStringLiteral("ANO")).trimmed();
        l.LICIT = r.text(QStringLiteral("LICIT")).trimmed();
        l.NUMPRO = r.text(QStringLiteral("NUMPRO")).trimmed();
        l.FICHA = inteiro(r, QStringLiteral("FICHA"));
        l.ELEMENTO = r.text(QStringLiteral("ELEMENTO")).trimmed();
        l.DESDOBRO = r.text(QStringLiteral("DESDOBRO")).trimmed();
        l.NUMLIC = inteiro(r, QStringLiteral("NUMLIC"));
        l.LOTELIC = r.text(QStringLiteral("LOTELIC")).trimmed();
        l.ITEM = inteiro(r, QStringLiteral("ITEM"));
        l.CADPRO = r.text(QStringLiteral("CADPRO")).trimmed();
        l.DISC1 = r.text(QStringLiteral("DISC1")).trimmed();
        l.DISCR = r.text(QStringLiteral("DISCR"));
        out.push_back(l);
    }
    // NUMLIC and ITEM are optionals, so items without a value sort before all numbered ones.
    // LOTELIC and CADPRO compare as text.
    std::stable_sort(out.begin(), out.end(), [](const LinhaItemLicitacao& a, const LinhaItemLicitacao& b) {
        return std::tie(a.NUMLIC, a.LOTELIC, a.ITEM, a.CADPRO) < std::tie(b.NUMLIC, b.LOTELIC, b.ITEM, b.CADPRO);
    });
    return out;
}

bool fichaExiste(db::Attachment& att, int ficha)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // Any returned row counts as existing.
    return !db::queryAll(att, tra, QStringLiteral("select * from desdis where ficha = ?"), {ficha}).empty();
}

void gravarItemLicitacao(db::Attachment& att, const LinhaItemLicitacao& lido, const LinhaItemLicitacao& novo)
{
    db::Transaction tra(att);
    // The check runs inside the write transaction. An empty FICHA skips it and stores NULL.
    if (novo.FICHA) {
        if (db::queryAll(att, tra, QStringLiteral("select FICHA from desdis where ficha = ?"), {*novo.FICHA}).empty())
            throw ErroAjusteLicitacao(QStringLiteral("Número de Ficha não Existe"));
    }
    // There is no key, so every row equal to the values read is updated. Identical duplicates are
    // all changed, and n can exceed 1.
    const qint64 n = db::execute(att, tra,
                                 QStringLiteral("UPDATE CADPROLIC SET FICHA = ?, ELEMENTO = ?, DESDOBRO = ? "
                                                "WHERE NUMLIC IS NOT DISTINCT FROM ? AND ITEM IS NOT DISTINCT FROM ? "
                                                "AND LOTELIC IS NOT DISTINCT FROM ? AND CADPRO IS NOT DISTINCT FROM ? "
                                                "AND FICHA IS NOT DISTINCT FROM ? AND ELEMENTO IS NOT DISTINCT FROM ? "
                                                "AND DESDOBRO IS NOT DISTINCT FROM ?"),
                                 {opt(novo.FICHA), textoOuNulo(novo.ELEMENTO), textoOuNulo(novo.DESDOBRO), opt(lido.NUMLIC),
                                  opt(lido.ITEM), textoOuNulo(lido.LOTELIC), textoOuNulo(lido.CADPRO), opt(lido.FICHA),
                                  textoOuNulo(lido.ELEMENTO), textoOuNulo(lido.DESDOBRO)});
    // Throws before commit. An item without a number shows an empty item field in the message.
    if (n == 0)
        throw ErroAjusteLicitacao(QStringLiteral("O item %1 da licitação %2 não foi encontrado: pode ter sido alterado "
                                                 "ou excluído por outro usuário.")
                                      .arg(lido.ITEM ? QString::number(*lido.ITEM) : QString(), lido.PROCLIC));
    tra.commit();
}

} // namespace vestra::maintenance
