/*
 * Reads the PR_LEIATO registry into two in-memory lookups. LeiAtoIndex maps an act's product code,
 * or its product number, together with its table, excluded mark and start year, to its registry
 * code. LeiAtoChaves keeps every row in code order for searches by scope, table, code or number.
 * prepararArquivo shares one LeiAtoIndex among threads on the same connection under a mutex and
 * binds it to the calling thread's row context. doArquivo reuses that thread's index while the
 * same context keeps calling.
 */
#include "maintenance/LeiAtoIndex.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/Layout.h"

#include <mutex>

namespace vestra::maintenance {

std::shared_ptr<const LeiAtoIndex> LeiAtoIndex::carregar(db::Attachment& att, db::Transaction& tra)
{
    auto idx = std::make_shared<LeiAtoIndex>();
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT CODIGO, KOVA_CODIGO, TB, EXCLUIDO_SIMAM, ANOINICIAL FROM PR_LEIATO "
                                                  "WHERE KOVA_CODIGO IS NOT NULL ORDER BY CODIGO"));
    // emplace never overwrites, and rows come ordered by CODIGO, so when two rows share a key the
    // lowest code is kept. Values are trimmed here and in every lookup so that padded texts still
    // match.
    for (const db::Row& r : rows)
        idx->m_codigos.emplace(Chave{r.toInt64(1), r.text(2).trimmed(), r.text(3).trimmed(), r.text(4).trimmed()},
                               r.toInt(0));
    // Acts known by their number in the product; the lowest code answers.
    const auto numeros = db::queryAll(att, tra,
                                      QStringLiteral("SELECT CODIGO, KOVA_LEIATO, TB, EXCLUIDO_SIMAM, ANOINICIAL FROM PR_LEIATO "
                                                     "WHERE KOVA_LEIATO IS NOT NULL ORDER BY CODIGO"));
    for (const db::Row& r : numeros)
        idx->m_porNumero.emplace(ChaveNumero{r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(), r.text(4).trimmed()},
                                 r.toInt(0));
    return idx;
}

std::optional<int> LeiAtoIndex::codigo(qint64 kovaCodigo, const QString& tb, const QString& ano,
                                       const QString& excluido) const
{
    // The key fields go in the same order as at load, table then excluded mark then year; a year
    // of "2024 " finds a row stored as "2024".
    const auto it = m_codigos.find(Chave{kovaCodigo, tb.trimmed(), excluido.trimmed(), ano.trimmed()});
    if (it == m_codigos.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> LeiAtoIndex::codigo(const QString& kovaCodigo, const QString& tb, const QString& ano,
                                       const QString& excluido) const
{
    bool ok = false;
    // Text that is not a whole number, such as "12A" or a blank, yields no code instead of being
    // looked up as 0.
    const qint64 k = kovaCodigo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return codigo(k, tb, ano, excluido);
}

std::optional<int> LeiAtoIndex::codigoPorNumero(const QString& kovaLeiato, const QString& tb, const QString& ano,
                                                 const QString& excluido) const
{
    const QString numero = kovaLeiato.trimmed();
    // Blank numbers are refused here because rows with an empty but non-null KOVA_LEIATO were
    // loaded under an empty number.
    if (numero.isEmpty())
        return std::nullopt;
    const auto it = m_porNumero.find(ChaveNumero{numero, tb.trimmed(), excluido.trimmed(), ano.trimmed()});
    if (it == m_porNumero.end())
        return std::nullopt;
    return it->second;
}

namespace {

// The registry does not change during a generation run except for its sent
// marks, which the index leaves out; so one reading serves the whole run. A
// run is told apart by its connection: the database, the attachment and the
// server's own number of the attachment.
struct Execucao {
    QString banco;
    const db::Attachment* att = nullptr;
    // Stays -1 when the connection query returns no row; two such runs on the same attachment and
    // database then share an index.
    qint64 conexao = -1;
    std::shared_ptr<const LeiAtoIndex> indice;
};

// Guards only g_ultima; the thread_local pointers below belong to one thread each and need no
// lock.
std::mutex g_mutex;
Execucao g_ultima;

// Compared by address only, to tell whether doArquivo is still serving the context that
// prepararArquivo last bound on this thread.
thread_local const remessa::RowContext* t_ctx = nullptr;
thread_local std::shared_ptr<const LeiAtoIndex> t_indice;

} // namespace

void LeiAtoIndex::prepararArquivo(remessa::RowContext& ctx)
{
    db::Attachment& att = ctx.attachment();
    const auto id = ctx.lookup(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    // An empty result gives -1, which keeps the cache key defined.
    const qint64 conexao = id.empty() ? -1 : id.front().toInt64(0);
    const QString banco = att.params().database;
    std::shared_ptr<const LeiAtoIndex> indice;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Reuse needs all three parts of the connection to match. Copying the shared_ptr keeps
        // this index alive even if another thread later replaces g_ultima.
        if (g_ultima.indice && g_ultima.att == &att && g_ultima.conexao == conexao && g_ultima.banco == banco)
            indice = g_ultima.indice;
    }
    // Loading runs outside the lock, so two threads may each load an index; the last one stored
    // becomes g_ultima, and each thread keeps the index it loaded.
    if (!indice) {
        indice = carregar(att, ctx.readTransaction());
        std::lock_guard<std::mutex> lock(g_mutex);
        g_ultima = Execucao{banco, &att, conexao, indice};
    }
    t_ctx = &ctx;
    t_indice = indice;
}

const LeiAtoIndex& LeiAtoIndex::doArquivo(remessa::RowContext& ctx)
{
    // A first call on this thread, or a call with a different context, prepares again; otherwise
    // no query runs.
    if (t_ctx != &ctx || !t_indice)
        prepararArquivo(ctx);
    return *t_indice;
}

} // namespace vestra::maintenance

namespace vestra::maintenance {

std::shared_ptr<const LeiAtoChaves> LeiAtoChaves::carregar(db::Attachment& att, db::Transaction& tra)
{
    auto out = std::make_shared<LeiAtoChaves>();
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, "
                                                  "ANOINICIAL, EXCLUIDO_SIMAM FROM PR_LEIATO ORDER BY CODIGO"));
    // One Ato per registry row, in code order, so searches meet lower codes first.
    out->m_atos.reserve(rows.size());
    for (const db::Row& r : rows) {
        Ato a;
        a.codigo = r.toInt(0);
        // Null columns are left unset instead of being read as 0, so a null product code is never
        // taken for code 0.
        if (!r.isNull(1))
            a.kovaCodigo = r.toInt64(1);
        a.kovaLeiato = r.text(2).trimmed();
        a.tb = r.text(3).trimmed();
        if (!r.isNull(4))
            a.tipoCod = r.toInt(4);
        a.escopo = r.text(5).trimmed();
        if (!r.isNull(6))
            a.escopoCod = r.toInt(6);
        a.anoinicial = r.text(7).trimmed();
        a.excluido = r.text(8).trimmed();
        out->m_atos.push_back(a);
    }
    return out;
}

const LeiAtoChaves::Ato* LeiAtoChaves::porEscopoCod(int escopoCod, const QString& ano) const
{
    // The scope code is compared as given; the year is passed on to primeiro.
    return primeiro(ano, [&](const Ato& a) { return a.escopoCod == escopoCod; });
}

const LeiAtoChaves::Ato* LeiAtoChaves::porEscopo(const QString& escopo, const QString& ano) const
{
    // Text arguments are trimmed because the stored values were trimmed at load.
    const QString e = escopo.trimmed();
    return primeiro(ano, [&](const Ato& a) { return a.escopo == e; });
}

const LeiAtoChaves::Ato* LeiAtoChaves::porTb(const QString& tb, const QString& ano) const
{
    const QString t = tb.trimmed();
    return primeiro(ano, [&](const Ato& a) { return a.tb == t; });
}

const LeiAtoChaves::Ato* LeiAtoChaves::porTbEscopoCod(const QString& tb, int escopoCod, const QString& ano) const
{
    const QString t = tb.trimmed();
    return primeiro(ano, [&](const Ato& a) { return a.tb == t && a.escopoCod == escopoCod; });
}

const LeiAtoChaves::Ato* LeiAtoChaves::porCodigo(const QString& kovaCodigo, const QString& tb, int tipoCod,
                                                 const QString& ano) const
{
    bool ok = false;
    // A product code that is not numeric gives nullptr without searching.
    const qint64 k = kovaCodigo.trimmed().toLongLong(&ok);
    if (!ok)
        return nullptr;
    const QString t = tb.trimmed();
    return primeiro(ano, [&](const Ato& a) { return a.kovaCodigo == k && a.tb == t && a.tipoCod == tipoCod; });
}

const LeiAtoChaves::Ato* LeiAtoChaves::porLei(const QString& kovaLeiato, const QString& tb, int tipoCod, int escopoCod,
                                              const QString& ano) const
{
    const QString n = kovaLeiato.trimmed();
    // A blank number gives nullptr, so rows with an empty KOVA_LEIATO are never matched.
    if (n.isEmpty())
        return nullptr;
    const QString t = tb.trimmed();
    return primeiro(ano, [&](const Ato& a) {
        return a.kovaLeiato == n && a.tb == t && a.tipoCod == tipoCod && a.escopoCod == escopoCod;
    });
}

} // namespace vestra::maintenance
