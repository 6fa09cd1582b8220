/*
 * Condenses error-log records into one row per pair of layout file and rule, counting the records
 * of each pair. It then writes those rows as an aligned text table, a semicolon-separated CSV or
 * an indented JSON array. resumirLog does the grouping with regraDoRegistro and telaDoResolver;
 * the three writers only read its result and keep its order.
 */
#include "validation/LogResumo.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace vestra::validation {

namespace {

QString primeiraLinha(const QString& texto)
{
    // The first line ends at the first CR or LF; text without one is taken whole, and in both
    // cases surrounding blanks are dropped.
    const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (fim < 0 ? texto : texto.left(fim)).trimmed();
}

QString campoCsv(const QString& valor)
{
    // Only fields holding a semicolon, a quote or a line break are quoted, with inner quotes
    // doubled: a"b becomes "a""b".
    if (!valor.contains(u';') && !valor.contains(u'"') && !valor.contains(u'\r') && !valor.contains(u'\n'))
        return valor;
    QString q = valor;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

QString regraDoRegistro(const LogRecord& r)
{
    // Compiled once; \b stops a code glued to a preceding word from matching, and only the first
    // match counts, so "regra  5117 ..." yields "REGRA 5117".
    static const QRegularExpression codigo(QStringLiteral("\\b(REGRA|ERRO)\\s*(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = codigo.match(r.DESCRICAO);
    if (m.hasMatch())
        return m.captured(1).toUpper() + u' ' + m.captured(2);
    return primeiraLinha(r.DESCRICAO);
}

QString telaDoResolver(const QString& resolver)
{
    QString tela = primeiraLinha(resolver);
    // Only a final parenthesis without nested ones is removed, together with its surrounding
    // blanks: "Cadastro (DÍVIDA CÓDIGO 12)" gives "Cadastro"; earlier parentheses stay.
    static const QRegularExpression parenteseFinal(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    tela.remove(parenteseFinal);
    return tela.trimmed();
}

std::vector<ItemResumo> resumirLog(const std::vector<LogRecord>& records)
{
    std::vector<ItemResumo> itens;
    QHash<QString, size_t> indice;
    for (const LogRecord& r : records) {
        const QString regra = regraDoRegistro(r);
        // The NUL separator keeps file "AB" with rule "C" apart from file "A" with rule "BC".
        const QString chave = r.ARQUIVO + QChar(0) + regra;
        // indice maps a key to its row in itens; the first record of a pair sets the screen, and
        // later ones only raise the count.
        const auto it = indice.constFind(chave);
        if (it != indice.constEnd()) {
            ++itens[*it].quantidade;
            continue;
        }
        indice.insert(chave, itens.size());
        itens.push_back({r.ARQUIVO, regra, 1, telaDoResolver(r.RESOLVER)});
    }
    // Count descending, then file and rule ascending; since no two rows share both file and rule,
    // the order is fully determined.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemResumo& a, const ItemResumo& b) {
        if (a.quantidade != b.quantidade)
            return a.quantidade > b.quantidade;
        if (a.arquivo != b.arquivo)
            return a.arquivo < b.arquivo;
        return a.regra < b.regra;
    });
    return itens;
}

QString resumoEmTexto(const std::vector<ItemResumo>& itens)
{
    // Widths start at the header words' lengths. The rule column grows to at most 60, and longer
    // rules are still written whole, pushing that row's last column to the right.
    int largArquivo = 7, largRegra = 5;
    for (const ItemResumo& i : itens) {
        largArquivo = std::max(largArquivo, int(i.arquivo.size()));
        largRegra = std::max(largRegra, int(std::min<qsizetype>(i.regra.size(), 60)));
    }
    QString out = QStringLiteral("Registros | ") + QStringLiteral("Arquivo").leftJustified(largArquivo) + QStringLiteral(" | ")
        + QStringLiteral("Regra").leftJustified(largRegra) + QStringLiteral(" | Como Resolver\n");
    int total = 0;
    for (const ItemResumo& i : itens) {
        out += QString::number(i.quantidade).rightJustified(9) + QStringLiteral(" | ") + i.arquivo.leftJustified(largArquivo)
            + QStringLiteral(" | ") + i.regra.leftJustified(largRegra) + QStringLiteral(" | ") + i.tela + u'\n';
        total += i.quantidade;
    }
    // Counts of 3 and 2 end the table with "5 registro(s) em 2 regra(s)."
    out += QStringLiteral("%1 registro(s) em %2 regra(s).\n").arg(total).arg(itens.size());
    return out;
}

QString resumoEmCsv(const std::vector<ItemResumo>& itens)
{
    QString out = QStringLiteral("QUANTIDADE;ARQUIVO;REGRA;RESOLVER\r\n");
    for (const ItemResumo& i : itens)
        out += QString::number(i.quantidade) + u';' + campoCsv(i.arquivo) + u';' + campoCsv(i.regra) + u';'
            + campoCsv(i.tela) + QStringLiteral("\r\n");
    return out;
}

QByteArray resumoEmJson(const std::vector<ItemResumo>& itens)
{
    QJsonArray a;
    for (const ItemResumo& i : itens)
        a.append(QJsonObject{{QStringLiteral("QUANTIDADE"), i.quantidade},
                             {QStringLiteral("ARQUIVO"), i.arquivo},
                             {QStringLiteral("REGRA"), i.regra},
                             {QStringLiteral("RESOLVER"), i.tela}});
    return QJsonDocument(a).toJson(QJsonDocument::Indented);
}

} // namespace vestra::validation
