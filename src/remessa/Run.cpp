/*
 * Runs one generation of remessa files. It checks the request and the chosen entity, picks the
 * files, writes each module's files in its fixed order, then reports and applies the ledger lock.
 * Modules run one at a time or in parallel workers. gerarRemessa wraps Generation::run with a log
 * counter and records the run's history whatever the outcome. Generation routes every observer
 * call through SerializedObserver, shares the cancel and failure flags between workers, and
 * registers each database connection so a watcher thread can cancel running statements. Each file
 * is written in its own read and write transactions through FileOutputImpl.
 */
#include "remessa/Run.h"

#include "db/DbError.h"
#include "db/Interrupcao.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/ConversionError.h"
#include "remessa/Bookkeeping.h"
#include "remessa/FileRegistry.h"
#include "remessa/RegistroExecucao.h"
#include "remessa/Layout.h"
#include "remessa/RemessaFile.h"
#include "remessa/TravaPasta.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "validation/CdsLogErros.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vestra::remessa {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Only files shown in the tree are listed; files without a node are added later by
// seguirArquivosSemNo.
QStringList namesOf(const std::vector<FileInfo>& files)
{
    QStringList out;
    for (const FileInfo& f : files)
        if (f.inTree)
            out << f.name;
    return out;
}

// Raised inside a file to stop the run; carries the file and row for the message.
struct FileFailure {
    QString arquivo;
    // Rows read before the failure; 0 leaves the record number out of the final message.
    qint64 linha;
    QString detalhe;
};

// The diagnostic SQL log entry of one file ("SQL" tab, `--sql`).
QString diagnosticText(const QString& name, const LayoutQuery& q)
{
    // Parameters are listed after the SQL as quoted text, NULL unquoted: params 5 and a null give
    // "-- parâmetros: '5', NULL".
    QString text = QStringLiteral(" \n--############ (%1) ############\n \n").arg(name) + q.sql + QStringLiteral("\n");
    if (!q.params.isEmpty()) {
        QStringList vals;
        for (const QVariant& v : q.params)
            vals << (v.isNull() ? QStringLiteral("NULL") : QStringLiteral("'") + v.toString() + QStringLiteral("'"));
        text += QStringLiteral("-- parâmetros: ") + vals.join(QStringLiteral(", ")) + QStringLiteral("\n");
    }
    return text + QStringLiteral(" \n");
}

QString describe(const std::exception& e)
{
    // Conversion errors get their own text followed by the converter's message; every other
    // exception goes through the shared user-message translation.
    if (const auto* conv = dynamic_cast<const format::ConversionError*>(&e))
        return QStringLiteral("Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:")
            + conv->message();
    const shell::UserMessage m = shell::mensagemUsuario(e);
    return m.text;
}

// The earlier modules whose writes a module's files read in the same run:
// the laws marked sent (registries), the application codes and revenue table
// marked by the planning files, the chart of accounts marked by the
// accounting files. Generating modules at once, a module starts only after
// these have finished, so every file is the same as one module at a time.
const std::vector<validation::LogModule>& modulosLidos(validation::LogModule m)
{
    using validation::LogModule;
    // Modules absent from the map read nothing of another and may start at once; TES, for
    // instance, waits for PLA and CON, which in turn wait for CAD.
    static const std::map<LogModule, std::vector<LogModule>> leDe = {
        {LogModule::PLA, {LogModule::CAD}},
        {LogModule::CON, {LogModule::CAD, LogModule::PLA}},
        {LogModule::LIC, {LogModule::CAD, LogModule::PLA}},
        {LogModule::TES, {LogModule::PLA, LogModule::CON}},
        {LogModule::CTR, {LogModule::PLA}},
    };
    static const std::vector<LogModule> nenhum;
    const auto it = leDe.find(m);
    return it == leDe.end() ? nenhum : it->second;
}

// Hands every call on to the caller's observer one at a time, whichever
// thread makes it: with modules generated at once, the window and the command
// line still see one call after another.
class SerializedObserver final : public RunObserver {
public:
    explicit SerializedObserver(RunObserver& obs) : m_obs(obs) {}
    // One mutex covers every callback, so calls from different workers never overlap, though their
    // order across workers is not fixed.
    void runStarted(int n) override { std::lock_guard l(m_mutex); m_obs.runStarted(n); }
    void fileStarted(const FileRow& row) override { std::lock_guard l(m_mutex); m_obs.fileStarted(row); }
    void rowProgress(qint64 done, qint64 total) override { std::lock_guard l(m_mutex); m_obs.rowProgress(done, total); }
    void fileClosed(const FileRow& row) override { std::lock_guard l(m_mutex); m_obs.fileClosed(row); }
    void filesWritten() override { std::lock_guard l(m_mutex); m_obs.filesWritten(); }
    void overallProgress(int done, int total) override { std::lock_guard l(m_mutex); m_obs.overallProgress(done, total); }
    void logRecord(const validation::LogRecord& r) override { std::lock_guard l(m_mutex); m_obs.logRecord(r); }
    void sqlText(const QString& text) override { std::lock_guard l(m_mutex); m_obs.sqlText(text); }
    void message(const RunMessage& msg) override { std::lock_guard l(m_mutex); m_obs.message(msg); }

private:
    RunObserver& m_obs;
    std::mutex m_mutex;
};

class Generation {
public:
    // m_obs refers to m_serial, declared just before it, so everything the run reports passes
    // through the mutex; m_dm is built from the INI path.
    Generation(const RunRequest& req, RunObserver& obs, const CancelFlag& cancel)
        : m_req(req), m_serial(obs), m_obs(m_serial), m_cancel(cancel), m_dm(req.iniPath)
    {
    }

    RunSummary run();

private:
    // What one module needs of its own: the connection its files are read
    // and marked through, and the values computed once per run.
    struct Conexao {
        // Passed by value; both members refer to the caller's objects, the main DataModule and
        // cache for the first worker and each other thread's own.
        shell::DataModule& dm;
        RunCache& cache;
    };

    bool prepare(RunSummary& summary);
    void generateModules(RunSummary& summary);
    void generateModule(const ModuleInfo& module, RunSummary& summary, Conexao con);
    FileRow generateFile(const FileInfo& info, const Layout& layout, const QString& label, validation::TMSG& msg, Conexao con);
    void addRow(RunSummary& summary, const FileRow& row)
    {
        // Every row put in the summary is also reported to the observer as closed.
        summary.rows.push_back(row);
        m_obs.fileClosed(row);
    }
    bool cancelled() const { return m_cancel.load(); }
    // Whether a selected file of `order`, from `from` on, was still to be made.
    bool restaSelecionado(const QStringList& order, qsizetype from) const
    {
        // Files without a generator do not count, so a cancel that left only such files reports no
        // interruption.
        for (qsizetype i = from; i < order.size(); ++i) {
            const FileInfo* f = FileRegistry::instance().find(order[i]);
            if (f && f->hasGenerator && m_selected.count(order[i]))
                return true;
        }
        return false;
    }
    // The connections the run reads and marks through: a cancel stops the
    // statement each is running at once, rather than when it returns its
    // first row.
    void registrarConexao(db::Attachment* a)
    {
        std::lock_guard l(m_conexoesMutex);
        m_conexoes.insert(a);
    }
    void esquecerConexao(db::Attachment* a)
    {
        std::lock_guard l(m_conexoesMutex);
        m_conexoes.erase(a);
    }
    void cancelarConexoes()
    {
        std::lock_guard l(m_conexoesMutex);
        // Called from the watcher thread; the mutex keeps the set stable while workers register or
        // forget their connections.
        for (db::Attachment* a : m_conexoes)
            db::cancelarOperacao(a->handle());
    }
    // Another module's failure ends the run: the modules under way stop
    // after the file they are writing.
    bool parar() const { return cancelled() || m_falhou.load(); }
    // Layouts given in the request stand in for the shared registry.
    const LayoutRegistry& layouts() const { return m_req.layouts ? *m_req.layouts : LayoutRegistry::instance(); }

    const RunRequest& m_req;
    SerializedObserver m_serial;
    RunObserver& m_obs;
    const CancelFlag& m_cancel;
    shell::DataModule m_dm;
    RunContext m_ctx;
    RunCache m_cache;
    std::set<QString> m_selected;
    // Raised from any worker for the overall bar; m_total is fixed in prepare before any worker
    // starts.
    std::atomic<int> m_done = 0;
    int m_total = 0;
    QString m_pasta, m_pastaLogs, m_copiasLog;
    TravaPasta m_trava;
    // Set by a file with errors or a cancelled file, from any worker; read after all workers have
    // joined.
    std::atomic<bool> m_existeErro = false;
    std::atomic<bool> m_falhou = false;
    // A cancel that came after the last file was made stopped nothing: the
    // run reports what it did, not the cancel.
    std::atomic<bool> m_interrompido = false;
    std::mutex m_conexoesMutex;
    std::set<db::Attachment*> m_conexoes;
};

bool Generation::prepare(RunSummary& summary)
{
    // Marks the summary refused, reports the message and returns false, so each check can end
    // prepare in one statement.
    auto refuse = [&](const QString& caption, const QString& text, RunMessage::Icon icon) {
        summary.refused = true;
        summary.finalMessage = {caption, text, icon};
        m_obs.message(summary.finalMessage);
        return false;
    };
    summary.pastaTrabalho = m_dm.varLocalServidor();
    const shell::Cliente cli = m_dm.cliente();
    m_ctx.Mexer = cli.mexer.left(4);
    summary.exercicio = m_ctx.Mexer;
    const auto entidades = m_dm.entidades();
    const shell::Entidade* chosen = nullptr;
    // The executing entity is the first of tipo "1" that has a code, whatever entity was asked
    // for. The chosen entity is the one whose empresa matches the request, the last if several
    // match.
    for (const auto& e : entidades) {
        if (e.tipo == QStringLiteral("1") && !e.codaudesp.isEmpty() && m_ctx.IDPESSOA_EXECUTORA.isEmpty())
            m_ctx.IDPESSOA_EXECUTORA = e.codaudesp;
        if (e.empresa == m_req.empresa)
            chosen = &e;
    }
    if (!chosen)
        return refuse(kAtencao, QStringLiteral("Selecione uma Entidade."), RunMessage::Icon::Warning);
    if (chosen->codaudesp.isEmpty())
        return refuse(kAtencao, QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema"),
                      RunMessage::Icon::Warning);
    m_ctx.IDPESSOA = chosen->codaudesp;
    summary.idpessoa = chosen->codaudesp;
    m_ctx.TIPO_IDPESSOA = chosen->tipo;
    m_ctx.empresa = chosen->empresa;
    m_ctx.mes = m_req.mes;
    m_ctx.REENVIO = m_req.remessa == Remessa::ReenvioLicitacao;
    m_ctx.remessa = m_req.remessa;
    m_ctx.periodo = periodoDe(m_req.remessa, m_req.mes);

    {
        // The tender list is read in a read-only transaction that ends with this block, before any
        // file starts.
        db::Transaction tra(m_dm.conexao(), db::Transaction::Mode::ReadOnly);
        m_ctx.LICITACAO_SEL = licitacoesDoMes(m_dm.conexao(), tra, m_ctx.IDPESSOA, m_ctx.mes);
    }
    // A tender resend with no tender flagged for this month has nothing to send, so it is refused.
    if (m_ctx.REENVIO && m_ctx.LICITACAO_SEL.isEmpty())
        return refuse(QStringLiteral("Aviso"),
                      QStringLiteral("Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês."),
                      RunMessage::Icon::Error);

    const QStringList padrao = selecaoPadrao(m_req.remessa, m_ctx.TIPO_IDPESSOA);
    // An empty file list means the default set for the remessa kind and entity type.
    QStringList sel = m_req.arquivos.isEmpty() ? padrao : m_req.arquivos;
    // narrowOnly keeps only the requested files that belong to the default set, so an empty
    // request then selects nothing.
    if (m_req.narrowOnly) {
        sel.clear();
        for (const QString& a : m_req.arquivos)
            if (padrao.contains(a))
                sel << a;
    }
    for (const QString& s : sel) {
        // Names are trimmed and stored as the registry's own name, so duplicates collapse; one
        // unknown name refuses the whole run.
        const FileInfo* f = FileRegistry::instance().find(s.trimmed());
        if (!f)
            return refuse(kAtencao, QStringLiteral("Arquivo desconhecido: %1").arg(s), RunMessage::Icon::Error);
        m_selected.insert(f->name);
    }
    seguirArquivosSemNo(m_selected);
    // Only files in the tree count toward m_total, the total passed with each overall-progress
    // step.
    m_total = 0;
    for (const QString& s : m_selected)
        if (FileRegistry::instance().find(s)->inTree)
            ++m_total;

    // Without a folder in the request, one is derived from the working folder, entity, year and
    // month.
    m_pasta = m_req.pasta.isEmpty() ? pastaAutomatica(m_dm.varLocalServidor(), m_ctx.empresa, m_ctx.Mexer, m_ctx.mes) : m_req.pasta;
    if (!QDir().mkpath(m_pasta))
        return refuse(kAtencao, QStringLiteral("Não é possível criar o diretório: ") + m_pasta, RunMessage::Icon::Error);
    // m_trava holds the folder lock; a second run on the same folder is refused, not made to wait.
    if (!m_trava.travar(m_pasta))
        return refuse(kAtencao,
                      QStringLiteral("Outra geração está em andamento na pasta %1.\nAguarde o término dela e gere novamente.")
                          .arg(QDir::toNativeSeparators(m_pasta)),
                      RunMessage::Icon::Warning);
    // Temporary files an interrupted run left behind (never a court file).
    {
        QDir pasta(m_pasta);
        // The pattern matches only the hidden temporary names RemessaFile uses. It runs after the
        // lock is taken, so no running generation's temporary file is removed.
        for (const QString& resto : pasta.entryList({QStringLiteral(".*.txt.parcial")}, QDir::Files | QDir::Hidden))
            QFile::remove(pasta.filePath(resto));
    }
    // Module logs go to the database's "D" path, created here when missing.
    m_pastaLogs = m_dm.CaminhoDB(QStringLiteral("D"));
    QDir().mkpath(m_pastaLogs);
    m_copiasLog = pastaCopiasLog(m_pasta, m_req.remessa, m_req.mes);
    summary.pasta = m_pasta;
    return true;
}

// Thrown out of a body when the run is cancelled between rows or lines.
struct FileCancelled {};

// The engine's side of a file being written: every line, whether from the
// common loop or a layout's body, goes through here, so the transaction,
// cancel, progress and counts are the same for all files.
class FileOutputImpl final : public FileOutput {
public:
    FileOutputImpl(RowContext& c, const Layout& l, RemessaFile& file, db::Attachment& att, db::Transaction& queryTra,
                   RunObserver& obs, const CancelFlag& cancel)
        : FileOutput(c, l), m_file(file), m_att(att), m_queryTra(queryTra), m_obs(obs), m_cancel(cancel)
    {
        m_tick.start();
    }

    void forEachRow(const LayoutQuery& q, const std::function<void(const db::Row&)>& fn) override
    {
        // Queries flagged anterior run on the context's other connection and transaction; all
        // others on the file's own, read or write as the layout chose.
        db::Attachment& att = q.anterior ? ctx.anteriorAttachment() : m_att;
        db::Transaction& tra = q.anterior ? ctx.anteriorTransaction() : m_queryTra;
        db::Statement st(att, tra, q.sql);
        auto cursor = st.open(tra, q.params);
        while (cursor->next()) {
            // Checked before each row, so a cancel between rows throws FileCancelled and
            // generateFile rolls the file back.
            checkCancel();
            // Counted before fn runs, so a failure inside fn reports the number of the row being
            // handled, counting from 1.
            ++m_fetched;
            fn(cursor->row());
        }
        cursor->close();
    }

    std::vector<db::Row> readAll(const LayoutQuery& q) override
    {
        std::vector<db::Row> rows;
        // Holds every row in memory; going through forEachRow keeps cancel and the row count the
        // same as for streamed rows.
        forEachRow(q, [&](const db::Row& r) { rows.push_back(r); });
        return rows;
    }

    void writeRow(const db::Row& r, const Layout* as) override
    {
        const Layout& l = as ? *as : layout;
        // Source columns are resolved once per layout, from the first row written with it; a body
        // writing with several layouts keeps one list for each.
        auto& columns = m_columns[&l];
        if (columns.empty())
            columns = sourceColumns(l, r);
        // Validation runs before the side effect and formatting; its verdict goes to formatLine
        // and marks the file.
        bool rowErrors = l.validate ? l.validate(r, ctx) : false;
        if (l.sideEffect)
            l.sideEffect(r, ctx);
        const QString line = formatLine(l, r, ctx, columns, rowErrors);
        writeLine(line, rowErrors);
    }

    void writeLine(const QString& line, bool rowErrors) override
    {
        checkCancel();
        m_hasRecords = true;
        // The line end follows the file's layout even when the row was formatted with another
        // layout.
        const int lost = m_file.writeLine(line, layout.lineEnd);
        if (lost > 0) {
            // Characters lost in encoding are logged against the line's SEQ and mark the line with
            // errors.
            ctx.msg.Log(layout.name,
                        QStringLiteral("%1 caractere(s) sem representação no padrão de caracteres do arquivo (Windows-1252) "
                                       "foram gravados como \"?\".").arg(lost),
                        QStringLiteral("Corrija o texto do registro na origem."), int(ctx.SEQ));
            rowErrors = true;
        }
        // SEQ advances once per written line, so each log entry can point at its line.
        ++ctx.SEQ;
        ++m_lines;
        if (rowErrors)
            m_hasErrors = true;
        // Progress goes out at most every 200 ms with total -1; generateFile sends the final count
        // once the file is done.
        if (m_tick.elapsed() >= 200) {
            m_obs.rowProgress(m_lines, -1);
            m_tick.restart();
        }
    }

    void markErrors() override { m_hasErrors = true; }
    // Lets a body decide whether the file counts as having records, whatever lines it wrote.
    void setHasRecords(bool has) override { m_hasRecords = has; }

    bool hasRecords() const { return m_hasRecords; }
    bool hasErrors() const { return m_hasErrors; }
    qint64 lines() const { return m_lines; }
    qint64 fetched() const { return m_fetched; } // rows read so far, for "registro N" in a failure

private:
    void checkCancel()
    {
        if (m_cancel.load())
            throw FileCancelled{};
    }

    RemessaFile& m_file;
    db::Attachment& m_att;
    db::Transaction& m_queryTra;
    RunObserver& m_obs;
    const CancelFlag& m_cancel;
    std::map<const Layout*, std::vector<int>> m_columns;
    QElapsedTimer m_tick;
    qint64 m_lines = 0, m_fetched = 0;
    bool m_hasRecords = false, m_hasErrors = false;
};

FileRow Generation::generateFile(const FileInfo& info, const Layout& layout, const QString& label, validation::TMSG& msg,
                                 Conexao con)
{
    FileRow row;
    row.layout = info.name;
    row.arquivo = info.name + QStringLiteral(".txt");
    row.tipo = label;
    row.status = FileStatus::Filling;
    m_obs.fileStarted(row);
    // Every generated file takes its step of the overall bar before it starts, from whichever
    // worker makes it.
    m_obs.overallProgress(++m_done, m_total);
    QElapsedTimer relogio;
    relogio.start();

    db::Attachment& att = con.dm.conexao();
    // A cancel stops the connection at once, also while the file's
    // transactions start: that too is the file cancelled.
    std::optional<db::Transaction> readTra, writeTra;
    // The transactions are optionals so their start can sit inside a try; an exception there is
    // rethrown unless the run was cancelled.
    try {
        readTra.emplace(att, db::Transaction::Mode::ReadOnly);
        writeTra.emplace(att);
    } catch (const std::exception&) {
        if (!cancelled())
            throw;
        // A RemessaFile made and aborted at once deletes the earlier file of this name and its
        // temporary, so this cancel leaves no output, as a later one would.
        RemessaFile(m_pasta, info.name).abort();
        row.status = FileStatus::Cancelled;
        m_interrompido = true;
        return row;
    }
    db::Transaction& read = *readTra;
    db::Transaction& write = *writeTra;
    // ctx gets both transactions; the file's marks go through write, which commits only after the
    // file itself is committed.
    RowContext ctx(m_ctx, msg, con.dm, att, write, read, &con.cache);
    ctx.layout = info.name;
    // Creating the file deletes the earlier file of this name before any row is read.
    RemessaFile file(m_pasta, info.name);
    // With queryInWriteTransaction the rows are read through the write transaction instead of the
    // read-only one.
    FileOutputImpl out(ctx, layout, file, att, layout.queryInWriteTransaction ? write : read, m_obs, m_cancel);
    try {
        if (layout.beforeQuery)
            layout.beforeQuery(ctx);
        bool keepEmpty = false;
        // Every check of the file runs even after one fails; a failing check marks the file with
        // errors, and one marked emptyOnError skips the rows altogether.
        for (const CheckEntry* check : layouts().checksOf(info.name)) {
            if (check->run(ctx)) {
                out.markErrors();
                keepEmpty = keepEmpty || check->emptyOnError;
            }
        }
        if (!keepEmpty) {
            if (layout.body) {
                // For a body, the diagnostic shows the layout's query when it has one; the body
                // may run others.
                if (m_req.diagnostico && layout.query)
                    m_obs.sqlText(diagnosticText(info.name, layout.query(m_ctx)));
                layout.body(out);
            } else {
                const LayoutQuery q = layout.query(m_ctx);
                if (m_req.diagnostico)
                    m_obs.sqlText(diagnosticText(info.name, q));
                // Without a body the layout's one query is written row by row with the file's own
                // layout.
                out.forEachRow(q, [&](const db::Row& r) { out.writeRow(r, nullptr); });
            }
        }
        m_obs.rowProgress(out.lines(), out.lines());
        // The file takes its final name before the write transaction commits, so a failed rename
        // rolls back the database marks of this file.
        file.commit();
        write.commit();
        // Lines come from the counter, using the status list's rule, not from the number of
        // writeLine calls.
        row.linhas = int(file.lines());
        row.data = QDate::currentDate();
        row.tamanhoKb = tamanhoKb(file.finalPath());
        row.status = out.hasErrors() ? FileStatus::WithErrors : FileStatus::Success;
        if (out.hasErrors())
            m_existeErro = true;
        // NoRecords replaces WithErrors in the row, but m_existeErro stays set for a file with
        // errors and no records.
        if (!out.hasRecords())
            row.status = FileStatus::NoRecords;
        row.ms = relogio.elapsed();
        return row;
    } catch (const FileCancelled&) {
        // A cancel between rows leaves no file and no marks of this file.
        file.abort();
        write.rollback();
        row.status = FileStatus::Cancelled;
        m_interrompido = true;
        return row;
    } catch (const std::exception& e) {
        file.abort();
        write.rollback();
        // Whatever a cancel interrupted (a refused commit, a statement cut
        // short) is the cancel, not an error of the file.
        if (cancelled()) {
            row.status = FileStatus::Cancelled;
            m_interrompido = true;
            return row;
        }
        // Any other exception stops the whole run: FileFailure passes through generateModule to
        // run, which reports the file and the row read when it failed.
        throw FileFailure{row.arquivo, out.fetched(), describe(e)};
    }
}

void Generation::generateModule(const ModuleInfo& module, RunSummary& summary, Conexao con)
{
    // Each module has its own error log and TMSG shared by all its files; every record also goes
    // to the observer as it is logged.
    validation::CdsLogErros log;
    log.setObserver([this](const validation::LogRecord& r) { m_obs.logRecord(r); });
    validation::TMSG msg(log);
    validation::ModuleLogCycle cycle(log, m_pastaLogs, module.module, m_copiasLog);
    ModuleSummary totals;
    bool rodou = false;
    totals.module = module.module;
    totals.label = module.label;
    for (qsizetype i = 0; i < module.generationOrder.size(); ++i) {
        const QString& name = module.generationOrder[i];
        // A stop by cancel or by another module's failure ends the module; only a cancel that left
        // a selected file unmade counts as an interruption.
        if (parar()) {
            if (cancelled() && restaSelecionado(module.generationOrder, i))
                m_interrompido = true;
            break;
        }
        const FileInfo* info = FileRegistry::instance().find(name);
        if (!info || !info->hasGenerator)
            continue;
        const bool selected = m_selected.count(name) > 0;
        // Stubs and files whose kind rule declines this run only take their
        // step of the overall bar: no file, no row.
        if (info->stub || info->declines(m_req.remessa)) {
            if (selected)
                m_obs.overallProgress(++m_done, m_total);
            // A selected generator that writes nothing by design still ran:
            // its module's log is replaced (payroll's, all of whose files
            // are such, is saved empty).
            rodou = rodou || (selected && info->stub);
            continue;
        }
        FileRow row;
        row.layout = name;
        row.arquivo = name + QStringLiteral(".txt");
        row.tipo = module.label;
        // Unselected files still get a NotGenerated row, but no progress step.
        if (!selected) {
            row.status = FileStatus::NotGenerated;
            addRow(summary, row);
            continue;
        }
        const Layout* layout = layouts().find(name);
        // A selected file with no layout takes its progress step and a row, and the run warns
        // about it at the end.
        if (!layout) {
            row.status = FileStatus::NotImplemented;
            row.statusColumn = QStringLiteral("não implementado");
            m_obs.overallProgress(++m_done, m_total);
            addRow(summary, row);
            continue;
        }
        row = generateFile(*info, *layout, module.label, msg, con);
        // A cancelled file sets the error flag and counts in no module total.
        if (row.status == FileStatus::Cancelled)
            m_existeErro = true;
        else {
            ++totals.arquivos;
            totals.linhas += std::max(row.linhas, 0);
            totals.ms += std::max<qint64>(row.ms, 0);
        }
        addRow(summary, row);
    }
    // Errors are the whole log's size, whichever file logged them.
    totals.erros = int(log.size());
    // A module none of whose files ran keeps its previous log: a resend or a
    // run of a few files must not wipe the errors still to fix.
    cycle.finish(parar() || (totals.arquivos == 0 && !rodou));
    // Modules that made no file are left out of the summary totals.
    if (totals.arquivos > 0)
        summary.modules.push_back(totals);
}

void Generation::generateModules(RunSummary& summary)
{
    const auto& modules = FileRegistry::instance().modules();
    // At least 1 worker and at most one per module: paralelo 0 gives 1, and 8 with 6 modules gives
    // 6.
    const int trabalhadores = std::clamp(m_req.paralelo, 1, int(modules.size()));
    // With one worker every module runs on the main connection in the fixed order; after a cancel
    // the rest are skipped, noting only whether selected files were left.
    if (trabalhadores == 1) {
        for (const ModuleInfo& module : modules) {
            if (cancelled()) {
                if (restaSelecionado(module.generationOrder, 0))
                    m_interrompido = true;
                continue;
            }
            generateModule(module, summary, {m_dm, m_cache});
        }
        return;
    }
    // Modules at once: each worker takes the first module, in the fixed
    // order, whose earlier modules it reads from have finished, on a
    // connection of its own (one transaction per file as always); the rows
    // and module totals are put back in the fixed order at the end.
    std::vector<RunSummary> partes(modules.size());
    enum class Estado { Esperando, Rodando, Pronto };
    std::vector<Estado> estados(modules.size(), Estado::Esperando);
    std::mutex agenda;
    std::condition_variable mudou;
    std::exception_ptr erro;
    // A module not in the list counts as finished, so a dependency on it never blocks.
    const auto pronto = [&](validation::LogModule m) {
        for (size_t i = 0; i < modules.size(); ++i)
            if (modules[i].module == m)
                return estados[i] == Estado::Pronto;
        return true;
    };
    // The next module that may start; modules.size() when none is left,
    // -1 when the ones left wait for a module under way.
    const auto proximo = [&]() -> qsizetype {
        bool restam = false;
        for (size_t i = 0; i < modules.size(); ++i) {
            if (estados[i] != Estado::Esperando)
                continue;
            restam = true;
            const auto& antes = modulosLidos(modules[i].module);
            // Modules are tried in the fixed order, so among those ready the earliest starts
            // first.
            if (std::all_of(antes.begin(), antes.end(), pronto))
                return qsizetype(i);
        }
        return restam ? -1 : qsizetype(modules.size());
    };
    // The calling thread passes the main DataModule and cache; every other worker builds its own
    // from the INI path, owned by the unique_ptrs for the worker's life.
    auto trabalhar = [&](shell::DataModule* proprio, RunCache* cacheProprio) {
        try {
            std::unique_ptr<shell::DataModule> dm;
            std::unique_ptr<RunCache> cache;
            if (!proprio) {
                dm = std::make_unique<shell::DataModule>(m_req.iniPath);
                cache = std::make_unique<RunCache>();
                proprio = dm.get();
                cacheProprio = cache.get();
            }
            // Registered for the watcher; Esquece's destructor forgets it on every way out, a
            // throw included.
            registrarConexao(&proprio->conexao());
            struct Esquece {
                Generation* g;
                db::Attachment* a;
                ~Esquece() { g->esquecerConexao(a); }
            } esquece{this, &proprio->conexao()};
            for (;;) {
                qsizetype i = -1;
                {
                    std::unique_lock l(agenda);
                    // The predicate stores the next module's index in i; a worker sleeps while i
                    // is -1 and wakes on a stop, a module that may start, or none left.
                    mudou.wait(l, [&] { return parar() || (i = proximo()) >= 0; });
                    // parar is checked again after waking, so no module starts once the run is
                    // cancelled or another worker failed.
                    if (parar() || i == qsizetype(modules.size()))
                        break;
                    estados[size_t(i)] = Estado::Rodando;
                }
                try {
                    generateModule(modules[size_t(i)], partes[size_t(i)], {*proprio, *cacheProprio});
                } catch (...) {
                    std::lock_guard l(agenda);
                    estados[size_t(i)] = Estado::Pronto;
                    throw;
                }
                std::lock_guard l(agenda);
                estados[size_t(i)] = Estado::Pronto;
                // Wakes workers waiting for this module as a dependency, and those waiting for the
                // end.
                mudou.notify_all();
            }
        } catch (...) {
            // Only the first exception is kept; m_falhou makes every other worker stop after its
            // current file, and the notify wakes those waiting.
            std::lock_guard l(agenda);
            if (!erro)
                erro = std::current_exception();
            m_falhou = true;
            mudou.notify_all();
        }
    };
    std::vector<std::thread> threads;
    // trabalhadores - 1 new threads; the calling thread is the remaining worker, on the main
    // connection.
    for (int t = 1; t < trabalhadores; ++t)
        threads.emplace_back(trabalhar, nullptr, nullptr);
    trabalhar(&m_dm, &m_cache);
    for (std::thread& t : threads)
        t.join();
    // Modules never started because of a cancel count as interrupted only when they had a selected
    // file to make.
    if (cancelled())
        for (size_t i = 0; i < modules.size(); ++i)
            if (estados[i] == Estado::Esperando && restaSelecionado(modules[i].generationOrder, 0))
                m_interrompido = true;
    // Parts are merged in the fixed module order, whatever order they finished in.
    for (RunSummary& p : partes) {
        summary.rows.insert(summary.rows.end(), p.rows.begin(), p.rows.end());
        summary.modules.insert(summary.modules.end(), p.modules.begin(), p.modules.end());
    }
    // Rethrown only after every thread joined and the parts were merged, so the summary already
    // holds the rows made before the failure.
    if (erro)
        std::rethrow_exception(erro);
}

RunSummary Generation::run()
{
    RunSummary summary;
    try {
        // A refused request already carries its message in the summary.
        if (!prepare(summary))
            return summary;
        m_obs.runStarted(m_total);
        // Watches for the cancel while the files are made: it stops the
        // statements under way at once. Gone before the bookkeeping below,
        // which a cancel must not cut in half.
        std::atomic<bool> fim = false;
        // Polls the cancel flag every 20 ms, cancels every registered connection once, then ends.
        std::thread vigia([this, &fim] {
            while (!fim.load()) {
                if (cancelled()) {
                    cancelarConexoes();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        // Termina stops and joins the watcher on every way out of the try, before a catch handler
        // runs and before the bookkeeping.
        struct Termina {
            std::atomic<bool>& fim;
            std::thread& t;
            ~Termina()
            {
                fim = true;
                t.join();
            }
        } termina{fim, vigia};
        // In the parallel path the calling worker registers the same connection again, which the
        // set keeps once.
        registrarConexao(&m_dm.conexao());
        generateModules(summary);
    } catch (const FileFailure& f) {
        summary.failed = true;
        summary.existeErro = true;
        // The Failed row comes after the rows made before the failure; its layout is the file name
        // without ".txt".
        FileRow row;
        row.arquivo = f.arquivo;
        row.layout = f.arquivo.chopped(4);
        row.status = FileStatus::Failed;
        addRow(summary, row);
        // The record number appears only when rows were read: a failure while handling the 12th
        // row gives "(registro 12)".
        summary.finalMessage = {QStringLiteral("Erro"),
                                (f.linha > 0 ? QStringLiteral("Erro ao gerar o arquivo %1 (registro %2):\n%3").arg(f.arquivo).arg(f.linha).arg(f.detalhe)
                                             : QStringLiteral("Erro ao gerar o arquivo %1:\n%2").arg(f.arquivo, f.detalhe)),
                                RunMessage::Icon::Error};
        m_obs.message(summary.finalMessage);
        return summary;
    } catch (const shell::FatalError& e) {
        summary.failed = true;
        summary.finalMessage = {e.caption(), e.text(), RunMessage::Icon::Error};
        m_obs.message(summary.finalMessage);
        return summary;
    } catch (const std::exception& e) {
        // An exception during a cancel is reported as the cancel, with no message.
        if (cancelled()) {
            summary.cancelled = true;
            summary.existeErro = true;
            return summary;
        }
        summary.failed = true;
        const shell::UserMessage m = shell::mensagemUsuario(e);
        summary.finalMessage = {m.caption, m.text, RunMessage::Icon::Error};
        m_obs.message(summary.finalMessage);
        return summary;
    }
    // Cancelled only when a cancel left a selected file unmade; a cancel after the last file
    // reports the run as done.
    summary.cancelled = m_interrompido.load();
    summary.existeErro = m_existeErro || summary.cancelled;
    // filesWritten is not sent for an interrupted run.
    if (!summary.cancelled)
        m_obs.filesWritten();
    const auto naoImplementados = std::count_if(summary.rows.begin(), summary.rows.end(),
                                                [](const FileRow& r) { return r.status == FileStatus::NotImplemented; });
    if (naoImplementados > 0)
        m_obs.message({QStringLiteral("Aviso"),
                       QStringLiteral("%1 arquivo(s) selecionado(s) ainda não implementado(s) nesta versão: nenhum arquivo foi gerado para ele(s).")
                           .arg(naoImplementados),
                       RunMessage::Icon::Warning});
    // Any file with errors, or a cancel, gives the error message and then the ledger lock for the
    // entity, month and year.
    if (summary.existeErro) {
        summary.finalMessage = {kAtencao, QStringLiteral("Arquivo(s) gerado(s) com erro(s)! \nVerifique o relatório de Log de erros."),
                                RunMessage::Icon::Error};
        m_obs.message(summary.finalMessage);
        // An interrupted process commits nothing more, the ledger lock included.
        try {
            if (db::interrompido())
                return summary;
            BookkeepingFeedback fb;
            fb.message = [this](const QString& caption, const QString& text) {
                m_obs.message({caption, text, RunMessage::Icon::Warning});
            };
            TRAVA_DIARIO_ENTIDADE(m_dm.conexao(), m_ctx.IDPESSOA, m_ctx.mes, m_ctx.Mexer.toInt(), fb);
        } catch (const std::exception& e) {
            const shell::UserMessage m = shell::mensagemUsuario(e);
            m_obs.message({m.caption, m.text, RunMessage::Icon::Error});
        }
    } else {
        summary.finalMessage = {kAtencao, QStringLiteral("Arquivos gerados com sucesso."), RunMessage::Icon::Information};
        m_obs.message(summary.finalMessage);
    }
    return summary;
}

} // namespace

// A file without a node follows the file just before it in its module's order. With order A, B, C
// where B and C have no node and A is selected, B is added at i 1, then C at i 2 because B is now
// in the set.
void seguirArquivosSemNo(std::set<QString>& selecionados)
{
    for (const ModuleInfo& m : FileRegistry::instance().modules())
        for (int i = 1; i < m.generationOrder.size(); ++i) {
            const FileInfo* f = FileRegistry::instance().find(m.generationOrder[i]);
            if (f && !f->inTree && selecionados.count(m.generationOrder[i - 1]))
                selecionados.insert(f->name);
        }
}

// The files a default run of this kind would write: the default selection plus its followers. Only
// files with a generator and a layout that are neither stubs nor declined by the kind are kept, in
// module and generation order.
QStringList arquivosGerados(Remessa remessa, const QString& tipoIdpessoa, const LayoutRegistry& layouts)
{
    const QStringList padrao = selecaoPadrao(remessa, tipoIdpessoa);
    std::set<QString> selecionados(padrao.begin(), padrao.end());
    seguirArquivosSemNo(selecionados);
    QStringList out;
    for (const ModuleInfo& m : FileRegistry::instance().modules())
        for (const QString& nome : m.generationOrder) {
            const FileInfo* f = FileRegistry::instance().find(nome);
            if (f && f->hasGenerator && !f->stub && !f->declines(remessa) && selecionados.count(nome) && layouts.find(nome))
                out << nome;
        }
    return out;
}

QStringList selecaoPadrao(Remessa remessa, const QString& tipoIdpessoa)
{
    const FileRegistry& reg = FileRegistry::instance();
    switch (remessa) {
    case Remessa::Mensal: {
        QStringList all = namesOf(reg.files());
        // Entity type "2" drops the registry's chamber-excluded files from the monthly set.
        if (tipoIdpessoa.trimmed() == QStringLiteral("2"))
            for (const QString& x : reg.chamberExcluded())
                all.removeAll(x);
        return all;
    }
    case Remessa::Abertura:
        return reg.openingFiles();
    case Remessa::Encerramento:
        return reg.closingFiles();
    case Remessa::ReenvioLicitacao: {
        QStringList out = reg.resendFiles();
        // DescarteLicitacao is left out of the default resend set.
        out.removeAll(QStringLiteral("DescarteLicitacao"));
        return out;
    }
    }
    return {};
}

QStringList licitacoesDoMes(db::Attachment& att, db::Transaction& tra, const QString& idpessoa, const QString& mes)
{
    QStringList out;
    // Tenders of the entity whose ENVIOTCE equals the given month; each number is trimmed.
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT NUMLIC FROM CADLIC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                                  "WHERE B.CODAUDESP = ? AND A.ENVIOTCE = ?"),
                                   {idpessoa, mes});
    for (const auto& r : rows)
        out << r.text(0).trimmed();
    return out;
}

QString pastaAutomatica(const QString& varLocalServidor, int empresa, const QString& mexer, const QString& mes)
{
    QDir base(varLocalServidor);
    // Empresa is zero-padded to three digits, then come the first four characters of mexer and the
    // first two of mes: empresa 7 and mes "03" give base/007/ followed by those four characters,
    // 03 and a final slash.
    return base.filePath(QStringLiteral("%1/%2%3").arg(empresa, 3, 10, QChar('0')).arg(mexer.left(4), mes.left(2))) + QChar('/');
}

RunSummary gerarRemessa(const RunRequest& request, RunObserver& observer, const CancelFlag& cancel)
{
    // Start time and timer are taken first, so the history covers preparation too.
    const QDateTime inicio = QDateTime::currentDateTime();
    QElapsedTimer relogio;
    relogio.start();
    // The counting wrapper is what Generation reports through, so the history gets each file's
    // number of log records.
    ContagemLog contagem(observer);
    RunSummary s;
    try {
        Generation g(request, contagem, cancel);
        s = g.run();
    } catch (const std::exception& e) {
        if (cancel.load()) {
            // Whatever a cancel interrupted before the run began is the cancel.
            s.cancelled = true;
            s.existeErro = true;
        } else {
            s.failed = true;
            const shell::UserMessage m = shell::mensagemUsuario(e);
            s.finalMessage = {m.caption, m.text, RunMessage::Icon::Error};
            // This message goes straight to the caller's observer, not through the counting
            // wrapper.
            observer.message(s.finalMessage);
        }
    }
    // The history is written for every outcome: refused, failed, cancelled or done.
    registrarGeracao(request, s, inicio, relogio.elapsed(), contagem.porArquivo(), observer);
    return s;
}

} // namespace vestra::remessa
