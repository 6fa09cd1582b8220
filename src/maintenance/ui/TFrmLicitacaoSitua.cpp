/*
 * Shows a ListaLicitacoes in Anteriores mode, where a click on the send column toggles a
 * procurement in or out of the opening-exercise remessa. alternarEnvioAbertura stores the new mark
 * and returns it, and the list is redrawn after each click.
 */
#include "maintenance/ui/TFrmLicitacaoSitua.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vestra::ui {

TFrmLicitacaoSitua::TFrmLicitacaoSitua(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLicitacaoSitua"));
    setWindowTitle(QStringLiteral("LICITAÇÕES DE EXERCÍCIOS ANTERIORES PARA \"ABERTURA DE EXERCÍCIO\""));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("LICITAÇÕES DE EXERCÍCIOS ANTERIORES PARA \"ABERTURA DE EXERCÍCIO\""), this));
    m_lista = new ListaLicitacoes(dm, maintenance::ListaLicitacao::Anteriores, this);
    lay->addWidget(m_lista);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    lay->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_lista, &ListaLicitacoes::celulaClicada, this, [this](int row, int col) {
        // Clicks on any other column are ignored.
        if (col == ListaLicitacoes::cEnvio)
            alternar(row);
    });
    m_lista->carregar();
}

void TFrmLicitacaoSitua::alternar(int row)
{
    maintenance::LicitacaoLista* l = m_lista->linha(row);
    if (!l)
        return;
    try {
        // The current ENVIOTCE is passed in so the stored mark can be flipped from it; on an
        // exception ENVIOTCE stays unchanged, and the redraw shows the old mark.
        l->ENVIOTCE = maintenance::alternarEnvioAbertura(m_dm.conexao(), l->NUMLIC, l->ENVIOTCE);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    m_lista->mostrar();
}

} // namespace vestra::ui
