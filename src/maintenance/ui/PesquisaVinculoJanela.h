#pragma once
#include "maintenance/Fontes.h"
#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)": a tree of application codes by
// group. On OK the caller reads the chosen group and code.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(shell::DataModule& dm, QWidget* parent = nullptr);

    QLineEdit* EdPesquisa() const { return m_texto; }
    QTreeWidget* Arvore() const { return m_arvore; }
    QCheckBox* CkSomenteComFicha() const { return m_somenteUsados; }

    // Reads the codes again for the search text and rebuilds the tree.
    void carregar();
    void confirmar();
    // The code of the selected child node; none when a group or nothing is selected.
    std::optional<maintenance::ItemArvoreVinculo> escolhido() const;

protected:
    void showEvent(QShowEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void selecionou();
    void clicou(QTreeWidgetItem* item);

    shell::DataModule& m_dm;
    QLineEdit* m_texto;
    QTreeWidget* m_arvore;
    QCheckBox* m_somenteUsados;
    bool m_carregando = false;
};

} // namespace vestra::ui
