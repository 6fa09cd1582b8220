#pragma once
#include "maintenance/Fontes.h"
#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>
#include <functional>

class QCheckBox;
class QLineEdit;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

class PainelAssociacao;

// The application codes as the user left them, with the rows as read, so a
// save writes only what changed.
class ModeloRelacionarFonte : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Enviado, CodigoTce, Vinculo, Descricao, Ano, NColunas };

    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void carregar(std::vector<maintenance::VinculoFonte> linhas);
    const maintenance::VinculoFonte& linha(int i) const { return m_linhas[size_t(i)]; }
    void alternarEnviado(int linha);
    void definirEnviado(int linha, const QString& valor);
    void definirCodigoTce(int linha, const QString& valor);
    // Rows that differ from what was read.
    std::vector<maintenance::VinculoFonte> alteradas() const;
    // What was saved becomes what was read.
    void gravadas();

private:
    std::vector<maintenance::VinculoFonte> m_linhas;
    std::vector<maintenance::VinculoFonte> m_lidas;
};

class FiltroRelacionarFonte : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void definir(const maintenance::FiltroVinculoFonte& f);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    maintenance::FiltroVinculoFonte m_filtro;
};

// "RELAÇÃO DE VÍNCULOS DE APLICAÇÃO COM AS FONTES DO TCE": relates each
// application code to a court source association, and keeps its sent mark and
// year mark. Edits stay on screen until "&Salvar".
class TFrmRelacionarFonte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(shell::DataModule& dm, QWidget* parent = nullptr);

    QLineEdit* EdGrupo() const { return m_grupo; }
    QLineEdit* EdCodigo() const { return m_codigo; }
    QLineEdit* EdDescricao() const { return m_descricao; }
    QCheckBox* CkMarcarTodos() const { return m_marcarTodos; }
    QTableView* Grade() const { return m_grade; }
    ModeloRelacionarFonte* modelo() const { return m_modelo; }
    FiltroRelacionarFonte* visao() const { return m_visao; }
    PainelAssociacao* Painel() const { return m_painel; }

    // The code shown at a row of the grid.
    const maintenance::VinculoFonte& linhaDaGrade(int row) const;

    void filtrar();
    void marcarTodos(bool marcado);
    // F2: chooses an association for the current row.
    void localizarAssociacao();
    bool salvar();
    void ajuda();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void clicouCelula(const QModelIndex& index);
    void atualizarPainel();

    shell::DataModule& m_dm;
    ModeloRelacionarFonte* m_modelo;
    FiltroRelacionarFonte* m_visao;
    QLineEdit* m_grupo;
    QLineEdit* m_codigo;
    QLineEdit* m_descricao;
    QCheckBox* m_marcarTodos;
    QTableView* m_grade;
    PainelAssociacao* m_painel;
};

} // namespace vestra::ui
