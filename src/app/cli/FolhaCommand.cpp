/*
 * Runs the folha command. The first argument picks verificar, importar or excluir, and the
 * remaining arguments are read into a name-to-value map limited to that action's options before
 * the action runs. verificar reads the payroll XML and prints its counts and total. importar reads
 * the same file into load lines, resolves exactly one commitment of the entity by number or by
 * internal key, marks the lines that pass the optional ficha, elemento and vínculo filters and
 * hands every line to the import. excluir deletes the rows of an imported file by its ID,
 * optionally for one month only.
 */
#include "cli/FolhaCommand.h"

#include "cli/Commands.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/FolhaEmpenho.h"
#include "maintenance/FolhaEmpenhoXml.h"
#include "shell/DataModule.h"

#include <QFileInfo>
#include <QMap>

namespace vestra::cli {

// Help entry for the command: name, summary, usage, description, options, example and the three
// actions. The --por-linha-autocommit entry takes no value and carries an extra true field, unlike
// the other options.
const ajuda::Ajuda ajudaFolha{
    "folha",
    "folha de pagamento por empenho: verificar | importar | excluir",
    "[--ini KOVA.INI] folha verificar --arquivo ARQUIVO\n"
    "[--ini KOVA.INI] folha importar --arquivo ARQUIVO --entidade NNN (--empenho N | --pkemp N) [--ficha F] "
    "[--elemento E] [--vinculo GGG.CCC]\n"
    "[--ini KOVA.INI] folha excluir --id N [--mes MM]",
    "verificar lê o arquivo XML exportado pela folha de pagamento e mostra o que ele traz (codificação, mês, unidades, "
    "empenhos, trabalhadores e total). importar grava os trabalhadores do arquivo ligados a um empenho; excluir apaga "
    "as linhas de um arquivo importado. O formato do arquivo está em docs/folha-empenho.md.",
    {
        {"--arquivo", "ARQUIVO", "verificar, importar: arquivo XML da folha"},
        {"--entidade", "NNN", "importar: código local da entidade"},
        {"--empenho", "N", "importar: número do empenho"},
        {"--pkemp", "N", "importar: chave interna do empenho (no lugar de --empenho)"},
        {"--ficha", "F", "importar: somente as linhas desta ficha"},
        {"--elemento", "E", "importar: somente as linhas deste elemento de despesa"},
        {"--vinculo", "GGG.CCC", "importar: somente as linhas deste vínculo (grupo.código)"},
        {"--id", "N", "excluir: ID do arquivo importado (o \"ID do arquivo\" que verificar mostra)"},
        {"--mes", "MM", "excluir: somente as linhas deste mês, de 01 a 12"},
        {"--por-linha-autocommit", nullptr, "", nullptr, true},
    },
    "vestra-cli --ini demo/KOVA.INI folha verificar --arquivo folha-janeiro.xml",
    {"verificar", "importar", "excluir"},
};


namespace {

// Printed to err for any malformed invocation. It leaves out --por-linha-autocommit, which
// importar still accepts.
const char* const kUso =
    "Uso: vestra-cli [--ini CAMINHO] folha verificar --arquivo ARQUIVO\n"
    "     vestra-cli [--ini CAMINHO] folha importar --arquivo ARQUIVO --entidade NNN (--empenho N | --pkemp N)\n"
    "                                [--ficha F] [--elemento E] [--vinculo GGG.CCC]\n"
    "     vestra-cli [--ini CAMINHO] folha excluir --id N [--mes MM]\n";

using namespace maintenance;

// Options of the form --name value; false on anything else.
bool lerOpcoes(QStringList args, const QStringList& aceitas, QMap<QString, QString>& out)
{
    // args is a copy, so consuming it with takeFirst leaves env.args untouched. Each pass takes
    // one name and, except for the flag, the value right after it.
    while (!args.isEmpty()) {
        const QString nome = args.takeFirst();
        // A name outside the action's list, or one already seen, fails the whole parse. For
        // example `--arquivo a --arquivo b` returns false.
        if (!aceitas.contains(nome) || out.contains(nome))
            return false;
        // The only value-less option. It is stored with an empty value so that contains() sees it,
        // and it is accepted only where aceitas lists it, which only importar's list does.
        if (nome == QLatin1String("--por-linha-autocommit")) {
            out.insert(nome, QString());
            continue;
        }
        // A trailing name with nothing after it fails. For example `excluir --id` returns false.
        if (args.isEmpty())
            return false;
        // The next token is taken as the value whatever it looks like. So `--ficha --elemento`
        // stores "--elemento" as the ficha.
        out.insert(nome, args.takeFirst());
    }
    return true;
}

// value() of a missing option is an empty QString, and toInt on it sets ok to false. A missing
// required option therefore fails the same way as a non-numeric one.
bool inteiro(const QString& s, int& v)
{
    bool ok = false;
    v = s.trimmed().toInt(&ok);
    return ok;
}

// Needs only --arquivo. It walks units, then commitments, then workers, counting each level.
int verificar(CliEnv& env, const QMap<QString, QString>& o)
{
    if (!o.contains(QStringLiteral("--arquivo"))) {
        env.err << kUso;
        return 2;
    }
    // Exceptions from reading the file are not caught here; folhaCommand's handler reports
    // ErroArquivoFolha and ErroFolhaEmpenho.
    const ArquivoFolha arq = lerArquivoFolha(o.value(QStringLiteral("--arquivo")));
    int empenhos = 0;
    int trabalhadores = 0;
    qint64 total = 0;
    for (const UnidadeFolha& u : arq.unidades)
        for (const EmpenhoFolha& e : u.empenhos) {
            ++empenhos;
            for (const TrabalhadorFolha& t : e.trabalhadores) {
                ++trabalhadores;
                // Sums the workers' values in cents. A value that centavos cannot parse adds 0
                // instead of failing the check.
                total += centavos(t.campo(QStringLiteral("valor"))).value_or(0);
            }
        }
    env.out << "Codificação: " << arq.codificacao << "\n";
    // This trimmed ctrlId is the ID that `folha excluir --id` takes.
    env.out << "ID do arquivo: " << arq.campo(QStringLiteral("ctrlId")).trimmed() << "\n";
    env.out << "Mês/Ano: " << arq.campo(QStringLiteral("mes")) << "/" << arq.campo(QStringLiteral("ano")) << "\n";
    env.out << "Unidades: " << arq.unidades.size() << "\n";
    env.out << "Empenhos: " << empenhos << "\n";
    env.out << "Trabalhadores: " << trabalhadores << "\n";
    // The cent total is printed with a comma as the decimal separator.
    env.out << "Total: " << textoCentavos(total, QChar(',')) << "\n";
    return 0;
}

// Both keys are parsed into numero, and porNumero records which one was given.
int importar(CliEnv& env, const QMap<QString, QString>& o)
{
    int entidade = 0;
    int numero = 0;
    const bool porNumero = o.contains(QStringLiteral("--empenho"));
    const bool porChave = o.contains(QStringLiteral("--pkemp"));
    // porNumero == porChave rejects both --empenho and --pkemp together as well as neither of
    // them. The entity and whichever key was chosen must parse as integers.
    if (!o.contains(QStringLiteral("--arquivo")) || !inteiro(o.value(QStringLiteral("--entidade")), entidade)
        || porNumero == porChave
        || !inteiro(o.value(porNumero ? QStringLiteral("--empenho") : QStringLiteral("--pkemp")), numero)) {
        env.err << kUso;
        return 2;
    }
    QString vinGrupo;
    QString vinCodigo;
    // Splits on '.' and needs exactly two parts. "001.100" gives grupo "001" and código "100";
    // "001" and "1.2.3" are rejected. Each part is trimmed.
    if (o.contains(QStringLiteral("--vinculo"))) {
        const QStringList partes = o.value(QStringLiteral("--vinculo")).split(QChar('.'));
        if (partes.size() != 2) {
            env.err << "O vínculo deve ser informado como GRUPO.CODIGO (por exemplo 001.100).\n";
            return 2;
        }
        vinGrupo = partes[0].trimmed();
        vinCodigo = partes[1].trimmed();
    }
    // The file is read before the DataModule opens the database, so a bad file fails without any
    // connection being made.
    std::vector<LinhaCarga> linhas = linhasCarga(lerArquivoFolha(o.value(QStringLiteral("--arquivo"))));

    shell::DataModule dm(env.iniPath);
    std::vector<EmpenhoFolhaDados> achados;
    // A number can match several commitments. Only those whose empresa is set and equals the
    // entity are kept.
    if (porNumero) {
        for (const EmpenhoFolhaDados& e : empenhosPorNumero(dm.conexao(), numero))
            if (e.empresa && *e.empresa == entidade)
                achados.push_back(e);
    } else if (auto e = empenhoPorChave(dm.conexao(), numero)) {
        // A key matches at most one commitment. One from another entity is an error right away,
        // and a missing one falls through to the empty check below.
        if (!e->empresa || *e->empresa != entidade) {
            env.err << "O empenho de código " << numero << " não pertence à entidade " << entidade << ".\n";
            return 2;
        }
        achados.push_back(*e);
    }
    // Wording for the messages below: "Nº 12" when found by number, "de código 12" when found by
    // key.
    const QString qual = porNumero ? QStringLiteral("Nº %1").arg(numero) : QStringLiteral("de código %1").arg(numero);
    if (achados.empty()) {
        env.err << "Empenho " << qual << " não encontrado na entidade " << entidade << ".\n";
        return 2;
    }
    // Several matches by number are refused. The message lists their internal keys so the user can
    // rerun with --pkemp.
    if (achados.size() > 1) {
        env.err << "Empenho " << qual << " ambíguo na entidade " << entidade << ": códigos";
        for (const auto& e : achados)
            env.err << " " << e.pkemp;
        env.err << ". Use --pkemp.\n";
        return 2;
    }
    const EmpenhoFolhaDados& emp = achados.front();
    const QString ficha = o.value(QStringLiteral("--ficha")).trimmed();
    const QString elemento = o.value(QStringLiteral("--elemento")).trimmed();
    int marcadas = 0;
    // An empty ficha or elemento means no filter on that field. The vínculo filter compares both
    // parts whenever the option was given. Each line that passes is marked for import and gets the
    // commitment's pkemp and nempg.
    for (LinhaCarga& l : linhas) {
        if ((!ficha.isEmpty() && l.ficha != ficha) || (!elemento.isEmpty() && l.elemento != elemento)
            || (o.contains(QStringLiteral("--vinculo")) && (l.vingrupo != vinGrupo || l.vincodigo != vinCodigo)))
            continue;
        l.importar = true;
        l.pkemp = emp.pkemp;
        l.nempg = emp.nempg;
        ++marcadas;
    }
    // The hidden --por-linha-autocommit writes line by line, for the benchmark.
    const ResultadoImportacaoFolha r = o.contains(QStringLiteral("--por-linha-autocommit"))
                                         ? importarFolhaPorLinha(dm.conexao(), linhas)
                                         : importarFolha(dm.conexao(), linhas);
    // Every line of the file is counted and passed to the import, marked or not; marcadas counts
    // only the lines linked in this run.
    env.out << "Linhas do arquivo: " << linhas.size() << "\n";
    env.out << "Linhas ligadas ao empenho " << emp.pkemp << ": " << marcadas << "\n";
    env.out << "Importados: " << r.importados << "\n";
    env.out << "Ignorados (já importados deste arquivo): " << r.ignorados << "\n";
    env.out << "Pessoas incluídas: " << r.pessoasIncluidas << "\n";
    return 0;
}

// --id must be an integer. --mes is optional.
int excluir(CliEnv& env, const QMap<QString, QString>& o)
{
    int id = 0;
    if (!inteiro(o.value(QStringLiteral("--id")), id)) {
        env.err << kUso;
        return 2;
    }
    QString mes;
    if (o.contains(QStringLiteral("--mes"))) {
        int m = 0;
        if (!inteiro(o.value(QStringLiteral("--mes")), m) || m < 1 || m > 12) {
            env.err << "O mês deve ser de 01 a 12.\n";
            return 2;
        }
        // Zero-pads the month, so "3" becomes "03". Without --mes, an empty string is passed.
        mes = QStringLiteral("%1").arg(m, 2, 10, QChar('0'));
    }
    shell::DataModule dm(env.iniPath);
    // Returns the number of rows deleted, which is printed as is.
    const qint64 n = excluirFolhaPorId(dm.conexao(), id, mes);
    env.out << "Registros excluídos: " << n << "\n";
    return 0;
}

} // namespace

// An unknown action, or options the action's list rejects, skips every branch and ends at the
// usage message after the try.
int folhaCommand(CliEnv& env)
{
    QStringList args = env.args;
    if (args.isEmpty()) {
        env.err << kUso;
        return 2;
    }
    const QString acao = args.takeFirst();
    QMap<QString, QString> o;
    // Only these two exception types are turned into messages and exit 2; any other exception
    // propagates to the caller.
    try {
        if (acao == QStringLiteral("verificar") && lerOpcoes(args, {QStringLiteral("--arquivo")}, o))
            return verificar(env, o);
        if (acao == QStringLiteral("importar")
            && lerOpcoes(args,
                         {QStringLiteral("--arquivo"), QStringLiteral("--entidade"), QStringLiteral("--empenho"),
                          QStringLiteral("--pkemp"), QStringLiteral("--ficha"), QStringLiteral("--elemento"),
                          QStringLiteral("--vinculo"), QStringLiteral("--por-linha-autocommit")},
                         o))
            return importar(env, o);
        if (acao == QStringLiteral("excluir") && lerOpcoes(args, {QStringLiteral("--id"), QStringLiteral("--mes")}, o))
            return excluir(env, o);
    } catch (const ErroArquivoFolha& e) {
        env.err << "Atenção: " << e.texto() << "\n";
        return 2;
    } catch (const ErroFolhaEmpenho& e) {
        env.err << "Aviso: " << e.texto() << "\n";
        return 2;
    }
    env.err << kUso;
    return 2;
}

} // namespace vestra::cli
