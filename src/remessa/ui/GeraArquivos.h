#pragma once
#include "remessa/Pacote.h"
#include "remessa/Run.h"
#include <QWidget>
#include <functional>
#include <QStringList>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The remessa generator: entity, month, kind of remessa, files and folder; the
// run goes to a worker thread with its own connections and reports back
// through queued calls, so the window stays live and the cancel button works.
class TFrmGeraArquivos : public QWidget {
    Q_OBJECT
public:
    // `programDir` is where "tce_debug.config" switches on the diagnostic mode.
    explicit TFrmGeraArquivos(shell::DataModule& dm, QWidget* parent = nullptr, const QString& programDir = QString());
    ~TFrmGeraArquivos() override;

    // Parts, for the main window and for checks of the window.
    QLineEdit* EdPasta() const { return m_edPasta; }
    QCheckBox* CkPastas() const { return m_ckPastas; }
    QComboBox* cbent() const { return m_cbent; }
    QComboBox* CbMes() const { return m_cbMes; }
    QComboBox* CbTipo() const { return m_cbTipo; }
    QRadioButton* CkMensal() const { return m_ckMensal; }
    QRadioButton* CkAbertura() const { return m_ckAbertura; }
    QRadioButton* CkEncerramento() const { return m_ckEncerramento; }
    QTreeWidget* CkXML() const { return m_tree; }
    QTreeWidget* lstArqs() const { return m_lst; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancel() const { return m_btnCancel; }
    QPushButton* BtnPacote() const { return m_btnPacote; }
    QPushButton* BtnConferirLeiaute() const { return m_btnLeiaute; }
    QProgressBar* p1() const { return m_p1; }
    QPlainTextEdit* Memo() const { return m_memo; }
    QTabWidget* paginas() const { return m_paginas; }
    QWidget* PnSelecao() const { return m_pnSelecao; }

    QStringList arquivosMarcados() const;   // checked files, tree order
    bool emExecucao() const { return m_thread != nullptr; }
    bool diagnostico() const { return m_diagnostico; }
    static QStringList itensMes();

    // The folder of this month, entity and year when automatic folders are on.
    void GETPASTA();
    // Starts a run (the "Gerar Arquivos" button).
    void gerar();
    // Packs the files of the last run with their manifest into one zip beside
    // their folder (the "Gerar &Pacote" button, enabled after a run).
    void gerarPacote();
    // Checks the files of the last run against their layouts and lists the
    // lines out of them (the "Conferir &Leiaute" button, enabled after a run).
    void conferirLeiaute();
    // Cancels the running generation, or closes the window when idle.
    void cancelar();
    // Opens a status row's file in the configured editor (double click).
    bool abrirArquivo(QTreeWidgetItem* item);

    // "Todas as entidades", the last item of the entity box when there is
    // more than one entity: every entity with a court code is generated in
    // turn, each in its automatic folder with its kind's own selection; the
    // overall bar names the entity under way and one summary ends the run.
    static QString todasEntidades() { return QStringLiteral("Todas as entidades"); }
    bool todasEscolhidas() const;

    // Called on the worker thread as each file starts, before the window
    // hears of it. Lets a check of the window stop the run at a known file.
    std::function<void(const remessa::FileRow&)> ganchoArquivoIniciado;

signals:
    void execucao(bool emAndamento);   // run started / ended: the main window locks its side bar
    void execucaoTerminada();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    void carregar();
    void carregarParametros();
    void salvarParametros();
    void marcarTodos(bool sim);
    void marcar(const QStringList& arquivos);
    void selecaoMensal();
    void selecaoAbertura(bool encerramento);
    void tipoAlterado(int indice);
    QString tipoEntidade() const;
    int empresaEscolhida() const;
    void terminarExecucao(const remessa::RunSummary& resumo);
    void definirPainelHabilitado(bool sim);

    // Calls from the run, on the window's thread.
    void noInicio(int total);
    void noArquivoIniciado(const remessa::FileRow& row);
    void noProgressoLinhas(qint64 feito, qint64 total);
    void noArquivoFechado(const remessa::FileRow& row);
    void noArquivosEscritos();
    void retirarBarras();
    void noProgressoGeral(int feito, int total);
    void noSql(const QString& texto);
    void noMensagem(const remessa::RunMessage& msg);
    void noEntidade(int indice, int total, const QString& legenda);

    class Ponte;
    shell::DataModule& m_dm;
    QString m_programDir;
    QString m_mexer;
    QString m_varLocalServidor;
    struct Item { int empresa; QString tipo; };
    std::vector<Item> m_entidades;
    bool m_execTodas = false;         // the run under way is of every entity
    QStringList m_avisosTodas;        // its entities' messages, shown once in its summary
    void gerarTodas(remessa::RunRequest req, std::shared_ptr<remessa::RunObserver> observador);
    bool m_diagnostico = false;

    QTabWidget* m_paginas = nullptr;
    QWidget* m_pnSelecao = nullptr;
    QLineEdit* m_edPasta = nullptr;
    QPushButton* m_btnPasta = nullptr;
    QCheckBox* m_ckPastas = nullptr;
    QComboBox* m_cbent = nullptr;
    QComboBox* m_cbMes = nullptr;
    QComboBox* m_cbTipo = nullptr;
    QPushButton* m_btnLicitacao = nullptr;
    QRadioButton* m_ckMensal = nullptr;
    QRadioButton* m_ckAbertura = nullptr;
    QRadioButton* m_ckEncerramento = nullptr;
    QPushButton* m_btnLimpar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_lst = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnPacote = nullptr;
    QPushButton* m_btnLeiaute = nullptr;
    remessa::PedidoPacote m_pedidoPacote;  // the last run that ended, for its package
    QProgressBar* m_p1 = nullptr;
    QProgressBar* m_pb = nullptr;           // the current file's bar
    QTreeWidgetItem* m_linhaAtual = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    bool m_reenvio = false;

    QThread* m_thread = nullptr;
    std::shared_ptr<remessa::CancelFlag> m_cancel;
    std::shared_ptr<Ponte> m_ponte;
    QStringList m_mensagensMostradas;
    // The run's messages wait for its end: then one box at a time, after the
    // list and the bar show the run finished.
    QList<remessa::RunMessage> m_pendentes;
    bool m_fecharAoTerminar = false;
    bool m_cancelou = false;
};

// The five state icons of the status list, drawn in colour: 0 with errors,
// 1 generated, 2 without records, 3 being filled, 4 not generated.
QIcon iconeStatus(int indice);
QStringList legendasStatus();

} // namespace vestra::ui
