/*
 * Serves the court's fixed code lists (units of measure, millennium goals, target publics,
 * indicator types and natures), checks and stores the court codes of the units of measure table,
 * and reads and writes the previous-year indicator register as an XML file. The static tables
 * below feed both the pickers and the side lists, and kUnidades is also what problemaUnidades
 * checks against, so a unit added there is listed and accepted at once. Unit codes are written in
 * one read-write transaction. The XML file goes through QSaveFile, so a failed write leaves the
 * previous file in place.
 */
#include "maintenance/TabelasPPA.h"
#include <algorithm>
#include <iterator>

#include "db/Attachment.h"
#include "db/Row.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vestra::maintenance {

namespace {

// A court unit: its code, its picker name and its side-list text.
struct UnidadeTce {
    int codigo;
    const char* nome;  // as the picker lists it
    const char* linha; // as the unit window's side list shows it
};

// The order here is the order of the picker and of the side list, with 999 last.
const UnidadeTce kUnidades[] = {
    {1, "Pessoas", "1 - Pessoas "},
    {2, "Metros Quadrados ", "2 - Metros Quadrados "},
    {3, "Metros Lineares", "3 - Metros Lineares "},
    {4, "Metros Cúbicos", "4 - Metros Cúbicos "},
    {5, "Hectares", "5 - Hectares "},
    {6, "Alqueires Paulista", "6 - Alqueires Paulista "},
    {7, "Unidade", "7 - Unidade "},
    {8, "Valores Financeiros", "8 - Valores Financeiros "},
    {9, "Percentual", "9 - Percentual "},
    {10, "Litros", "10 - Litros "},
    {11, "Quilômetros", "11 - Quilômetros "},
    {12, "Toneladas", "12 - Toneladas "},
    {13, "Horas", "13 - Horas "},
    {999, "Outras Unidades e Medidas", "999 - Outras Unidades e Medidas"},
};

// Codes come from position, counted from 1 by listaTiposTce: the first goal is 1, the eighth is 8.
const char* const kObjetivos[] = {
    "Acabar com a Fome a e Miséria",
    "Educação Básica de Qualidade para Todos",
    "Igualdade Entre Sexo e Valorização da Mulher",
    "Reduzir a Mortalidade Infantil",
    "Melhorar a Saúde das Gestantes",
    "Combater a AIDS a Malária e Outras Doenças",
    "Qualidade de Vida e Respeito ao Meio Ambiente",
    "Todo Mundo Trabalhando pelo Desenvolvimento",
};

// As with the goals, the code is the position plus one: "Idoso" is 3.
const char* const kPublicos[] = {
    "População em Geral", "Criança", "Idoso", "Menor Infrator", "Adolescente",
    "Mulher", "Homem", "Contribuinte", "Servidor", "Jovem",
};

// tipo is the indicator code as text; natureza is its one-letter nature, one of the letters
// linhasNaturezasIndicador explains (E, S, H, O).
struct TipoIndicadorTce {
    const char* tipo;
    const char* natureza;
    const char* linha;
};

const TipoIndicadorTce kTiposIndicador[] = {
    {"1", "E", "1 - Taxa de Evasão Escolar "},
    {"2", "E", "2 - Taxa de Repetência Escolar "},
    {"3", "E", "3 - Taxa de Alfabetismo "},
    {"4", "E", "4 - Taxa de Freqüência Escolar "},
    {"5", "S", "5 - Taxa de Atendimento ao Idoso "},
    {"6", "S", "6 - Taxa de Atendimento a População pelo Programa Saúde da Família – PSF "},
    {"7", "H", "7 - Renda Per Capita "},
    {"8", "H", "8 - Taxa de Analfabetismo de Adultos "},
    {"9", "H", "9 - Taxa de Mortalidade "},
    {"10", "H", "10 - Taxa de Mortalidade Infantil "},
    {"11", "H", "11 - Taxa de Natimortalidade "},
    {"999", "O", "999 - Outros Indicadores"},
};

// The literals hold accented text as UTF-8, so they are decoded with fromUtf8, not Latin-1.
QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

// ---------------------------------------------------------------------------
// Code lists

std::vector<CodigoNomeTce> listaTiposTce(const QString& tipo)
{
    std::vector<CodigoNomeTce> out;
    // Any other tipo answers an empty list.
    if (tipo == QLatin1String("UNIDADE_MEDIDA")) {
        for (const UnidadeTce& un : kUnidades)
            out.push_back({un.codigo, u(un.nome)});
    } else if (tipo == QLatin1String("OBJETIVO_MILENIO")) {
        // The pre-increment makes the codes start at 1.
        int i = 0;
        for (const char* o : kObjetivos)
            out.push_back({++i, u(o)});
    } else if (tipo == QLatin1String("PUBLICO_ALVO")) {
        int i = 0;
        for (const char* p : kPublicos)
            out.push_back({++i, u(p)});
    }
    return out;
}

// Answers the message for the first unit whose non-blank code is not a known court code, or an
// empty string when every unit passes. A blank code is allowed because gravarUnidades stores it as
// null. Examples: " 7 " is trimmed and accepted; "14" parses but is not in kUnidades; "7a" fails
// toInt; both of the last two give the message.
QString problemaUnidades(const std::vector<UnidadeMedida>& unidades)
{
    for (const UnidadeMedida& un : unidades) {
        const QString cod = un.TCEMT_COD.trimmed();
        if (cod.isEmpty())
            continue;
        bool ok = false;
        const int n = cod.toInt(&ok);
        const bool conhecido =
            ok && std::any_of(std::begin(kUnidades), std::end(kUnidades), [n](const UnidadeTce& t) { return t.codigo == n; });
        if (!conhecido)
            return QStringLiteral("O \"Cód. TCE\" %1 da unidade %2 não está na lista de unidades de medida do TCE.\n"
                                  "Digite um dos códigos da lista ao lado ou deixe o campo em branco.")
                .arg(cod, un.SIGLA.trimmed());
    }
    return {};
}

QStringList linhasUnidadesTce()
{
    // The title is underlined with 41 dashes.
    QStringList l = {QStringLiteral("Tipos de Unidade Medidas"), QString(41, QChar('-'))};
    for (const UnidadeTce& un : kUnidades)
        l << u(un.linha);
    return l;
}

const std::vector<TipoNatureza>& paresTipoNatureza()
{
    // Built on the first call and kept for the program's life, so callers may hold the returned
    // reference.
    static const std::vector<TipoNatureza> pares = [] {
        std::vector<TipoNatureza> v;
        for (const TipoIndicadorTce& t : kTiposIndicador)
            v.push_back({QString::fromLatin1(t.tipo), QString::fromLatin1(t.natureza)});
        return v;
    }();
    return pares;
}

QStringList linhasTiposIndicador()
{
    QStringList l = {QStringLiteral("Tipos de Indicadores"), QString(95, QChar('-'))};
    for (const TipoIndicadorTce& t : kTiposIndicador)
        l << u(t.linha);
    return l;
}

QStringList linhasNaturezasIndicador()
{
    return {QStringLiteral("Tipos de Natureza do Indicador"), QString(95, QChar('-')), QStringLiteral("E - Educação "),
            QStringLiteral("S - Saúde "), QStringLiteral("H - Desenvolvimento Humano "), QStringLiteral("O - Outros Indicadores")};
}

// ---------------------------------------------------------------------------
// Units of measure

std::vector<UnidadeMedida> listarUnidades(db::Attachment& att)
{
    // Rows are read by column name, so the SELECT * column order does not matter.
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(att, tra, QStringLiteral("SELECT * FROM CADUNIMEDIDA ORDER BY SIGLA"));
    std::vector<UnidadeMedida> out;
    for (const db::Row& r : rows)
        out.push_back({r.text(QStringLiteral("SIGLA")), r.text(QStringLiteral("DESCRICAO")), r.text(QStringLiteral("TCEMT_COD"))});
    return out;
}

void gravarUnidades(db::Attachment& att, const std::vector<UnidadeMedida>& unidades)
{
    db::Transaction tra(att);
    // One prepared UPDATE is reused for every unit. Only TCEMT_COD is written, with SIGLA as the
    // key.
    db::Statement upd(att, tra, QStringLiteral("UPDATE CADUNIMEDIDA SET TCEMT_COD = ? WHERE SIGLA = ?"));
    for (const UnidadeMedida& un : unidades) {
        const QString cod = un.TCEMT_COD.trimmed();
        // A blank code is stored as null. No row affected means the unit is no longer stored; the
        // throw skips the commit below, so none of this call's updates are committed.
        if (upd.execute(tra, {cod.isEmpty() ? QVariant() : QVariant(cod), un.SIGLA}) == 0)
            throw TabelasPPAError(QStringLiteral("A unidade de medida %1 não existe mais.").arg(un.SIGLA));
    }
    tra.commit();
}

// ---------------------------------------------------------------------------
// Previous-year indicator register

namespace {

// Root and row element names shared by the reader and the writer.
const QString kRaiz = QStringLiteral("INDICADORESEXERCICIOANTERIOR");
const QString kLinha = QStringLiteral("INDICADOR");

// Absent values become empty text, which the writer then omits. Decimals use '.' as separator and
// dates use ISO yyyy-MM-dd, the forms the readers below parse.
QString texto(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
QString texto(const std::optional<db::Decimal>& v) { return v ? v->toString(QChar('.')) : QString(); }
QString texto(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

// Empty text succeeds and leaves out untouched (absent). Otherwise out is assigned even when
// parsing fails, but the false return makes the caller reject the whole file.
bool lerInteiro(const QString& t, std::optional<int>& out)
{
    if (t.isEmpty())
        return true;
    bool ok = false;
    out = t.toInt(&ok);
    return ok;
}

// Unlike lerInteiro, out is assigned only when the text parses.
bool lerDecimal(const QString& t, std::optional<db::Decimal>& out)
{
    if (t.isEmpty())
        return true;
    db::Decimal d;
    if (!db::Decimal::parse(t, d))
        return false;
    out = d;
    return true;
}

// Text that is not a valid ISO date gives an invalid QDate and so false.
bool lerData(const QString& t, QDate& out)
{
    if (t.isEmpty())
        return true;
    out = QDate::fromString(t, Qt::ISODate);
    return out.isValid();
}

} // namespace

// Appends '/' unless the folder already ends in a separator; an empty folder gives the bare file
// name. Example: "C:\dados" becomes "C:\dados/" followed by the file name.
QString caminhoIndicadorExercicioAnterior(const QString& pastaD)
{
    QString p = pastaD;
    if (!p.isEmpty() && !p.endsWith(QChar('/')) && !p.endsWith(QChar('\\')))
        p += QChar('/');
    return p + arquivoIndicadorExercicioAnterior();
}

// The first element must be the root, or the file counts as damaged. Child elements with another
// name are skipped whole.
std::vector<IndicadorAnterior> lerIndicadoresAnteriores(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TabelasPPAError(QStringLiteral("Não foi possível abrir o arquivo ") + path);
    const QString danificado = QStringLiteral("O arquivo ") + path + QStringLiteral(" está danificado.");
    QXmlStreamReader xml(&f);
    if (!xml.readNextStartElement() || xml.name() != kRaiz)
        throw TabelasPPAError(danificado);
    std::vector<IndicadorAnterior> out;
    while (xml.readNextStartElement()) {
        if (xml.name() != kLinha) {
            xml.skipCurrentElement();
            continue;
        }
        const auto a = xml.attributes();
        // A missing attribute yields an empty string, which the lerX helpers take as absent.
        auto v = [&](const char* nome) { return a.value(QLatin1String(nome)).toString(); };
        IndicadorAnterior i;
        i.EntidadeTCE = v("EntidadeTCE");
        i.CodigoIndicador = v("CodigoIndicador");
        i.Descricao = v("Descricao");
        i.NaturezaIndicador = v("NaturezaIndicador");
        i.TipoPublicoAlvo = v("TipoPublicoAlvo");
        i.NotaExplicativa = v("NotaExplicativa");
        i.Programa = v("Programa");
        // The && chain stops at the first field that fails to parse, and any failure rejects the
        // file.
        const bool ok = lerData(v("DataBase"), i.DataBase) && lerInteiro(v("TipoMovimento"), i.TipoMovimento)
            && lerData(v("DataMovimento"), i.DataMovimento) && lerInteiro(v("TipoIndicador"), i.TipoIndicador)
            && lerInteiro(v("UnidadeMedida"), i.UnidadeMedida) && lerDecimal(v("MedidaInicial"), i.MedidaInicial)
            && lerInteiro(v("CtrlLeiAtoMovimento"), i.CtrlLeiAtoMovimento)
            && lerDecimal(v("MedidaEsperada"), i.MedidaEsperada) && lerInteiro(v("Objet_Milenio"), i.Objet_Milenio);
        if (!ok)
            throw TabelasPPAError(danificado);
        out.push_back(i);
        // Moves past anything nested inside the row, so the next readNextStartElement finds the
        // next sibling.
        xml.skipCurrentElement();
    }
    // Malformed XML also ends the loop above, so only this check tells a truncated file from a
    // complete one.
    if (xml.hasError())
        throw TabelasPPAError(danificado);
    return out;
}

// Text fields are cut to fixed widths, e.g. EntidadeTCE to 7 characters and Descricao to 250, so a
// longer value is stored shortened.
void gravarIndicadoresAnteriores(const QString& path, const std::vector<IndicadorAnterior>& linhas)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw TabelasPPAError(QStringLiteral("Não foi possível gravar o arquivo ") + path);
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRaiz);
    xml.writeAttribute(QStringLiteral("versao"), QStringLiteral("1"));
    for (const IndicadorAnterior& i : linhas) {
        xml.writeStartElement(kLinha);
        const std::pair<const char*, QString> campos[] = {
            {"EntidadeTCE", i.EntidadeTCE.left(7)},
            {"CodigoIndicador", i.CodigoIndicador.left(4)},
            {"Descricao", i.Descricao.left(250)},
            {"DataBase", texto(i.DataBase)},
            {"TipoMovimento", texto(i.TipoMovimento)},
            {"DataMovimento", texto(i.DataMovimento)},
            {"TipoIndicador", texto(i.TipoIndicador)},
            {"NaturezaIndicador", i.NaturezaIndicador.left(1)},
            {"TipoPublicoAlvo", i.TipoPublicoAlvo.left(3)},
            {"UnidadeMedida", texto(i.UnidadeMedida)},
            {"MedidaInicial", texto(i.MedidaInicial)},
            {"CtrlLeiAtoMovimento", texto(i.CtrlLeiAtoMovimento)},
            {"NotaExplicativa", i.NotaExplicativa.left(250)},
            {"MedidaEsperada", texto(i.MedidaEsperada)},
            {"Objet_Milenio", texto(i.Objet_Milenio)},
            {"Programa", i.Programa.left(4)},
        };
        // Empty values are omitted, so reading the file back leaves those fields absent.
        for (const auto& [nome, valor] : campos)
            if (!valor.isEmpty())
                xml.writeAttribute(QString::fromLatin1(nome), valor);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // The file is committed only when the writer had no error. Without a commit, QSaveFile
    // discards its temporary file and the old file stays as it was.
    if (xml.hasError() || !f.commit())
        throw TabelasPPAError(QStringLiteral("Não foi possível gravar o arquivo ") + path);
}

} // namespace vestra::maintenance
