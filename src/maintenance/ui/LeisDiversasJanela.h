/*
 * Declares the miscellaneous laws window. Its accessors expose the fields under their object
 * names, and its public actions match the buttons, so code outside the dialog can drive or inspect
 * it. Its state is the loaded list, the index of the shown record, and the flags for edit mode and
 * for a new record.
 */
#pragma once
#include "maintenance/LeiAtoJanelas.h"
#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  CADASTRO DE DOCUMENTOS DIVERSOS DO KOVA": the product's laws that have
// no registry of their own (CAD_LEISDIVERSAS), one law at a time, with the
// view and edit modes of the maintenance windows.
class TFrmLeisDiversas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLeisDiversas(shell::DataModule& dm, QWidget* parent = nullptr);

    QLineEdit* EdLei() const { return m_lei; }
    QLineEdit* EdDtLei() const { return m_dtLei; }
    QLineEdit* EdDtEnvio() const { return m_dtEnvio; }
    QLineEdit* EdDtAprov() const { return m_dtAprov; }
    QLineEdit* EdDtPub() const { return m_dtPub; }
    QLineEdit* EdVeicPub() const { return m_veicPub; }
    QPlainTextEdit* MmJustifica() const { return m_justifica; }
    QLineEdit* EdAnoIni() const { return m_anoIni; }
    QLineEdit* EdDescrAnexo() const { return m_descrAnexo; }
    QComboBox* CbTipoAnexo() const { return m_tipoAnexo; }
    QComboBox* CbModulo() const { return m_modulo; }
    QPushButton* BtnFechar() const { return m_fechar; }

    bool editando() const { return m_editando; }
    // Index in leis() of the record shown, or -1 when the list is empty.
    int atual() const { return m_atual; }
    const std::vector<maintenance::LeiDiversa>& leis() const { return m_leis; }

    void primeiro();
    void anterior();
    void proximo();
    void ultimo();
    void incluir();
    void alterar();
    void excluir();
    bool confirmar();
    void cancelar();     // leaves the edit
    void fecharOuCancelar();

public slots:
    // Overridden so that Escape and closing the window cancel an edit before they close.
    void reject() override;

private:
    void montar();
    void recarregar(std::optional<int> codlei);
    void mostrarAtual();
    void modoVisao();
    void modoEdicao();
    std::optional<maintenance::LeiDiversa> lerCampos();

    shell::DataModule& m_dm;
    std::vector<maintenance::LeiDiversa> m_leis;
    int m_atual = -1;
    bool m_editando = false;
    // Set by incluir and cleared by alterar and modoVisao; lerCampos reads it to choose between a
    // copy of the current record and an empty one.
    bool m_novo = false;

    QLineEdit* m_lei;
    QLineEdit* m_dtLei;
    QLineEdit* m_dtEnvio;
    QLineEdit* m_dtAprov;
    QLineEdit* m_dtPub;
    QLineEdit* m_veicPub;
    QPlainTextEdit* m_justifica;
    QLineEdit* m_anoIni;
    QLineEdit* m_descrAnexo;
    QComboBox* m_tipoAnexo;
    QComboBox* m_modulo;
    QLabel* m_posicao;
    QPushButton* m_fechar;
};

} // namespace vestra::ui
