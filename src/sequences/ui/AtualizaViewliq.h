#pragma once
#include "sequences/JanelaSequencias.h"
#include "sequences/Sequencias.h"
#include "shell/ui/Aguarde.h"
#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QThread;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

class TFrmRelAjuda;

// "ATUALIZAR SEQUÊNCIAS POR ORDEM CRONOLÓGICA (SIM-AM)": entity, month, kind of
// remessa and the options by module. A run goes to a worker thread with a
// connection of its own; the wait window follows it through queued calls and
// the run's messages are shown, in order, when it ends.
class TFrmAtualizaViewliq : public QDialog {
    Q_OBJECT
public:
    // `programDir` is where "tce_debug.config" switches on the diagnostic mode.
    explicit TFrmAtualizaViewliq(shell::DataModule& dm, QWidget* parent = nullptr, const QString& programDir = QString());
    ~TFrmAtualizaViewliq() override;

    QComboBox* cbent() const { return m_cbent; }
    QComboBox* CbMes() const { return m_cbMes; }
    QRadioButton* CkMensal() const { return m_ckMensal; }
    QRadioButton* CkAbertura() const { return m_ckAbertura; }
    QRadioButton* CkEncerramento() const { return m_ckEncerramento; }
    QCheckBox* CkTodos() const { return m_ckTodos; }
    QCheckBox* opcao(sequences::Opcao id) const;  // the option's check box
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancel() const { return m_btnCancel; }
    QPushButton* BtnAjuda() const { return m_btnAjuda; }
    QPushButton* BtnMovPPA() const { return m_btnMovPPA; }
    QLabel* LblTravaDiario() const { return m_lblTrava; }
    QTabWidget* paginas() const { return m_paginas; }
    QPlainTextEdit* Memo() const { return m_memo; }
    TFrmAguarde* aguarde() const { return m_aguarde; }  // while a run is going

    bool diagnostico() const { return m_diagnostico; }
    bool emExecucao() const { return m_thread != nullptr; }
    std::set<sequences::Opcao> marcadas() const;

    // Checks ("MARCAR") or unchecks every check box.
    void MARCAR_CHECK(const QString& marcar);
    void PREENCHE_TRAVA();
    void VERIFICA_RATEIO_PAGAMENTO_DESCONTO();
    void ajuda();
    // Starts a run ("&Executar").
    void executar();
    // "Sair": refused while a run is going.
    void reject() override;

    // Called on the worker thread as each option starts, once the window has
    // been told: lets a check of the window hold the run at a known option.
    std::function<void(const sequences::OpcaoInfo&)> ganchoOpcaoIniciada;

    static QString titulo() { return QStringLiteral("ATUALIZAR SEQUÊNCIAS POR ORDEM CRONOLÓGICA (SIM-AM)"); }
    static QString tituloAguarde() { return QStringLiteral("Aguarde: Atualizando sequência de dados."); }
    // The notice shown when checked options rebuild event tables that this
    // version does not build yet.
    static QString avisoNaoDisponiveis() { return QStringLiteral("As opções abaixo ainda não estão disponíveis nesta versão e não foram executadas:"); }

signals:
    void execucaoTerminada();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montar();
    void carregar();
    void remessaAlterada();
    int empresaEscolhida() const;
    void abrirRelatorio(const sequences::RelatorioAjuda& r);
    void terminarExecucao(const sequences::Resumo& resumo);
    void habilitarPainel(bool sim);

    // Calls from the run, on the window's thread.
    void noOpcaoIniciada(const QString& legenda);
    void noProgresso(qint64 feitos, qint64 total);
    void noOpcaoConcluida(const sequences::ResultadoOpcao& r);
    void noMensagem(const sequences::Mensagem& m);
    void noSql(const QString& texto);

    class Ponte;
    shell::DataModule& m_dm;
    QString m_programDir;
    QString m_mexer;
    std::vector<int> m_empresas;   // cbent items' entity numbers
    bool m_carregado = false;
    bool m_diagnostico = false;

    QTabWidget* m_paginas = nullptr;
    QComboBox* m_cbent = nullptr;
    QComboBox* m_cbMes = nullptr;
    QRadioButton* m_ckMensal = nullptr;
    QRadioButton* m_ckAbertura = nullptr;
    QRadioButton* m_ckEncerramento = nullptr;
    QCheckBox* m_ckTodos = nullptr;
    std::map<sequences::Opcao, QCheckBox*> m_opcoes;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnAjuda = nullptr;
    QPushButton* m_btnMovPPA = nullptr;
    QLabel* m_lblTrava = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QWidget* m_painel = nullptr;

    QThread* m_thread = nullptr;
    std::shared_ptr<Ponte> m_ponte;
    QPointer<TFrmAguarde> m_aguarde;
    std::vector<sequences::Mensagem> m_mensagens;
    QStringList m_naoDisponiveis;
};

} // namespace vestra::ui
