/*
 * Declares the official publication body dialog. It offers two replaceable lookup hooks, accessors
 * for each form widget and button, read access to the loaded rows and to the record in the form,
 * and the public actions the buttons trigger. The constructor creates every widget pointer once
 * and parents it to the dialog. m_linhas, m_atual, m_chave, m_edicao and m_novo are the state
 * those actions share: inserir or alterar sets up an edit, and confirmar or cancelar ends it.
 */
#pragma once
#include "maintenance/AjustesLicitacao.h"
#include "maintenance/OrgaoOficial.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  ÓRGÃO OFICIAL": the official publication bodies of the entities.
class TFrmOrgaoOficial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmOrgaoOficial(shell::DataModule& dm, QWidget* parent = nullptr);

    // The supplier search ("Consulta tabela de fornecedores"): CODIF and NOME.
    // Unset, the button does nothing.
    std::function<std::optional<std::pair<int, QString>>(QWidget*, QString prefixo)> localizarFornecedor;
    // The procurement selection ("Consulta tabela de licitações"); by default
    // the "Licitações" window.
    std::function<std::optional<maintenance::LicitacaoLista>(QWidget*)> selecionarLicitacao;

    QLineEdit* EdIdPessoa() const { return m_idpessoa; }
    QLineEdit* EdCodigo() const { return m_codigo; }
    QLineEdit* EdCodif() const { return m_codif; }
    QLabel* LblNome() const { return m_nome; }
    QLineEdit* EdDtIni() const { return m_dtini; }
    QComboBox* CbTipo() const { return m_tipo; }
    QLineEdit* EdProclic() const { return m_proclic; }
    QLineEdit* EdLei() const { return m_lei; }
    QLineEdit* EdDtLei() const { return m_dtlei; }
    QLineEdit* EdAnoLei() const { return m_anolei; }
    QLineEdit* EdObs() const { return m_obs; }
    QLineEdit* EdDtBaixa() const { return m_dtbaixa; }
    QLineEdit* EdMotivoBaixa() const { return m_motivo; }
    QTableWidget* Grade() const { return m_grade; }
    QPushButton* BtnInserir() const { return m_inserir; }
    QPushButton* BtnAlterar() const { return m_alterar; }
    QPushButton* BtnExcluir() const { return m_excluir; }
    QPushButton* BtnOk() const { return m_ok; }
    QPushButton* BtnCancel() const { return m_cancel; }
    QPushButton* BtnLocalizar() const { return m_localizar; }
    QPushButton* BtnImprimir() const { return m_imprimir; }
    QToolButton* BtnFornecedor() const { return m_btnFornecedor; }
    QToolButton* BtnLicitacao() const { return m_btnLicitacao; }

    // True from inserir or alterar until a good save or cancel; while it is true, the grid and the
    // browse buttons are disabled.
    bool emEdicao() const { return m_edicao; }
    // Rows as last loaded, in the same order as the grid rows.
    const std::vector<maintenance::OrgaoOficial>& linhas() const { return m_linhas; }
    // The record the form shows or edits; after confirmar reads the form, it holds the typed
    // values.
    const maintenance::OrgaoOficial& atual() const { return m_atual; }

    void inserir();
    void alterar();
    void confirmar();
    void cancelar();
    void excluir();
    // Leaving the process-number box.
    void verificarProcesso();

private:
    void carregar();
    void mostrarLinha();
    void lerCampos();
    void habilitar(bool edicao);
    QWidget* campo(const QString& nome) const;

    shell::DataModule& m_dm;
    std::vector<maintenance::OrgaoOficial> m_linhas;
    maintenance::OrgaoOficial m_atual;
    // Original key of the row being altered, as IDPESSOA (0 when unset) and CODIGO; empty for a
    // new record.
    std::optional<std::pair<int, int>> m_chave;
    bool m_edicao = false;
    // True only while an insert is being edited; it is passed to gravarOrgaoOficial together with
    // m_chave.
    bool m_novo = false;

    // Each widget is created by the constructor and owned by the dialog through Qt parenting.
    QLineEdit* m_idpessoa;
    QLineEdit* m_codigo;
    QLineEdit* m_codif;
    QLabel* m_nome;
    QLineEdit* m_dtini;
    QComboBox* m_tipo;
    QLineEdit* m_proclic;
    QLineEdit* m_lei;
    QLineEdit* m_dtlei;
    QLineEdit* m_anolei;
    QLineEdit* m_obs;
    QLineEdit* m_dtbaixa;
    QLineEdit* m_motivo;
    QToolButton* m_btnFornecedor;
    QToolButton* m_btnLicitacao;
    QTableWidget* m_grade;
    QPushButton* m_inserir;
    QPushButton* m_alterar;
    QPushButton* m_excluir;
    QPushButton* m_localizar;
    QPushButton* m_imprimir;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_fechar;
};

} // namespace vestra::ui
