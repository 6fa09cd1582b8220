/*
 * Turns a payroll export file into import lines. lerArquivoFolha picks the encoding from a BOM or
 * the XML declaration, refuses bytes invalid for it, then Leitor walks the XML once into a tree:
 * the root holds Unidade records, each Unidade holds Empenho records, and each Empenho holds
 * Retencao and trabalhador records, while attributes and any other child element become text
 * fields of the enclosing record. validar then checks and normalizes the header and every worker.
 * linhasCarga flattens a validated tree into one LinhaCarga per worker.
 */
#include "maintenance/FolhaEmpenhoXml.h"

#include "db/Win1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace vestra::maintenance {

namespace {

enum class Codificacao { Utf8, Latin1, Win1252 };

int linhaDoByte(const QByteArray& bytes, qsizetype pos)
{
    return int(bytes.left(pos).count('\n')) + 1;
}

// Offset of the first byte that does not begin or continue a well-formed UTF-8
// sequence; -1 when every byte is valid.
qsizetype primeiroUtf8Invalido(const QByteArray& b)
{
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(b[i]);
        int extra = 0;
        unsigned minimo = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Stray continuation bytes 0x80–0xBF and the lead bytes 0xC0, 0xC1 and 0xF5 upward fall to
        // the else branch and are refused outright.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
            minimo = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
            minimo = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
            minimo = 0x10000;
        } else {
            return i;
        }
        // Each continuation byte must exist and have the form 10xxxxxx; a sequence cut off by the
        // end reports its lead byte. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which is at
        // least 0x80 and passes.
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n)
                return i;
            const auto d = static_cast<unsigned char>(b[i + k]);
            if ((d & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (d & 0x3F);
        }
        // minimo refuses overlong forms (E0 80 80 decodes to 0, below 0x800); surrogates and
        // values above 0x10FFFF fail too.
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

QString decodificar(const QByteArray& bruto, QString& nomeCodificacao)
{
    QByteArray bytes = bruto;
    Codificacao cod = Codificacao::Utf8;
    nomeCodificacao = QStringLiteral("UTF-8");
    // A UTF-8 BOM wins and is stripped. Otherwise the first 400 bytes are read as Latin-1, one
    // character per byte, to find a declared encoding; with none declared the file is taken as
    // UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.mid(3);
    } else {
        static const QRegularExpression decl(
            QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
        const auto m = decl.match(QString::fromLatin1(bytes.left(400)));
        if (m.hasMatch()) {
            const QString nome = m.captured(1).trimmed();
            const QString n = nome.toLower();
            // Names compare case-insensitively after trimming; any other name throws, quoted as
            // written.
            if (n == QLatin1String("utf-8") || n == QLatin1String("utf8")) {
                cod = Codificacao::Utf8;
            } else if (n == QLatin1String("iso-8859-1") || n == QLatin1String("iso8859-1") || n == QLatin1String("latin1")
                       || n == QLatin1String("latin-1") || n == QLatin1String("iso_8859-1")) {
                cod = Codificacao::Latin1;
                nomeCodificacao = QStringLiteral("ISO-8859-1");
            } else if (n == QLatin1String("windows-1252") || n == QLatin1String("cp1252")) {
                cod = Codificacao::Win1252;
                nomeCodificacao = QStringLiteral("windows-1252");
            } else {
                throw ErroArquivoFolha(
                    QStringLiteral("A codificação \"%1\" do arquivo não é aceita: use UTF-8, ISO-8859-1 ou windows-1252.")
                        .arg(nome));
            }
        }
    }
    // The line is counted in the BOM-stripped bytes; the BOM holds no newline, so line numbers are
    // unchanged.
    auto invalido = [&](qsizetype pos) {
        return ErroArquivoFolha(QStringLiteral("O arquivo contém bytes inválidos para a codificação %1 (linha %2).")
                                    .arg(nomeCodificacao)
                                    .arg(linhaDoByte(bytes, pos)));
    };
    switch (cod) {
    case Codificacao::Utf8: {
        const qsizetype pos = primeiroUtf8Invalido(bytes);
        if (pos >= 0)
            throw invalido(pos);
        return QString::fromUtf8(bytes);
    }
    case Codificacao::Latin1:
        // Every byte has a Latin-1 character, so this branch cannot fail.
        return QString::fromLatin1(bytes);
    case Codificacao::Win1252:
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            // These five byte values have no character in windows-1252 and are refused before
            // decoding.
            if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
                throw invalido(i);
        }
        return win1252::decode(bytes);
    }
    return {};
}

// Record element names, compared case-sensitively; "trabalhador" is lowercase, unlike the other
// three.
const QString kUnidade = QStringLiteral("Unidade");
const QString kEmpenho = QStringLiteral("Empenho");
const QString kRetencao = QStringLiteral("Retencao");
const QString kTrabalhador = QStringLiteral("trabalhador");

// Each record function starts on its element's start tag and returns after its end tag, so the
// nesting of calls follows the nesting of elements.
class Leitor {
public:
    explicit Leitor(const QString& texto) : m_xml(texto) {}

    ArquivoFolha ler()
    {
        ArquivoFolha arq;
        // Only the first start element is read as the root; the loop stops after its children.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) {
                arq.linha = int(m_xml.lineNumber());
                atributos(arq);
                lerFilhos(arq, [&](const QString& nome) {
                    if (nome == kUnidade) {
                        arq.unidades.push_back(lerUnidade());
                        return true;
                    }
                    return false;
                });
                break;
            }
        }
        // Anything after the root element must still be well-formed.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError())
            throw ErroArquivoFolha(QStringLiteral("O arquivo não é um XML válido (linha %1, coluna %2): %3.")
                                       .arg(m_xml.lineNumber())
                                       .arg(m_xml.columnNumber())
                                       .arg(m_xml.errorString()));
        // lineNumber is at least 1 once an element is seen, so 0 here means the text held no
        // element.
        if (arq.linha == 0)
            throw ErroArquivoFolha(QStringLiteral("O arquivo não é um XML válido: nenhum elemento encontrado."));
        return arq;
    }

private:
    void atributos(RegistroFolha& r)
    {
        for (const QXmlStreamAttribute& a : m_xml.attributes())
            r.campos.insert(a.name().toString(), a.value().toString());
    }

    // Reads the children of the current element up to its end: record elements
    // go to `filho` (which answers whether it took the element); any other
    // element is a field of `r`.
    template <typename F>
    void lerFilhos(RegistroFolha& r, F filho)
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // Nested records and field texts consume their own end tags, so the first end tag seen
            // here closes the current element.
            if (m_xml.isEndElement())
                return;
            if (!m_xml.isStartElement())
                continue;
            const QString nome = m_xml.name().toString();
            if (filho(nome))
                continue;
            // IncludeChildElements flattens any nested markup into the field's text and leaves the
            // reader past the field's end tag.
            r.campos.insert(nome, m_xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }

    UnidadeFolha lerUnidade()
    {
        UnidadeFolha u;
        u.linha = int(m_xml.lineNumber());
        atributos(u);
        lerFilhos(u, [&](const QString& nome) {
            if (nome == kEmpenho) {
                u.empenhos.push_back(lerEmpenho());
                return true;
            }
            return false;
        });
        return u;
    }

    EmpenhoFolha lerEmpenho()
    {
        EmpenhoFolha e;
        e.linha = int(m_xml.lineNumber());
        atributos(e);
        lerFilhos(e, [&](const QString& nome) {
            if (nome == kRetencao) {
                RetencaoFolha r;
                r.linha = int(m_xml.lineNumber());
                atributos(r);
                // Retencao and trabalhador are leaf records: the lambda takes no child, so
                // everything nested in them becomes a field.
                lerFilhos(r, [](const QString&) { return false; });
                e.retencoes.push_back(r);
                return true;
            }
            if (nome == kTrabalhador) {
                TrabalhadorFolha t;
                t.linha = int(m_xml.lineNumber());
                atributos(t);
                lerFilhos(t, [](const QString&) { return false; });
                e.trabalhadores.push_back(t);
                return true;
            }
            return false;
        });
        return e;
    }

    QXmlStreamReader m_xml;
};

QString onde(const TrabalhadorFolha& t) { return QStringLiteral("no trabalhador da linha %1").arg(t.linha); }

void exigir(const RegistroFolha& r, const QString& campo, const QString& local)
{
    if (r.campo(campo).trimmed().isEmpty())
        throw ErroArquivoFolha(QStringLiteral("Campo obrigatório \"%1\" não informado %2.").arg(campo, local));
}

void validar(ArquivoFolha& arq)
{
    // Checks stop at the first failure: the header first, then workers in document order by unit
    // and commitment.
    const QString cab = QStringLiteral("no cabeçalho do arquivo (linha %1)").arg(arq.linha);
    exigir(arq, QStringLiteral("ctrlId"), cab);
    exigir(arq, QStringLiteral("mes"), cab);
    exigir(arq, QStringLiteral("ano"), cab);

    // At most nine digits keeps ctrlId within int for the toInt in linhasCarga.
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
    const QString ctrl = arq.campo(QStringLiteral("ctrlId")).trimmed();
    if (!inteiro.match(ctrl).hasMatch())
        throw ErroArquivoFolha(
            QStringLiteral("Campo \"ctrlId\" com valor \"%1\" inválido %2: informe um número inteiro.").arg(ctrl, cab));

    static const QRegularExpression mesRe(QStringLiteral("^\\d{1,2}$"));
    const QString mes = arq.campo(QStringLiteral("mes")).trimmed();
    if (!mesRe.match(mes).hasMatch() || mes.toInt() < 1 || mes.toInt() > 12)
        throw ErroArquivoFolha(QStringLiteral("Mês \"%1\" inválido %2: informe de 01 a 12.").arg(mes, cab));
    // Stores the month with two digits, so "3" and " 03 " both become "03".
    arq.campos.insert(QStringLiteral("mes"), QStringLiteral("%1").arg(mes.toInt(), 2, 10, QChar('0')));

    static const QRegularExpression anoRe(QStringLiteral("^\\d{4}$"));
    const QString ano = arq.campo(QStringLiteral("ano")).trimmed();
    if (!anoRe.match(ano).hasMatch())
        throw ErroArquivoFolha(QStringLiteral("Ano \"%1\" inválido %2: informe o ano com 4 dígitos.").arg(ano, cab));
    arq.campos.insert(QStringLiteral("ano"), ano);

    for (const UnidadeFolha& u : arq.unidades)
        for (const EmpenhoFolha& e : u.empenhos)
            for (const TrabalhadorFolha& t : e.trabalhadores) {
                exigir(t, QStringLiteral("cpf"), onde(t));
                exigir(t, QStringLiteral("valor"), onde(t));
                const QString valor = t.campo(QStringLiteral("valor")).trimmed();
                if (!centavos(valor))
                    throw ErroArquivoFolha(
                        QStringLiteral("Valor \"%1\" inválido %2: informe um número decimal com até duas casas.")
                            .arg(valor, onde(t)));
                const QString cpf = t.campo(QStringLiteral("cpf")).trimmed();
                static const QRegularExpression onze(QStringLiteral("^\\d{11}$"));
                // The CPF is checked after cpfLimpo, so "123.456.789-09" passes as 12345678909,
                // while letters or other separators fail.
                if (!onze.match(cpfLimpo(cpf)).hasMatch())
                    throw ErroArquivoFolha(
                        QStringLiteral("CPF \"%1\" inválido %2: deve ter 11 dígitos.").arg(cpf, onde(t)));
                if (t.campo(QStringLiteral("nome")).trimmed().size() > 100)
                    throw ErroArquivoFolha(QStringLiteral("Nome com mais de 100 caracteres %1.").arg(onde(t)));
            }
}

} // namespace

std::optional<qint64> centavos(const QString& texto)
{
    // An optional minus, one to fifteen digits, and optionally '.' or ',' with one or two
    // decimals; one decimal is padded, so "12,5" gives 1200 + 50 = 1250 and "-0.07" gives -7.
    // Thousands separators and a bare trailing point fail.
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d{1,15})(?:[.,](\\d{1,2}))?$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    qint64 v = m.captured(2).toLongLong() * 100;
    QString casas = m.captured(3);
    if (casas.size() == 1)
        casas += QChar('0');
    if (!casas.isEmpty())
        v += casas.toLongLong();
    return m.captured(1).isEmpty() ? v : -v;
}

QString textoCentavos(qint64 valor, QChar ponto)
{
    // Formats the magnitude and prefixes the sign: -1250 with ',' gives "-12,50", and 5 with '.'
    // gives "0.05".
    const qint64 a = valor < 0 ? -valor : valor;
    return QStringLiteral("%1%2%3%4")
        .arg(valor < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(ponto)
        .arg(a % 100, 2, 10, QChar('0'));
}

QString cpfLimpo(const QString& texto)
{
    // Any character other than the removed dots, dashes and spaces is kept, for validar to reject.
    QString s = texto.trimmed();
    s.remove(QChar('.'));
    s.remove(QChar('-'));
    s.remove(QChar(' '));
    return s;
}

ArquivoFolha lerArquivoFolha(const QByteArray& bytes)
{
    // Decoding, parsing and validation run in that order; validar also rewrites mes and ano in the
    // returned tree.
    QString cod;
    const QString texto = decodificar(bytes, cod);
    ArquivoFolha arq = Leitor(texto).ler();
    arq.codificacao = cod;
    validar(arq);
    return arq;
}

ArquivoFolha lerArquivoFolha(const QString& caminho)
{
    QFile f(caminho);
    // A missing file and an unreadable one get separate messages; the whole file is read into
    // memory.
    if (!f.exists())
        throw ErroArquivoFolha(
            QStringLiteral("Arquivo de importação não foi encontrado no caminho \"%1\"!").arg(caminho));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivoFolha(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.").arg(caminho, f.errorString()));
    return lerArquivoFolha(f.readAll());
}

std::vector<LinhaCarga> linhasCarga(const ArquivoFolha& arq)
{
    std::vector<LinhaCarga> out;
    const int ctrl = arq.campo(QStringLiteral("ctrlId")).trimmed().toInt();
    for (const UnidadeFolha& u : arq.unidades)
        for (const EmpenhoFolha& e : u.empenhos)
            for (const TrabalhadorFolha& t : e.trabalhadores) {
                // Each worker's line carries the header's month and year, the enclosing
                // commitment's fields and its own; Unidade fields are not copied.
                LinhaCarga l;
                l.ctrlId = ctrl;
                l.mes = arq.campo(QStringLiteral("mes"));
                l.ano = arq.campo(QStringLiteral("ano"));
                l.ficha = e.campo(QStringLiteral("ficha")).trimmed();
                l.elemento = e.campo(QStringLiteral("elemento")).trimmed();
                l.desdobro = e.campo(QStringLiteral("desdobro")).trimmed();
                l.subdesdobro = e.campo(QStringLiteral("subdesdobro")).trimmed();
                l.vingrupo = e.campo(QStringLiteral("vinculo-grupo")).trimmed();
                l.vincodigo = e.campo(QStringLiteral("vinculo-codigo")).trimmed();
                l.centrocGrupo = e.campo(QStringLiteral("centro-custo-grupo")).trimmed();
                l.centrocCodigo = e.campo(QStringLiteral("centro-custo-codigo")).trimmed();
                l.codigoEvento = e.campo(QStringLiteral("codigoEvento")).trimmed();
                l.nomeEvento = e.campo(QStringLiteral("nomeEvento")).trimmed();
                l.cpf = cpfLimpo(t.campo(QStringLiteral("cpf")));
                l.nome = t.campo(QStringLiteral("nome")).trimmed();
                l.valor = centavos(t.campo(QStringLiteral("valor"))).value_or(0);
                // The worker element's line, which importarFolha quotes when a commitment is
                // refused.
                l.linha = t.linha;
                out.push_back(l);
            }
    return out;
}

} // namespace vestra::maintenance
