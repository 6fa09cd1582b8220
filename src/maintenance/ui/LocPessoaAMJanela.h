#pragma once
#include "maintenance/PessoaAM.h"
#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The people of the registry as a grid: document type, document, name,
// address, state, postal code, city code, payroll origin and the sent marks.
// Sorting by a column title compares the shown texts (numbers as numbers).
class ModeloPessoas : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { TipoDoc, Doc, Nome, Endereco, Uf, Cep, Ibge, Folha, Enviado, DtEnvio, Excluido, NColunas };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void carregar(std::vector<maintenance::Pessoa> pessoas);
    const std::vector<maintenance::Pessoa>& pessoas() const { return m_pessoas; }
    const maintenance::Pessoa& pessoa(int linha) const { return m_pessoas[size_t(linha)]; }
    int linhaDe(const maintenance::ChavePessoa& chave) const; // -1 when absent

private:
    std::vector<maintenance::Pessoa> m_pessoas;
};

// "  Localizar Pessoas": finds a person of the registry. Every change of the
// text filters the list in memory ("Documento Nº" and "CEP" from the
// beginning, "Nome" and "Endereço" anywhere; the text taken literally). Other
// windows use it through `localizar`, which answers the chosen person.
class TFrmLocPessoaAM : public QDialog {
    Q_OBJECT
public:
    // Searches the people given (the caller's list, already loaded).
    explicit TFrmLocPessoaAM(std::vector<maintenance::Pessoa> pessoas, QWidget* parent = nullptr);

    // Opens the search over the whole registry. With an empty registry shows
    // "Não existe registro para localizar!" and answers nothing; answers
    // nothing too when the user cancels. Database errors are shown.
    static std::optional<maintenance::Pessoa> localizar(shell::DataModule& dm, QWidget* parent);
    // The same over a list the caller already holds.
    static std::optional<maintenance::Pessoa> localizar(const std::vector<maintenance::Pessoa>& pessoas, QWidget* parent);

    QComboBox* CbLocalizarPor() const { return m_por; }
    QLineEdit* EdTexto() const { return m_texto; }
    QTableView* Grade() const { return m_grade; }
    int linhasVisiveis() const;
    // The person at a row of the grid as shown.
    const maintenance::Pessoa& pessoaDaGrade(int linha) const;

    // The person chosen by "&Confirmar" or a double click.
    const std::optional<maintenance::Pessoa>& escolhida() const { return m_escolhida; }
    void confirmar();

private:
    void filtrar();

    ModeloPessoas* m_modelo;
    class Filtro;
    Filtro* m_filtro;
    QComboBox* m_por;
    QLineEdit* m_texto;
    QTableView* m_grade;
    std::optional<maintenance::Pessoa> m_escolhida;
};

} // namespace vestra::ui
