/*
 * Reads, edits, deletes and imports the DESPES_SERVPUB payroll rows that tie a servant's document
 * to a commitment in DESPES, plus the lookups the payroll windows need. The listing functions run
 * one shared SELECT in a read-only transaction and map each row through lerLinha.
 * gravarFolhaEmpenho and importarFolha prepare their statements once, write every row in a single
 * transaction and commit only after the last one, so a thrown ErroFolhaEmpenho never reaches the
 * commit. Amounts are held as qint64 cents and bound back as two-place decimals. The filter types
 * check rows already loaded in memory.
 */
#include "maintenance/FolhaEmpenho.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/FiltroMemoria.h"

#include <map>
#include <set>
#include <unordered_set>

namespace vestra::maintenance {

namespace {

// Money column as cents: the decimal is rescaled to two places and its integer units kept; NULL
// reads as 0, the same as 0.00.
qint64 cents(const db::Row& r, const QString& col)
{
    if (r.isNull(col))
        return 0;
    return r.decimal(col).rescaled(2).units;
}

// NULL becomes an empty optional, so callers can tell a missing value from 0.
std::optional<int> inteiro(const db::Row& r, const QString& col)
{
    if (r.isNull(col))
        return std::nullopt;
    return r.toInt(col);
}

// A text as the database compares it: trailing blanks do not count.
QString semBrancosFinais(QString s)
{
    // Only U+0020 is chopped; leading spaces and other whitespace stay.
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// Binding helpers: an empty optional binds no value, cents become a scale-2 decimal (1250 gives
// 12.50), and a blank text binds no value, otherwise its trimmed form.
QVariant opt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant dinheiro(qint64 c) { return QVariant::fromValue(db::Decimal{c, 2}); }
QVariant textoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Callers append WHERE and ORDER BY, hence the closing line break. The LEFT JOINs keep payroll
// rows whose commitment or budget line is missing, with NULL commitment columns. The derived table
// U sums VALORBRUTO over all rows of each PKEMP before the outer WHERE applies, so a month filter
// does not shrink VADEM_UTILIZ: rows of PKEMP 5 worth 300.00 in January and 200.00 in February
// both show 500.00.
const QString kSelectFolha = QStringLiteral(
    "SELECT A.PKEMP, A.DOC, A.NOME, A.EMPRESA, A.MES, A.ANO, A.EMPRESA_ORIG, A.VALORBRUTO, A.FOLHA_CTRL_ID,\r\n"
    "  (SELECT FIRST 1 P.NOME FROM PR_PESSOAAM P WHERE P.DOC = A.DOC) AS NOME_PESSOA,\r\n"
    "  E.NEMPG, E.FICHA, E.TPEM, E.DATAE, E.VADEM, B.CFPRO, B.CODLO,\r\n"
    "  CAST(E.CATEC||'.'||COALESCE(E.SUBDESDOBRO,'00') AS VARCHAR(30)) AS CATEC,\r\n"
    "  U.VALORBRUTO AS VADEM_UTILIZ\r\n"
    "FROM DESPES_SERVPUB A\r\n"
    "LEFT JOIN DESPES E ON E.PKEMP = A.PKEMP\r\n"
    "LEFT JOIN DESDIS B ON B.FICHA = E.FICHA\r\n"
    "LEFT JOIN (SELECT Z.PKEMP, CAST(SUM(Z.VALORBRUTO) AS NUMERIC(18,2)) AS VALORBRUTO\r\n"
    "           FROM DESPES_SERVPUB Z GROUP BY 1) U ON U.PKEMP = A.PKEMP\r\n");

// Texts are trimmed, nullable integers become empty optionals, a NULL DATAE becomes an invalid
// QDate, and money columns become cents with NULL as 0.
LinhaFolhaEmpenho lerLinha(const db::Row& r)
{
    LinhaFolhaEmpenho l;
    l.PKEMP = r.toInt(QStringLiteral("PKEMP"));
    l.DOC = r.text(QStringLiteral("DOC")).trimmed();
    l.NOME = r.text(QStringLiteral("NOME")).trimmed();
    l.EMPRESA = inteiro(r, QStringLiteral("EMPRESA"));
    l.MES = r.text(QStringLiteral("MES")).trimmed();
    l.ANO = r.text(QStringLiteral("ANO")).trimmed();
    l.EMPRESA_ORIG = inteiro(r, QStringLiteral("EMPRESA_ORIG"));
    l.VALORBRUTO = cents(r, QStringLiteral("VALORBRUTO"));
    l.FOLHA_CTRL_ID = inteiro(r, QStringLiteral("FOLHA_CTRL_ID"));
    l.NOME_PESSOA = r.text(QStringLiteral("NOME_PESSOA")).trimmed();
    l.NEMPG = inteiro(r, QStringLiteral("NEMPG"));
    l.FICHA = inteiro(r, QStringLiteral("FICHA"));
    l.TPEM = r.text(QStringLiteral("TPEM")).trimmed();
    l.DATAE = r.isNull(QStringLiteral("DATAE")) ? QDate() : r.date(QStringLiteral("DATAE"));
    l.VADEM = cents(r, QStringLiteral("VADEM"));
    l.CATEC = r.text(QStringLiteral("CATEC")).trimmed();
    l.CODLO = r.text(QStringLiteral("CODLO")).trimmed();
    l.CFPRO = r.text(QStringLiteral("CFPRO")).trimmed();
    l.VADEM_UTILIZ = cents(r, QStringLiteral("VADEM_UTILIZ"));
    return l;
}

} // namespace

const std::vector<QString>& mesesFolha()
{
    static const std::vector<QString> meses = {
        QStringLiteral("01 - Janeiro "), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
        QStringLiteral("TODOS")};
    return meses;
}

std::vector<LinhaFolhaEmpenho> listarFolhaEmpenho(db::Attachment& att, const QString& mes)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    QString sql = kSelectFolha;
    QVariantList p;
    // A blank month lists every row; otherwise the trimmed text must equal A.MES exactly, so "3"
    // does not match a stored "03".
    if (!mes.trimmed().isEmpty()) {
        sql += QStringLiteral("WHERE A.MES = ?\r\n");
        p << mes.trimmed();
    }
    sql += QStringLiteral("ORDER BY A.PKEMP, A.DOC");
    std::vector<LinhaFolhaEmpenho> out;
    for (const db::Row& r : db::queryAll(att, tra, sql, p))
        out.push_back(lerLinha(r));
    return out;
}

// Only rows whose DOC has at least one PR_PESSOAAM entry, sorted by document first so each
// person's rows sit together.
std::vector<LinhaFolhaEmpenho> listarLocFolha(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<LinhaFolhaEmpenho> out;
    for (const db::Row& r : db::queryAll(
             att, tra,
             kSelectFolha + QStringLiteral("WHERE EXISTS (SELECT 1 FROM PR_PESSOAAM P WHERE P.DOC = A.DOC)\r\n"
                                           "ORDER BY A.DOC, A.PKEMP")))
        out.push_back(lerLinha(r));
    return out;
}

namespace {

// Ends in a space so the WHERE clauses appended below join onto it; the LEFT JOIN leaves empresa
// empty when the FICHA has no DESDIS row.
const QString kEmpenhoSql = QStringLiteral(
    "SELECT A.PKEMP, A.NEMPG, B.EMPRESA, A.DATAE, A.FICHA FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA ");

EmpenhoFolhaDados lerEmpenho(const db::Row& r)
{
    EmpenhoFolhaDados e;
    e.pkemp = r.toInt(QStringLiteral("PKEMP"));
    e.nempg = inteiro(r, QStringLiteral("NEMPG"));
    e.empresa = inteiro(r, QStringLiteral("EMPRESA"));
    e.datae = r.isNull(QStringLiteral("DATAE")) ? QDate() : r.date(QStringLiteral("DATAE"));
    e.ficha = inteiro(r, QStringLiteral("FICHA"));
    return e;
}

} // namespace

std::vector<EmpenhoFolhaDados> empenhosPorNumero(db::Attachment& att, int nempg)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<EmpenhoFolhaDados> out;
    for (const db::Row& r :
         db::queryAll(att, tra, kEmpenhoSql + QStringLiteral("WHERE A.NEMPG = ? ORDER BY A.PKEMP"), {nempg}))
        out.push_back(lerEmpenho(r));
    return out;
}

std::optional<EmpenhoFolhaDados> empenhoPorChave(db::Attachment& att, int pkemp)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto r = db::queryAll(att, tra, kEmpenhoSql + QStringLiteral("WHERE A.PKEMP = ?"), {pkemp});
    if (r.empty())
        return std::nullopt;
    return lerEmpenho(r.front());
}

QString nomePessoa(db::Attachment& att, const QString& doc)
{
    // A blank document returns an empty name without opening a transaction.
    if (doc.trimmed().isEmpty())
        return {};
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto r =
        db::queryAll(att, tra, QStringLiteral("SELECT FIRST 1 NOME FROM PR_PESSOAAM WHERE DOC = ?"), {doc.trimmed()});
    return r.empty() ? QString() : r.front().text(0).trimmed();
}

// One read-write transaction for all edits, with four statements prepared up front; the first
// failing edit throws before the commit, so the edits before it in the same call are not kept
// either.
void gravarFolhaEmpenho(db::Attachment& att, const std::vector<EdicaoFolha>& edicoes)
{
    db::Transaction tra(att);
    db::Statement empresa(att, tra,
                          QStringLiteral("SELECT DESDIS.EMPRESA FROM   DESPES INNER JOIN DESDIS ON DESPES.FICHA = "
                                         "DESDIS.FICHA WHERE  DESPES.PKEMP = ?"));
    db::Statement existe(att, tra, QStringLiteral("SELECT A.PKEMP FROM DESPES_SERVPUB A WHERE  A.PKEMP = ? AND A.DOC = ?"));
    db::Statement inserir(att, tra,
                          QStringLiteral("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, NOME, EMPRESA, MES, ANO, EMPRESA_ORIG, "
                                         "VALORBRUTO, FOLHA_CTRL_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement alterar(att, tra,
                          QStringLiteral("UPDATE DESPES_SERVPUB SET PKEMP = ?, DOC = ?, NOME = ?, EMPRESA = ?, MES = ?, "
                                         "ANO = ?, EMPRESA_ORIG = ?, VALORBRUTO = ?, FOLHA_CTRL_ID = ? "
                                         "WHERE PKEMP = ? AND DOC = ?"));
    for (const EdicaoFolha& e : edicoes) {
        LinhaFolhaEmpenho l = e.linha;
        l.DOC = l.DOC.trimmed();
        if (l.PKEMP == 0)
            throw ErroFolhaEmpenho(QStringLiteral("Empenho não pode ser vazio"));
        if (l.DOC.isEmpty())
            throw ErroFolhaEmpenho(QStringLiteral("Documento não pode ser vazio"));
        {
            // The entity always comes from the commitment's budget line and overwrites what the
            // grid held in EMPRESA and EMPRESA_ORIG; the braces end the cursor once it is read.
            auto c = empresa.open(tra, {l.PKEMP});
            if (!c->next() || c->row().isNull(0))
                throw ErroFolhaEmpenho(QStringLiteral("Empresa não pode ser vazio"));
            l.EMPRESA = c->row().toInt(0);
            l.EMPRESA_ORIG = l.EMPRESA;
        }
        // New rows are always checked for a duplicate key; changed rows only when PKEMP or the
        // trimmed DOC differs from what was read, so an original (10, "ABC ") edited to (10,
        // "ABC") skips the check and updates its own row.
        const bool chaveMudou = !e.chaveOriginal || e.chaveOriginal->first != l.PKEMP
                             || e.chaveOriginal->second.trimmed() != l.DOC;
        if (chaveMudou) {
            auto c = existe.open(tra, {l.PKEMP, l.DOC});
            if (c->next())
                throw ErroFolhaEmpenho(QStringLiteral("Empenho e Nº de documento já existe na base de dados!"));
        }
        // A blank grid name falls back to the registry name; either is cut to 100 characters
        // before binding.
        const QString nome = l.NOME.trimmed().isEmpty() ? l.NOME_PESSOA : l.NOME;
        QVariantList v = {l.PKEMP,         l.DOC,          textoOuNulo(nome.left(100)), opt(l.EMPRESA),
                          textoOuNulo(l.MES), textoOuNulo(l.ANO), opt(l.EMPRESA_ORIG), dinheiro(l.VALORBRUTO),
                          opt(l.FOLHA_CTRL_ID)};
        if (!e.chaveOriginal) {
            inserir.execute(tra, v);
        } else {
            // The old key goes after the nine new values to fill the UPDATE's WHERE; zero rows
            // changed means the row vanished after it was read, and throwing there drops the whole
            // batch.
            v << e.chaveOriginal->first << e.chaveOriginal->second.trimmed();
            if (alterar.execute(tra, v) == 0)
                throw ErroFolhaEmpenho(
                    QStringLiteral("O registro do empenho %1 e documento %2 não existe mais na base de dados.")
                        .arg(e.chaveOriginal->first)
                        .arg(e.chaveOriginal->second.trimmed()));
        }
    }
    tra.commit();
}

bool excluirLinhaFolha(db::Attachment& att, int pkemp, const QString& doc)
{
    db::Transaction tra(att);
    // DOC is trimmed like the writers in this file store it; a positive count of deleted rows is
    // the answer.
    const qint64 n = db::execute(att, tra, QStringLiteral("DELETE FROM DESPES_SERVPUB WHERE PKEMP = ? AND DOC = ?"),
                                 {pkemp, doc.trimmed()});
    tra.commit();
    return n > 0;
}

qint64 excluirFolhaPorId(db::Attachment& att, int ctrlId, const QString& mes)
{
    db::Transaction tra(att);
    QString sql = QStringLiteral("DELETE FROM DESPES_SERVPUB  WHERE FOLHA_CTRL_ID = ?");
    QVariantList p = {ctrlId};
    // Without a month every row of the export is deleted; with one, only rows whose MES equals the
    // trimmed text.
    if (!mes.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND MES = ?");
        p << mes.trimmed();
    }
    const qint64 n = db::execute(att, tra, sql, p);
    tra.commit();
    return n;
}

// Two passes: the list is first folded into one entry per (PKEMP, document) in first-seen order,
// then each entry is written in one transaction.
ResultadoImportacaoFolha importarFolha(db::Attachment& att, const std::vector<LinhaCarga>& linhas,
                                       const std::function<void()>& aoAvancar)
{
    ResultadoImportacaoFolha res;
    // Lines of the same commitment and document add up; the first line of a
    // pair gives its name and place in the order of writing.
    struct Par {
        const LinhaCarga* primeira = nullptr;
        qint64 soma = 0;
    };
    std::map<std::pair<int, QString>, size_t> indice;
    std::vector<Par> pares;
    for (const LinhaCarga& l : linhas) {
        // Runs for every list line, skipped ones included, so the number of calls equals
        // linhas.size().
        if (aoAvancar)
            aoAvancar();
        // Unmarked lines and lines without a commitment stay out of every count.
        if (!l.importar || !l.pkemp)
            continue;
        ++res.linhas;
        // The key uses the CPF exactly as the line holds it. Example: lines (10, "12345678909") of
        // 100.00 and 50.00 become one Par that points to the first line, with soma 15000.
        const auto chave = std::make_pair(*l.pkemp, l.cpf);
        auto it = indice.find(chave);
        if (it == indice.end()) {
            indice.emplace(chave, pares.size());
            pares.push_back({&l, l.valor});
        } else {
            pares[it->second].soma += l.valor;
        }
    }

    // The transaction opens only after grouping; a list with nothing marked still reads the
    // registry and commits with no writes.
    db::Transaction tra(att);
    db::Statement empresa(att, tra,
                          QStringLiteral("SELECT B.EMPRESA FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                         "WHERE A.PKEMP = ?"));
    db::Statement atual(att, tra,
                        QStringLiteral("SELECT FOLHA_CTRL_ID FROM DESPES_SERVPUB WHERE PKEMP = ? AND DOC = ?"));
    db::Statement inserir(att, tra,
                          QStringLiteral("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, NOME, EMPRESA, MES, ANO, EMPRESA_ORIG, "
                                         "VALORBRUTO, FOLHA_CTRL_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement somar(att, tra,
                        QStringLiteral("UPDATE DESPES_SERVPUB SET NOME = ?, EMPRESA = ?, EMPRESA_ORIG = ?, MES = ?, "
                                       "ANO = ?, VALORBRUTO = COALESCE(VALORBRUTO, 0) + ?, FOLHA_CTRL_ID = ? "
                                       "WHERE PKEMP = ? AND DOC = ?"));
    db::Statement novaPessoa(att, tra,
                             QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, FOLHA_INCORP)VALUES (2, ?, ?, 'S')"));
    // The registry's documents, read once: the registry is keyed by kind and
    // document, so a lookup by document alone would read the whole table for
    // every worker. Compared as the database compares texts, trailing blanks
    // aside.
    std::unordered_set<QString> conhecidas;
    for (const db::Row& r : db::queryAll(att, tra, QStringLiteral("SELECT DOC FROM PR_PESSOAAM")))
        conhecidas.insert(semBrancosFinais(r.text(0)));

    // empresas caches each commitment's entity so a repeated PKEMP queries DESDIS once;
    // pessoasVistas limits the registry check to once per CPF.
    std::map<int, int> empresas;
    std::set<QString> pessoasVistas;
    for (const Par& p : pares) {
        const LinhaCarga& l = *p.primeira;
        const int pk = *l.pkemp;
        auto e = empresas.find(pk);
        if (e == empresas.end()) {
            auto c = empresa.open(tra, {pk});
            // An unknown commitment or a budget line with no entity aborts the whole import; the
            // message quotes the file line of the pair's first line.
            if (!c->next() || c->row().isNull(0))
                throw ErroFolhaEmpenho(QStringLiteral("O empenho de código %1 (linha %2 do arquivo) não existe ou sua "
                                                      "ficha não tem entidade: nada foi importado.")
                                           .arg(pk)
                                           .arg(l.linha));
            e = empresas.emplace(pk, c->row().toInt(0)).first;
        }
        std::optional<int> ctrlGravado;
        bool existe = false;
        {
            auto c = atual.open(tra, {pk, l.cpf});
            if (c->next()) {
                existe = true;
                ctrlGravado = inteiro(c->row(), QStringLiteral("FOLHA_CTRL_ID"));
            }
        }
        // A stored FOLHA_CTRL_ID equal to the file's means this export was already applied: stored
        // 7 against file 7 is skipped, while stored 5 or NULL gets soma added and the id set to 7.
        if (existe && ctrlGravado && *ctrlGravado == l.ctrlId) {
            ++res.ignorados;
        } else if (existe) {
            somar.execute(tra, {textoOuNulo(l.nome), e->second, e->second, l.mes, l.ano, dinheiro(p.soma), l.ctrlId,
                                pk, l.cpf});
            ++res.importados;
        } else {
            inserir.execute(tra, {pk, l.cpf, textoOuNulo(l.nome), e->second, l.mes, l.ano, e->second,
                                  dinheiro(p.soma), l.ctrlId});
            ++res.importados;
        }
        // The registry check runs even for skipped pairs, so rerunning a file still registers a
        // CPF missing from PR_PESSOAAM, named from the pair's first line.
        if (pessoasVistas.insert(l.cpf).second) {
            if (!conhecidas.count(semBrancosFinais(l.cpf))) {
                novaPessoa.execute(tra, {l.cpf, textoOuNulo(l.nome)});
                conhecidas.insert(semBrancosFinais(l.cpf));
                ++res.pessoasIncluidas;
            }
        }
    }
    tra.commit();
    return res;
}

// Each marked line gets its own transaction and freshly prepared statements, and lines of one pair
// are not summed first, so each adds to the stored amount separately.
ResultadoImportacaoFolha importarFolhaPorLinha(db::Attachment& att, const std::vector<LinhaCarga>& linhas)
{
    ResultadoImportacaoFolha res;
    for (const LinhaCarga& l : linhas) {
        if (!l.importar || !l.pkemp)
            continue;
        ++res.linhas;
        db::Transaction tra(att);
        const auto emp = db::queryAll(att, tra,
                                      QStringLiteral("SELECT EMPRESA FROM DESDIS WHERE FICHA = (SELECT FICHA FROM DESPES "
                                                     "WHERE PKEMP = ?)"),
                                      {*l.pkemp});
        // An unknown commitment leaves empresa as an empty QVariant instead of throwing.
        const QVariant empresa = emp.empty() ? QVariant() : emp.front().value(0);
        const qint64 n = db::execute(att, tra,
                                     QStringLiteral("UPDATE DESPES_SERVPUB SET NOME = ?, EMPRESA = ?, EMPRESA_ORIG = ?, "
                                                    "MES = ?, ANO = ?, VALORBRUTO = COALESCE(VALORBRUTO, 0) + ?, "
                                                    "FOLHA_CTRL_ID = ? WHERE PKEMP = ? AND DOC = ?"),
                                     {textoOuNulo(l.nome), empresa, empresa, l.mes, l.ano, dinheiro(l.valor), l.ctrlId,
                                      *l.pkemp, l.cpf});
        if (n == 0)
            db::execute(att, tra,
                        QStringLiteral("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, NOME, EMPRESA, MES, ANO, EMPRESA_ORIG, "
                                       "VALORBRUTO, FOLHA_CTRL_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {*l.pkemp, l.cpf, textoOuNulo(l.nome), empresa, l.mes, l.ano, empresa, dinheiro(l.valor),
                         l.ctrlId});
        ++res.importados;
        // Queries the registry for every line, repeats of the same CPF included.
        if (db::queryAll(att, tra, QStringLiteral("SELECT FIRST 1 1 FROM PR_PESSOAAM WHERE DOC = ?"), {l.cpf}).empty()) {
            db::execute(att, tra,
                        QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, FOLHA_INCORP)VALUES (2, ?, ?, 'S')"),
                        {l.cpf, textoOuNulo(l.nome)});
            ++res.pessoasIncluidas;
        }
        tra.commit();
    }
    return res;
}

QString mensagemFimImportacao(const ResultadoImportacaoFolha& r)
{
    return QStringLiteral("Fim da importação!\n\nRegistros importados: %1\nRegistros já importados deste arquivo "
                          "(ignorados): %2\nPessoas incluídas: %3")
        .arg(r.importados)
        .arg(r.ignorados)
        .arg(r.pessoasIncluidas);
}

bool nomeArquivoFolhaValido(const QString& caminho)
{
    // A case-sensitive substring test over the whole path, directory names included.
    return caminho.contains(QStringLiteral("NORB"), Qt::CaseSensitive);
}

QString mensagemNomeArquivoFolhaInvalido()
{
    return QStringLiteral("Atenção o arquivo de incorporação é inválido! No inicío do nome do arquivo deve existir a "
                          "palavra \"NORB\" e ter a extensão \".XML\"");
}

bool FiltroCarga::vazio() const
{
    for (const QString* s : {&vingrupo, &vincodigo, &centrocGrupo, &centrocCodigo, &elemento, &desdobro, &subdesdobro,
                             &ficha, &cpf, &nome})
        if (!s->trimmed().isEmpty())
            return false;
    return true;
}

bool FiltroCarga::aceita(const LinhaCarga& l) const
{
    // Each filled code field must equal the line's field exactly and case-sensitively; the first
    // mismatch rejects the line.
    const std::pair<const QString*, const QString*> iguais[] = {
        {&vingrupo, &l.vingrupo},         {&vincodigo, &l.vincodigo}, {&centrocGrupo, &l.centrocGrupo},
        {&centrocCodigo, &l.centrocCodigo}, {&elemento, &l.elemento}, {&desdobro, &l.desdobro},
        {&subdesdobro, &l.subdesdobro},   {&ficha, &l.ficha},         {&cpf, &l.cpf}};
    for (const auto& [filtro, valor] : iguais)
        if (!filtro->trimmed().isEmpty() && !casaFiltro(*valor, filtro->trimmed(), ModoFiltro::Igual, Qt::CaseSensitive))
            return false;
    return casaFiltro(l.nome, nome.trimmed(), ModoFiltro::Contem);
}

bool FiltroLocFolha::aceita(const LinhaFolhaEmpenho& l) const
{
    // The document uses the wildcard mode; the name test is a contains test against the registry
    // name NOME_PESSOA, not the stored NOME.
    return casaFiltro(l.DOC, doc.trimmed(), ModoFiltro::Curinga)
        && casaFiltro(l.NOME_PESSOA, nome.trimmed(), ModoFiltro::Contem);
}

} // namespace vestra::maintenance
