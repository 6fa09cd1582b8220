/*
 * Checks remessa text files against their declared layouts before any business rule is applied.
 * verificarPasta picks each ".txt" whose base name is a layout and hands it to verificarArquivo.
 * verificarArquivo cuts the bytes into lines on CR LF and feeds each line to a Verificador.
 * Verificador::linhaBruta checks the code page and the final "|", splits the fields and calls
 * linha, which picks the set of optional field groups that fits and runs regraQuebrada on each
 * field. Problems are counted in full but listed only up to a per-file cap. The result can then be
 * rendered as a text report or as JSON.
 */
#include "remessa/Conformidade.h"

#include "db/Win1252.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vestra::remessa {

namespace {

// Bytes the code page leaves undefined: no character of Windows-1252 is
// written as one of them.
bool byteIndefinido(char b)
{
    // The byte is cast to unsigned because char may be signed, and then the comparisons with
    // values above 0x7F would never match.
    const auto u = static_cast<unsigned char>(b);
    return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}

bool soDigitos(const QString& v)
{
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The court's amount form: optional "-", digits, ".", the kind's decimals.
bool formaDeValor(const QString& v, int decimais)
{
    // Only one leading "-" is removed. For example, "-12.50" gives "12.50": the point is at 2 and
    // 5-2-1 = 2 decimals. Input with no point, or one in first place such as ".50", fails the
    // `ponto < 1` test, and a second point fails the digit loop.
    const QStringView t = v.startsWith(u'-') ? QStringView(v).mid(1) : QStringView(v);
    const qsizetype ponto = t.indexOf(u'.');
    if (ponto < 1 || t.size() - ponto - 1 != decimais)
        return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i != ponto && !(t[i] >= u'0' && t[i] <= u'9'))
            return false;
    return true;
}

// Fields whose text is a code: numbers, dates, and what is written as stored
// or computed unless it is a long text (a reason, a justification).
bool ehCodigo(const FieldSpec& f)
{
    static const QStringList codigos{QStringLiteral("N"), QStringLiteral("NDIR"), QStringLiteral("D"),
                                     QStringLiteral("DTRACO"), QStringLiteral("DSBarra"), QStringLiteral("CPFSemPontos")};
    constexpr int kMaiorCodigo = 15;
    // A field counts as a code when its kind is in the list above, or when it is written as-is and
    // is at most 15 wide.
    return codigos.contains(f.kind) || (f.asIs && f.width <= kMaiorCodigo);
}

// The first rule the field's text breaks; empty when it conforms.
QString regraQuebrada(const FieldSpec& f, const QString& v)
{
    // Only one rule is returned per field, checked in this order: line breaks, blanks around a
    // code, kind, then width.
    if (v.contains(u'\r') || v.contains(u'\n'))
        return QStringLiteral("CR ou LF dentro do campo");
    // This test runs before the empty-field return, and the `!v.isEmpty()` guard keeps front() and
    // back() from being called on an empty string.
    if (ehCodigo(f) && !v.isEmpty() && (v.front().isSpace() || v.back().isSpace()))
        return QStringLiteral("branco no início ou no fim de um código (%1)").arg(f.kind);
    // An empty field is a value not informed, which every kind allows (Ret
    // writes a blank date so; the layouts leave optional places empty).
    if (v.isEmpty())
        return {};
    const QString& k = f.kind;
    if (k == u"N" || k == u"NDIR" || k == u"CPFSemPontos") {
        if (!soDigitos(v))
            return QStringLiteral("tipo %1: só dígitos").arg(k);
    } else if (k == u"V" || k == u"Q" || k == u"Q_1") {
        // V takes 2 decimals, Q takes 3 and Q_1 takes 1.
        const int decimais = k == u"V" ? 2 : k == u"Q" ? 3 : 1;
        if (!formaDeValor(v, decimais))
            return QStringLiteral("tipo %1: valor na forma %2").arg(k, decimais == 2 ? QStringLiteral("0.00")
                                                                    : decimais == 3 ? QStringLiteral("0.000")
                                                                                    : QStringLiteral("0.0"));
    } else if (k == u"DTRACO" || k == u"D" || k == u"DSBarra") {
        const QString forma = k == u"DTRACO" ? QStringLiteral("yyyy-MM-dd")
            : k == u"D"                      ? QStringLiteral("dd/MM/yyyy")
                                             : QStringLiteral("ddMMyyyy");
        // The length must equal the pattern's. For example, "1/2/2024" is 8 characters, so it
        // fails D, whose pattern is 10, before any parsing is tried.
        if (v.size() != forma.size() || !QDate::fromString(v, forma).isValid())
            return QStringLiteral("tipo %1: data válida na forma %2").arg(k, forma.toUpper());
    }
    // Width is tested last, so a field that is both too long and of the wrong kind reports the
    // kind.
    if (v.size() > f.width)
        return QStringLiteral("mais longo que a largura %1").arg(f.width);
    return {};
}

// Holds the problems of one file. `total` counts every problem, while `lista` keeps at most
// kMaxProblemasListados of them, the first ones found.
struct Verificador {
    const Layout& layout;
    QString arquivo;
    std::vector<ProblemaEstrutura> lista;
    qint64 total = 0;

    void problema(qint64 linha, int campo, const QString& nome, const QString& valor, const QString& regra)
    {
        ++total;
        // For example, with 1500 problems `total` is 1500 and the list holds the first 1000.
        if (lista.size() < size_t(kMaxProblemasListados))
            lista.push_back({arquivo, linha, campo, nome, valor, regra});
    }

    // The fields of a line with `n` fields: the required ones and the optional
    // groups chosen, in declaration order; each choice that gives `n` fields is
    // tried and the one that breaks fewest rules is kept.
    void linha(qint64 numero, const QStringList& campos)
    {
        const std::vector<FieldSpec>& f = layout.fields;
        // Distinct group ids are stored in first-seen order. Bit g of a mask chooses the group at
        // grupos[g].
        std::vector<int> grupos;
        int obrigatorios = 0;
        for (const FieldSpec& c : f) {
            if (c.group == 0)
                ++obrigatorios;
            else if (std::find(grupos.begin(), grupos.end(), c.group) == grupos.end())
                grupos.push_back(c.group);
        }
        const int n = int(campos.size());
        struct Quebra {
            int indice;
            QString nome, regra;
        };
        std::vector<Quebra> melhor; // the rules broken by the best choice
        bool achou = false;
        // The mask loop covers at most 12 groups, which is 4096 choices. With two groups of 1 and
        // 2 fields, 5 required fields and 7 fields in the line, masks 0, 1, 2 and 3 give 5, 6, 7
        // and 8 fields, so only mask 2 is checked.
        const unsigned escolhas = 1u << std::min<size_t>(grupos.size(), 12);
        for (unsigned m = 0; m < escolhas; ++m) {
            std::vector<const FieldSpec*> usados;
            for (const FieldSpec& c : f) {
                if (c.group == 0) {
                    usados.push_back(&c);
                    continue;
                }
                const auto g = size_t(std::find(grupos.begin(), grupos.end(), c.group) - grupos.begin());
                if (m & (1u << g))
                    usados.push_back(&c);
            }
            // A choice is skipped unless its field count matches the line's.
            if (int(usados.size()) != n)
                continue;
            std::vector<Quebra> quebras;
            for (int i = 0; i < n; ++i) {
                QString r = regraQuebrada(*usados[size_t(i)], campos[i]);
                if (!r.isEmpty())
                    quebras.push_back({i, usados[size_t(i)]->label(), std::move(r)});
            }
            // Only strictly fewer breaks replace the best choice, so ties keep the lower mask. A
            // choice with no break ends the search at once.
            if (!achou || quebras.size() < melhor.size()) {
                melhor = std::move(quebras);
                achou = true;
                if (melhor.empty())
                    break;
            }
        }
        // When no choice gives `n` fields, one line-wide problem is recorded, such as "7 campo(s)
        // na linha; o leiaute tem de 5 a 8".
        if (!achou) {
            const QString esperado = grupos.empty() ? QString::number(obrigatorios)
                                                    : QStringLiteral("de %1 a %2").arg(obrigatorios).arg(f.size());
            problema(numero, 0, QString(), campos.join(u'|'),
                     QStringLiteral("%1 campo(s) na linha; o leiaute tem %2").arg(n).arg(esperado));
            return;
        }
        for (const Quebra& q : melhor)
            problema(numero, q.indice + 1, q.nome, campos[q.indice], q.regra);
    }

    // `bruta` is one line without its end, as written.
    void linhaBruta(qint64 numero, const QByteArray& bruta)
    {
        // A line holding an undefined byte is reported once, and its fields are not checked.
        if (std::any_of(bruta.begin(), bruta.end(), byteIndefinido)) {
            problema(numero, 0, QString(), win1252::decode(bruta), QStringLiteral("caractere fora do Windows-1252"));
            return;
        }
        QString texto = win1252::decode(bruta);
        // When the layout requires a final "|", it is removed before splitting. For example,
        // "1|A|" becomes "1|A", which splits into two fields.
        if (layout.trailingPipe) {
            if (!texto.endsWith(u'|')) {
                problema(numero, 0, QString(), texto, QStringLiteral("a linha deve terminar com \"|\""));
                return;
            }
            texto.chop(1);
        }
        // Without a final "|", one there is read as one more, empty field,
        // which the field count reports.
        linha(numero, texto.split(u'|'));
    }
};

} // namespace

std::vector<ProblemaEstrutura> verificarArquivo(const Layout& layout, const QString& arquivo, QIODevice& in, qint64* linhas,
                                                qint64* total, const CancelFlag* cancel, bool* cancelado)
{
    Verificador v{layout, arquivo, {}, 0};
    qint64 n = 0;
    if (cancelado)
        *cancelado = false;
    // The whole input is read at once. `fim` is the first CR or LF, and anything after it is
    // reported once and then ignored. For example, "a|b\r\n" gives fim = 3, so the line checked is
    // "a|b".
    if (!layout.lineEnd) {
        // One line with no end: a CR or LF anywhere is a line end too many.
        const QByteArray dados = in.readAll();
        if (!dados.isEmpty()) {
            n = 1;
            const qsizetype fim = std::min(dados.indexOf('\r') < 0 ? dados.size() : dados.indexOf('\r'),
                                           dados.indexOf('\n') < 0 ? dados.size() : dados.indexOf('\n'));
            if (fim < dados.size())
                v.problema(1, 0, QString(), QString(), QStringLiteral("este arquivo não tem fim de linha (CR LF)"));
            v.linhaBruta(1, dados.left(fim));
        }
    } else {
        // Line by line, so a file of any size takes the memory of one line; a
        // bare LF belongs to the line (a field holding it) until CR LF ends it.
        QByteArray pendente;
        for (;;) {
            // `n & 0xFFF` is zero once every 4096 lines, and also before the first line, so
            // cancellation is checked at those points.
            if (cancel && (n & 0xFFF) == 0 && cancel->load()) {
                if (cancelado)
                    *cancelado = true;
                break;
            }
            QByteArray pedaco = in.readLine();
            // This is the common case: a whole CR LF line read in one go, with nothing pending
            // from earlier reads.
            if (pendente.isEmpty() && pedaco.endsWith("\r\n")) {
                pedaco.chop(2);
                v.linhaBruta(++n, pedaco);
                continue;
            }
            // An empty read means the input has ended. Anything still pending is a last line that
            // was not ended by CR LF.
            if (pedaco.isEmpty()) {
                if (!pendente.isEmpty()) {
                    // The last line: ended by a bare LF or CR, or by nothing.
                    while (pendente.endsWith('\n') || pendente.endsWith('\r'))
                        pendente.chop(1);
                    ++n;
                    v.problema(n, 0, QString(), QString(), QStringLiteral("a linha deve terminar com CR LF"));
                    v.linhaBruta(n, pendente);
                }
                break;
            }
            // readLine stops at each LF. For example, "a\nb\r\n" arrives as "a\n" and then
            // "b\r\n", which join into the line "a\nb", and that field then breaks the CR or LF
            // rule.
            pendente += pedaco;
            if (pendente.endsWith("\r\n")) {
                pendente.chop(2);
                v.linhaBruta(++n, pendente);
                pendente.clear();
            }
        }
    }
    if (linhas)
        *linhas = n;
    if (total)
        *total = v.total;
    return std::move(v.lista);
}

std::vector<ProblemaEstrutura> verificarConteudo(const Layout& layout, const QString& arquivo, const QByteArray& dados,
                                                 qint64* linhas, qint64* total)
{
    // QBuffer needs a pointer to a modifiable array, so the const input is copied into a local
    // that outlives the buffer. No cancel flag is passed.
    QByteArray copia = dados;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    return verificarArquivo(layout, arquivo, buffer, linhas, total);
}

ResultadoEstrutura verificarPasta(const QString& pasta, const LayoutRegistry& registro,
                                  const std::function<void(int, int, const QString&)>& progresso, const CancelFlag* cancel)
{
    ResultadoEstrutura r;
    const QDir dir(pasta);
    if (!dir.exists() || !dir.isReadable()) {
        r.legivel = false;
        r.erro = QStringLiteral("A pasta não existe ou não pode ser lida: %1").arg(QDir::toNativeSeparators(pasta));
        return r;
    }
    std::vector<std::pair<QString, const Layout*>> arquivos;
    // Files are taken in name order, and each base name is looked up as a layout name, so
    // "Empenho.txt" is looked up as "Empenho". The suffix comparison is case-sensitive, so a file
    // named "X.TXT" is skipped.
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        if (fi.suffix() != u"txt") // the name filter ignores case
            continue;
        if (const Layout* l = registro.find(fi.completeBaseName()))
            arquivos.emplace_back(fi.fileName(), l);
    }
    int feitos = 0;
    for (const auto& [nome, layout] : arquivos) {
        // When the check is cancelled between files, the result keeps the files finished so far.
        if (cancel && cancel->load()) {
            r.cancelado = true;
            return r;
        }
        // Progress is reported before each file is read, with `feitos` being the number of files
        // already finished.
        if (progresso)
            progresso(feitos, int(arquivos.size()), nome);
        QFile f(dir.filePath(nome));
        // A file that cannot be opened stops the whole check. The results of earlier files stay in
        // `r`, but relatorioEstrutura then prints only the error.
        if (!f.open(QIODevice::ReadOnly)) {
            r.legivel = false;
            r.erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString());
            return r;
        }
        ResumoArquivoEstrutura resumo;
        resumo.arquivo = nome;
        bool cancelado = false;
        auto problemas = verificarArquivo(*layout, nome, f, &resumo.linhas, &resumo.problemas, cancel, &cancelado);
        // A file interrupted by cancellation is dropped entirely, so neither its problems nor its
        // summary are added.
        if (cancelado) {
            r.cancelado = true;
            return r;
        }
        r.problemas.insert(r.problemas.end(), std::make_move_iterator(problemas.begin()), std::make_move_iterator(problemas.end()));
        r.arquivos.push_back(resumo);
        ++feitos;
    }
    // The last progress call has `feitos` equal to the total and an empty file name.
    if (progresso)
        progresso(feitos, int(arquivos.size()), QString());
    return r;
}

QString textoProblema(const ProblemaEstrutura& p)
{
    QString onde = p.arquivo;
    // A linha or campo of 0 is left out of the location, so a file-level problem shows only the
    // file name.
    if (p.linha > 0)
        onde += QStringLiteral(", linha %1").arg(p.linha);
    if (p.campo > 0)
        onde += QStringLiteral(", campo %1").arg(p.campo) + (p.nomeCampo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(p.nomeCampo));
    QString valor = p.valor;
    // CR and LF are shown as markers so that each problem stays on one report line.
    valor.replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>"));
    return QStringLiteral("%1: '%2' - %3").arg(onde, valor, p.regra);
}

QString relatorioEstrutura(const ResultadoEstrutura& r)
{
    QString t;
    // An unreadable result prints only the error, even when some files were checked before it.
    if (!r.legivel)
        return r.erro + u'\n';
    for (const ProblemaEstrutura& p : r.problemas)
        t += textoProblema(p) + u'\n';
    qint64 total = 0, comProblemas = 0;
    for (const ResumoArquivoEstrutura& a : r.arquivos) {
        total += a.problemas;
        // The bool adds 0 or 1, which counts the files that had any problem.
        comProblemas += a.problemas > 0;
        t += a.problemas == 0 ? QStringLiteral("%1: %2 linha(s), conforme\n").arg(a.arquivo).arg(a.linhas)
                              : QStringLiteral("%1: %2 linha(s), %3 problema(s)%4\n")
                                    .arg(a.arquivo)
                                    .arg(a.linhas)
                                    .arg(a.problemas)
                                    .arg(a.problemas > kMaxProblemasListados
                                             ? QStringLiteral(" (listados os primeiros %1)").arg(kMaxProblemasListados)
                                             : QString());
    }
    // A cancelled check ends with the cancellation line instead of the totals.
    if (r.cancelado)
        t += QStringLiteral("Verificação cancelada.\n");
    else if (total == 0)
        t += QStringLiteral("%1 arquivo(s) verificado(s): todos conformes ao leiaute.\n").arg(r.arquivos.size());
    else
        t += QStringLiteral("%1 arquivo(s) verificado(s): %2 problema(s) em %3 arquivo(s).\n")
                 .arg(r.arquivos.size())
                 .arg(total)
                 .arg(comProblemas);
    return t;
}

QByteArray relatorioEstruturaJson(const ResultadoEstrutura& r)
{
    QJsonObject raiz;
    // The ARQUIVOS and PROBLEMAS arrays are written even when the result is unreadable, next to
    // ERRO.
    if (!r.legivel)
        raiz.insert(QStringLiteral("ERRO"), r.erro);
    QJsonArray arquivos;
    for (const ResumoArquivoEstrutura& a : r.arquivos) {
        QJsonObject o;
        o.insert(QStringLiteral("ARQUIVO"), a.arquivo);
        o.insert(QStringLiteral("LINHAS"), a.linhas);
        o.insert(QStringLiteral("PROBLEMAS"), a.problemas);
        arquivos.append(o);
    }
    QJsonArray problemas;
    for (const ProblemaEstrutura& p : r.problemas) {
        QJsonObject o;
        o.insert(QStringLiteral("ARQUIVO"), p.arquivo);
        o.insert(QStringLiteral("LINHA"), p.linha);
        o.insert(QStringLiteral("CAMPO"), p.campo);
        o.insert(QStringLiteral("NOME"), p.nomeCampo);
        o.insert(QStringLiteral("VALOR"), p.valor);
        o.insert(QStringLiteral("REGRA"), p.regra);
        problemas.append(o);
    }
    raiz.insert(QStringLiteral("ARQUIVOS"), arquivos);
    raiz.insert(QStringLiteral("PROBLEMAS"), problemas);
    // The CANCELADO key appears only when the check was cancelled; it is never written as false.
    if (r.cancelado)
        raiz.insert(QStringLiteral("CANCELADO"), true);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace vestra::remessa
