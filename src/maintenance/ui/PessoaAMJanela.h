#pragma once
#include "maintenance/PessoaAM.h"
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

class ModeloPessoas;

// The candidates of one load with their marks; a click on the "IMPORTAR"
// column chooses or drops a row.
class ModeloCandidatos : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Importar, Origem, Problema, Importado, Documento, Nome, Ender, Cep, Uf, Ibge, TipoDoc, NColunas };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void carregar(maintenance::Candidatos candidatos);
    void limpar();
    maintenance::Candidatos& candidatos() { return m_cs; }
    const maintenance::Candidatos& candidatos() const { return m_cs; }
    maintenance::Escolha alternar(int linha);
    void marcarTodos(bool marcar);

private:
    maintenance::Candidatos m_cs;
};

// "Pessoas": the people registry PR_PESSOAAM. Tab "Cadastro de Pessoas"
// browses and edits the table (view and edit modes, the sent marks shown and
// never edited); tab "Opções de Importação" loads the people of one of the
// product's nine sources with their problems, lets the user choose, and
// imports the chosen ones in one transaction.
class TFrmPessoaAM : public QWidget {
    Q_OBJECT
public:
    explicit TFrmPessoaAM(shell::DataModule& dm, QWidget* parent = nullptr);

    QTabWidget* Paginas() const { return m_paginas; }
    // Registry tab
    QComboBox* CbTipoDoc() const { return m_tipoDoc; }
    QLineEdit* EdDoc() const { return m_doc; }
    QLineEdit* EdNome() const { return m_nome; }
    QLineEdit* EdEndereco() const { return m_endereco; }
    QComboBox* CbUF() const { return m_uf; }
    QLineEdit* EdCEP() const { return m_cep; }
    QComboBox* CbIBGE() const { return m_ibge; }
    QComboBox* CbFolha() const { return m_folha; }
    QLineEdit* EdEnviado() const { return m_enviado; }
    QLineEdit* EdDtEnvio() const { return m_dtEnvio; }
    QLineEdit* EdExcluido() const { return m_excluido; }
    QTableView* Grade() const { return m_grade; }
    QPushButton* botao(const QString& nome) const;
    // Import tab
    QRadioButton* origem(maintenance::Origem o) const;
    QCheckBox* CkMarcarTodos() const { return m_marcarTodos; }
    QLineEdit* EdPesqDoc() const { return m_pesqDoc; }
    QLineEdit* EdPesqNome() const { return m_pesqNome; }
    QTableView* GradeCandidatos() const { return m_gradeCad; }
    ModeloCandidatos* candidatos() const { return m_modeloCad; }
    int candidatosVisiveis() const;
    // The candidate at a row of the candidates' grid as shown.
    int linhaCandidato(int linhaDaGrade) const;

    bool editando() const { return m_editando; }
    // The person of the grid's current row, if any.
    std::optional<maintenance::Pessoa> atual() const;
    int linhasDaGrade() const;
    // Moves the grid to a person; answers false when not shown.
    bool posicionar(const maintenance::ChavePessoa& chave);

    // Buttons of the registry tab.
    void inserir();
    void alterar();
    void excluir();
    void localizar();
    bool confirmar();
    void cancelar();
    // Buttons of the import tab.
    void carregarDados();
    void clicarCandidato(int linhaDaGrade);
    void marcarTodos(bool marcar);
    void limparPesquisa();
    void importar();

    // How "&Localizar" asks for a person (the search window by default;
    // replaceable so batch checks can answer it).
    std::function<std::optional<maintenance::Pessoa>(const std::vector<maintenance::Pessoa>&, QWidget*)> localizador;

protected:
    // Enter and Down move to the next data field, Up to the previous one.
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montar();
    QWidget* montarCadastro();
    QWidget* montarImportacao();
    void reabrir(const std::optional<maintenance::ChavePessoa>& posicao);
    void mostrarAtual();
    void modoVisao();
    void modoEdicao();
    void atualizarCidades(const QString& uf, std::optional<int> escolhida);
    void filtrarCandidatos();
    std::optional<maintenance::Origem> origemEscolhida() const;

    shell::DataModule& m_dm;
    bool m_editando = false;
    bool m_novo = false;
    std::optional<maintenance::ChavePessoa> m_chaveEditada;

    QTabWidget* m_paginas;
    ModeloPessoas* m_modelo;
    QSortFilterProxyModel* m_ordem;
    QTableView* m_grade;
    QComboBox* m_tipoDoc;
    QLineEdit* m_doc;
    QLineEdit* m_nome;
    QLineEdit* m_endereco;
    QComboBox* m_uf;
    QLineEdit* m_cep;
    QComboBox* m_ibge;
    QComboBox* m_folha;
    QLineEdit* m_enviado;
    QLineEdit* m_dtEnvio;
    QLineEdit* m_excluido;
    QList<QWidget*> m_campos;

    ModeloCandidatos* m_modeloCad;
    class FiltroCandidatos;
    FiltroCandidatos* m_filtroCad;
    QTableView* m_gradeCad;
    QList<QRadioButton*> m_origens;
    QCheckBox* m_marcarTodos;
    QLineEdit* m_pesqDoc;
    QLineEdit* m_pesqNome;
};

} // namespace vestra::ui
