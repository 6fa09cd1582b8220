#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// A collapsible group of flat buttons of the main window's side bar: a header
// that opens and closes it and the buttons below.
class GrupoBotoes : public QWidget {
    Q_OBJECT
public:
    GrupoBotoes(const QString& nome, const QString& caption, QWidget* parent = nullptr);
    QString caption() const;
    QToolButton* adicionar(const QString& nome, const QString& caption, const QString& hint);
    QList<QToolButton*> botoes() const;
    bool aberto() const;
    void abrir(bool sim = true);

private:
    QToolButton* m_cabecalho;
    QWidget* m_conteudo;
    QVBoxLayout* m_lay;
};

// The main window: banner with the exit button, the side bar with the SIM-AM
// and SIM-PCA groups, the centre panel, the status bar and the MDI area that
// holds at most one maximised child window.
class TFrmPrincipalVestra : public QMainWindow {
    Q_OBJECT
public:
    // `programDir` is the program's own folder (the caption looks there for
    // "vestra2014.exe"). The start-up steps run when the window is first shown.
    TFrmPrincipalVestra(shell::DataModule& dm, const QString& programDir, QWidget* parent = nullptr);
    ~TFrmPrincipalVestra() override;

    shell::DataModule& dm() const { return m_dm; }
    QMdiArea* mdiArea() const { return m_mdi; }
    QWidget* PCenter() const { return m_pcenter; }
    QTabWidget* PC() const { return m_pc; }
    QMenu* PopLog() const { return m_popLog; }
    GrupoBotoes* grupo(const QString& nome) const;
    QToolButton* botao(const QString& nome) const;

    // The single maximised child: closes the current one first. Answers false,
    // leaving everything as it was, when the current child refuses to close
    // (a generation still running).
    bool abrirMdi(QWidget* janela);
    QWidget* filhoMdi() const;

    // Windows built by later parts of the program register here under the name
    // of the button that opens them. A button without a window says so.
    using Fabrica = std::function<QWidget*(TFrmPrincipalVestra&)>;
    void registrarJanela(const QString& botao, Fabrica fabrica, bool mdi);
    // Whether a module registered the window of this button (or of the button
    // it shares its window with).
    bool temJanela(const QString& botao) const;

    // Start-up steps (runs once; later calls do nothing). Answers false when the
    // program must end (no database).
    bool executarInicio();
    bool inicioExecutado() const { return m_inicioExecutado; }

    // What ends the program after a fatal error; replaceable for batch checks.
    std::function<void(int)> encerrar;

    // Exit button: closes the open child, or asks whether to leave.
    void sair();

    static QString legendaJanela(const QString& programDir);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void montarBanner();
    void montarBarraLateral();
    void montarStatus();
    void clicou(const QString& nome);
    void abrirModal(QWidget* janela);
    void atualizarCentro();
    void ajustarEspacadores();
    void emDesenvolvimento();

    struct Registro {
        Fabrica fabrica;
        bool mdi = false;
    };

    shell::DataModule& m_dm;
    QString m_programDir;
    QTabWidget* m_pc = nullptr;
    QWidget* m_centro = nullptr;   // PLeft | PCenter | PRight
    QWidget* m_pleft = nullptr;
    QWidget* m_pright = nullptr;
    QWidget* m_pcenter = nullptr;
    QMdiArea* m_mdi = nullptr;
    QMenu* m_popLog = nullptr;
    QLabel* m_exerc = nullptr;
    QLabel* m_relogio = nullptr;
    QLabel* m_vrs = nullptr;
    QLabel* m_layout = nullptr;
    QLabel* m_cli = nullptr;
    QString m_mexer;
    std::map<QString, GrupoBotoes*> m_grupos;
    std::map<QString, QToolButton*> m_botoes;
    std::map<QString, Registro> m_janelas;
    bool m_inicioAgendado = false;
    bool m_inicioExecutado = false;
};

} // namespace vestra::ui
