// Measures the generation engine's common loop against the raw fetch of the
// same query through the database layer, on a journal-shaped table of N rows.
//
//   vestra_bench_engine prepare DIR N   build an installation with N journal rows
//   vestra_bench_engine gerar DIR       generate the journal file through the engine
//   vestra_bench_engine fetch DIR       stream the same query, rendering every column
//
// Run each step as its own process (bench/engine.sh does) so that wall time
// and peak memory are those of the step alone.
#include "db/Statement.h"
#include "demo/DemoBuilder.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

using namespace vestra;

namespace {

const char* kSql =
    "SELECT A.UG, A.BALCO, A.DATAE, A.DEBIT, A.CREDI, A.IE, A.VINCODIGO, A.EVENTO, A.SEQUENCIA, A.DISCRI "
    "FROM CONDIA_TCE A WHERE A.UG = ? ORDER BY A.SEQUENCIA";

remessa::Layout journalLayout()
{
    remessa::Layout l;
    l.name = "DiarioContabilidade";
    l.query = [](const remessa::RunContext&) { return remessa::LayoutQuery{kSql, {1}}; };
    l.fields = {{"UG", "N", 4, {}},        {"SEQUENCIA", "N", 10, {}}, {"BALCO", "S", 20, {}}, {"DATAE", "D", 10, {}},
                {"DEBIT", "V", 16, {}},    {"CREDI", "V", 16, {}},     {"IE", "N", 1, {}},     {"VINCODIGO", "S", 10, {}},
                {"EVENTO", "S", 10, {}},   {"DISCRI", "S", 255, {}}};
    return l;
}

int prepare(const QString& dir, int rows)
{
    demo::DemoOptions o;
    o.pasta = dir;
    o.semDados = true;
    const demo::DemoResult r = demo::buildDemo(o);
    shell::DataModule dm(r.iniPath);
    db::Attachment& att = dm.conexao();
    db::Transaction tra(att);
    db::execute(att, tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('BENCH', '2017')");
    db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
    db::execute(att, tra,
                "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                "WHILE (I < :N) DO BEGIN "
                "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, EVENTO, SEQUENCIA, DISCRI) VALUES "
                "(1, '1.1.1.1.1.' || MOD(:I, 97), DATEADD(MOD(:I, 365) DAY TO DATE '2017-01-01'), MOD(:I * 7919, 1000000) / 100.0, 0, "
                "MOD(:I, 2), '0' || MOD(:I, 9), 'EV' || MOD(:I, 50), :I + 1, 'LANÇAMENTO CONTÁBIL DE TESTE NÚMERO ' || :I); "
                "I = I + 1; END END",
                {rows});
    tra.commit();
    // The journal is read in SEQUENCIA order; an index spares the server a sort
    // whose memory would grow with the table and blur what we measure.
    att.executeImmediate("CREATE INDEX IX_BENCH_CONDIA_SEQ ON CONDIA_TCE (SEQUENCIA)");
    std::printf("%s\n", qPrintable(r.iniPath));
    return 0;
}

struct Quiet : remessa::RunObserver {};

int gerar(const QString& dir)
{
    remessa::LayoutRegistry layouts;
    layouts.add(journalLayout());
    remessa::RunRequest req;
    req.iniPath = QDir(dir).filePath("KOVA.INI");
    req.empresa = 1;
    req.mes = "01";
    req.pasta = QDir(dir).filePath("saida/");
    req.arquivos = {"DiarioContabilidade"};
    req.layouts = &layouts;
    Quiet obs;
    remessa::CancelFlag cancel{false};
    QElapsedTimer t;
    t.start();
    const auto s = remessa::gerarRemessa(req, obs, cancel);
    for (const auto& r : s.rows)
        if (r.layout == "DiarioContabilidade")
            std::printf("gerar linhas=%d ms=%lld\n", r.linhas, qint64(t.elapsed()));
    return s.failed ? 1 : 0;
}

int fetch(const QString& dir)
{
    shell::DataModule dm(QDir(dir).filePath("KOVA.INI"));
    QElapsedTimer t;
    t.start();
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    db::Statement st(dm.conexao(), tra, kSql);
    auto c = st.open(tra, {1});
    qint64 n = 0, chars = 0;
    while (c->next()) {
        for (int i = 0; i < c->row().columnCount(); ++i)
            chars += c->row().text(i).size();
        ++n;
    }
    std::printf("fetch linhas=%lld caracteres=%lld ms=%lld\n", n, chars, qint64(t.elapsed()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 4 && a[1] == "prepare")
        return prepare(a[2], a[3].toInt());
    if (a.size() >= 3 && a[1] == "gerar")
        return gerar(a[2]);
    if (a.size() >= 3 && a[1] == "fetch")
        return fetch(a[2]);
    std::fprintf(stderr, "uso: vestra_bench_engine prepare DIR N | gerar DIR | fetch DIR\n");
    return 2;
}
