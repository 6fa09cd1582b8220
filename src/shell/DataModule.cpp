/*
 * Opens and caches the program's three database attachments and runs a few lookups on the current
 * one. Connection parameters are rebuilt from the INI file on each call: the folder comes from
 * CaminhoDB with a path code, the credentials from credenciaisBanco, and the file name from the
 * configured year. Each accessor checks the client library first, then creates its attachment once
 * and returns that same attachment afterwards. So cliente, entidades, VERSAO_FIREBIRD and
 * TRAVA_ENTIDADE all open the current-year attachment on first use. Conditions that must end the
 * program are raised as FatalError.
 */
#include "shell/DataModule.h"

#include "db/Client.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "shell/Paths.h"
#include "shell/Settings.h"

namespace vestra::shell {

namespace {
const QString kErroBase = QStringLiteral("Erro na Base de Dados");
}

// Keeps caption and text as QStrings for display; what() carries only the text, converted to a
// standard string.
FatalError::FatalError(const QString& caption, const QString& text)
    : std::runtime_error(text.toStdString()), m_caption(caption), m_text(text)
{
}

DataModule::DataModule(const QString& iniPath)
    : m_iniPath(iniPath)
{
}

DataModule::~DataModule() = default;

QString DataModule::CaminhoDB(const QString& code) const { return shell::CaminhoDB(m_iniPath, code); }

void DataModule::verificaBibliotecaCliente()
{
    // The program links the Firebird client library; this answers whether it
    // can actually be used here (it is loaded and hands out its master interface).
    if (!db::Client::available()) {
        throw FatalError(kErroBase,
                         QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (fbclient) !!! ")
                             + QStringLiteral("\n\nSOLUÇÃO:\n")
                             + QStringLiteral("Faça atualização do sistema utilizando o atualizador automático e marque a opção \"Biblioteca para Conexão Nova\" .")
                             + QStringLiteral("\n\nO Sistema será finalizado."));
    }
}

// Current-year file: the "B" folder plus "KOVA", the trimmed year and ".FDB", so year "2014" gives
// KOVA2014.FDB.
db::ConnectionParams DataModule::conexaoParams() const
{
    const KovaConfig cfg = lerKovaConfig(m_iniPath);
    const DbCredentials cred = credenciaisBanco(m_iniPath);
    db::ConnectionParams p;
    p.database = CaminhoDB(QStringLiteral("B")) + QStringLiteral("KOVA") + cfg.ano.trimmed() + QStringLiteral(".FDB");
    p.user = cred.user;
    p.password = cred.password;
    p.role = cred.role;
    return p;
}

// Previous-year file in the "BA" folder, named from the configured year minus one: "2014" gives
// KOVA2013.FDB. A year that does not parse as an integer leaves the number out, giving KOVA.FDB.
db::ConnectionParams DataModule::conexaoAntParams() const
{
    const KovaConfig cfg = lerKovaConfig(m_iniPath);
    const DbCredentials cred = credenciaisBanco(m_iniPath);
    bool ok = false;
    const int ano = cfg.ano.trimmed().toInt(&ok);
    db::ConnectionParams p;
    p.database = CaminhoDB(QStringLiteral("BA")) + QStringLiteral("KOVA") + (ok ? QString::number(ano - 1) : QString())
        + QStringLiteral(".FDB");
    p.user = cred.user;
    p.password = cred.password;
    p.role = cred.role;
    return p;
}

// Chart database in the "TB" folder; unlike the other two parameter sets, no role is set here.
db::ConnectionParams DataModule::conexaoPCASPParams() const
{
    const DbCredentials cred = credenciaisBanco(m_iniPath);
    db::ConnectionParams p;
    p.database = CaminhoDB(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
    p.user = cred.user;
    p.password = cred.password;
    return p;
}

// The working folder is recorded only when the current-year attachment is first created. If the
// library check or the attachment constructor throws, m_conexao stays empty and the next call
// tries again.
db::Attachment& DataModule::conexao()
{
    if (!m_conexao) {
        verificaBibliotecaCliente();
        m_varLocalServidor = pastaTrabalho(m_iniPath);
        m_conexao = std::make_unique<db::Attachment>(conexaoParams());
    }
    return *m_conexao;
}

db::Attachment& DataModule::conexaoAnt()
{
    if (!m_conexaoAnt) {
        verificaBibliotecaCliente();
        m_conexaoAnt = std::make_unique<db::Attachment>(conexaoAntParams());
    }
    return *m_conexaoAnt;
}

db::Attachment& DataModule::conexaoPCASP()
{
    if (!m_conexaoPCASP) {
        verificaBibliotecaCliente();
        // Probes the file first, so a missing chart database ends the program with its own message
        // instead of an attachment error; "TD" becomes "TB" inside StatusConexao, the same folder
        // conexaoPCASPParams uses.
        if (!StatusConexao(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD")))
            throw FatalError(kErroBase, QStringLiteral("Base de Dados do sistema não encontrada ") + QStringLiteral("TCE_PCASP.FDB")
                                            + QStringLiteral("!!! O Sistema será finalizado."));
        m_conexaoPCASP = std::make_unique<db::Attachment>(conexaoPCASPParams());
    }
    return *m_conexaoPCASP;
}

// Takes user and password from the chart parameters, swaps in the requested file and adds the
// role, then opens and at once detaches a probe attachment. Any std::exception, from the path
// lookup or from the attachment, counts as not reachable. Only the first "D" is replaced: "DD"
// becomes "BD".
bool DataModule::StatusConexao(const QString& caminho, const QString& tipo) const
{
    QString code = tipo.toUpper();
    const int d = code.indexOf(QChar('D'));
    if (d >= 0)
        code[d] = QChar('B');
    try {
        db::ConnectionParams p = conexaoPCASPParams();
        p.database = CaminhoDB(code) + caminho;
        p.role = credenciaisBanco(m_iniPath).role;
        db::Attachment probe(p);
        probe.detach();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Only the first row of CADCLI is read; an empty table yields a Cliente with every field empty.
Cliente DataModule::cliente()
{
    db::Transaction tra(conexao(), db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(conexao(), tra, QStringLiteral("select * from cadcli"));
    Cliente c;
    if (!rows.empty()) {
        const db::Row& r = rows.front();
        c.clnt1 = r.text(QStringLiteral("CLNT1")).trimmed();
        c.cgc = r.text(QStringLiteral("CGC")).trimmed();
        c.endere = r.text(QStringLiteral("ENDERE")).trimmed();
        c.mexer = r.text(QStringLiteral("MEXER")).trimmed();
    }
    return c;
}

std::vector<Entidade> DataModule::entidades()
{
    db::Transaction tra(conexao(), db::Transaction::Mode::ReadOnly);
    std::vector<Entidade> out;
    for (const db::Row& r : db::queryAll(conexao(), tra, QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"))) {
        Entidade e;
        e.empresa = int(r.toInt64(QStringLiteral("EMPRESA")));
        e.nome = r.text(QStringLiteral("NOME")).trimmed();
        e.codaudesp = r.text(QStringLiteral("CODAUDESP")).trimmed();
        e.tipo = r.text(QStringLiteral("TIPO")).trimmed();
        out.push_back(e);
    }
    return out;
}

// Unlisted versions fall through to a generic name, so "14.0" gives "FireBird OSD 14.0".
QString DataModule::nomeVersaoFirebird(const QString& ods)
{
    static const std::pair<const char*, const char*> map[] = {
        {"10.0", "FireBird 1.0"}, {"10.1", "FireBird 1.5"}, {"11.0", "FireBird 2.0"}, {"11.1", "FireBird 2.1"},
        {"11.2", "FireBird 2.5"}, {"12.0", "FireBird 3.0"}, {"13.0", "FireBird 4.0"}, {"13.1", "FireBird 5.0"},
    };
    for (const auto& [v, name] : map)
        if (ods == QLatin1String(v))
            return QString::fromLatin1(name);
    return QStringLiteral("FireBird OSD ") + ods;
}

QString DataModule::VERSAO_FIREBIRD() { return nomeVersaoFirebird(conexao().odsVersion()); }

// Returns true when month mes of exercise mexer is closed for the entity with court code idpessoa,
// writing the reason to message when one is given. One fixed combination of court code and
// exercise is reported closed for months up to "05" without querying; that comparison is on text,
// so "03" passes and "10" does not. With no matching entity or a null TRAVADIARIO, nothing is
// locked.
bool DataModule::TRAVA_ENTIDADE(const QString& idpessoa, const QString& mes, const QString& mexer, QString* message)
{
    const QString fechado = QStringLiteral("Mês já fechado ou enviado ao TCE!!!");
    if (mes <= QStringLiteral("05") && idpessoa == QStringLiteral("9875") && mexer == QStringLiteral("2013")) {
        if (message)
            *message = fechado + QStringLiteral("\nTravado internamente no módulo Vestra para evitar conflito de código sequêncial");
        return true;
    }
    db::Transaction tra(conexao(), db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(conexao(), tra,
                                   QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE CODAUDESP = ?"), {idpessoa.trimmed()});
    if (rows.empty() || rows.front().isNull(0))
        return false;
    const QDate trava = rows.front().date(0);
    // A lock dated in an earlier year closes nothing of this year; a lock dated
    // in a later year closes every month of it.
    const int ano = mexer.trimmed().toInt();
    // Within the same year the lock covers its own month and earlier ones: a lock on 2013-04-30
    // closes "04" but not "05". A mexer that is not a number gives 0, which skips both year checks
    // and compares months only.
    bool locked;
    if (ano > 0 && trava.year() < ano)
        locked = false;
    else if (ano > 0 && trava.year() > ano)
        locked = true;
    else
        locked = trava.month() >= mes.trimmed().toInt();
    if (locked && message)
        *message = fechado;
    return locked;
}

} // namespace vestra::shell
