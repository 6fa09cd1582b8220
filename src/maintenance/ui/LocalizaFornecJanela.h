#pragma once
#include "maintenance/Pesquisa.h"
#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "Pesquisa Fornecedor": finds suppliers by name, CNPJ/CPF, code, trade name
// or activity, and returns the chosen one. Construct it with `inicial` to
// prefill the boxes (the search then runs as the window opens). After exec()
// returns QDialog::Accepted, escolhido() holds the supplier (CODIF, NOME,
// INSMF and the rest of its row).
class TFrmLocalizaFornec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizaFornec(shell::DataModule& dm, QWidget* parent = nullptr,
                                const maintenance::FiltroFornecedor& inicial = {});

    QLineEdit* EdNome() const { return m_nome; }
    QLineEdit* EdCnpj() const { return m_cnpj; }
    QLineEdit* EdCodigo() const { return m_codigo; }
    QLineEdit* EdFantasia() const { return m_fantasia; }
    QLineEdit* EdAtividade() const { return m_atividade; }
    QRadioButton* RbTodos() const { return m_todos; }
    QRadioButton* RbContrato() const { return m_contrato; }
    QRadioButton* RbConvenio() const { return m_convenio; }
    QTableView* Grade() const { return m_grade; }
    QTableView* GradeAtividades() const { return m_gradeAtividades; }

    maintenance::FiltroFornecedor filtro() const;
    void pesquisar();
    void confirmar();
    // The supplier at the grid's current row.
    std::optional<maintenance::FornecedorLinha> escolhido() const;
    // Leaving the CNPJ/CPF box: shows it formatted and warns when its check digits fail.
    void saiuDocumento();

protected:
    void showEvent(QShowEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void linhaAtual();

    shell::DataModule& m_dm;
    QLineEdit* m_nome;
    QLineEdit* m_cnpj;
    QLineEdit* m_codigo;
    QLineEdit* m_fantasia;
    QLineEdit* m_atividade;
    QRadioButton* m_todos;
    QRadioButton* m_contrato;
    QRadioButton* m_convenio;
    QTableView* m_grade;
    QTableView* m_gradeAtividades;
    QStandardItemModel* m_modelo;
    QStandardItemModel* m_atividades;
    std::vector<maintenance::FornecedorLinha> m_lista;
    bool m_abriu = false;
    bool m_prefixado = false;
};

} // namespace vestra::ui
