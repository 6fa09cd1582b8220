#pragma once
#include "db/Attachment.h"
#include "db/Transaction.h"
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vestra::shell {

// A condition that ends the program (missing client library, missing court
// chart database). Carries the caption and text the user must see.
class FatalError : public std::runtime_error {
public:
    FatalError(const QString& caption, const QString& text);
    const QString& caption() const { return m_caption; }
    const QString& text() const { return m_text; }

private:
    QString m_caption, m_text;
};

// One row of TABEMPRESA as the program lists entities.
struct Entidade {
    int empresa = 0;      // local code
    QString nome;
    QString codaudesp;    // court code (IDPESSOA)
    QString tipo;         // "1" executive, "2" legislative chamber
};

// Installation record of the accounting product (CADCLI).
struct Cliente {
    QString clnt1;   // client name
    QString cgc;     // client's tax number
    QString endere;  // address
    QString mexer;   // exercise year
};

// The data module: owns the connections to the current year's database
// (`Conexao`), the previous year's (`ConexaoAnt`) and the court chart database
// (`ConexaoPCASP`), resolved through KOVA.INI, and a few database services.
// Connections open on first use and stay open.
class DataModule {
public:
    explicit DataModule(const QString& iniPath);
    ~DataModule();

    const QString& iniPath() const { return m_iniPath; }
    QString CaminhoDB(const QString& code) const;

    db::Attachment& conexao();
    db::Attachment& conexaoAnt();
    db::Attachment& conexaoPCASP();
    db::ConnectionParams conexaoParams() const;      // for worker threads: a second attachment
    db::ConnectionParams conexaoAntParams() const;
    db::ConnectionParams conexaoPCASPParams() const;

    Cliente cliente();                 // select * from cadcli
    std::vector<Entidade> entidades(); // ordered by EMPRESA
    QString VERSAO_FIREBIRD();
    bool TRAVA_ENTIDADE(const QString& idpessoa, const QString& mes, const QString& mexer, QString* message = nullptr);

    QString varLocalServidor() const { return m_varLocalServidor; } // working folder

    // Maps an on-disk structure version ("11.2") to the server family name.
    static QString nomeVersaoFirebird(const QString& ods);
    // True when a connection opens to the path of `tipo` (its first "D" read as
    // "B") followed by `caminho`.
    bool StatusConexao(const QString& caminho, const QString& tipo) const;
    // Ends the program (FatalError) when the Firebird client library cannot be used.
    static void verificaBibliotecaCliente();

private:
    QString m_iniPath;
    QString m_varLocalServidor;
    std::unique_ptr<db::Attachment> m_conexao, m_conexaoAnt, m_conexaoPCASP;
};

} // namespace vestra::shell
