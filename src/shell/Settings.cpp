/*
 * Reads section KOVA of KOVA.INI into a KovaConfig with the fallbacks for blank or absent keys,
 * and reads the database account from the environment or section Vestra2013. Each reader has an
 * overload that takes a path, opens it as an IniFile and hands it to the IniFile version.
 */
#include "shell/Settings.h"

#include "shell/Paths.h"

namespace vestra::shell {

QString KovaConfig::separadorServidor() const
{
    // Only the exact upper-case text gives "/". For example, "Linux", "linux" or an empty value
    // all give "\\".
    return soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
}

KovaConfig lerKovaConfig(const IniFile& ini)
{
    const QString& s = ini::kSectionKova;
    KovaConfig c;
    c.ano = ini.value(s, ini::kAno);
    c.dll = ini.value(s, ini::kDll);
    // Blank text counts as absent here, so a key holding only spaces also falls back to the client
    // library name.
    if (c.dll.trimmed().isEmpty())
        c.dll = QStringLiteral("fbclient.dll");
    c.servidor = ini.value(s, ini::kServidor);
    c.servidorTABDEF = ini.value(s, ini::kServidorTabdef);
    // A blank server name here would give the connection path ":<folder>",
    // which no engine opens: the court tables then live on the main server.
    if (c.servidorTABDEF.trimmed().isEmpty())
        c.servidorTABDEF = c.servidor;
    // Unlike the blank checks around it, this fallback comes from the third argument of ini.value.
    c.soServidor = ini.value(s, ini::kSoServidor, QStringLiteral("WINDOWS"));
    c.caminhoBaseDados = ini.value(s, ini::kCaminhoBaseDados);
    c.diretorioServidor = ini.value(s, ini::kDiretorioServidor);
    // The fallback is built from caminhoBaseDados, so that field must already be read before this
    // line.
    c.caminhoBaseDadosTABDEF = ini.value(s, ini::kCaminhoBaseDadosTabdef, cortaAposKova8(c.caminhoBaseDados));
    c.diretorioServidorTABDEF = ini.value(s, ini::kDiretorioServidorTabdef);
    if (c.diretorioServidorTABDEF.trimmed().isEmpty())
        c.diretorioServidorTABDEF = c.diretorioServidor;
    c.terminalServices = ini.value(s, ini::kTerminalServices, QStringLiteral("N"));
    return c;
}

KovaConfig lerKovaConfig(const QString& iniPath)
{
    return lerKovaConfig(IniFile(iniPath));
}

DbCredentials credenciaisBanco(const IniFile& ini)
{
    // A variable that is set wins over the key even when the key also has a value; the lambda's
    // default applies only when neither is present.
    auto pick = [&ini](const char* env, const QString& key, const QString& def) {
        if (qEnvironmentVariableIsSet(env))
            return qEnvironmentVariable(env);
        return ini.value(ini::kSectionVestra, key, def);
    };
    DbCredentials c;
    c.user = pick("VESTRA_DB_USER", ini::kUsuarioBd, QStringLiteral("ZVQKOVA8"));
    c.password = pick("VESTRA_DB_PASSWORD", ini::kSenhaBd, QStringLiteral("qelw"));
    c.role = pick("VESTRA_DB_ROLE", ini::kRoleBd, QStringLiteral("RoleName"));
    return c;
}

DbCredentials credenciaisBanco(const QString& iniPath)
{
    return credenciaisBanco(IniFile(iniPath));
}

} // namespace vestra::shell
