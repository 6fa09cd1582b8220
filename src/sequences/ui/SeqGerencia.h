#pragma once
#include "sequences/GerenciaSequencias.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "GERENCIAR NÚMERO SEQUENCIAL ARMAZENADO NO SIM-AM": the entities, the 26
// sequence keys and, for the selected entity and key, the last number of
// each month, which the user may correct. Creating the window brings the
// entity's rows up to date (every key); "&Atualizar Dados" then refreshes the
// selected key alone.
class TFrmSeqGerencia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSeqGerencia(shell::DataModule& dm, QWidget* parent = nullptr);

    QLabel* LblTravaDiario() const { return m_lblTrava; }
    QTableWidget* GridEnt() const { return m_gridEnt; }
    QTableWidget* GridTabela() const { return m_gridTabela; }
    QTableWidget* Grid() const { return m_grid; }
    QPushButton* BtnAtualizar() const { return m_btnAtualizar; }
    QPushButton* BtnSalvar() const { return m_btnSalvar; }
    QPushButton* BtnCancelar() const { return m_btnCancelar; }

    const QString& entidadeAtual() const { return m_idpessoa; }
    const QString& chaveAtual() const { return m_chave; }
    bool alterado() const;

    void atualizar();  // "&Atualizar Dados"
    void salvar();     // "&Salvar"
    void cancelar();   // "Cancela&r"

    // What the program start runs in place of creating the window hidden:
    // the update of every key for the installation's own entity. Shows the
    // warning of an entity without court code, or the error of a failed update.
    static void atualizarInicio(QWidget* parent, shell::DataModule& dm);

private:
    void criar();
    void preencherEntidades();
    void preencherTabelas();
    void recarregar();      // reopens the rows, dropping unsaved edits
    void filtrar();         // shows the rows of the current entity and key
    void entidadeSelecionada();
    void chaveSelecionada();
    void valorEditado(int linhaGrid);
    bool executarAtualizacao(const std::vector<QString>& chaves);

    shell::DataModule& m_dm;
    QString m_ano;
    QString m_idpessoa;
    QString m_chave;
    std::vector<sequences::EntidadeGerencia> m_entidades;
    std::vector<sequences::LinhaGerencia> m_linhas;
    std::vector<qint64> m_gravados;  // ULTSEQ as read, parallel to m_linhas
    bool m_preenchendo = false;

    QLabel* m_lblTrava = nullptr;
    QTableWidget* m_gridEnt = nullptr;
    QTableWidget* m_gridTabela = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_btnAtualizar = nullptr;
    QPushButton* m_btnSalvar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
};

} // namespace vestra::ui
