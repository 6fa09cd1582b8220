// Benchmark helper: streams a layout's query through the database layer and
// renders every column as text, without formatting or writing. It is the
// baseline that `gerar` is measured against.
#include "cli/Commands.h"

#include "db/Statement.h"
#include "db/Transaction.h"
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
    if (!p.parse(QStringList{QStringLiteral("_fetch")} + env.args) || !p.isSet("entidade") || !p.isSet("mes") || !p.isSet("layout")) {
        env.err << "Uso: vestra-cli [--ini CAMINHO] _fetch --entidade NNN --mes MM --layout NOME\n";
        return 2;
    }
    if (!checkIni(env))
        return 2;
    const remessa::Layout* layout = remessa::LayoutRegistry::instance().find(p.value("layout"));
    if (!layout) {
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
    const remessa::LayoutQuery q = layout->query(ctx);
    QElapsedTimer t;
    t.start();
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    db::Statement st(dm.conexao(), tra, q.sql);
    auto cursor = st.open(tra, q.params);
    qint64 rows = 0, chars = 0;
    while (cursor->next()) {
        const db::Row& r = cursor->row();
        for (int i = 0; i < r.columnCount(); ++i)
            chars += r.text(i).size();
        ++rows;
    }
    env.out << "linhas=" << rows << " caracteres=" << chars << " ms=" << t.elapsed() << "\n";
    return 0;
}

} // namespace vestra::cli
