// The daily package's run: four steps, each with its files and its log.
#include "daily/Diario.h"
#include "remessa/RegistroExecucao.h"

#include "db/Attachment.h"
#include "db/Row.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/ConversionError.h"
#include "remessa/RemessaFile.h"
#include "remessa/TravaPasta.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "validation/CdsLogErros.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <set>

namespace vestra::daily {

using remessa::FileRow;
using remessa::FileStatus;
using remessa::RunMessage;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kAviso = QStringLiteral("Aviso");
// Cache key for the period context: preparar stores the run's dates under it and contextoDiario
// reads them back, so both must use this same key.
const QString kChaveContexto = QStringLiteral("daily.ContextoDiario");

// Raised inside a file to stop the run; carries the file and row for the message.
struct FalhaArquivo {
    QString arquivo;
    // Rows read from the query when the failure hit; executar leaves the "registro" part out of
    // the message when this is zero.
    qint64 linha;
    QString detalhe;
};

// Thrown by ArquivoDiario when it sees the cancel flag between rows or lines; Execucao::arquivo
// catches it apart from other exceptions, so the file is discarded and reported as Cancelled
// rather than Failed.
struct ArquivoCancelado {};

// Builds the text for the SQL tab: a banner with the layout name, the statement, then one line of
// parameters in order, with NULL unquoted and every other value in single quotes; e.g. params {5,
// null} give "-- parâmetros: '5', NULL".
QString textoDiagnostico(const QString& nome, const remessa::LayoutQuery& q)
{
    QString text = QStringLiteral(" \n--############ (%1) ############\n \n").arg(nome) + q.sql + QStringLiteral("\n");
    if (!q.params.isEmpty()) {
        QStringList vals;
        for (const QVariant& v : q.params)
            vals << (v.isNull() ? QStringLiteral("NULL") : QStringLiteral("'") + v.toString() + QStringLiteral("'"));
        text += QStringLiteral("-- parâmetros: ") + vals.join(QStringLiteral(", ")) + QStringLiteral("\n");
    }
    return text;
}

// A format::ConversionError gets the invalid date or number text followed by its own message; any
// other exception gets the text from shell::mensagemUsuario.
QString descrever(const std::exception& e)
{
    if (const auto* conv = dynamic_cast<const format::ConversionError*>(&e))
        return QStringLiteral("Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:")
            + conv->message();
    return shell::mensagemUsuario(e).text;
}

// The writer's side of one daily file: every line goes through the remessa
// line format (formatLine, RemessaFile), in the file's transactions.
class ArquivoDiario final : public remessa::FileOutput {
public:
    ArquivoDiario(remessa::RowContext& c, const remessa::Layout& l, remessa::RemessaFile& file, db::Transaction& leitura,
                  remessa::RunObserver& obs, const remessa::CancelFlag& cancel, bool diagnostico)
        : FileOutput(c, l), m_file(file), m_leitura(leitura), m_obs(obs), m_cancel(cancel), m_diagnostico(diagnostico)
    {
        // The tick starts with the file, so the first row progress report comes 200 ms after the
        // file opens.
        m_tick.start();
    }

    // Calls fn once per row of q and counts each row read. When diagnostics are on, the SQL and
    // its parameters go to the observer before the query runs.
    void forEachRow(const remessa::LayoutQuery& q, const std::function<void(const db::Row&)>& fn) override
    {
        if (m_diagnostico)
            m_obs.sqlText(textoDiagnostico(layout.name, q));
        db::Attachment& att = ctx.attachment();
        // Layouts flagged queryInWriteTransaction read through the file's write transaction, so
        // their query sees changes not yet committed in it; all others read in the read-only
        // transaction.
        db::Transaction& tra = layout.queryInWriteTransaction ? ctx.writeTransaction() : m_leitura;
        db::Statement st(att, tra, q.sql);
        auto cursor = st.open(tra, q.params);
        while (cursor->next()) {
            // Checked before each row, so a cancel stops the read at the next row by throwing
            // ArquivoCancelado out of the loop.
            verificarCancelamento();
            ++m_lidos;
            fn(cursor->row());
        }
        cursor->close();
    }

    // Goes through forEachRow, so these rows also count in lidos, are checked for cancellation and
    // are printed in diagnostics.
    std::vector<db::Row> readAll(const remessa::LayoutQuery& q) override
    {
        std::vector<db::Row> rows;
        forEachRow(q, [&](const db::Row& r) { rows.push_back(r); });
        return rows;
    }

    void writeRow(const db::Row& r, const remessa::Layout* as) override
    {
        // A null as writes the row with the file's own layout; otherwise with the layout given,
        // whose column cache is kept separately.
        const remessa::Layout& l = as ? *as : layout;
        // Source column positions are found once per layout, from the first row written with it,
        // and reused for every later row; the map is keyed by the layout's address.
        auto& colunas = m_colunas[&l];
        if (colunas.empty())
            colunas = remessa::sourceColumns(l, r);
        // validate reports whether the row has errors, and a layout without it counts the row as
        // clean; sideEffect runs after validation and before formatting.
        bool erros = l.validate ? l.validate(r, ctx) : false;
        if (l.sideEffect)
            l.sideEffect(r, ctx);
        const QString linha = remessa::formatLine(l, r, ctx, colunas, erros);
        writeLine(linha, erros);
    }

    void writeLine(const QString& line, bool rowErrors) override
    {
        verificarCancelamento();
        m_temRegistros = true;
        // RemessaFile::writeLine returns how many characters it could not encode; any loss is
        // logged against the current sequence number and marks the line as having errors.
        const int perdidos = m_file.writeLine(line, layout.lineEnd);
        if (perdidos > 0) {
            ctx.msg.Log(layout.name,
                        QStringLiteral("%1 caractere(s) sem representação no padrão de caracteres do arquivo (Windows-1252) "
                                       "foram gravados como \"?\".").arg(perdidos),
                        QStringLiteral("Corrija o texto do registro na origem."), int(ctx.SEQ));
            rowErrors = true;
        }
        // SEQ moves on only after the log call, so the message above carries the number of the
        // line just written.
        ++ctx.SEQ;
        ++m_linhas;
        if (rowErrors)
            m_erros = true;
        // Progress is throttled to at most one report per 200 ms; the total is sent as -1 because
        // it is not known while writing.
        if (m_tick.elapsed() >= 200) {
            m_obs.rowProgress(m_linhas, -1);
            m_tick.restart();
        }
    }

    // Lets checks flag the file with errors without writing a line; setHasRecords lets a layout
    // body decide whether the file counts as having records.
    void markErrors() override { m_erros = true; }
    void setHasRecords(bool has) override { m_temRegistros = has; }

    bool temRegistros() const { return m_temRegistros; }
    bool temErros() const { return m_erros; }
    qint64 linhas() const { return m_linhas; }
    qint64 lidos() const { return m_lidos; }

private:
    void verificarCancelamento()
    {
        if (m_cancel.load())
            throw ArquivoCancelado{};
    }

    remessa::RemessaFile& m_file;
    db::Transaction& m_leitura;
    remessa::RunObserver& m_obs;
    const remessa::CancelFlag& m_cancel;
    bool m_diagnostico;
    std::map<const remessa::Layout*, std::vector<int>> m_colunas;
    QElapsedTimer m_tick;
    // m_linhas counts lines written and m_lidos rows read; they differ when a body writes lines
    // not taken from rows.
    qint64 m_linhas = 0, m_lidos = 0;
    bool m_temRegistros = false, m_erros = false;
};

// One run of the package: preparar checks the request and fills the run context, then executar
// calls passo for each step, and passo calls arquivo for each selected file.
class Execucao {
public:
    Execucao(const PedidoDiario& p, remessa::RunObserver& obs, const remessa::CancelFlag& cancel)
        : m_pedido(p), m_obs(obs), m_cancel(cancel), m_dm(p.iniPath)
    {
    }

    ResumoDiario executar();

private:
    bool preparar(ResumoDiario& resumo);
    void passo(const PassoDiario& passo, ResumoDiario& resumo);
    FileRow arquivo(const QString& nome, const QString& legenda, validation::TMSG& msg);
    bool marcado(const QString& no) const { return !m_pedido.desmarcados.contains(no); }
    bool cancelado() const { return m_cancel.load(); }

    // Held by reference, so the request must outlive the run.
    const PedidoDiario& m_pedido;
    remessa::RunObserver& m_obs;
    const remessa::CancelFlag& m_cancel;
    shell::DataModule m_dm;
    remessa::RunContext m_ctx;
    ContextoDiario m_diario;
    remessa::RunCache m_cache;
    QString m_pasta, m_pastaLogs, m_copiasLog;
    remessa::TravaPasta m_trava;
    // m_feitos counts files started and m_total the selected files the run will attempt; together
    // they drive overall progress.
    int m_feitos = 0, m_total = 0;
};

// Returns false after storing a refusal in resumo and sending it to the observer. The checks stop
// at the first failure, in this order: entity, dates, folder name, entity data, resend
// procurements, folder creation, folder lock.
bool Execucao::preparar(ResumoDiario& resumo)
{
    auto recusar = [&](const QString& caption, const QString& text, RunMessage::Icon icon) {
        // Setting refused makes gerarDiario keep the refusal text in the history record.
        resumo.refused = true;
        resumo.finalMessage = {caption, text, icon};
        m_obs.message(resumo.finalMessage);
        return false;
    };
    if (m_pedido.empresa <= 0)
        return recusar(kAviso, QStringLiteral("Selecione uma Entidade."), RunMessage::Icon::Warning);
    if (!m_pedido.ini.isValid())
        return recusar(kAviso, QStringLiteral("Digite a Data Inicial."), RunMessage::Icon::Warning);
    if (!m_pedido.fim.isValid())
        return recusar(kAviso, QStringLiteral("Digite a Data Final."), RunMessage::Icon::Warning);
    if (m_pedido.ini > m_pedido.fim)
        return recusar(kAviso, QStringLiteral("A Data Inicial não pode ser maior que a Data Final."), RunMessage::Icon::Warning);
    if (m_pedido.pasta.trimmed().isEmpty())
        return recusar(kAviso, QStringLiteral("Informe a pasta onde os arquivos serão salvos."), RunMessage::Icon::Warning);

    resumo.pastaTrabalho = m_dm.varLocalServidor();
    // The exercise is the first four characters of mexer.
    m_ctx.Mexer = m_dm.cliente().mexer.left(4);
    resumo.exercicio = m_ctx.Mexer;
    const shell::Entidade* escolhida = nullptr;
    const auto entidades = m_dm.entidades();
    // The executing entity is the first with tipo "1" and a non-empty codaudesp. The loop still
    // visits every entity, and if several match the requested empresa, the last one is kept.
    for (const auto& e : entidades) {
        if (e.tipo.trimmed() == QStringLiteral("1") && !e.codaudesp.isEmpty() && m_ctx.IDPESSOA_EXECUTORA.isEmpty())
            m_ctx.IDPESSOA_EXECUTORA = e.codaudesp;
        if (e.empresa == m_pedido.empresa)
            escolhida = &e;
    }
    if (!escolhida)
        return recusar(kAviso, QStringLiteral("Selecione uma Entidade."), RunMessage::Icon::Warning);
    if (escolhida->codaudesp.trimmed().isEmpty())
        return recusar(kAtencao,
                       QStringLiteral("A entidade ") + escolhida->nome
                           + QStringLiteral(" não possui código do TCE informado em seu cadastro. \n Verifique em Parâmetros, Config. da Entidade!"),
                       RunMessage::Icon::Warning);
    m_ctx.IDPESSOA = escolhida->codaudesp;
    resumo.idpessoa = escolhida->codaudesp;
    m_ctx.TIPO_IDPESSOA = escolhida->tipo;
    m_ctx.empresa = escolhida->empresa;
    // Two-digit month of the start date, e.g. March gives "03"; the procurement query below
    // filters ENVIOTCE with it.
    m_ctx.mes = QStringLiteral("%1").arg(m_pedido.ini.month(), 2, 10, QChar('0'));
    m_ctx.periodo = m_ctx.mes;
    m_ctx.REENVIO = m_pedido.pacote == PacoteDiario::ReenvioLicitacao;
    m_ctx.remessa = m_ctx.REENVIO ? remessa::Remessa::ReenvioLicitacao : remessa::Remessa::Mensal;
    m_diario.ini = m_pedido.ini;
    m_diario.fim = m_pedido.fim;
    m_diario.mesInicio = m_pedido.ini.month();
    // Stores m_diario under the context key before any file runs, so later contextoDiario lookups
    // in this run find these dates instead of building the empty default.
    m_cache.get<ContextoDiario>(kChaveContexto, [this] { return m_diario; });

    {
        db::Transaction tra(m_dm.conexao(), db::Transaction::Mode::ReadOnly);
        // Procurements of the chosen entity marked for this month, trimmed, in NUMLIC order; a
        // resend with none of them is refused just below.
        const auto rows = db::queryAll(m_dm.conexao(), tra,
                                       QStringLiteral("SELECT NUMLIC FROM CADLIC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                                      "WHERE B.CODAUDESP = ? AND A.ENVIOTCE = ? ORDER BY A.NUMLIC"),
                                       {m_ctx.IDPESSOA, m_ctx.mes});
        for (const auto& r : rows)
            m_ctx.LICITACAO_SEL << r.text(0).trimmed();
    }
    if (m_ctx.REENVIO && m_ctx.LICITACAO_SEL.isEmpty())
        return recusar(kAviso,
                       QStringLiteral("Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês."),
                       RunMessage::Icon::Error);

    m_pasta = m_pedido.pasta;
    if (!QDir().mkpath(m_pasta))
        return recusar(kAtencao, QStringLiteral("Não é possível criar o diretório: ") + m_pasta, RunMessage::Icon::Error);
    // Two packages into one folder at once would take each other's files
    // away while each reports them written.
    if (!m_trava.travar(m_pasta))
        return recusar(kAtencao,
                       QStringLiteral("Outra geração está em andamento na pasta %1.\nAguarde o término dela e gere novamente.")
                           .arg(QDir::toNativeSeparators(m_pasta)),
                       RunMessage::Icon::Warning);
    m_pastaLogs = m_dm.CaminhoDB(QStringLiteral("D"));
    QDir().mkpath(m_pastaLogs);
    m_copiasLog = remessa::pastaCopiasLogDiario(m_pasta, m_pedido.ini, m_pedido.fim);
    resumo.pasta = m_pasta;

    // Counts selected files with the same resend filter executar uses, so the progress total
    // matches the files passo will try.
    for (const PassoDiario& p : passosDiario()) {
        if (m_ctx.REENVIO && p.modulo != validation::LogModule::LIC)
            continue;
        for (const QString& a : p.arquivos)
            if (marcado(a))
                ++m_total;
    }
    return true;
}

// Writes one file and returns its row with the final status; any other exception is turned into
// FalhaArquivo unless the run was cancelled.
FileRow Execucao::arquivo(const QString& nome, const QString& legenda, validation::TMSG& msg)
{
    const remessa::Layout* layout = layoutsDiarios().find(nome);
    FileRow row;
    row.layout = nome;
    row.arquivo = nome + QStringLiteral(".txt");
    row.tipo = legenda;
    row.status = FileStatus::Filling;
    m_obs.fileStarted(row);
    // Progress counts a file when it starts, not when it ends.
    m_obs.overallProgress(++m_feitos, m_total);

    db::Attachment& att = m_dm.conexao();
    // Each file has its own read-only and write transactions. The write transaction commits only
    // after the file itself is committed, and descartar rolls it back on every failure path.
    db::Transaction leitura(att, db::Transaction::Mode::ReadOnly);
    db::Transaction escrita(att);
    remessa::RowContext ctx(m_ctx, msg, m_dm, att, escrita, leitura, &m_cache);
    ctx.layout = nome;
    remessa::RemessaFile file(m_pasta, nome);
    ArquivoDiario out(ctx, *layout, file, leitura, m_obs, m_cancel, m_pedido.diagnostico);
    // A file whose marks could not commit (an interruption refuses the
    // commit) does not stay under the court's name either.
    bool gravado = false;
    // Before file.commit the partial output is aborted; after it (gravado) the finished file is
    // deleted, because its write transaction could not commit.
    auto descartar = [&] {
        if (gravado)
            QFile::remove(file.finalPath());
        else
            file.abort();
        escrita.rollback();
    };
    try {
        if (layout->beforeQuery)
            layout->beforeQuery(ctx);
        bool vazio = false;
        // Every check of the layout runs even after one fails, so all their messages are logged.
        // Any failing check marks the file with errors, and one with emptyOnError also keeps the
        // body from running, which leaves the file empty.
        for (const remessa::CheckEntry* check : layoutsDiarios().checksOf(nome)) {
            if (check->run(ctx)) {
                out.markErrors();
                vazio = vazio || check->emptyOnError;
            }
        }
        if (!vazio) {
            // A custom body writes the file itself; without one, each row of the layout's query is
            // written with the file's layout.
            if (layout->body)
                layout->body(out);
            else
                out.forEachRow(layout->query(m_ctx), [&](const db::Row& r) { out.writeRow(r, nullptr); });
        }
        m_obs.rowProgress(out.linhas(), out.linhas());
        file.commit();
        gravado = true;
        escrita.commit();
        row.linhas = int(file.lines());
        row.data = QDate::currentDate();
        row.tamanhoKb = remessa::tamanhoKb(file.finalPath());
        // Errors take priority over records, so a file with lines and errors is WithErrors; one
        // with no records and no errors is NoRecords.
        row.status = out.temErros() ? FileStatus::WithErrors : (out.temRegistros() ? FileStatus::Success : FileStatus::NoRecords);
        return row;
    } catch (const ArquivoCancelado&) {
        descartar();
        row.status = FileStatus::Cancelled;
        return row;
    } catch (const std::exception& e) {
        descartar();
        // An exception raised after the cancel flag is already set counts as a cancellation, not
        // as a failure.
        if (cancelado()) {
            row.status = FileStatus::Cancelled;
            return row;
        }
        // FalhaArquivo passes through passo and executar's loop, so the first failed file ends the
        // whole run.
        throw FalhaArquivo{row.arquivo, out.lidos(), descrever(e)};
    }
}

// Each step has its own error log, and every record goes to the observer as soon as it is logged.
// The log cycle is opened for the step's module before the first file and finished after the last
// one.
void Execucao::passo(const PassoDiario& p, ResumoDiario& resumo)
{
    validation::CdsLogErros log;
    log.setObserver([this](const validation::LogRecord& r) { m_obs.logRecord(r); });
    validation::TMSG msg(log);
    validation::ModuleLogCycle ciclo(log, m_pastaLogs, p.modulo, m_copiasLog);
    for (const QString& nome : p.arquivos) {
        if (cancelado())
            break;
        if (!marcado(nome))
            continue;
        const FileRow row = arquivo(nome, p.legenda, msg);
        // A cancelled file is left out of the summary and ends the step; executar then sees the
        // flag and stops too.
        if (row.status == FileStatus::Cancelled)
            break;
        resumo.arquivos.push_back(row);
        m_obs.fileClosed(row);
    }
    // The log cycle is finished even on cancel, with the flag passed to it; the step result is not
    // recorded in that case.
    ciclo.finish(cancelado());
    if (cancelado())
        return;
    ResultadoPasso r;
    r.rotina = p.rotina;
    r.legenda = p.legenda;
    // The error count is the size of the step's log, so it includes check messages and
    // lost-character messages from every file in the step.
    r.erros = log.size();
    const QString modulo = arvoreDiario()[size_t(p.noModulo)].nome;
    // A step whose module node is unchecked is NaoGerado even if some of its files were written;
    // otherwise its state depends on whether the log has errors.
    r.estado = !marcado(modulo) ? EstadoPasso::NaoGerado : (r.erros > 0 ? EstadoPasso::ComErros : EstadoPasso::Gerado);
    if (r.erros > 0)
        resumo.errado = true;
    resumo.passos.push_back(r);
}

// A refusal returns at once, with its message already sent; runStarted is reported only after
// preparar succeeds.
ResumoDiario Execucao::executar()
{
    ResumoDiario resumo;
    try {
        if (!preparar(resumo))
            return resumo;
        m_obs.runStarted(m_total);
        for (const PassoDiario& p : passosDiario()) {
            if (cancelado())
                break;
            // A resend writes only the procurement files.
            if (m_ctx.REENVIO && p.modulo != validation::LogModule::LIC)
                continue;
            passo(p, resumo);
        }
    } catch (const FalhaArquivo& f) {
        resumo.failed = true;
        FileRow row;
        row.arquivo = f.arquivo;
        // chopped(4) drops ".txt" to get the layout name back; e.g. "EMPENHO.txt" gives "EMPENHO".
        row.layout = f.arquivo.chopped(4);
        row.status = FileStatus::Failed;
        m_obs.fileClosed(row);
        resumo.finalMessage = {QStringLiteral("Erro"),
                               f.linha > 0 ? QStringLiteral("Erro ao gerar o arquivo %1 (registro %2):\n%3").arg(f.arquivo).arg(f.linha).arg(f.detalhe)
                                           : QStringLiteral("Erro ao gerar o arquivo %1:\n%2").arg(f.arquivo, f.detalhe),
                               RunMessage::Icon::Error};
        m_obs.message(resumo.finalMessage);
        return resumo;
    } catch (const std::exception& e) {
        if (cancelado()) {
            resumo.cancelled = true;
            return resumo;
        }
        resumo.failed = true;
        const shell::UserMessage m = shell::mensagemUsuario(e);
        resumo.finalMessage = {m.caption, m.text, RunMessage::Icon::Error};
        m_obs.message(resumo.finalMessage);
        return resumo;
    }
    if (cancelado()) {
        resumo.cancelled = true;
        return resumo;
    }
    // Any step with errors turns the final message into the error warning, even when the other
    // steps succeeded.
    if (resumo.errado)
        resumo.finalMessage = {kAtencao, QStringLiteral("Arquivo gerado com erro! \nVerifique o relatório de Log de erros."),
                               RunMessage::Icon::Error};
    else
        resumo.finalMessage = {kAtencao, QStringLiteral("Arquivos gerados com sucesso."), RunMessage::Icon::Information};
    m_obs.message(resumo.finalMessage);
    return resumo;
}

} // namespace

// Returns the context stored for the current run; when no context was stored under the key, a
// default one is built.
const ContextoDiario& contextoDiario(remessa::RowContext& ctx)
{
    return ctx.cache().get<ContextoDiario>(kChaveContexto, [] { return ContextoDiario{}; });
}

// NaoGerado, and any value outside the cases, gives "Não Gerado".
QString textoEstado(EstadoPasso e)
{
    switch (e) {
    case EstadoPasso::Gerado:
        return QStringLiteral("Gerado com Sucesso");
    case EstadoPasso::ComErros:
        return QStringLiteral("Erros Encontrados");
    case EstadoPasso::NaoGerado:
        break;
    }
    return QStringLiteral("Não Gerado");
}

// Runs the package and then always appends a history record, whether the run was refused, failed,
// cancelled or finished. ContagemLog wraps the observer so the per-file error counts can be read
// afterwards.
ResumoDiario gerarDiario(const PedidoDiario& pedido, remessa::RunObserver& observer, const remessa::CancelFlag& cancel)
{
    const QDateTime inicio = QDateTime::currentDateTime();
    QElapsedTimer relogio;
    relogio.start();
    remessa::ContagemLog contagem(observer);
    ResumoDiario r;
    try {
        // Exceptions from building the run, such as opening the data module, are caught here and
        // not in executar.
        Execucao e(pedido, contagem, cancel);
        r = e.executar();
    } catch (const std::exception& ex) {
        if (cancel.load()) {
            r.cancelled = true;
        } else {
            r.failed = true;
            const shell::UserMessage m = shell::mensagemUsuario(ex);
            r.finalMessage = {m.caption, m.text, RunMessage::Icon::Error};
            observer.message(r.finalMessage);
        }
    }
    remessa::RegistroHistorico h = remessa::RegistroHistorico::novo(remessa::TipoRegistro::Diario, inicio, pedido.empresa);
    h.idpessoa = r.idpessoa;
    h.remessa = pedido.pacote == PacoteDiario::ReenvioLicitacao ? QStringLiteral("diario-reenvio-licitacao") : QStringLiteral("diario");
    h.de = pedido.ini;
    h.ate = pedido.fim;
    // The selected count uses every step without the resend filter, unlike m_total in preparar.
    for (const PassoDiario& p : passosDiario())
        for (const QString& a : p.arquivos)
            if (!pedido.desmarcados.contains(a))
                ++h.selecionados;
    // Written files are those that reached commit; negative line counts add nothing.
    for (const FileRow& row : r.arquivos)
        if (row.status == FileStatus::Success || row.status == FileStatus::WithErrors || row.status == FileStatus::NoRecords) {
            ++h.escritos;
            h.linhas += std::max(row.linhas, 0);
        }
    // Step results are matched to steps by rotina, and their errors are summed under the module's
    // code.
    for (const PassoDiario& p : passosDiario())
        for (const ResultadoPasso& passo : r.passos)
            if (passo.rotina == p.rotina)
                h.errosPorModulo[validation::logModuleInfo(p.modulo).code] += passo.erros;
    h.errosPorArquivo = contagem.porArquivo();
    h.desfecho = remessa::desfechoDe(r.refused, r.failed, r.cancelled, r.errado);
    h.duracaoMs = relogio.elapsed();
    h.pasta = r.pasta;
    // The message text is kept only for refused or failed runs.
    if (r.refused || r.failed)
        h.mensagem = r.finalMessage.text;
    // A failure to write the history only produces a warning; the summary is returned unchanged.
    const QString erro = remessa::anexarNoHistorico(pedido.iniPath, r.pastaTrabalho, r.exercicio, h);
    if (!erro.isEmpty())
        observer.message({QStringLiteral("Aviso"), erro, RunMessage::Icon::Warning});
    return r;
}

// Counts VINCODIGO rows whose VINCODIGO_TCE2 is NULL or blank and returns one warning when there
// is any; otherwise the list is empty.
std::vector<RunMessage> avisosAbertura(const QString& iniPath)
{
    std::vector<RunMessage> out;
    shell::DataModule dm(iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(dm.conexao(), tra,
                                   QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE TRIM(COALESCE(VINCODIGO_TCE2, '')) = ''"));
    if (!rows.empty() && rows.front().toInt64(0) > 0)
        out.push_back({QStringLiteral("Código de Aplicação X Fonte TCE"),
                       QStringLiteral("Existe(m) código(s) de aplicação não relacionado com a fonte do TCE."),
                       RunMessage::Icon::Warning});
    return out;
}

} // namespace vestra::daily

#include "shell/IniFile.h"
#include "shell/Settings.h"

namespace vestra::daily {

QString pastaPadrao(const QString& iniPath)
{
    const shell::IniFile ini(iniPath);
    return ini.value(shell::ini::kSectionVestra, shell::ini::kPastaCaminho);
}

// Turns a list of files to generate into the unchecked list: every other file, plus the module
// node of each step where none of its files was chosen. E.g. step files {A, B} with input {A} give
// {B}; input {} gives {A, B, module}.
QStringList desmarcadosPara(const QStringList& arquivos)
{
    QStringList out;
    for (const PassoDiario& p : passosDiario()) {
        bool algum = false;
        for (const QString& a : p.arquivos) {
            if (arquivos.contains(a))
                algum = true;
            else
                out << a;
        }
        if (!algum)
            out << arvoreDiario()[size_t(p.noModulo)].nome;
    }
    return out;
}

} // namespace vestra::daily
