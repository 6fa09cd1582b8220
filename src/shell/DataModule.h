#pragma once
#include "db/Attachment.h"
#include "db/Transaction.h"
#include <QString>
#include <memory>

namespace vestra::shell {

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
    QString VERSAO_FIREBIRD();
    bool TRAVA_ENTIDADE(const QString& idpessoa, const QString& mes, const QString& mexer, QString* message = nullptr);

    QString varLocalServidor() const { return m_varLocalServidor; } // working folder

private:
    QString m_iniPath;
    QString m_varLocalServidor;
    std::unique_ptr<db::Attachment> m_conexao, m_conexaoAnt, m_conexaoPCASP;
};

} // namespace vestra::shell
