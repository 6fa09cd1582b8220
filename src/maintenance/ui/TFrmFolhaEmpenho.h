#pragma once
#include "maintenance/FolhaEmpenho.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// A commitment chosen in the commitment search.
struct EmpenhoEscolhido {
    int pkemp = 0;
    std::optional<int> nempg;
};

// "LOCALIZAR FOLHA POR EMPENHO": the payroll rows of known people, filtered as
// the user types (document as a pattern, name containing the text).
class TFrmLocFolhaEmpenho : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocFolhaEmpenho(shell::DataModule& dm, QWidget* parent = nullptr);

    QLineEdit* EdDoc() const { return m_doc; }
    QLineEdit* EdNome() const { return m_nome; }
    QTableWidget* Grade() const { return m_grade; }
    QPushButton* BtnOk() const { return m_ok; }
    // The row chosen (after "&Confirmar" or a double click).
    std::optional<maintenance::LinhaFolhaEmpenho> escolhida() const { return m_escolhida; }

private:
    void filtrar();
    void confirmar();

    shell::DataModule& m_dm;
    std::vector<maintenance::LinhaFolhaEmpenho> m_linhas;
    std::vector<size_t> m_visiveis;
    std::optional<maintenance::LinhaFolhaEmpenho> m_escolhida;
    QLineEdit* m_doc;
    QLineEdit* m_nome;
    QTableWidget* m_grade;
    QPushButton* m_ok;
};

// "CADASTRO DE FOLHA POR EMPENHO": the payroll share of each servant per
// commitment, month by month (first page), and the import of the payroll
// product's export (second page).
class TFrmFolhaEmpenho : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFolhaEmpenho(shell::DataModule& dm, QWidget* parent = nullptr);

    // Searches this window opens; unset, their keys do nothing.
    std::function<std::optional<EmpenhoEscolhido>(QWidget*, QString prefixo)> localizarEmpenho; // F2, F9
    std::function<std::optional<QString>(QWidget*, QString prefixo)> localizarPessoa;           // F3: the DOC
    // The three-way question of a deletion of an imported row: 0 by id,
    // 1 the selected row, anything else cancels. Replaceable for tests.
    std::function<int(QWidget*, const QString& texto)> escolherExclusao;

    // Grid columns of the first page.
    enum Coluna { cPKEMP, cNEMPG, cDOC, cNOME_PESSOA, cMES, cANO, cVALORBRUTO, cFOLHA_CTRL_ID, cEMPRESA, NColunas };
    // Grid columns of the import page.
    enum ColunaCarga { kIMPORTAR, kCPF, kNOME, kVALORBRUTO, kFICHA, kELEMENTO, kDESDOBRO, kSUBDESDOBRO, kPKEMP, kNEMPG,
                       kVINGRUPO, kVINCODIGO, kCENTROC_GRUPO, kCENTROC_CODIGO, kCODIGOEVENTO, kNOMEEVENTO, NColunasCarga };

    QTabWidget* Paginas() const { return m_paginas; }
    QComboBox* CbMes() const { return m_mes; }
    QTableWidget* Grade() const { return m_grade; }
    QLabel* LblUtilizado() const { return m_utilizado; }
    QLabel* LblEmpenho() const { return m_painelEmpenho; }
    QPushButton* BtnInserir() const { return m_inserir; }
    QPushButton* BtnAlterar() const { return m_alterar; }
    QPushButton* BtnOk() const { return m_gravar; }
    QPushButton* BtnCancel() const { return m_cancelar; }
    QPushButton* BtnExcluir() const { return m_excluir; }
    QPushButton* BtnLocalizar() const { return m_localizar; }

    QLineEdit* EdArquivo() const { return m_arquivo; }
    QLineEdit* EdIdArquivo() const { return m_idArquivo; }
    QPushButton* BtnCarregar() const { return m_carregar; }
    QPushButton* BtnImportar() const { return m_importar; }
    QPushButton* BtnPesquisar() const { return m_pesquisar; }
    QCheckBox* CkMarcarTodos() const { return m_marcarTodos; }
    QTableWidget* GradeCarga() const { return m_gradeCarga; }
    // Filter boxes of the import page, in the order of the filter.
    QLineEdit* EdFiltro(const QString& nome) const;

    bool emEdicao() const { return m_edicao; }
    const std::vector<maintenance::LinhaFolhaEmpenho>& linhas() const { return m_linhas; }
    const std::vector<maintenance::LinhaCarga>& carga() const { return m_carga; }

    // Picks a file of the import page (the name test applies); the button
    // beside the path box calls it with the dialog's answer.
    bool escolherArquivo(const QString& caminho);
    // The row after a search ("&Localizar") stands on the first row of `doc`.
    void posicionarDoc(const QString& doc);
    // The whole-list commitment (F9 of the import page).
    void atribuirEmpenhoATodos();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void carregar();
    void mostrarLinhas();
    void modoEdicao(bool edicao);
    void inserir();
    void gravar();
    void cancelar();
    void excluir();
    void localizar();
    void celulaEditada(int row, int col);
    void atualizarPainel();
    void piscar();
    void escolherEmpenhoLinha(int row);

    void carregarArquivo();
    void mostrarCarga();
    void filtrarCarga();
    void importar();
    void cargaEditada(int row, int col);
    void marcarTodos(bool marcar);
    std::optional<EmpenhoEscolhido> empenhoDoNumero(int nempg);

    shell::DataModule& m_dm;
    std::vector<maintenance::LinhaFolhaEmpenho> m_linhas;
    std::vector<std::optional<std::pair<int, QString>>> m_chaves; // key as read; none for new rows
    std::set<int> m_alteradas;
    bool m_edicao = false;
    bool m_preenchendo = false;
    bool m_vermelho = false;

    std::vector<maintenance::LinhaCarga> m_carga;
    std::vector<size_t> m_cargaVisivel;
    maintenance::FiltroCarga m_filtro;

    QTabWidget* m_paginas;
    QComboBox* m_mes;
    QTableWidget* m_grade;
    QLabel* m_painelEmpenho;
    QLabel* m_painelFicha;
    QLabel* m_utilizado;
    QTimer* m_timer;
    QPushButton* m_inserir;
    QPushButton* m_alterar;
    QPushButton* m_gravar;
    QPushButton* m_cancelar;
    QPushButton* m_excluir;
    QPushButton* m_localizar;
    QPushButton* m_fechar;

    QLineEdit* m_arquivo;
    QLineEdit* m_idArquivo;
    QPushButton* m_escolher;
    QPushButton* m_carregar;
    QPushButton* m_importar;
    QPushButton* m_pesquisar;
    QCheckBox* m_marcarTodos;
    QTableWidget* m_gradeCarga;
    std::vector<std::pair<QString, QLineEdit*>> m_filtros;
};

} // namespace vestra::ui
