#pragma once
#include "maintenance/Envio.h"
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The rows of one tab with the marks (and, for the creditors' accounts, the
// court sequence) as the user left them.
class ModeloEnvio : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloEnvio(maintenance::TabelaEnvio tabela, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    maintenance::TabelaEnvio tabela() const { return m_tabela; }
    void carregar(std::vector<maintenance::LinhaEnvio> linhas);
    const std::vector<maintenance::LinhaEnvio>& linhas() const { return m_linhas; }
    const maintenance::LinhaEnvio& linha(int i) const { return m_linhas[size_t(i)]; }
    void alternar(int linha);
    void definirEnviado(int linha, bool sim);
    // Some row holds a change not yet stored.
    bool pendente() const;

private:
    bool temSeq() const { return m_tabela == maintenance::TabelaEnvio::ContasFornecedores; }

    maintenance::TabelaEnvio m_tabela;
    std::vector<maintenance::LinhaEnvio> m_linhas;
};

// The rows of the current search, with the grid's row colours by the row's
// place on screen.
class FiltroModeloEnvio : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void definir(const maintenance::FiltroEnvio& f);
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    maintenance::FiltroEnvio m_filtro;
};

// One tab: its two search boxes, the mark-all box, its grid and its buttons.
class AbaEnvio : public QWidget {
    Q_OBJECT
public:
    AbaEnvio(shell::DataModule& dm, maintenance::TabelaEnvio tabela, QWidget* parent = nullptr);

    QLineEdit* EdDescricao() const { return m_descricao; }
    QLineEdit* EdCodigo() const { return m_codigo; }
    QCheckBox* CkMarcarTodos() const { return m_marcarTodos; }
    QTableView* Grade() const { return m_grade; }
    QPushButton* BtnConfirmar() const { return m_confirmar; }
    QPushButton* BtnCancelar() const { return m_cancelar; }
    QPushButton* BtnFechar() const { return m_fechar; }
    ModeloEnvio* modelo() const { return m_modelo; }
    FiltroModeloEnvio* visao() const { return m_visao; }

    // Reads the tab's rows again (what was not stored is dropped).
    void reabrir();
    // Shown again: rows are read again only when nothing is pending.
    void mostrada();
    void filtrar();
    void clicouCelula(const QModelIndex& index);
    void marcarTodos(bool marcado);
    bool confirmar();
    void cancelar();

signals:
    void fecharPedido();

private:
    shell::DataModule& m_dm;
    maintenance::TabelaEnvio m_tabela;
    bool m_aberta = false;
    ModeloEnvio* m_modelo;
    FiltroModeloEnvio* m_visao;
    QLineEdit* m_descricao;
    QLineEdit* m_codigo;
    QCheckBox* m_marcarTodos;
    QTableView* m_grade;
    QPushButton* m_confirmar;
    QPushButton* m_cancelar;
    QPushButton* m_fechar;
};

// "  GERENCIAMENTO DE ENVIO DE DADOS PARA O SIM AM.": the sent marks of the
// six registry tables the remessa sends only once, inspected and changed by
// hand, one tab per table.
class TFrmEnvio : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEnvio(shell::DataModule& dm, QWidget* parent = nullptr);

    QTabWidget* abas() const { return m_abas; }
    AbaEnvio* aba(maintenance::TabelaEnvio t) const;

private:
    QTabWidget* m_abas;
    std::vector<AbaEnvio*> m_lista;
};

} // namespace vestra::ui
