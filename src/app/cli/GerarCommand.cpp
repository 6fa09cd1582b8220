/*
 * Runs gerar. It validates the options into a RunRequest, then runs remessa::gerarRemessa with a
 * CliObserver that shows progress and prints one line per closed file. After the run it writes the
 * collected SQL if asked, and prints per-module totals, the run's messages and the output folder.
 * The observer is the state shared across the run: it gathers SQL text and messages during the
 * run, and they are read only after it returns. The exit code is checked in a fixed order: refused
 * or failed gives 2, cancelled gives 130, and otherwise 1 if existeErro is set, else 0.
 */
#include "cli/Commands.h"

#include "db/Interrupcao.h"
#include "remessa/FileRegistry.h"
#include "remessa/Run.h"
#include "validation/LogModule.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

namespace vestra::cli {

// ajuda::declarar builds the parser's options from this entry, so the option names here must match
// the ones gerarCommand reads.
const ajuda::Ajuda ajudaGerar{
    "gerar",
    "gera a remessa de um mês (mensal, abertura, encerramento ou reenvio de licitações)",
    "[--ini KOVA.INI] gerar --entidade NNN --mes MM [--remessa TIPO] [--pasta DIR] [--arquivos NOME,...] [--sql ARQUIVO] "
    "[--paralelo N]",
    "Grava os arquivos da remessa (Windows-1252, CR LF) na pasta automática KOVA_8/Vestra2014/<entidade>/<ano><mês>/ "
    "ou na pasta de --pasta, salva os logs de erros dos módulos e mostra uma linha por arquivo e, no fim, uma linha por "
    "módulo com os arquivos gravados, as linhas e os erros do log.\n\n"
    "Sem --arquivos, o tipo de remessa escolhe os arquivos. Uma segunda geração na mesma pasta é recusada enquanto a "
    "primeira não termina.\n\n"
    "Saída: 0 gerada sem erros de validação; 1 gerada com erros (veja os logs dos módulos); 2 recusada ou com falha; "
    "130 interrompida (Ctrl+C), sem nada gravado do arquivo em andamento.",
    {
        {"--entidade", "NNN", "código local da entidade (obrigatório), como em \"vestra-cli info\""},
        {"--mes", "MM", "mês de referência, de 01 a 12 (obrigatório; na abertura vale 01 e no encerramento 12)"},
        {"--remessa", "TIPO", "mensal, abertura, encerramento ou reenvio-licitacao", "mensal"},
        {"--pasta", "DIR", "pasta de saída no lugar da pasta automática"},
        {"--arquivos", "NOME,...", "gera somente os arquivos nomeados, separados por vírgula (por exemplo LeiAto,PessoaAM)"},
        {"--sql", "ARQUIVO", "grava no ARQUIVO o SQL de cada arquivo gerado (diagnóstico)"},
        {"--paralelo", "N", "gera até N módulos ao mesmo tempo, de 1 a 8; o resultado é o mesmo", "1"},
    },
    "vestra-cli --ini demo/KOVA.INI gerar --entidade 001 --mes 01",
};


namespace {

// Elapsed time at the end of a listing line, so support staff see a slow file.
QString segundos(qint64 ms) { return QStringLiteral(" em %1 s").arg(ms / 1000.0, 0, 'f', 2); }

// Prints the run as it goes: a live progress line on a terminal, one line per
// file as it closes.
class CliObserver : public remessa::RunObserver {
public:
    // live decides whether progress is drawn on err at all. Listing lines always go to out.
    CliObserver(QTextStream& out, QTextStream& err, bool live) : m_out(out), m_err(err), m_live(live) {}

    void runStarted(int total) override { m_total = total; }
    // A new file resets the progress line to its name with 0 rows.
    void fileStarted(const remessa::FileRow& row) override { m_current = row.arquivo; showProgress(0); }
    // The second argument, the total row count, is not used.
    void rowProgress(qint64 done, qint64) override { showProgress(done); }
    // Only stores the counts; they show up on the next progress redraw.
    void overallProgress(int done, int total) override { m_done = done; m_total = total; }
    void fileClosed(const remessa::FileRow& row) override
    {
        // The progress line is erased first, so on a terminal the listing line is not printed over
        // it.
        clearProgress();
        // Fixed columns: name 48 wide, status 22, lines right-aligned in 9, date 10. A negative
        // linhas, tamanhoKb or ms, or an invalid date, prints blank. For example linhas -1 gives
        // nine spaces.
        m_out << row.arquivo.leftJustified(48) << ' ' << remessa::statusText(row.status).leftJustified(22) << ' '
              << (row.linhas >= 0 ? QString::number(row.linhas) : QString()).rightJustified(9) << ' '
              << (row.data.isValid() ? row.data.toString(QStringLiteral("dd/MM/yyyy")) : QString()).leftJustified(10) << ' '
              << (row.tamanhoKb >= 0 ? QString::number(row.tamanhoKb) + QStringLiteral(" Kb") : QString())
              << (row.ms >= 0 ? segundos(row.ms) : QString()) << '\n';
        // Flushed so each file's line appears before the next progress redraw on err.
        m_out.flush();
    }
    // SQL from every file is appended in the order it arrives, for the --sql file.
    void sqlText(const QString& text) override { m_sql += text; }
    void message(const remessa::RunMessage& msg) override { m_messages.push_back(msg); }

    const QString& sql() const { return m_sql; }
    const std::vector<remessa::RunMessage>& messages() const { return m_messages; }
    // Public so gerarCommand can erase the last progress line once the run has returned.
    void clearProgress()
    {
        if (m_live && m_shown) {
            // "\r\033[K" moves to the start of the line and erases it.
            m_err << "\r\033[K";
            m_err.flush();
            m_shown = false;
        }
    }

private:
    // Redraws in place on err with no newline. Example: "LeiAto: 120 registros | 3/10 arquivos".
    void showProgress(qint64 rows)
    {
        if (!m_live)
            return;
        m_err << "\r\033[K" << m_current << ": " << rows << " registros | " << m_done << "/" << m_total << " arquivos";
        m_err.flush();
        m_shown = true;
    }
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_live;
    bool m_shown = false;
    QString m_current;
    int m_done = 0, m_total = 0;
    QString m_sql;
    std::vector<remessa::RunMessage> m_messages;
};

} // namespace

int gerarCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaGerar);
    const QString usage = QStringLiteral(
        "Uso: vestra-cli [--ini CAMINHO] gerar --entidade NNN --mes MM [--remessa mensal|abertura|encerramento|reenvio-licitacao] "
        "[--pasta DIR] [--arquivos NOME,NOME...] [--sql ARQUIVO] [--paralelo N]\n");
    // QCommandLineParser treats the first element as the program name, hence the "gerar" prefix.
    // Stray positional arguments are refused, and --entidade and --mes are required.
    if (!p.parse(QStringList{QStringLiteral("gerar")} + env.args) || !p.positionalArguments().isEmpty() || !p.isSet("entidade")
        || !p.isSet("mes")) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << usage;
        return 2;
    }
    remessa::RunRequest req;
    req.iniPath = env.iniPath;
    bool ok = false;
    // A non-numeric entidade yields 0 and is caught by the empresa <= 0 test; ok ends up holding
    // the month's conversion.
    req.empresa = p.value("entidade").toInt(&ok);
    const int mes = p.value("mes").toInt(&ok) ;
    if (!ok || mes < 1 || mes > 12 || req.empresa <= 0) {
        env.err << "Entidade ou mês inválidos.\n" << usage;
        return 2;
    }
    // "3" becomes "03".
    req.mes = QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
    const QString tipo = p.value("remessa");
    // The match is exact and case-sensitive, so "Mensal" is rejected.
    if (tipo == QStringLiteral("mensal"))
        req.remessa = remessa::Remessa::Mensal;
    else if (tipo == QStringLiteral("abertura"))
        req.remessa = remessa::Remessa::Abertura;
    else if (tipo == QStringLiteral("encerramento"))
        req.remessa = remessa::Remessa::Encerramento;
    else if (tipo == QStringLiteral("reenvio-licitacao"))
        req.remessa = remessa::Remessa::ReenvioLicitacao;
    else {
        env.err << "Tipo de remessa inválido: " << tipo << "\n" << usage;
        return 2;
    }
    // The opening and closing remessas are January's and December's.
    if (req.remessa == remessa::Remessa::Abertura)
        req.mes = QStringLiteral("01");
    // Whatever --mes said is replaced. For example encerramento --mes 05 still runs month 12.
    if (req.remessa == remessa::Remessa::Encerramento)
        req.mes = QStringLiteral("12");
    // A relative path is made absolute against the current directory and given a trailing '/'.
    if (p.isSet("pasta"))
        req.pasta = QDir(p.value("pasta")).absolutePath() + QChar('/');
    // Only the flag goes into the request; the file name is read again after the run.
    req.diagnostico = p.isSet("sql");
    req.paralelo = p.value("paralelo").toInt(&ok);
    if (!ok || req.paralelo < 1 || req.paralelo > 8) {
        env.err << "Valor inválido em --paralelo: " << p.value("paralelo") << " (use de 1 a 8).\n" << usage;
        return 2;
    }
    // Run only after every argument check, so usage errors are reported even without a valid ini.
    if (!checkIni(env))
        return 2;
    if (p.isSet("arquivos")) {
        // Names exactly the files to write, as checking tree nodes by hand
        // does; the kind still decides what each generator does.
        QStringList wanted, unknown;
        // Empty pieces are skipped, as in "LeiAto,,PessoaAM". Each piece is trimmed and looked up,
        // and the registry's own name is kept.
        for (const QString& n : p.value("arquivos").split(QChar(','), Qt::SkipEmptyParts)) {
            const auto* f = remessa::FileRegistry::instance().find(n.trimmed());
            if (f)
                wanted << f->name;
            else
                unknown << n.trimmed();
        }
        // One unknown name aborts the whole run, and every unknown name is listed.
        if (!unknown.isEmpty()) {
            env.err << (unknown.size() == 1 ? "Arquivo desconhecido: " : "Arquivos desconhecidos: ")
                    << unknown.join(QStringLiteral(", ")) << "\n";
            return 2;
        }
        // Reached for input such as `--arquivos ,,`, where nothing but empty pieces remain.
        if (wanted.isEmpty()) {
            env.err << "Nenhum arquivo informado em --arquivos.\n" << usage;
            return 2;
        }
        req.arquivos = wanted;
    }

    // When stderr is redirected, no progress lines are drawn.
    const bool live = isatty(fileno(stderr));
    CliObserver obs(env.out, env.err, live);
    // Ctrl+C and SIGTERM raise the process's interruption flag: the run's cancel.
    const remessa::RunSummary s = remessa::gerarRemessa(req, obs, db::flagInterrupcao());
    // Leaves the terminal on a clean line before the summary output.
    obs.clearProgress();

    if (req.diagnostico) {
        // QSaveFile replaces the target only on commit. If the file cannot be opened, the SQL is
        // skipped without a message.
        QSaveFile f(p.value("sql"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(obs.sql().toUtf8());
            f.commit();
        }
    }
    for (const remessa::ModuleSummary& m : s.modules)
        env.out << "Módulo " << validation::logModuleInfo(m.module).code << ": " << m.arquivos << " arquivo(s), " << m.linhas
                << " linha(s), " << m.erros << " erro(s) no log" << segundos(m.ms) << "\n";
    for (const auto& m : obs.messages()) {
        // Messages go to err when the run was refused or failed, and to out otherwise.
        QTextStream& stream = (s.refused || s.failed) ? env.err : env.out;
        stream << m.caption << ": " << m.text << "\n";
    }
    if (!s.pasta.isEmpty())
        env.out << "Pasta: " << QDir::toNativeSeparators(s.pasta) << "\n";
    env.out.flush();
    env.err.flush();
    // Refusal or failure is checked before cancellation, so it wins even if the run was also
    // cancelled.
    if (s.refused || s.failed)
        return 2;
    if (s.cancelled) {
        env.err << "Progresso Cancelado\n";
        env.err.flush();
        return 130;
    }
    // 1 means the files were written but validation logged errors.
    return s.existeErro ? 1 : 0;
}

} // namespace vestra::cli
