// Benchmark helper: streams a layout's query through the database layer and
// renders every column as text, without formatting or writing. It is the
// baseline that `gerar` is measured against.
#include "cli/Commands.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/FileRegistry.h"
#include "remessa/Layout.h"
#include "shell/DataModule.h"

#include <QCommandLineParser>
#include <QElapsedTimer>

namespace vestra::cli {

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
    // One layout, or every built layout in generation order: the serial sum
    // of the raw fetch of a whole remessa's queries.
    std::vector<const remessa::Layout*> layouts;
    if (p.isSet("todos")) {
        for (const remessa::ModuleInfo& m : remessa::FileRegistry::instance().modules())
            for (const QString& n : m.generationOrder)
                if (const remessa::Layout* l = remessa::LayoutRegistry::instance().find(n); l && l->query)
                    layouts.push_back(l);
    } else if (const remessa::Layout* l = remessa::LayoutRegistry::instance().find(p.value("layout")); l && l->query) {
        layouts.push_back(l);
    } else {
        env.err << "Layout não implementado: " << p.value("layout") << "\n";
        return 2;
    }
    shell::DataModule dm(env.iniPath);
    remessa::RunContext ctx;
    const int empresa = p.value("entidade").toInt();
    for (const auto& e : dm.entidades()) {
        if (e.tipo == QStringLiteral("1") && ctx.IDPESSOA_EXECUTORA.isEmpty())
            ctx.IDPESSOA_EXECUTORA = e.codaudesp;
        if (e.empresa == empresa) {
            ctx.IDPESSOA = e.codaudesp;
            ctx.TIPO_IDPESSOA = e.tipo;
            ctx.empresa = empresa;
        }
    }
    ctx.Mexer = dm.cliente().mexer;
    ctx.mes = QStringLiteral("%1").arg(p.value("mes").toInt(), 2, 10, QChar('0'));
    ctx.periodo = ctx.mes;
    QElapsedTimer t;
    t.start();
    qint64 rows = 0, chars = 0;
    for (const remessa::Layout* layout : layouts) {
        const remessa::LayoutQuery q = layout->query(ctx);
        db::Attachment& att = q.anterior ? dm.conexaoAnt() : dm.conexao();
        db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
        db::Statement st(att, tra, q.sql);
        auto cursor = st.open(tra, q.params);
        while (cursor->next()) {
            const db::Row& r = cursor->row();
            for (int i = 0; i < r.columnCount(); ++i)
                chars += r.text(i).size();
            ++rows;
        }
    }
    env.out << "consultas=" << layouts.size() << " linhas=" << rows << " caracteres=" << chars << " ms=" << t.elapsed() << "\n";
    return 0;
}

} // namespace vestra::cli
