/*
 * Turns the declarative Ajuda and Opcao descriptions into three things: a check of a command line
 * (analisar), option declarations for QCommandLineParser (declarar), and rendered help, either as
 * plain text wrapped at 79 columns (textoAjuda) or as a man page in roff (paginaManual). The
 * private helpers do the shared work: u8 converts the UTF-8 C strings, quebrar word-wraps,
 * paragrafos and roffParagrafos split descriptions on blank lines, and roff escapes text for the
 * man macros. No state is kept between calls, and every function builds and returns a new string.
 */
#include "ajuda/Ajuda.h"

#include <QCommandLineParser>

namespace vestra::ajuda {

namespace {

// A null pointer becomes an empty string, so an optional field such as valor, padrao or exemplos
// renders as empty text.
QString u8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// Linear search that compares the whole name, leading "--" included, and returns the first match;
// nullptr lets analisar report an unknown option.
const Opcao* procurar(const Ajuda& ajuda, const QString& nome)
{
    for (const Opcao& o : ajuda.opcoes)
        if (nome == QLatin1String(o.nome))
            return &o;
    return nullptr;
}

// Breaks `texto` into lines of at most `largura` characters, each after
// `recuo` spaces; the first line is appended to whatever precedes it.
QString quebrar(const QString& texto, int recuo, int largura, int coluna)
{
    QString saida;
    // `coluna` is the column the caller has already reached, so the first line's width counts from
    // there. Example: coluna 10, largura 20, words "abc" and "defghij": after "abc" col is 13, and
    // 13+1+7=21 > 20, so "defghij" goes to a new line.
    int col = coluna;
    const QString margem(recuo, QChar(' '));
    bool primeira = true;
    for (const QString& palavra : texto.split(QChar(' '), Qt::SkipEmptyParts)) {
        // Only a word after the first may move to a new line, and the joining space counts toward
        // the width, so a word longer than largura still stays where it starts.
        if (!primeira && col + 1 + palavra.size() > largura) {
            saida += QChar('\n') + margem;
            col = recuo;
        } else if (!primeira) {
            saida += QChar(' ');
            ++col;
        }
        saida += palavra;
        col += int(palavra.size());
        primeira = false;
    }
    return saida;
}

QString paragrafos(const QString& texto)
{
    QString saida;
    // A single newline inside a paragraph becomes a space before wrapping from column 0, and
    // consecutive paragraphs are separated by one empty line.
    for (const QString& p : texto.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        if (!saida.isEmpty())
            saida += QChar('\n');
        // Lines starting with a blank are kept as written (lists, tables).
        if (p.startsWith(QChar(' ')))
            saida += p + QChar('\n');
        else
            saida += quebrar(QString(p).replace(QChar('\n'), QChar(' ')), 0, 79, 0) + QChar('\n');
    }
    return saida;
}

QString descricao(const Opcao& o)
{
    QString d = u8(o.descricao);
    // The default is appended here, so both the text help and roffOpcoes show it.
    if (o.padrao)
        d += QStringLiteral(" (padrão: %1)").arg(u8(o.padrao));
    return d;
}

QString rotulo(const Opcao& o)
{
    QString r = u8(o.nome);
    // The label reads like "--ano AAAA"; a switch shows only its name.
    if (o.valor)
        r += QChar(' ') + u8(o.valor);
    return r;
}

// roff: a backslash is written \e, a minus sign \-, and a line may not begin
// with a dot or an apostrophe.
QString roff(const QString& texto)
{
    QString t = texto;
    // Backslashes are escaped before minus signs, so the backslashes added for "\-" are not
    // doubled.
    t.replace(QChar('\\'), QStringLiteral("\\e"));
    t.replace(QChar('-'), QStringLiteral("\\-"));
    QStringList linhas = t.split(QChar('\n'));
    for (QString& l : linhas)
        if (l.startsWith(QChar('.')) || l.startsWith(QChar('\'')))
            l.prepend(QStringLiteral("\\&"));
    return linhas.join(QChar('\n'));
}

QString roffParagrafos(const QString& texto)
{
    QString saida;
    for (const QString& p : texto.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        // A paragraph that starts with a blank goes inside .nf/.fi (no-fill), so its line breaks
        // survive; any other paragraph is joined into one line and roff fills it.
        if (p.startsWith(QChar(' ')))
            saida += QStringLiteral(".PP\n.nf\n") + roff(p) + QStringLiteral("\n.fi\n");
        else
            saida += QStringLiteral(".PP\n") + roff(QString(p).replace(QChar('\n'), QChar(' '))) + QChar('\n');
    }
    return saida;
}

QString roffOpcoes(const Ajuda& a)
{
    QString saida;
    for (const Opcao& o : a.opcoes) {
        // Hidden options are left out, as in textoAjuda.
        if (o.oculta)
            continue;
        if (o.valor)
            saida += QStringLiteral(".TP\n.BI ") + roff(u8(o.nome)) + QStringLiteral(" \" ") + roff(u8(o.valor)) + QChar('"');
        else
            saida += QStringLiteral(".TP\n.B ") + roff(u8(o.nome));
        saida += QChar('\n') + roff(descricao(o)) + QChar('\n');
    }
    return saida;
}

QString roffExemplos(const QString& programa, const Ajuda& a)
{
    Q_UNUSED(programa);
    // Without examples the section is empty; otherwise the lines are printed verbatim in no-fill
    // mode.
    if (!a.exemplos)
        return {};
    return QStringLiteral(".PP\n.nf\n") + roff(u8(a.exemplos).trimmed()) + QStringLiteral("\n.fi\n");
}

} // namespace

Analise analisar(const Ajuda& ajuda, const QStringList& args)
{
    Analise r;
    bool temAcao = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // "--" ends the check, and words after it are never looked at.
        if (a == QLatin1String("--"))
            break;
        // Help is recorded and the scan goes on, so a later error is still reported.
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            r.ajuda = true;
            continue;
        }
        // A word without a leading dash, or a lone "-", counts as a plain word.
        if (!a.startsWith(QChar('-')) || a == QLatin1String("-")) {
            // A plain word: the command's action, once, when it has actions.
            bool conhecida = false;
            for (const char* acao : ajuda.acoes)
                conhecida = conhecida || a == QLatin1String(acao);
            // Only the first error is kept. Example with actions {"listar"}: "listar extra"
            // accepts "listar", sets temAcao, then "extra" gets "Argumento inesperado".
            if (r.erro.isEmpty()) {
                if (ajuda.acoes.empty())
                    r.erro = QStringLiteral("Argumento inesperado: %1").arg(a);
                else if (temAcao)
                    r.erro = QStringLiteral("Argumento inesperado: %1").arg(a);
                else if (!conhecida)
                    r.erro = QStringLiteral("Ação desconhecida: %1").arg(a);
            }
            temAcao = true;
            continue;
        }
        // Any single-dash form other than -h is refused, so short options are never accepted.
        if (!a.startsWith(QLatin1String("--"))) {
            if (r.erro.isEmpty())
                r.erro = QStringLiteral("Opção desconhecida: %1").arg(a);
            continue;
        }
        const qsizetype igual = a.indexOf(QChar('='));
        // The name is what comes before "=", so "--ano=2017" is looked up as "--ano".
        const QString nome = igual > 0 ? a.left(igual) : a;
        const Opcao* o = procurar(ajuda, nome);
        if (!o) {
            if (r.erro.isEmpty())
                r.erro = QStringLiteral("Opção desconhecida: %1").arg(nome);
            continue;
        }
        // A switch given as "--nome=valor" is an error.
        if (!o->valor) {
            if (igual > 0 && r.erro.isEmpty())
                r.erro = QStringLiteral("A opção %1 não aceita valor").arg(nome);
            continue;
        }
        // With "--nome=valor" the value is inline, so no further argument is consumed.
        if (igual > 0)
            continue;
        // An option that needs a value cannot be the last argument.
        if (i + 1 >= args.size()) {
            if (r.erro.isEmpty())
                r.erro = QStringLiteral("Falta o valor de %1").arg(nome);
            continue;
        }
        // Because the next argument is skipped unchecked, "--codigo --x" takes "--x" as the value.
        ++i; // the value, whatever it looks like
    }
    return r;
}

void declarar(QCommandLineParser& p, const Ajuda& ajuda)
{
    for (const Opcao& o : ajuda.opcoes) {
        // mid(2) drops the leading "--", since QCommandLineOption names carry no dashes; every
        // option here is written with "--".
        QCommandLineOption opcao(u8(o.nome).mid(2), u8(o.descricao));
        if (o.valor)
            opcao.setValueName(u8(o.valor));
        // With a default set, QCommandLineParser::value returns it when the option is absent.
        if (o.padrao)
            opcao.setDefaultValue(u8(o.padrao));
        if (o.oculta)
            opcao.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(opcao);
    }
}

QString textoAjuda(const QString& programa, const Ajuda& a, const QString& antesDosExemplos)
{
    QString t;
    const QStringList usos = u8(a.uso).split(QChar('\n'), Qt::SkipEmptyParts);
    // The first usage line starts with "Uso: " (5 characters), and later lines are indented by 5
    // spaces to line up. Wrapping starts at programa.size()+6 and continues at +8. For
    // "vestra-cli" (10 characters) text starts at column 16, and continuation lines are indented
    // 18.
    for (qsizetype i = 0; i < usos.size(); ++i)
        t += (i == 0 ? QStringLiteral("Uso: ") : QStringLiteral("     ")) + programa + QChar(' ')
             + quebrar(usos.at(i), int(programa.size()) + 8, 79, int(programa.size()) + 6) + QChar('\n');
    t += QChar('\n') + paragrafos(u8(a.descricao));
    QStringList rotulos;
    QStringList descricoes;
    for (const Opcao& o : a.opcoes)
        if (!o.oculta) {
            rotulos << rotulo(o);
            descricoes << descricao(o);
        }
    // -h/--help is never in opcoes, so it is always added last.
    rotulos << QStringLiteral("-h, --help");
    descricoes << QStringLiteral("mostra esta ajuda");
    int largura = 0;
    for (const QString& r : rotulos)
        largura = std::max(largura, int(r.size()));
    // The label column is capped at 26, and descriptions start at largura+4 (2 for the indent, 2
    // for the gap). A longer label, such as 30 characters, puts its description on the next line
    // at column 30.
    largura = std::min(largura, 26);
    t += QStringLiteral("\nOpções:\n");
    for (qsizetype i = 0; i < rotulos.size(); ++i) {
        QString linha = QStringLiteral("  ") + rotulos.at(i);
        if (rotulos.at(i).size() > largura)
            linha += QChar('\n') + QString(largura + 4, QChar(' '));
        else
            linha += QString(largura - rotulos.at(i).size() + 2, QChar(' '));
        t += linha + quebrar(descricoes.at(i), largura + 4, 79, largura + 4) + QChar('\n');
    }
    t += antesDosExemplos;
    if (a.exemplos) {
        const QStringList exemplos = u8(a.exemplos).trimmed().split(QChar('\n'));
        // The heading is singular or plural by the number of example lines.
        t += exemplos.size() > 1 ? QStringLiteral("\nExemplos:\n") : QStringLiteral("\nExemplo:\n");
        for (const QString& e : exemplos)
            t += QStringLiteral("  ") + e + QChar('\n');
    }
    return t;
}

QString paginaManual(const QString& programa, const QString& versao, const Ajuda& p, const std::vector<const Ajuda*>& comandos)
{
    QString m;
    // ".\"" starts a roff comment line, invisible in the rendered page.
    m += QStringLiteral(".\\\" Gerada a partir da ajuda do programa; não edite.\n");
    // .TH takes the upper-case name, section 1, an empty date field, the program and version, and
    // the manual title.
    m += QStringLiteral(".TH %1 1 \"\" \"%2 %3\" \"Manual do usuário\"\n").arg(programa.toUpper(), programa, versao);
    m += QStringLiteral(".SH NOME\n") + roff(programa) + QStringLiteral(" \\- ") + roff(u8(p.resumo)) + QChar('\n');
    m += QStringLiteral(".SH SINOPSE\n.nf\n");
    for (const QString& u : u8(p.uso).split(QChar('\n'), Qt::SkipEmptyParts))
        m += QStringLiteral(".B ") + roff(programa) + QChar(' ') + roff(u) + QChar('\n');
    m += QStringLiteral(".fi\n.SH DESCRIÇÃO\n") + roffParagrafos(u8(p.descricao));
    m += QStringLiteral(".SH OPÇÕES\n") + roffOpcoes(p);
    // -h/--help is written literally because it is not among the options.
    m += QStringLiteral(".TP\n.B \\-h, \\-\\-help\nmostra a ajuda (do programa, ou do comando quando vem depois dele)\n");
    if (!comandos.empty()) {
        m += QStringLiteral(".SH COMANDOS\n");
        // Each command becomes an .SS subsection with its usage in no-fill mode, its paragraphs,
        // its options and, when present, its examples.
        for (const Ajuda* c : comandos) {
            m += QStringLiteral(".SS ") + roff(u8(c->nome)) + QChar('\n');
            m += QStringLiteral(".nf\n");
            for (const QString& u : u8(c->uso).split(QChar('\n'), Qt::SkipEmptyParts))
                m += roff(programa + QChar(' ') + u) + QChar('\n');
            m += QStringLiteral(".fi\n") + roffParagrafos(u8(c->descricao)) + roffOpcoes(*c);
            if (c->exemplos)
                m += QStringLiteral(".PP\nExemplo:\n") + roffExemplos(programa, *c);
        }
    }
    if (p.exemplos)
        m += QStringLiteral(".SH EXEMPLOS\n") + roffExemplos(programa, p);
    return m;
}

} // namespace vestra::ajuda
