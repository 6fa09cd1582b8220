/*
 * Reads, writes and checks the per-diem laws XML file, and refreshes the PR_LEIATO registry of
 * acts. atualizarLeiAto reads the per-diem file first. Then, in one transaction, it reads the
 * exercise year from CADCLI, deletes plan laws that are gone from PPA_CADASTRO, and loads the
 * registry into Atualizacao. It then writes every act from the product tables through lerFontes,
 * followed by the per-diem laws, and commits. Atualizacao keeps the registry in memory, indexed by
 * key, number, table and first year, along with the highest code. New codes therefore continue
 * from the largest code read, and an act inserted earlier in the same run is updated, not inserted
 * again. listarLeiAto reads the registry back, optionally filtered by the sent flag.
 */
#include "maintenance/LeiAto.h"
#include "maintenance/TextoGravavel.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vestra::maintenance {

// The QString message is kept next to the UTF-8 std::string given to runtime_error, so the caller
// can show it unchanged.
LeiAtoError::LeiAtoError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

// ---------------------------------------------------------------------------
// Per-diem laws file

const QString kRaiz = QStringLiteral("LEIDIARIAS");
const QString kLei = QStringLiteral("LEI");

// An invalid date becomes a null QString; a valid one is written as "yyyy-MM-dd".
QString data(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

} // namespace

// A '/' is added only when the folder is not empty and does not already end in a separator; an
// empty folder gives the bare file name.
QString caminhoLeiDiarias(const QString& pastaD)
{
    QString p = pastaD;
    if (!p.isEmpty() && !p.endsWith(QChar('/')) && !p.endsWith(QChar('\\')))
        p += QChar('/');
    return p + kArquivoLeiDiarias;
}

std::vector<LeiDiaria> lerLeiDiarias(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened throws with its path; atualizarLeiAto tests for existence
    // first.
    if (!f.open(QIODevice::ReadOnly))
        throw LeiAtoError(QStringLiteral("Não foi possível abrir o arquivo ") + path);
    const QByteArray bytes = f.readAll();
    const QString danificado = QStringLiteral("O arquivo ") + path + QStringLiteral(" está danificado.");
    // NUL bytes belong to no text this file may hold (outside UTF-16, which
    // starts with its byte-order mark); the XML reader would stop at them
    // silently and take what came before for the whole file.
    if (bytes.contains('\0') && !bytes.startsWith("\xff\xfe") && !bytes.startsWith("\xfe\xff"))
        throw LeiAtoError(danificado);
    QXmlStreamReader xml(bytes);
    std::vector<LeiDiaria> out;
    // `raiz` records that the root element was seen; `fim` records that the reader reached the end
    // of the document, which a break or an error prevents.
    bool raiz = false;
    bool fim = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndDocument())
            fim = true;
        if (!xml.isStartElement())
            continue;
        if (!raiz) {
            // If the first element is not LEIDIARIAS, reading stops; `raiz` stays false and the
            // file is reported damaged.
            if (xml.name() != kRaiz)
                break;
            raiz = true;
            continue;
        }
        // Any element other than LEI is skipped with all its children.
        if (xml.name() != kLei) {
            xml.skipCurrentElement();
            continue;
        }
        const auto a = xml.attributes();
        LeiDiaria l;
        // A missing attribute reads as empty text, and a missing or unparseable date gives an
        // invalid QDate.
        l.Lei = a.value(QStringLiteral("Lei")).toString();
        l.AnoLei = a.value(QStringLiteral("AnoLei")).toString();
        l.DataPubLei = QDate::fromString(a.value(QStringLiteral("DataPubLei")).toString(), Qt::ISODate);
        l.NumeroAto = a.value(QStringLiteral("NumeroAto")).toString();
        l.AnoAto = a.value(QStringLiteral("AnoAto")).toString();
        l.Data = QDate::fromString(a.value(QStringLiteral("Data")).toString(), Qt::ISODate);
        l.TipoLei = a.value(QStringLiteral("TipoLei")).toString();
        l.TipoDocumento = a.value(QStringLiteral("TipoDocumento")).toString();
        out.push_back(l);
        // The rest of the LEI element is skipped, so only its attributes count.
        xml.skipCurrentElement();
    }
    // The file is rejected with no root, without reaching the end of the document, or with a parse
    // error; an empty file fails on the missing root.
    if (!raiz || !fim || xml.hasError())
        throw LeiAtoError(danificado);
    return out;
}

void gravarLeiDiarias(const QString& path, const std::vector<LeiDiaria>& leis)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw LeiAtoError(QStringLiteral("Não foi possível gravar o arquivo ") + path);
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRaiz);
    xml.writeAttribute(QStringLiteral("versao"), QStringLiteral("1"));
    for (const LeiDiaria& l : leis) {
        xml.writeStartElement(kLei);
        // Texts are cut silently to their widths: 10 for law and act numbers, 4 for years, 50 for
        // the two types.
        xml.writeAttribute(QStringLiteral("Lei"), l.Lei.left(10));
        xml.writeAttribute(QStringLiteral("AnoLei"), l.AnoLei.left(4));
        // An invalid date is left out as an attribute and reads back as invalid.
        if (l.DataPubLei.isValid())
            xml.writeAttribute(QStringLiteral("DataPubLei"), data(l.DataPubLei));
        xml.writeAttribute(QStringLiteral("NumeroAto"), l.NumeroAto.left(10));
        xml.writeAttribute(QStringLiteral("AnoAto"), l.AnoAto.left(4));
        if (l.Data.isValid())
            xml.writeAttribute(QStringLiteral("Data"), data(l.Data));
        xml.writeAttribute(QStringLiteral("TipoLei"), l.TipoLei.left(50));
        xml.writeAttribute(QStringLiteral("TipoDocumento"), l.TipoDocumento.left(50));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // Commit is attempted only when the writer reports no error; on failure the temporary file is
    // discarded and the call throws.
    if (xml.hasError() || !f.commit())
        throw LeiAtoError(QStringLiteral("Não foi possível gravar o arquivo ") + path);
}

QString validarLeiDiaria(const LeiDiaria& lei)
{
    // Only the first character of each field is compared, e.g. a TipoLei beginning "2" together
    // with a TipoDocumento beginning "1" is refused.
    if (lei.TipoLei.left(1) == QStringLiteral("2") && lei.TipoDocumento.left(1) == QStringLiteral("1"))
        return QStringLiteral("O ato de concessão de Diária não pode existir com o Tipo de Documento igual a 1");
    // The numbers go on to the registry and the court's files.
    for (const auto& [campo, texto] : {std::pair{QStringLiteral("Lei"), lei.Lei},
                                       std::pair{QStringLiteral("Número do Ato"), lei.NumeroAto}})
        if (const QString problema = problemaTextoGravado(campo, texto, 10); !problema.isEmpty())
            return problema;
    // An empty result means the law may be saved; otherwise the first problem found is returned.
    // The limit of 10 matches the width gravarLeiDiarias keeps for both numbers.
    return {};
}

namespace {

// ---------------------------------------------------------------------------
// Registry refresh

// The acts of the product, one branch per source, in the order codes are
// given. Names are attached by the program from the codes (see `nomes`), so
// the text stays plain. ANOINICIAL is NULL where the act applies from the
// exercise year. The only outside value is the exercise year of the works
// measurements.
const QString kFontesSql = QStringLiteral(
    "SELECT 1 AS ORDEM, CAST(A.PORT AS VARCHAR(30)) AS CHAVE, CAST(A.PORT AS VARCHAR(30)) AS LEIATO, "
    "  CAST('TABAUTORIZADOR' AS VARCHAR(30)) AS TB, CAST('6' AS VARCHAR(10)) AS TIPO_COD, "
    "  CAST('62' AS VARCHAR(10)) AS ESCOPO_COD, CAST(NULL AS VARCHAR(100)) AS ESCOPO, "
    "  CAST(MIN(A.DTINI) AS TIMESTAMP) AS DTLEI, CAST(NULL AS VARCHAR(4)) AS ANOINICIAL "
    "FROM TABAUTORIZADOR A WHERE A.PORT IS NOT NULL GROUP BY A.PORT "
    "UNION ALL "
    "SELECT 2, A.LEI, A.LEI, 'PARAMORC', '1', '3', NULL, A.DTLEI, NULL "
    "FROM PARAMORC A WHERE A.LEI IS NOT NULL "
    "UNION ALL "
    "SELECT 3, CAST(A.CODLEI AS VARCHAR(30)), A.LEI, 'PPA_CADASTRO', '1', "
    "  CASE WHEN A.MODULO = 'LDO' THEN '2' ELSE '1' END, A.MODULO, A.DTLEI, "
    "  CASE WHEN A.TIPO_LANC = 'AL' THEN CAST(EXTRACT(YEAR FROM A.DTINIALT) AS VARCHAR(4)) "
    "       ELSE CAST(A.ANOINI AS VARCHAR(4)) END "
    "FROM PPA_CADASTRO A "
    "UNION ALL "
    "SELECT 4, CAST(A.DECRETO AS VARCHAR(30)), A.LEI, 'CADDECRETO', '1', '21', NULL, A.DTLAN, NULL "
    "FROM CADDECRETO A WHERE A.LEI IS NOT NULL "
    "  AND A.LEI NOT IN (SELECT Z.LEI FROM PARAMORC Z WHERE Z.LEI IS NOT NULL) "
    "UNION ALL "
    "SELECT 5, CAST(A.DECRETO AS VARCHAR(30)), CAST(A.DECRETO AS VARCHAR(30)), 'CADDECRETO', '3', '21', NULL, "
    "  A.DTLAN, NULL "
    "FROM CADDECRETO A "
    "UNION ALL "
    "SELECT 6, CAST(A.CODLEI AS VARCHAR(30)), A.LEI, 'CAD_LEISDIVERSAS', A.TIPO_ANEXO, A.MODULO, NULL, A.DTLEI, "
    "  CAST(A.ANOINI AS VARCHAR(4)) "
    "FROM CAD_LEISDIVERSAS A "
    "UNION ALL "
    "SELECT 7, CAST(A.CODCOMISS AS VARCHAR(30)), A.PORTARIA, 'COMISSAO', '6', "
    "  CASE A.TIPO WHEN 'P' THEN '11' WHEN 'E' THEN '12' WHEN 'S' THEN '15' WHEN 'L' THEN '13' "
    "              WHEN 'G' THEN '14' ELSE '11' END, NULL, A.DTPORTARIA, NULL "
    "FROM COMISSAO A "
    "UNION ALL "
    "SELECT 8, A.LEI, A.LEI, 'CADDIVIDA_FUNDADA', '1', '64', NULL, A.DTLEI, NULL "
    "FROM CADDIVIDA_FUNDADA A WHERE A.LEI IS NOT NULL "
    "UNION ALL "
    "SELECT DISTINCT 9, A.NUMDOC, A.NUMDOC, 'VIEWLIQ_DOCFISCAL', '304', '19', NULL, A.DATADOC, NULL "
    "FROM VIEWLIQ_DOCFISCAL A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "WHERE B.ELEMENTO = '14' AND A.NUMDOC IS NOT NULL "
    "UNION ALL "
    "SELECT 10, CAST(A.CODIGO AS VARCHAR(30)), CAST(A.LEI AS VARCHAR(30)), 'PR_ORGAOOFICIAL', '1', '17', NULL, "
    "  A.DTLEI, NULL "
    "FROM PR_ORGAOOFICIAL A WHERE A.LEI IS NOT NULL "
    "UNION ALL "
    "SELECT 11, CAST(A.NUMMED AS VARCHAR(30)), CAST(A.SEQMEDOBRA AS VARCHAR(30)), 'CADOBRAMEDICAO', '109', '39', "
    "  NULL, A.DTMED, NULL "
    "FROM CADOBRAMEDICAO A WHERE A.SEQMEDOBRA IS NOT NULL AND EXTRACT(YEAR FROM A.DTMED) = ?");

// Plan laws that left PPA_CADASTRO leave the registry; acts of other tables never do.
const QString kRemovePpaSql = QStringLiteral(
    "DELETE FROM PR_LEIATO A WHERE A.TB = 'PPA_CADASTRO' AND CAST(A.KOVA_CODIGO AS INTEGER) NOT IN "
    "(SELECT Z.CODLEI FROM PPA_CADASTRO Z WHERE Z.CODLEI = A.KOVA_CODIGO AND 'PPA_CADASTRO' = A.TB)  ");

// Rows are ordered by CODIGO, so the lowest code of a duplicated act is indexed first and emplace
// keeps it.
const QString kRegistroSql = QStringLiteral(
    "SELECT CODIGO, KOVA_CODIGO, KOVA_LEIATO, KOVA_CAD, TB, TIPO, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, "
    "ANOINICIAL, EXCLUIDO_SIMAM FROM PR_LEIATO ORDER BY CODIGO");

// Every inserted act starts with EXCLUIDO_SIMAM 'N'.
const QString kInsertSql = QStringLiteral(
    "INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, KOVA_CAD, TB, TIPO, TIPO_COD, ESCOPO, ESCOPO_COD, "
    "DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_SIMAM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')");

// The key columns KOVA_CODIGO, KOVA_LEIATO and TB are not updated. ANOINICIAL is part of the
// lookup key, so the value written equals the one that was found.
const QString kUpdateSql = QStringLiteral(
    "UPDATE PR_LEIATO SET KOVA_CAD = ?, TIPO = ?, TIPO_COD = ?, ESCOPO = ?, ESCOPO_COD = ?, DTLEI = ?, "
    "ANOLEI = ?, ANOINICIAL = ?, EXCLUIDO_SIMAM = ? WHERE CODIGO = ?");

// This limit applies both to source act names and to per-diem document names.
constexpr int kLarguraTipo = 60;

// Indexed directly by the ORDEM column of kFontesSql, 1 to 11; entry 0 is blank so the indexes
// line up. Sources 4 and 5 share the same name.
const char* const kCadastros[] = {
    "",
    "Cadastro de Autorizador de Despesa por Unidade",
    "Cadastro de Lei do Orçamento",
    "Cadastro do PPA/LDO",
    "Suplementação",
    "Suplementação",
    "Documentos Diversos",
    "Comissão de Licitação",
    "Cadastro de Divida Fundada",
    "Documentos Fiscais de Liquidação (Concessão)",
    "Cadastro Órgão Oficial",
    "Cadastro de Medição de Obra",
};

// Looks up the trimmed annex code; an unknown code, e.g. "3", gives a null QString, which
// textoOuNulo writes as NULL.
QString tipoDiversas(const QString& anexo)
{
    static const std::map<QString, QString> nomes = {
        {QStringLiteral("1"), QStringLiteral("Lei")},
        {QStringLiteral("2"), QStringLiteral("Decreto")},
        {QStringLiteral("9"), QStringLiteral("Resolução")},
        {QStringLiteral("104"), QStringLiteral("Orçamento base (execução direta) ou do edital (execução indireta)")},
        {QStringLiteral("105"), QStringLiteral("Planilha Orçamentária Contratada")},
        {QStringLiteral("106"), QStringLiteral("Planilha Orçamentária Aditivo")},
        {QStringLiteral("107"), QStringLiteral("Termo de Paralisação")},
        {QStringLiteral("108"), QStringLiteral("Termo(s) de Recebimento Definitivo")},
    };
    const auto it = nomes.find(anexo.trimmed());
    return it == nomes.end() ? QString() : it->second;
}

// Looks up the trimmed module code in the same way; an unknown code gives a null QString, and the
// scope is written as NULL.
QString escopoDiversas(const QString& modulo)
{
    static const std::map<QString, QString> nomes = {
        {QStringLiteral("3"), QStringLiteral("Lei Orçamentária Anual - LOA")},
        {QStringLiteral("4"), QStringLiteral("PMS - Plano Municipal de Saúde")},
        {QStringLiteral("5"), QStringLiteral("ECA - Plano de Ação dos Direitos da Criança e Adolescente")},
        {QStringLiteral("6"), QStringLiteral("Fundo Especial - Poder Legislativo")},
        {QStringLiteral("7"), QStringLiteral("IPF - Instrumento de Programação Financeira")},
        {QStringLiteral("9"), QStringLiteral("Plano PLACIC")},
        {QStringLiteral("16"), QStringLiteral("Comissão de Recebimento de Bens")},
        {QStringLiteral("38"), QStringLiteral("Orçamentos de Obras Públicas")},
        {QStringLiteral("55"), QStringLiteral("Orçamento Anual de Consórcios Públicos")},
        {QStringLiteral("57"), QStringLiteral("Descarte de Número de Licitação")},
        {QStringLiteral("59"), QStringLiteral("Ato de Fixação/Refixação dos Subsídios dos Agentes Políticos")},
    };
    const auto it = nomes.find(modulo.trimmed());
    return it == nomes.end() ? QString() : it->second;
}

// Codes 12 to 15 have their own names; 11 and every other code get the permanent commission,
// matching the ELSE '11' of the SQL CASE.
QString escopoComissao(const QString& codigo)
{
    if (codigo == QStringLiteral("12"))
        return QStringLiteral("Comissão Especial de Licitações");
    if (codigo == QStringLiteral("15"))
        return QStringLiteral("Servidor Designado");
    if (codigo == QStringLiteral("13"))
        return QStringLiteral("Designação de Leiloeiro");
    if (codigo == QStringLiteral("14"))
        return QStringLiteral("Designação de Pregoeiro");
    return QStringLiteral("Comissão Permanente de Licitações");
}

// The integer key of an act whose product key is a number written as text
// ("123", "123/2017"): its leading digits; none gives no key.
std::optional<qint64> chaveNumerica(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // At most 18 digits are taken, so toLongLong stays within qint64. "123/2017" gives n = 3 and
    // key 123; "A12" gives n = 0 and no key.
    while (n < t.size() && t[n].isDigit() && n < 18)
        ++n;
    if (n == 0)
        return std::nullopt;
    return t.left(n).toLongLong();
}

std::optional<int> codigoInteiro(const QString& texto)
{
    // Trimmed text read as int. Blank or non-numeric text gives nothing, which opt binds as NULL.
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// An absent value binds as NULL.
QVariant opt(const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant opt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
// Only a null QString becomes NULL; an empty non-null text is bound as empty text.
QVariant textoOuNulo(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }

// One act as the refresh writes it.
struct Ato {
    // Empty when the product key has no leading digits; the key tuple then holds no value and
    // compares below any number.
    std::optional<qint64> KOVA_CODIGO;
    QString KOVA_LEIATO, KOVA_CAD, TB, TIPO;
    std::optional<int> TIPO_COD;
    QString ESCOPO;
    std::optional<int> ESCOPO_COD;
    QDateTime DTLEI;
    QString ANOLEI, ANOINICIAL;
};

using Chave = std::tuple<std::optional<qint64>, QString, QString, QString>; // key, number, table, first year

// Two acts are the same when their numeric key, number, table and first year all match; the other
// fields are only compared when deciding whether to update.
Chave chaveDe(const Ato& a) { return {a.KOVA_CODIGO, a.KOVA_LEIATO, a.TB, a.ANOINICIAL}; }

// One registry row as read or written in this run: its code, its act and its exclusion flag.
struct Registro {
    int CODIGO = 0;
    Ato ato;
    QString EXCLUIDO_SIMAM;
};

// The year of a valid date, else a null QString, so ANOLEI is written as NULL.
QString anoDe(const QDateTime& d) { return d.isValid() ? QString::number(d.date().year()) : QString(); }

// Text columns are compared the way they come back from the table: a NULL and
// an empty text are the same to the court's files.
bool mesmoTexto(const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); }

// Dates of acts are compared as written (day and time), whatever time zone
// the values were read in.
bool mesmaData(const QDateTime& a, const QDateTime& b)
{
    // Two invalid dates are equal and one invalid date differs. Otherwise date and time are
    // compared apart, so the time spec of either value plays no part.
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || (a.date() == b.date() && a.time() == b.time());
}

// Prepares the insert and update once on the caller's transaction and keeps the registry in
// memory. carregar must run before gravar: an empty index would make every act look new and would
// number codes from 1.
class Atualizacao {
public:
    // Both statements are prepared here; `att` and `tra` are held by reference and must outlive
    // this object.
    Atualizacao(db::Attachment& att, db::Transaction& tra)
        : m_att(att), m_tra(tra), m_insert(att, tra, kInsertSql), m_update(att, tra, kUpdateSql)
    {
    }

    void carregar()
    {
        for (const db::Row& r : db::queryAll(m_att, m_tra, kRegistroSql)) {
            Registro reg;
            reg.CODIGO = r.toInt(QStringLiteral("CODIGO"));
            Ato& a = reg.ato;
            if (!r.isNull(QStringLiteral("KOVA_CODIGO")))
                a.KOVA_CODIGO = r.toInt64(QStringLiteral("KOVA_CODIGO"));
            a.KOVA_LEIATO = r.text(QStringLiteral("KOVA_LEIATO"));
            a.KOVA_CAD = r.text(QStringLiteral("KOVA_CAD"));
            a.TB = r.text(QStringLiteral("TB"));
            a.TIPO = r.text(QStringLiteral("TIPO"));
            if (!r.isNull(QStringLiteral("TIPO_COD")))
                a.TIPO_COD = r.toInt(QStringLiteral("TIPO_COD"));
            a.ESCOPO = r.text(QStringLiteral("ESCOPO"));
            if (!r.isNull(QStringLiteral("ESCOPO_COD")))
                a.ESCOPO_COD = r.toInt(QStringLiteral("ESCOPO_COD"));
            if (!r.isNull(QStringLiteral("DTLEI")))
                a.DTLEI = r.timestamp(QStringLiteral("DTLEI"));
            a.ANOLEI = r.text(QStringLiteral("ANOLEI"));
            a.ANOINICIAL = r.text(QStringLiteral("ANOINICIAL"));
            reg.EXCLUIDO_SIMAM = r.text(QStringLiteral("EXCLUIDO_SIMAM"));
            // New codes are counted from the highest code read, not from the number of rows.
            m_maior = std::max(m_maior, reg.CODIGO);
            const size_t i = m_registros.size();
            m_registros.push_back(reg);
            // The lowest code wins when the registry already holds the same act twice.
            m_indice.emplace(chaveDe(reg.ato), i);
        }
    }

    // Finds the act and writes what changed, or gives it a new code.
    // `parcial` marks the per-diem merge, which keeps the registry name and
    // scope name of an act it finds.
    void gravar(const Ato& fonte, bool parcial)
    {
        // The act is found by its four-part key, so a change of first year or table makes it a
        // different act.
        const auto it = m_indice.find(chaveDe(fonte));
        if (it == m_indice.end()) {
            Registro reg;
            // The next code is one above the highest seen; with 40 the highest, new acts get 41,
            // then 42.
            reg.CODIGO = ++m_maior;
            reg.ato = fonte;
            reg.EXCLUIDO_SIMAM = QStringLiteral("N");
            const Ato& a = reg.ato;
            // KOVA_LEIATO, TB and ANOINICIAL are bound as they are, without textoOuNulo.
            m_insert.execute(m_tra, {reg.CODIGO, opt(a.KOVA_CODIGO), a.KOVA_LEIATO, textoOuNulo(a.KOVA_CAD), a.TB,
                                     textoOuNulo(a.TIPO), opt(a.TIPO_COD), textoOuNulo(a.ESCOPO), opt(a.ESCOPO_COD),
                                     a.DTLEI.isValid() ? QVariant(a.DTLEI) : QVariant(), textoOuNulo(a.ANOLEI),
                                     a.ANOINICIAL});
            const size_t i = m_registros.size();
            m_registros.push_back(reg);
            // The new act is indexed at once, so a later act with the same key in this run updates
            // this row rather than inserting it again.
            m_indice.emplace(chaveDe(reg.ato), i);
            ++m_resultado.incluidos;
            return;
        }
        Registro& reg = m_registros[it->second];
        Ato novo = fonte;
        // In a partial merge, a found act keeps the registry's KOVA_CAD and ESCOPO, so neither
        // counts as a change.
        if (parcial) {
            novo.KOVA_CAD = reg.ato.KOVA_CAD;
            novo.ESCOPO = reg.ato.ESCOPO;
        }
        // A blank exclusion flag becomes 'N', so a row whose flag is blank always counts as
        // changed and is rewritten with 'N'.
        const QString excluido = reg.EXCLUIDO_SIMAM.trimmed().isEmpty() ? QStringLiteral("N") : reg.EXCLUIDO_SIMAM;
        const Ato& v = reg.ato;
        // Key columns are left out of the comparison, since they matched already; texts are
        // compared trimmed, codes as optionals, dates by mesmaData.
        const bool igual = mesmoTexto(v.KOVA_CAD, novo.KOVA_CAD) && mesmoTexto(v.TIPO, novo.TIPO)
            && v.TIPO_COD == novo.TIPO_COD && mesmoTexto(v.ESCOPO, novo.ESCOPO) && v.ESCOPO_COD == novo.ESCOPO_COD
            && mesmaData(v.DTLEI, novo.DTLEI) && mesmoTexto(v.ANOLEI, novo.ANOLEI) && excluido == reg.EXCLUIDO_SIMAM;
        // An unchanged act is neither written nor counted.
        if (igual)
            return;
        m_update.execute(m_tra, {textoOuNulo(novo.KOVA_CAD), textoOuNulo(novo.TIPO), opt(novo.TIPO_COD),
                                 textoOuNulo(novo.ESCOPO), opt(novo.ESCOPO_COD),
                                 novo.DTLEI.isValid() ? QVariant(novo.DTLEI) : QVariant(), textoOuNulo(novo.ANOLEI),
                                 novo.ANOINICIAL, excluido, reg.CODIGO});
        // The in-memory copy takes the written values, so a later act with the same key is
        // compared with what is now in the table.
        reg.ato = novo;
        reg.EXCLUIDO_SIMAM = excluido;
        // A code written more than once in one run is counted as updated only once.
        if (m_atualizados.insert(reg.CODIGO).second)
            ++m_resultado.atualizados;
    }

    // Returns the counters by reference; atualizarLeiAto copies them and adds the count of
    // removals.
    AtualizacaoLeiAto& resultado() { return m_resultado; }

private:
    db::Attachment& m_att;
    db::Transaction& m_tra;
    db::Statement m_insert, m_update;
    std::vector<Registro> m_registros;
    // Maps a key to an index into m_registros rather than to a pointer, since indexes stay valid
    // when push_back reallocates the vector.
    std::map<Chave, size_t> m_indice;
    std::set<int> m_atualizados;
    int m_maior = 0;
    AtualizacaoLeiAto m_resultado;
};

// Reads the sources and names their acts.
std::vector<Ato> lerFontes(db::Attachment& att, db::Transaction& tra, const QString& exercicio)
{
    // The source number (ORDEM) is kept beside each act for naming and sorting, then dropped from
    // the result.
    struct Fonte {
        int ordem;
        Ato ato;
    };
    std::vector<Fonte> fontes;
    // The exercise year is bound to the single '?' of the query, the measurement year; text that
    // is not a number binds 0.
    for (const db::Row& r : db::queryAll(att, tra, kFontesSql, {exercicio.toInt()})) {
        Fonte f;
        f.ordem = r.toInt(QStringLiteral("ORDEM"));
        Ato& a = f.ato;
        QString chave = r.text(QStringLiteral("CHAVE"));
        a.KOVA_LEIATO = r.text(QStringLiteral("LEIATO"));
        if (f.ordem == 8) {
            // Funded-debt laws are written "number/year": the number alone is both key and number.
            const qsizetype barra = a.KOVA_LEIATO.indexOf(QChar('/'));
            // Example: "15/2019" becomes number "15", and the key is read from "15" as well.
            if (barra >= 0)
                a.KOVA_LEIATO = a.KOVA_LEIATO.left(barra);
            chave = a.KOVA_LEIATO;
        }
        // Numbers are cut to 20 characters after the funded-debt split, so the key and the number
        // agree.
        a.KOVA_LEIATO = a.KOVA_LEIATO.left(20);
        // Example: a CHAVE of "45" gives key 45; a CHAVE without leading digits gives no key.
        a.KOVA_CODIGO = chaveNumerica(chave);
        a.TB = r.text(QStringLiteral("TB")).trimmed();
        a.KOVA_CAD = QString::fromUtf8(kCadastros[f.ordem]);
        // The type and scope codes arrive as text from the SQL; both are trimmed before being
        // looked up and converted.
        const QString tipo = r.text(QStringLiteral("TIPO_COD")).trimmed();
        const QString escopo = r.text(QStringLiteral("ESCOPO_COD")).trimmed();
        // Sources 3, 6 and 7 take a name from the row (the plan module, or the type and scope code
        // tables); the other sources have fixed names.
        switch (f.ordem) {
        case 1:
            a.TIPO = QStringLiteral("Portaria");
            a.ESCOPO = QStringLiteral("Nomeação/Designação ou Baixa dos Secretários Municipais");
            break;
        case 2:
            a.TIPO = QStringLiteral("Lei Ordinária");
            a.ESCOPO = QStringLiteral("LOA");
            break;
        case 3:
            a.TIPO = QStringLiteral("Lei Ordinária");
            a.ESCOPO = r.text(QStringLiteral("ESCOPO"));
            break;
        case 4:
            a.TIPO = QStringLiteral("Lei Ordinária");
            a.ESCOPO = QStringLiteral("Créditos Adicionais");
            break;
        case 5:
            a.TIPO = QStringLiteral("Decreto");
            a.ESCOPO = QStringLiteral("Créditos Adicionais");
            break;
        case 6:
            a.TIPO = tipoDiversas(tipo);
            a.ESCOPO = escopoDiversas(escopo);
            break;
        case 7:
            a.TIPO = QStringLiteral("Portaria");
            a.ESCOPO = escopoComissao(escopo);
            break;
        case 8:
            a.TIPO = QStringLiteral("Lei Ordinária");
            a.ESCOPO = QStringLiteral("Empréstimos/Financiamentos e Parcelamentos");
            break;
        case 9:
            a.TIPO = QStringLiteral("Ato Administrativo");
            a.ESCOPO = QStringLiteral("Diárias");
            break;
        case 10:
            a.TIPO = QStringLiteral("Lei");
            a.ESCOPO = QStringLiteral("Órgão Oficial");
            break;
        case 11:
            a.TIPO = QStringLiteral("Medição");
            a.ESCOPO = QStringLiteral("Boletins de Medição de Obras Públicas");
            break;
        }
        if (f.ordem == 6) {
            // The court's codes of the various laws' annex types: resolutions are 5, decrees 3.
            a.TIPO_COD = codigoInteiro(tipo == QStringLiteral("9") ? QStringLiteral("5")
                                       : tipo == QStringLiteral("2") ? QStringLiteral("3")
                                                                     : tipo);
        } else {
            a.TIPO_COD = codigoInteiro(tipo);
        }
        // A scope code that is not a whole number gives no code and is written as NULL.
        a.ESCOPO_COD = codigoInteiro(escopo);
        // PR_LEIATO.TIPO holds 60 characters; the longest annex type name has 65.
        a.TIPO = a.TIPO.left(kLarguraTipo);
        if (!r.isNull(QStringLiteral("DTLEI")))
            a.DTLEI = r.timestamp(QStringLiteral("DTLEI"));
        // The law year is taken from the act's date, so an act without a date gets a NULL ANOLEI.
        a.ANOLEI = anoDe(a.DTLEI);
        // A NULL first year means the act applies from the exercise year, e.g. "2024". That year
        // also becomes part of the act's key.
        a.ANOINICIAL = r.isNull(QStringLiteral("ANOINICIAL")) ? exercicio : r.text(QStringLiteral("ANOINICIAL")).trimmed();
        fontes.push_back(f);
    }
    // Codes are given source by source, and within a source by key and number.
    std::stable_sort(fontes.begin(), fontes.end(), [](const Fonte& x, const Fonte& y) {
        // Acts without a numeric key sort before any keyed act of the same source, since an empty
        // optional compares lowest.
        return std::tie(x.ordem, x.ato.KOVA_CODIGO, x.ato.KOVA_LEIATO) < std::tie(y.ordem, y.ato.KOVA_CODIGO, y.ato.KOVA_LEIATO);
    });
    // An act listed more than once (a law shared by several debts, an ordinance
    // of several authorisers) is written once, with the data of its last listing,
    // so that a second refresh finds nothing to change.
    std::map<Chave, size_t> ultimo;
    // After this loop, `ultimo` holds the index of the last listing of each key.
    for (size_t i = 0; i < fontes.size(); ++i)
        ultimo[chaveDe(fontes[i].ato)] = i;
    std::vector<Ato> out;
    // Each key is output at the place of its first listing, with the data of its last. With
    // listings at 3 and 7, index 3 outputs fontes[7]; the erase then makes index 7 find nothing
    // and be skipped.
    for (size_t i = 0; i < fontes.size(); ++i) {
        const auto it = ultimo.find(chaveDe(fontes[i].ato));
        if (it == ultimo.end())
            continue;
        out.push_back(fontes[it->second].ato);
        ultimo.erase(it);
    }
    return out;
}

} // namespace

AtualizacaoLeiAto atualizarLeiAto(db::Attachment& att, const QString& arquivoDiarias)
{
    // Read the per-diem file first: a damaged file stops the refresh before anything changes.
    std::vector<LeiDiaria> diarias;
    // An empty name or a missing file means no per-diem laws, and the refresh goes on without
    // them.
    if (!arquivoDiarias.isEmpty() && QFile::exists(arquivoDiarias))
        diarias = lerLeiDiarias(arquivoDiarias);

    db::Transaction tra(att);
    const auto cli = db::queryAll(att, tra, QStringLiteral("SELECT MEXER FROM CADCLI"));
    // With no CADCLI row or a blank MEXER, the call throws before anything in the transaction is
    // committed.
    if (cli.empty() || cli.front().text(0).trimmed().isEmpty())
        throw LeiAtoError(QStringLiteral("Exercício não informado no cadastro do cliente (CADCLI)."));
    // Only the first four characters are used, e.g. "2024" from a longer value.
    const QString exercicio = cli.front().text(0).trimmed().left(4);

    AtualizacaoLeiAto removidos;
    // The removal count is kept apart and copied into the result at the end, because Atualizacao's
    // counters do not include it.
    removidos.removidos = int(db::execute(att, tra, kRemovePpaSql));

    Atualizacao at(att, tra);
    // The registry is loaded after the deletion, so removed plan laws are not in the index and
    // come back as new acts if their source lists them.
    at.carregar();
    // Source acts are written first and per-diem laws after, so per-diem laws that are new get the
    // higher codes.
    for (const Ato& a : lerFontes(att, tra, exercicio))
        at.gravar(a, false);

    // Sorting is on AnoLei as text, e.g. "2019" before "2020". It is stable, so laws of the same
    // year keep file order, and new codes follow that order.
    std::stable_sort(diarias.begin(), diarias.end(),
                     [](const LeiDiaria& x, const LeiDiaria& y) { return x.AnoLei < y.AnoLei; });
    for (const LeiDiaria& l : diarias) {
        // A law without a number is skipped and never reaches the registry.
        if (l.Lei.trimmed().isEmpty())
            continue;
        Ato a;
        a.KOVA_CODIGO = chaveNumerica(l.Lei);
        a.KOVA_LEIATO = l.Lei.left(20);
        a.KOVA_CAD = QStringLiteral("Lei de Diárias");
        a.TB = QStringLiteral("VESTRA_DIARIAS");
        // The document type is split at fixed positions: "3 - Xyz" gives type code 3 from the
        // first character and name "Xyz" from the fifth character on.
        a.TIPO = l.TipoDocumento.mid(4).left(kLarguraTipo);
        a.TIPO_COD = codigoInteiro(l.TipoDocumento.left(1));
        a.ESCOPO = QStringLiteral("Diárias");
        // 19 is the same scope code that source 9 gives its per-diem acts.
        a.ESCOPO_COD = 19;
        // The date is stored at midnight. ANOLEI comes from AnoLei, not from this date.
        if (l.Data.isValid())
            a.DTLEI = QDateTime(l.Data, QTime(0, 0));
        a.ANOLEI = l.AnoLei;
        a.ANOINICIAL = exercicio;
        // Partial merge: a per-diem law already in the registry keeps its KOVA_CAD and ESCOPO.
        at.gravar(a, true);
    }
    // The deletion, every insert and every update are committed together here.
    tra.commit();
    AtualizacaoLeiAto r = at.resultado();
    // The removal count is stored separately and added to the counters Atualizacao gathered.
    r.removidos = removidos.removidos;
    return r;
}

// Uses the caller's transaction and commits nothing.
std::vector<LeiAtoLinha> listarLeiAto(db::Attachment& att, db::Transaction& tra, const QString& enviados)
{
    QString sql = QStringLiteral(
        "SELECT CODIGO, KOVA_CODIGO, KOVA_LEIATO, KOVA_CAD, TB, TIPO, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, "
        "ANOINICIAL, EXCLUIDO_SIMAM, ENVIADO_TCE FROM PR_LEIATO");
    QVariantList params;
    if (!enviados.trimmed().isEmpty()) {
        // A NULL or blank ENVIADO_TCE counts as 'N', and the filter is trimmed and upper-cased, so
        // "n" lists those rows too.
        sql += QStringLiteral(" WHERE COALESCE(NULLIF(TRIM(ENVIADO_TCE), ''), 'N') = ?");
        params << enviados.trimmed().toUpper();
    }
    sql += QStringLiteral(" ORDER BY CODIGO");
    std::vector<LeiAtoLinha> out;
    // Columns are read by position, in the order of the SELECT list.
    for (const db::Row& r : db::queryAll(att, tra, sql, params)) {
        LeiAtoLinha l;
        l.CODIGO = r.toInt(0);
        // A NULL numeric column leaves the optional field empty rather than zero.
        if (!r.isNull(1))
            l.KOVA_CODIGO = r.toInt64(1);
        l.KOVA_LEIATO = r.text(2);
        l.KOVA_CAD = r.text(3);
        l.TB = r.text(4);
        l.TIPO = r.text(5);
        if (!r.isNull(6))
            l.TIPO_COD = r.toInt(6);
        l.ESCOPO = r.text(7);
        if (!r.isNull(8))
            l.ESCOPO_COD = r.toInt(8);
        if (!r.isNull(9))
            l.DTLEI = r.timestamp(9);
        l.ANOLEI = r.text(10);
        l.ANOINICIAL = r.text(11);
        l.EXCLUIDO_SIMAM = r.text(12);
        l.ENVIADO_TCE = r.text(13);
        out.push_back(l);
    }
    return out;
}

} // namespace vestra::maintenance
