/*
 * Runs the start-up maintenance on one attachment. Each check opens its own read-only transaction,
 * and each write commits in its own transaction. executar calls the steps in a fixed order: the
 * warning about funding codes, the discount-receipt correction, the CADLIC send-mark rewrite, then
 * the optional hook. The correction reports progress in six steps (one at start, one after the
 * column, three after the updates, one after the drop), which matches the total it passes to
 * waitStarted.
 */
#include "shell/StartupSteps.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::shell {

namespace {

const char* const kCodigosNaoRelacionados =
    "SELECT A.* FROM VINCODIGO A WHERE COALESCE(A.VINCODIGO_TCE2,'') = '' ";

// Receipts with PKEMP set and no ordcre whose PKEMP-numsub pair matches a sub-order of a payment
// order with nonzero desco and COMP 'S'.
const char* const kRecibosDesconto =
    "SELECT * FROM RECEIT A WHERE A.PKEMP IS NOT NULL AND A.ordcre IS NULL AND A.PKEMP||'-'||A.numsub IN     "
    "(SELECT X.PKEMP||'-'||X.numsub FROM ordpag Z INNER JOIN SUBORD X ON X.ordpg = Z.ordpg WHERE Z.desco <> 0 AND "
    "Z.comp = 'S') ";

// The column is looked up in ORDPAG only: a DTPAG_TEMP of any other table must
// not stop the correction from adding its own.
const char* const kColunaTemporaria =
    "SELECT COUNT(1) AS QTDE FROM RDB$RELATION_FIELDS A WHERE RDB$FIELD_NAME = 'DTPAG_TEMP' "
    "AND A.RDB$RELATION_NAME = 'ORDPAG' ";

// Each WHERE picks the rows the statement before it left behind. The first saves DTPAG for COMP
// 'S', the second turns those rows to 'N', the third copies the saved date back, and the fourth
// returns them to 'S'. Reordering them would change which rows each statement touches.
const char* const kTrocaDatas[] = {
    "UPDATE ORDPAG SET DTPAG_TEMP = DTPAG WHERE ORDPAG.desco <> 0 AND ORDPAG.anula = 0 AND COMP = 'S' ",
    "UPDATE ORDPAG SET COMP = 'N' WHERE ORDPAG.desco <> 0 AND ORDPAG.anula = 0 AND DTPAG_TEMP IS NOT NULL AND COMP = 'S' ",
    "UPDATE ORDPAG SET DTPAG = DTPAG_TEMP WHERE ORDPAG.desco <> 0 AND ORDPAG.anula = 0 AND DTPAG_TEMP IS NOT NULL AND COMP = 'N' ",
    "UPDATE ORDPAG SET COMP = 'S' WHERE ORDPAG.desco <> 0 AND ORDPAG.anula = 0 AND DTPAG_TEMP IS NOT NULL AND COMP = 'N' ",
};

} // namespace

StartupSteps::StartupSteps(db::Attachment& conexao) : m_conexao(conexao) {}

void StartupSteps::executarComando(const QString& sql)
{
    // commit is reached only when execute returns, so each command given here commits on its own.
    db::Transaction tra(m_conexao);
    db::execute(m_conexao, tra, sql);
    tra.commit();
}

bool StartupSteps::existemCodigosNaoRelacionados()
{
    db::Transaction tra(m_conexao, db::Transaction::Mode::ReadOnly);
    db::Statement st(m_conexao, tra, QString::fromLatin1(kCodigosNaoRelacionados));
    auto cur = st.open(tra);
    // Only the first row is fetched; its existence is the whole answer.
    return cur->next();
}

bool StartupSteps::existemRecibosDesconto()
{
    db::Transaction tra(m_conexao, db::Transaction::Mode::ReadOnly);
    db::Statement st(m_conexao, tra, QString::fromLatin1(kRecibosDesconto));
    auto cur = st.open(tra);
    return cur->next();
}

bool StartupSteps::corrigirRecibosDesconto(StartupObserver& observer)
{
    // When nothing is pending, no wait window appears and the schema is not touched.
    if (!existemRecibosDesconto())
        return false;

    // The wait window stays up whatever happens below.
    struct Espera {
        StartupObserver& o;
        ~Espera() { o.waitFinished(); }
    } espera{observer};
    observer.waitStarted(aguardeAviso(), aguardeTitulo(), 6);
    observer.waitStep();

    bool existe = false;
    {
        db::Transaction tra(m_conexao, db::Transaction::Mode::ReadOnly);
        const auto rows = db::queryAll(m_conexao, tra, QString::fromLatin1(kColunaTemporaria));
        // COUNT always yields one row, so the check is on its value; the column counts as present
        // only when the count is exactly 1.
        existe = !rows.empty() && rows.front().toInt(0) == 1;
    }
    // A column left behind by an interrupted start-up is reused.
    if (!existe)
        m_conexao.executeImmediate(QStringLiteral("ALTER TABLE ORDPAG ADD DTPAG_TEMP TIMESTAMP"));
    observer.waitStep();

    // The four updates go in one transaction: an interruption between them
    // must never leave payment orders with COMP 'N' or with a moved date.
    {
        db::Transaction tra(m_conexao);
        for (const char* sql : kTrocaDatas)
            db::execute(m_conexao, tra, QString::fromLatin1(sql));
        tra.commit();
    }
    // Three steps stand for the batch of four updates, bringing the count to five of six.
    for (int i = 0; i < 3; ++i)
        observer.waitStep();

    // The drop runs only after the updates have committed.
    m_conexao.executeImmediate(QStringLiteral("ALTER TABLE ORDPAG DROP DTPAG_TEMP"));
    observer.waitStep();
    return true;
}

void StartupSteps::ajustarEnvioLicitacoes()
{
    executarComando(QStringLiteral("UPDATE CADLIC A SET A.ENVIOTCE = '' WHERE A.ENVIOTCE = 'N' "));
    executarComando(QStringLiteral("UPDATE CADLIC A SET A.ENVIOTCE = '00' WHERE A.ENVIOTCE = 'S' "));
}

void StartupSteps::executar(StartupObserver& observer)
{
    // The warning only informs the user; start-up carries on.
    if (existemCodigosNaoRelacionados())
        observer.warning(avisoCodigosCaption(), avisoCodigosTexto());
    // Whether the correction ran does not affect the later steps.
    corrigirRecibosDesconto(observer);
    ajustarEnvioLicitacoes();
    // An empty std::function is skipped, so executar works before the hook is set.
    if (atualizarGerenciaSequencias)
        atualizarGerenciaSequencias();
}

CabecalhoCliente lerCabecalhoCliente(DataModule& dm, QString* aviso)
{
    CabecalhoCliente c;
    try {
        // Fields copied before a failure keep their values. For example, if the logo query throws,
        // the names and cgc are still returned.
        const Cliente cli = dm.cliente();
        c.clnt1 = cli.clnt1;
        c.endere = cli.endere;
        c.cgc = cli.cgc;
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& row : db::queryAll(dm.conexao(), tra, QStringLiteral("select * from logo"))) {
            const int i = row.indexOf(QStringLiteral("LOGO"));
            // The logo comes from the first row whose LOGO column exists and is not null. Rows
            // without that column (index -1) are skipped.
            if (i >= 0 && !row.isNull(i)) {
                c.logo = row.bytes(i);
                break;
            }
        }
    } catch (const db::DbError& e) {
        // With a null aviso the error is dropped and the caller just gets the partly filled
        // header.
        if (aviso)
            *aviso = e.message();
    } catch (const std::exception& e) {
        if (aviso)
            *aviso = QString::fromLocal8Bit(e.what());
    }
    return c;
}

QString GetBuildInfo()
{
    // The text is the VESTRA_VERSION macro as set when the program is built.
    return QStringLiteral(VESTRA_VERSION);
}

} // namespace vestra::shell
