#pragma once
#include "shell/IniFile.h"
#include <QString>

namespace vestra::shell {

// Section and key names of KOVA.INI. Section KOVA belongs to the accounting
// product (database and folders); section Vestra2013 holds this program's keys.
namespace ini {
inline const QString kFileName = QStringLiteral("KOVA.INI");
inline const QString kSectionKova = QStringLiteral("KOVA");
inline const QString kSectionVestra = QStringLiteral("Vestra2013");

inline const QString kAno = QStringLiteral("Ano");
inline const QString kDll = QStringLiteral("DLL");
inline const QString kServidor = QStringLiteral("Servidor");
inline const QString kServidorTabdef = QStringLiteral("ServidorTABDEF");
inline const QString kSoServidor = QStringLiteral("SO_Servidor");
inline const QString kCaminhoBaseDados = QStringLiteral("Caminho_Base_Dados");
inline const QString kDiretorioServidor = QStringLiteral("Diretorio_Servidor");
inline const QString kCaminhoBaseDadosTabdef = QStringLiteral("Caminho_Base_Dados_TABDEF");
inline const QString kDiretorioServidorTabdef = QStringLiteral("Diretorio_Servidor_TABDEF");
inline const QString kTerminalServices = QStringLiteral("TERMINAL_SERVICES");

inline const QString kBlocoNotas = QStringLiteral("BLOCO_NOTAS");
inline const QString kPastaAutomatica = QStringLiteral("PASTAAUTOMATICA");
inline const QString kPastaCaminho = QStringLiteral("PASTACAMINHO");

// The database account the program connects with. They used to be built into
// the program; they are settings now, with the same defaults.
inline const QString kUsuarioBd = QStringLiteral("USUARIO_BD");
inline const QString kSenhaBd = QStringLiteral("SENHA_BD");
inline const QString kRoleBd = QStringLiteral("ROLE_BD");
} // namespace ini

// The database and folder keys of section KOVA with the defaults of a missing
// key applied. Values not listed with a default are empty when absent.
struct KovaConfig {
    QString ano;
    QString dll;                     // "fbclient.dll" when absent or blank
    QString servidor;
    QString servidorTABDEF;          // `servidor` when absent or blank
    QString soServidor;              // "WINDOWS" when absent
    QString caminhoBaseDados;
    QString diretorioServidor;       // empty when absent
    QString caminhoBaseDadosTABDEF;  // `caminhoBaseDados` cut after its first KOVA_8 when absent
    QString diretorioServidorTABDEF; // `diretorioServidor` when absent or blank
    QString terminalServices;        // "N" when absent

    // A blank server name selects local mode (the embedded engine).
    bool modoServidor() const { return !servidor.trimmed().isEmpty(); }
    // Separator inside server-side paths: "/" only for exactly "LINUX".
    QString separadorServidor() const;
};

KovaConfig lerKovaConfig(const IniFile& ini);
KovaConfig lerKovaConfig(const QString& iniPath);

// Account, password and role for every connection. Environment variables
// VESTRA_DB_USER, VESTRA_DB_PASSWORD and VESTRA_DB_ROLE win over the keys
// USUARIO_BD, SENHA_BD and ROLE_BD of section Vestra2013, which default to the
// account the accounting product creates.
struct DbCredentials {
    QString user;
    QString password;
    QString role;
};

DbCredentials credenciaisBanco(const IniFile& ini);
DbCredentials credenciaisBanco(const QString& iniPath);

} // namespace vestra::shell
