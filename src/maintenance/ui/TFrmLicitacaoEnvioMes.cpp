/*
 * Builds a dialog around a ListaLicitacoes in EnvioMes mode, where the send month of each
 * procurement is typed. Each edit the list reports goes to definirEnvio, which stores it through
 * gravarEnvioMes and redraws the list. The edit signal is handled through a queued call, so
 * storing and redrawing run after the list's own signal emission has returned.
 */
#include "maintenance/ui/TFrmLicitacaoEnvioMes.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vestra::ui {

TFrmLicitacaoEnvioMes::TFrmLicitacaoEnvioMes(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLicitacaoEnvioMes"));
    setWindowTitle(QStringLiteral("ENVIAR LICITAÇÕES EM MÊS DIFERENTE DA DATA DO EDITAL"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("ENVIAR LICITAÇÕES EM MÊS DIFERENTE DA DATA DO EDITAL"), this));
    m_lista = new ListaLicitacoes(dm, maintenance::ListaLicitacao::EnvioMes, this);
    lay->addWidget(m_lista);
    auto* rodape = new QLabel(QStringLiteral("Informe \"00\" para envio na remessa \"Abertura de Exercício\""), this);
    rodape->setObjectName(QStringLiteral("LblRodape"));
    lay->addWidget(rodape);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    lay->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_lista, &ListaLicitacoes::envioEditado, this, [this](int row, const QString& t) {
        // The row and the text are captured by value so they are still valid when the queued call
        // runs from the event loop.
        QMetaObject::invokeMethod(this, [this, row, t] { definirEnvio(row, t); }, Qt::QueuedConnection);
    });
    m_lista->carregar();
}

void TFrmLicitacaoEnvioMes::definirEnvio(int row, const QString& valor)
{
    // A row index with no entry yields null, and the edit is dropped.
    maintenance::LicitacaoLista* l = m_lista->linha(row);
    if (!l)
        return;
    try {
        // ENVIOTCE takes the value gravarEnvioMes returns, not the typed text; when either
        // exception is caught, it keeps its previous value.
        l->ENVIOTCE = maintenance::gravarEnvioMes(m_dm.conexao(), l->NUMLIC, valor);
    } catch (const maintenance::ErroAjusteLicitacao& e) {
        mostrar(this, QStringLiteral("Aviso"), e.texto(), Icone::Aviso);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    // The list is redrawn on every path, so after a refused edit the row shows ENVIOTCE as it was
    // kept.
    m_lista->mostrar();
}

} // namespace vestra::ui
