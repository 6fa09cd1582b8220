#pragma once
#include "shell/DataModule.h"
#include <QByteArray>
#include <QString>
#include <functional>

namespace vestra::db { class Attachment; }

namespace vestra::shell {

// What the start-up steps tell the desktop while they run: the wait window of
// the discount-receipt correction and the warnings. The desktop shows them; a
// test records them.
class StartupObserver {
public:
    virtual ~StartupObserver() = default;
    virtual void waitStarted(const QString& aviso, const QString& titulo, int total) {}
    virtual void waitStep() {}
    virtual void waitFinished() {}
    virtual void warning(const QString& caption, const QString& text) {}
};

// The database maintenance the main window runs once, when it is first shown,
// on the main connection:
//   - warns about funding codes without their court source,
//   - corrects the discount receipts of payment orders (the DTPAG_TEMP swap),
//   - normalises the procurement send marks of CADLIC,
//   - refreshes the sequence-control data (a hook; the sequence manager fills it).
class StartupSteps {
public:
    explicit StartupSteps(db::Attachment& conexao);

    // Step 3: true when some funding code has no court source.
    bool existemCodigosNaoRelacionados();
    // Step 4, first statement: true when some discount receipt is pending.
    bool existemRecibosDesconto();
    // Step 4: runs the correction when something is pending; answers whether it ran.
    bool corrigirRecibosDesconto(StartupObserver& observer);
    // Step 5: CADLIC.ENVIOTCE 'N' becomes '' and 'S' becomes '00'.
    void ajustarEnvioLicitacoes();

    // Runs steps 3, 4 and 5 and then the sequence refresh hook.
    void executar(StartupObserver& observer);

    // Called last by executar(). Empty until the sequence manager exists: its
    // creation refreshes the sequence-control data of the current entity.
    std::function<void()> atualizarGerenciaSequencias;

    static QString avisoCodigosCaption() { return QStringLiteral("Código de Aplicação X Fonte TCE"); }
    static QString avisoCodigosTexto() { return QStringLiteral("Existe(m) código(s) de aplicação não relacionado com a fonte do TCE"); }
    static QString aguardeAviso() { return QStringLiteral("Ordem de Crédito de Receita de Desconto de Ordem de Pagamento."); }
    static QString aguardeTitulo()
    {
        return QStringLiteral("Aguarde: Atualizando sequência de dados. Essa atualização pode demorar alguns minutos.");
    }

private:
    void executarComando(const QString& sql);
    db::Attachment& m_conexao;
};

// The client's data for the header of printed reports: installation record and
// logo. Fills `aviso` and returns what it has when the database cannot be read.
struct CabecalhoCliente {
    QString clnt1, endere, cgc;
    QByteArray logo;
};
CabecalhoCliente lerCabecalhoCliente(DataModule& dm, QString* aviso = nullptr);

// Version of the program as four decimal numbers separated by points.
QString GetBuildInfo();

} // namespace vestra::shell
