/*
 * Builds the revenue dialog. It has one tab page per document grid, one for revenues from
 * payment-order discounts and one for manual revenues, with a single PainelTiposDoc below the
 * tabs. Both grids are given the same panel. A code the panel picks goes to the grid of the tab
 * currently shown, and closing the panel returns focus to that grid.
 */
#include "maintenance/ui/TFrmReceitas.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

TFrmReceitas::TFrmReceitas(shell::DataModule& dm, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmReceitas"));
    setWindowTitle(QStringLiteral("LANÇAMENTOS DE RECEITAS"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("LANÇAMENTOS DE RECEITAS"), this));
    m_painel = new PainelTiposDoc(dm, this);
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    // Wraps a grid in a page with a heading label. setParent moves the grid, which was created
    // with the dialog as parent, into the page.
    auto pagina = [&](const QString& titulo, const QString& cabecalho, GradeDocumentos* g) {
        auto* w = new QWidget(m_paginas);
        auto* l = new QVBoxLayout(w);
        l->addWidget(new QLabel(cabecalho, w));
        g->setParent(w);
        l->addWidget(g);
        m_paginas->addTab(w, titulo);
    };
    m_descontos = new GradeDocumentos(dm, maintenance::GradeDoc::ReceitaDesconto, QStringLiteral("GridRecDesco"),
                                      QStringLiteral("CbRecDesco"), QStringLiteral("HISTO"), m_painel, this);
    m_manuais = new GradeDocumentos(dm, maintenance::GradeDoc::ReceitaManual, QStringLiteral("GridRec"),
                                    QStringLiteral("CbMes"), QStringLiteral("HISTO"), m_painel, this);
    pagina(QStringLiteral("Receitas de Descontos de OP"), QStringLiteral("DESCONTO DE ORDEM DE PAGAMENTO"), m_descontos);
    pagina(QStringLiteral("Receitas Manuais"), QStringLiteral("LANÇAMENTOS MANUAIS"), m_manuais);
    lay->addWidget(m_paginas);
    lay->addWidget(m_painel);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    lay->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    // Tab 0 is the discount page; any other index means the manual page.
    auto atual = [this] { return m_paginas->currentIndex() == 0 ? m_descontos : m_manuais; };
    connect(m_painel, &PainelTiposDoc::escolhido, this, [atual](int codigo) { atual()->definirTipo(codigo); });
    connect(m_painel, &PainelTiposDoc::fechado, this, [atual] { atual()->Grade()->setFocus(); });
    m_paginas->setCurrentIndex(0);
    // The panel and both grids load once here; changing tabs does not reload them.
    m_painel->carregar();
    m_descontos->carregar();
    m_manuais->carregar();
}

} // namespace vestra::ui
