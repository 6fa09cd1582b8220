#pragma once
#include "maintenance/Pesquisa.h"
#include <QAbstractTableModel>
#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The commitments found, filled a batch at a time.
class ModeloLocalizaEmpenho : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Empenho, Tipo, Data, Ficha, Fornecedor, Nome, Empenhado, Liquidado, Anulado, Pago, DataPagto, Local,
                  Funcional, Categoria, Fonte, Vinculo, Processo, Licitacao, Contrato, Convenio, Reforco, Historico,
                  NColunas };

    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void limpar();
    void acrescentar(std::vector<maintenance::EmpenhoLinha> linhas);
    void ordenar(int coluna);
    const std::vector<maintenance::EmpenhoLinha>& linhas() const { return m_linhas; }

private:
    std::vector<maintenance::EmpenhoLinha> m_linhas;
};

// "PESQUISA EMPENHO": finds commitments by the filled boxes and returns the
// chosen one. Construct it with `inicial` to prefill the boxes; when the
// commitment number or the supplier code is prefilled the search runs as the
// window opens. After exec() returns QDialog::Accepted, escolhido() holds the
// commitment (PKEMP, NEMPG and the rest of its row).
class TfrmlocalizaEmpenho : public QDialog {
    Q_OBJECT
public:
    explicit TfrmlocalizaEmpenho(shell::DataModule& dm, QWidget* parent = nullptr,
                                 const maintenance::FiltroEmpenho& inicial = {});
    ~TfrmlocalizaEmpenho() override;

    QLineEdit* EdVinGrupo() const { return m_vingrupo; }
    QLineEdit* EdVinCodigo() const { return m_vincodigo; }
    QLineEdit* EdEmpenho() const { return m_empenho; }
    QLineEdit* EdFicha() const { return m_ficha; }
    QLineEdit* EdLocal() const { return m_local; }
    QLineEdit* EdFuncional() const { return m_funcional; }
    QLineEdit* EdCategoria() const { return m_categoria; }
    QLineEdit* EdFornecedor() const { return m_fornecedor; }
    QLineEdit* EdNomeFornecedor() const { return m_nomeFornecedor; }
    QLineEdit* EdCnpj() const { return m_cnpj; }
    QLineEdit* EdData() const { return m_data; }
    QTableView* Grade() const { return m_grade; }
    ModeloLocalizaEmpenho* modelo() const { return m_modelo; }
    QLabel* LblEncontrados() const { return m_encontrados; }
    QLabel* LblEmpenhado() const { return m_empenhado; }
    QLabel* LblLiquidado() const { return m_liquidado; }
    QLabel* LblPago() const { return m_pago; }

    // The filter as the boxes hold it.
    maintenance::FiltroEmpenho filtro() const;
    void pesquisar();
    // True once every row of the last search is on screen.
    bool completo() const { return !m_pesquisa; }
    // Reads the rest of the rows now.
    void completar();
    void confirmar();
    void localizarFornecedor();
    void localizarVinculo();
    // The commitment at the grid's current row.
    std::optional<maintenance::EmpenhoLinha> escolhido() const;

protected:
    void showEvent(QShowEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void proximoLote();
    void mover(int onde);

    shell::DataModule& m_dm;
    QLineEdit* m_vingrupo;
    QLineEdit* m_vincodigo;
    QLineEdit* m_empenho;
    QLineEdit* m_ficha;
    QLineEdit* m_local;
    QLineEdit* m_funcional;
    QLineEdit* m_categoria;
    QLineEdit* m_fornecedor;
    QLineEdit* m_nomeFornecedor;
    QLineEdit* m_cnpj;
    QLineEdit* m_data;
    QTableView* m_grade;
    ModeloLocalizaEmpenho* m_modelo;
    QLabel* m_encontrados;
    QLabel* m_empenhado;
    QLabel* m_liquidado;
    QLabel* m_pago;
    QTimer* m_lote;
    std::unique_ptr<maintenance::PesquisaEmpenho> m_pesquisa;
    bool m_abriu = false;
};

} // namespace vestra::ui
