#pragma once
#include "maintenance/LeiAto.h"
#include "maintenance/LeiAtoJanelas.h"
#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The registry rows with the marks as the user left them. Marks changed and
// not yet stored are remembered against what the database holds.
class ModeloLeiAto : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Enviado, Codigo, KovaCodigo, KovaLeiAto, KovaCad, TipoCod, Tipo, EscopoCod, Escopo, DataLei, AnoLei,
                  AnoInicial, Excluido, NColunas };

    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // New rows from the database; marks still pending are laid over the rows
    // that keep their code, unless `descartar`.
    void carregar(std::vector<maintenance::LeiAtoLinha> linhas, bool descartar);
    const std::vector<maintenance::LeiAtoLinha>& linhas() const { return m_linhas; }
    const maintenance::LeiAtoLinha& linha(int i) const { return m_linhas[size_t(i)]; }
    // 'S' becomes 'N', anything else 'S'.
    void alternar(int linha, Coluna coluna);
    void definirEnviado(int linha, const QString& valor);
    std::vector<maintenance::MarcasLeiAto> pendentes() const;

private:
    std::vector<maintenance::LeiAtoLinha> m_linhas;
    std::map<int, std::pair<QString, QString>> m_gravado; // code -> marks stored (sent, excluded)
};

class FiltroModeloLeiAto : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void definir(const maintenance::FiltroLeiAto& f);
    const maintenance::FiltroLeiAto& filtro() const { return m_filtro; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    maintenance::FiltroLeiAto m_filtro;
};

// "CADASTRO DE LEIS E ATOS": the law-and-act registry with its filters, the
// two marks of each act (sent to the court, excluded in the court's system),
// the refresh from the product's acts and the per-diem laws file.
class TFrmLeiAto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLeiAto(shell::DataModule& dm, QWidget* parent = nullptr);

    QComboBox* CbTipo() const { return m_tipo; }
    QComboBox* CbEscopo() const { return m_escopo; }
    QComboBox* CbCadastro() const { return m_cadastro; }
    QLineEdit* EdKovaCodigo() const { return m_kovaCodigo; }
    QLineEdit* EdKovaLeiAto() const { return m_kovaLeiAto; }
    QCheckBox* CkMarcarTodos() const { return m_marcarTodos; }
    QTableView* Grade() const { return m_grade; }
    ModeloLeiAto* modelo() const { return m_modelo; }
    FiltroModeloLeiAto* visao() const { return m_visao; }

    // The registry row shown at a row of the grid.
    const maintenance::LeiAtoLinha& linhaDaGrade(int row) const;

    void pesquisar();
    // `avisar`: tell what the refresh did (the button); the fill on opening
    // an empty registry is quiet.
    void atualizarDados(bool avisar = true);
    void excluir();
    bool confirmar();
    void cancelar();

private:
    void reabrir(bool descartar);
    void montarListas();
    void clicouCelula(const QModelIndex& index);
    void marcarTodos(bool marcado);

    shell::DataModule& m_dm;
    ModeloLeiAto* m_modelo;
    FiltroModeloLeiAto* m_visao;
    QComboBox* m_tipo;
    QComboBox* m_escopo;
    QComboBox* m_cadastro;
    QLineEdit* m_kovaCodigo;
    QLineEdit* m_kovaLeiAto;
    QCheckBox* m_marcarTodos;
    QTableView* m_grade;
};

} // namespace vestra::ui
