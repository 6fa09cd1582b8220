// Benchmark helper: runs, for each file, every query its generation runs in
// the database (the file's own query, the queries of its registered checks,
// the second datasets a body reads, the statements done right after the file
// is created) and renders every column of the file's datasets as text,
// without formatting or writing. It is the baseline that `gerar` is measured
// against, file by file. Writes are rolled back.
#include "cli/Commands.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/FileRegistry.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "validation/CdsLogErros.h"
#include "validation/TMSG.h"

#include <QCommandLineParser>
#include <QElapsedTimer>

#include <chrono>

namespace vestra::cli {

namespace {

qint64 agoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A file's output that only reads: the datasets a body asks for are fetched
// and every column rendered as text (only that is timed); lines are dropped.
class LeituraSemEscrita final : public remessa::FileOutput {
public:
    LeituraSemEscrita(remessa::RowContext& c, const remessa::Layout& l, db::Transaction& tra)
        : FileOutput(c, l), m_tra(tra)
    {
    }

    void forEachRow(const remessa::LayoutQuery& q, const std::function<void(const db::Row&)>& fn) override
    {
        qint64 t0 = agoraNs();
        db::Attachment& att = q.anterior ? ctx.anteriorAttachment() : ctx.attachment();
        db::Transaction& tra = q.anterior ? ctx.anteriorTransaction() : m_tra;
        db::Statement st(att, tra, q.sql);
        auto cursor = st.open(tra, q.params);
        for (;;) {
            const bool mais = cursor->next();
            if (mais) {
                const db::Row& r = cursor->row();
                for (int i = 0; i < r.columnCount(); ++i)
                    caracteres += r.text(i).size();
                ++linhas;
            }
            ns += agoraNs() - t0;
            if (!mais)
                break;
            fn(cursor->row());
            t0 = agoraNs();
        }
    }

    std::vector<db::Row> readAll(const remessa::LayoutQuery& q) override
    {
        std::vector<db::Row> rows;
        forEachRow(q, [&](const db::Row& r) { rows.push_back(r); });
        return rows;
    }

    void writeRow(const db::Row&, const remessa::Layout*) override {}
    void writeLine(const QString&, bool) override {}
    void markErrors() override {}
    void setHasRecords(bool) override {}

    qint64 ns = 0, linhas = 0, caracteres = 0;

private:
    db::Transaction& m_tra;
};

QString ms(qint64 ns) { return QString::number(ns / 1e6, 'f', 1); }

} // namespace

int fetchCommand(CliEnv& env)
{
    QCommandLineParser p;
    p.addOption({QStringLiteral("entidade"), QString(), QStringLiteral("NNN")});
    p.addOption({QStringLiteral("mes"), QString(), QStringLiteral("MM")});
    p.addOption({QStringLiteral("layout"), QString(), QStringLiteral("NOME")});
    p.addOption({QStringLiteral("todos"), QString()});
    if (!p.parse(QStringList{QStringLiteral("_fetch")} + env.args) || !p.isSet("entidade") || !p.isSet("mes")
        || p.isSet("layout") == p.isSet("todos")) {
        env.err << "Uso: vestra-cli [--ini CAMINHO] _fetch --entidade NNN --mes MM (--layout NOME | --todos)\n";
        return 2;
    }
    if (!checkIni(env))
        return 2;
    const remessa::LayoutRegistry& registry = remessa::LayoutRegistry::instance();
    shell::DataModule dm(env.iniPath);
    remessa::RunContext ctx;
    const int empresa = p.value("entidade").toInt();
    for (const auto& e : dm.entidades()) {
        if (e.tipo == QStringLiteral("1") && !e.codaudesp.isEmpty() && ctx.IDPESSOA_EXECUTORA.isEmpty())
            ctx.IDPESSOA_EXECUTORA = e.codaudesp;
        if (e.empresa == empresa) {
            ctx.IDPESSOA = e.codaudesp;
            ctx.TIPO_IDPESSOA = e.tipo;
            ctx.empresa = empresa;
        }
    }
    ctx.Mexer = dm.cliente().mexer.left(4);
    ctx.mes = QStringLiteral("%1").arg(p.value("mes").toInt(), 2, 10, QChar('0'));
    ctx.periodo = ctx.mes;
    {
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        ctx.LICITACAO_SEL = remessa::licitacoesDoMes(dm.conexao(), tra, ctx.IDPESSOA, ctx.mes);
    }
    // One layout, or the files a monthly run of the entity writes, in its
    // order.
    QStringList nomes;
    if (p.isSet("todos")) {
        nomes = remessa::arquivosGerados(remessa::Remessa::Mensal, ctx.TIPO_IDPESSOA, registry);
    } else if (registry.find(p.value("layout"))) {
        nomes << p.value("layout");
    } else {
        env.err << "Layout não implementado: " << p.value("layout") << "\n";
        return 2;
    }

    validation::CdsLogErros log;
    validation::TMSG msg(log);
    remessa::RunCache cache;
    QElapsedTimer t;
    t.start();
    qint64 rows = 0, chars = 0, totalNs = 0;
    int consultas = 0;
    for (const QString& nome : nomes) {
        const remessa::Layout& layout = *registry.find(nome);
        if (!layout.query && !layout.body)
            continue;
        db::Attachment& att = dm.conexao();
        db::Transaction read(att, db::Transaction::Mode::ReadOnly);
        db::Transaction write(att);
        remessa::RowContext row(ctx, msg, dm, att, write, read, &cache);
        row.layout = nome;
        LeituraSemEscrita out(row, layout, layout.queryInWriteTransaction ? write : read);
        if (layout.beforeQuery)
            layout.beforeQuery(row);
        for (const remessa::CheckEntry* check : registry.checksOf(nome))
            check->run(row);
        const qint64 verificacoes = row.queryNs();
        if (layout.body)
            layout.body(out);
        else
            out.forEachRow(layout.query(ctx), [](const db::Row&) {});
        log.clear();
        const qint64 arquivoNs = out.ns + row.queryNs();
        ++consultas;
        rows += out.linhas;
        chars += out.caracteres;
        totalNs += arquivoNs;
        env.out << "arquivo=" << nome << " ms=" << ms(arquivoNs) << " consulta_ms=" << ms(arquivoNs - verificacoes)
                << " verificacoes_ms=" << ms(verificacoes) << " linhas=" << out.linhas << "\n";
    }
    env.out << "consultas=" << consultas << " linhas=" << rows << " caracteres=" << chars << " ms=" << t.elapsed()
            << " ms_consultas=" << ms(totalNs) << "\n";
    return 0;
}

} // namespace vestra::cli
