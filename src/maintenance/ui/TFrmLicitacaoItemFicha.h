#pragma once
#include "maintenance/AjustesLicitacao.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "ITENS DE LICITAÇÕES (CORREÇÃO DE FICHA DE DESPESA).": the budget line,
// element and breakdown of procurement items, each change stored at once.
class TFrmLicitacaoItemFicha : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLicitacaoItemFicha(shell::DataModule& dm, QWidget* parent = nullptr);

    // The budget-line search opened by F2 (answers the FICHA); unset, F2 does
    // nothing.
    std::function<std::optional<int>(QWidget*, QString prefixo)> localizarDespesa;

    enum Coluna { cProclic, cAno, cLicit, cNumpro, cLote, cItem, cCadpro, cDisc1, cFicha, cElemento, cDesdobro, NColunas };

    QLineEdit* EdNumLicit() const { return m_numLicit; }
    QLineEdit* EdAno() const { return m_ano; }
    QLineEdit* EdModalidade() const { return m_modalidade; }
    QLineEdit* EdNumModalidade() const { return m_numModalidade; }
    QPushButton* BtnPesquisar() const { return m_pesquisar; }
    QTableWidget* Grade() const { return m_grade; }
    const std::vector<maintenance::LinhaItemLicitacao>& linhas() const { return m_linhas; }
    // Stores one edited value of a grid row.
    void editar(int row, int col, const QString& valor);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void carregar();
    void pesquisar();

    shell::DataModule& m_dm;
    std::vector<maintenance::LinhaItemLicitacao> m_linhas;
    std::vector<size_t> m_visiveis;
    bool m_preenchendo = false;
    QLineEdit* m_numLicit;
    QLineEdit* m_ano;
    QLineEdit* m_modalidade;
    QLineEdit* m_numModalidade;
    QPushButton* m_pesquisar;
    QTableWidget* m_grade;
    QPlainTextEdit* m_discr;
};

} // namespace vestra::ui
