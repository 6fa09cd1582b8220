/*
 * Defines checkIni, the configuration check that commands run before opening the database. It also
 * defines info, which prints the client, fiscal year, database path, entities and Firebird version
 * read through a DataModule.
 */
#include "cli/Commands.h"

#include "shell/DataModule.h"
#include "shell/IniFile.h"

#include <QFileInfo>

namespace vestra::cli {

// info takes no options.
const ajuda::Ajuda ajudaInfo{
    "info",
    "conecta e mostra cliente, exercício, entidades e versão do Firebird",
    "[--ini KOVA.INI] info",
    "Abre a base de dados do exercício indicada no KOVA.INI e mostra o cliente, o exercício, o caminho da base, as "
    "entidades com o código do TCE e o tipo, e a versão do Firebird. Serve para conferir a configuração.",
    {},
    "vestra-cli --ini demo/KOVA.INI info",
};


// The file must exist and IniFile must find it usable. Each failure prints its own message, and
// callers turn false into exit 2.
bool checkIni(CliEnv& env)
{
    if (!QFileInfo::exists(env.iniPath)) {
        env.err << "Arquivo de configuração não encontrado: " << env.iniPath << "\n";
        return false;
    }
    shell::IniFile ini(env.iniPath);
    if (!ini.isUsable()) {
        env.err << shell::IniFile::invalidMessage(env.iniPath) << "\n";
        return false;
    }
    return true;
}

int infoCommand(CliEnv& env)
{
    // Any argument after info is a usage error.
    if (!env.args.isEmpty()) {
        env.err << "Uso: vestra-cli [--ini CAMINHO] info\n";
        return 2;
    }
    if (!checkIni(env))
        return 2;
    shell::DataModule dm(env.iniPath);
    const shell::Cliente cli = dm.cliente();
    const auto entidades = dm.entidades();
    const QString versao = dm.VERSAO_FIREBIRD();
    env.out << "Cliente: " << cli.clnt1 << "\n";
    env.out << "Exercício: " << cli.mexer << "\n";
    env.out << "Base de dados: " << dm.conexaoParams().database << "\n";
    env.out << "Entidades:\n";
    // The entity code is zero-padded to three digits, so 1 prints as "001". An empty TCE code
    // prints "(não informado)".
    for (const auto& e : entidades)
        env.out << "  " << QStringLiteral("%1").arg(e.empresa, 3, 10, QChar('0')) << " - " << e.nome << " | TCE: "
                << (e.codaudesp.isEmpty() ? QStringLiteral("(não informado)") : e.codaudesp) << " | Tipo: " << e.tipo << "\n";
    env.out << "Versão do Firebird: " << versao << "\n";
    return 0;
}

} // namespace vestra::cli
