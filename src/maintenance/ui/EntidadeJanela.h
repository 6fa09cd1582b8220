#pragma once
#include "maintenance/Entidade.h"
#include <QWidget>
#include <map>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "Configurações da Entidade": the entities of the accounting database with
// their identity, court code and the five persons who answer for each. The
// current row is edited in place ("Alterar", "&Confirmar", "Cancela&r"); only
// the columns the user changed are stored.
class TFrmEntidade : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEntidade(shell::DataModule& dm, QWidget* parent = nullptr);

    QPushButton* BtnAlterar() const { return m_alterar; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }
    QTabWidget* abas() const { return m_abas; }
    QTableWidget* Grade() const { return m_grade; }
    // The box of a column (its object name is the column's name).
    QWidget* caixa(const QString& campo) const;
    QLineEdit* edit(const QString& campo) const;
    bool emEdicao() const { return m_edicao; }

    void alterar();
    bool confirmar();
    void cancelar();
    // The CPF check of one person's box (as on leaving it): answers whether it passed.
    bool verificarCpfCaixa(maintenance::PessoaEntidade p);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void reabrir(int empresa);
    void mostrarLinha(int i);
    void modoVisualizacao();
    maintenance::EntidadeConfig editada() const;

    shell::DataModule& m_dm;
    std::vector<maintenance::EntidadeConfig> m_entidades;
    int m_atual = -1;
    bool m_edicao = false;
    bool m_verificando = false;
    QTabWidget* m_abas;
    QTableWidget* m_grade;
    QPushButton* m_alterar;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
    std::map<QString, QWidget*> m_caixas;
    std::map<QWidget*, maintenance::PessoaEntidade> m_cpfs;
};

} // namespace vestra::ui
